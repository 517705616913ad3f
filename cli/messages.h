// What poisk-cli says to its user, apart from the reports and rows, which are
// always the window's own Russian: messages and help, written in English and
// translated through GNU gettext into the language of the user's locale.
#pragma once

#include <libintl.h>

#include <cstdio>
#include <string>

// A message in the user's language.
inline const char* _(const char* english)
{
    return gettext(english);
}

// A message marked for translation where it is defined, translated where it
// is said.
constexpr const char* N_(const char* english)
{
    return english;
}

// A message with its %s filled in, as printf fills them.
template <typename... Values> std::string Said(const char* english, const Values&... values)
{
    const char* format = _(english);
    const int length = std::snprintf(nullptr, 0, format, values...);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, format, values...);
    return text;
}

// Bad input: what is wrong, said on stderr, with status 2.
struct BadInput
{
    std::string message;
};
