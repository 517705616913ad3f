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

// A substring of `source` of `m` characters, on one line, starting after a
// space at or after `from`, whose only occurrence in `text` + itself is at
// the end; empty if there is none.
std::string PatternAbsentFrom(const std::string& text, const std::string& source, std::size_t from,
                              std::size_t m);

} // namespace russian
