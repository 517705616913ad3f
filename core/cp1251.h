// The boundary between the windows' Unicode text and the 8-bit characters the
// searches work on: the Windows-1251 code page, one byte per character.
//
// Both windows hold their fields to what this code page can say, so that a
// field shows exactly the characters that are searched, and both turn a
// field's UTF-16 text into those bytes here.
#pragma once

#include <cstddef>
#include <optional>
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

// A field's text and its selection; with nothing selected, both ends are the
// caret. Positions count UTF-16 units.
struct FieldEdit
{
    std::u16string text;
    std::size_t selectionStart = 0;
    std::size_t selectionEnd = 0;
};

// What a field keeps of `text` after an edit: every unit that KeptInField
// refuses is taken out, and each end of the selection moves back by the units
// taken out before it, so that the caret stays after the same kept character
// (a unit taken out at or after the caret leaves it where it is). Ends past
// the text are taken as its end. Nothing when the field keeps every unit, so
// that the common keystroke copies nothing, however long the field. Every
// window filters its fields through this, whatever put the text there: a
// key, a paste, a drop or an input method.
std::optional<FieldEdit> KeepInField(std::u16string_view text, std::size_t selectionStart,
                                     std::size_t selectionEnd);

// The text as code-page bytes, one per UTF-16 unit that the code page holds.
// A unit it lacks is taken out, as a field takes it out, and never stands for
// another character: whatever route put it in a field, it cannot be matched.
std::string Encode(std::u16string_view text);

// The UTF-16 unit of a code-page byte.
char16_t CharOf(unsigned char code);

// A character of the Basic Multilingual Plane (every code-page character is
// one) as UTF-8.
std::string Utf8(char16_t c);

} // namespace cp1251
