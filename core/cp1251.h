// The boundary between the windows' Unicode text and the 8-bit characters the
// searches work on: the Windows-1251 code page, one byte per character.
//
// Both windows hold their fields to what this code page can say, so that a
// field shows exactly the characters that are searched, and both turn a
// field's UTF-16 text into those bytes here.
#pragma once

#include <string>
#include <string_view>

namespace cp1251 {

// The code page's byte for the UTF-16 unit `c`, or -1 when it has none.
// Bytes 0-127 are ASCII; 128-255 are the code page's own upper half.
int CodeOf(char16_t c);

// Whether a single-line field keeps `c` when it is typed or pasted: the code
// page holds it and it is no line break. Everything else is dropped.
inline bool KeptInField(char16_t c)
{
    return c != u'\n' && c != u'\r' && CodeOf(c) >= 0;
}

// The text as code-page bytes, one per UTF-16 unit. Every unit must be one the
// code page holds (the fields keep no others).
std::string Encode(std::u16string_view text);

// The UTF-16 unit of a code-page byte.
char16_t CharOf(unsigned char code);

} // namespace cp1251
