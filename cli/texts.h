// SOURCE and PATTERN as the searches take them: from an argument, a file or
// standard input, in UTF-8 or Windows-1251, held to what a window's field
// keeps (one line, characters of Windows-1251).
#pragma once

#include <optional>
#include <string>

enum class Encoding { Utf8, Windows1251 };

// Where a text comes from: an argument's bytes, or a file named ("-" is
// standard input).
struct TextFrom
{
    std::optional<std::string> argument;
    std::optional<std::string> file;
};

// The text as code-page bytes; `name` ("SOURCE", "PATTERN") says which in a
// message. An argument is always UTF-8, as the shell passes it; a file or
// standard input is read in `encoding`, a UTF-8 byte-order mark dropped, and
// one final line break dropped. Throws BadInput.
std::string TextOf(TextFrom from, Encoding encoding, const char* name);

// Throws BadInput where both texts would be read from standard input: "-",
// or a file that is standard input's own (such as /dev/stdin).
void CheckOneReadsStandardInput(const TextFrom& source, const TextFrom& pattern);
