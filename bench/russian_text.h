// Russian prose in Windows-1251, from Debian's fortunes-ru: real text for the
// benchmark and the figures, read where the package installed it.
#pragma once

#include <string>

namespace russian {

inline constexpr const char* kFolder = "/usr/share/games/fortunes/ru";

// The folder's fortunes, each file once, in file-name order, as the code
// page's bytes: the UTF-8 decoded, every character the code page lacks
// dropped, and the lines of "%" that separate fortunes left out. Empty where
// the folder is missing.
std::string LoadText();

// The first substring of `source` of `m` characters, on one line and starting
// after a space at or after `from`, that `wanted` accepts; empty if none.
template <class Wanted>
std::string PatternFrom(const std::string& source, std::size_t from, std::size_t m, Wanted wanted)
{
    for (std::size_t at = source.find(' ', from);
         at != std::string::npos && at + 1 + m <= source.size(); at = source.find(' ', at + 1)) {
        std::string pattern = source.substr(at + 1, m);
        if (pattern.find('\n') == std::string::npos && wanted(pattern))
            return pattern;
    }
    return {};
}

// Such a substring whose only occurrence in `text` + itself is at the end.
std::string PatternAbsentFrom(const std::string& text, const std::string& source, std::size_t from,
                              std::size_t m);

} // namespace russian
