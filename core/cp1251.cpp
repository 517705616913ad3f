/*
 * Converts between UTF-16 units and Windows-1251 bytes through one 128-entry table, with codes
 * below 0x80 passing unchanged. CharOf indexes the table and CodeOf inverts it; field filtering
 * and Encode both rest on CodeOf, so they drop the same units, except line breaks, which Encode
 * keeps as bytes. Utf8 works by bit arithmetic alone. Nothing is mutable between calls, so their
 * order is free.
 */
#include "cp1251.h"

#include <algorithm>
#include <array>

namespace cp1251 {

namespace {

// Bytes 0x80-0xFF of Windows-1251. 0x98 has no character of its own; Windows
// and ICU both round-trip it as the C1 control U+0098. Eight bytes a row.
// clang-format off
constexpr std::array<char16_t, 128> kUpperHalf = {
    u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021', // 80
    u'\u20AC', u'\u2030', u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F', // 88
    u'\u0452', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014', // 90
    u'\u0098', u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C', u'\u045B', u'\u045F', // 98
    u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7', // A0
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407', // A8
    u'\u00B0', u'\u00B1', u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7', // B0
    u'\u0451', u'\u2116', u'\u0454', u'\u00BB', u'\u0458', u'\u0405', u'\u0455', u'\u0457', // B8
    // C0-FF: А..я, U+0410-U+044F in order.
    u'\u0410', u'\u0411', u'\u0412', u'\u0413', u'\u0414', u'\u0415', u'\u0416', u'\u0417',
    u'\u0418', u'\u0419', u'\u041A', u'\u041B', u'\u041C', u'\u041D', u'\u041E', u'\u041F',
    u'\u0420', u'\u0421', u'\u0422', u'\u0423', u'\u0424', u'\u0425', u'\u0426', u'\u0427',
    u'\u0428', u'\u0429', u'\u042A', u'\u042B', u'\u042C', u'\u042D', u'\u042E', u'\u042F',
    u'\u0430', u'\u0431', u'\u0432', u'\u0433', u'\u0434', u'\u0435', u'\u0436', u'\u0437',
    u'\u0438', u'\u0439', u'\u043A', u'\u043B', u'\u043C', u'\u043D', u'\u043E', u'\u043F',
    u'\u0440', u'\u0441', u'\u0442', u'\u0443', u'\u0444', u'\u0445', u'\u0446', u'\u0447',
    u'\u0448', u'\u0449', u'\u044A', u'\u044B', u'\u044C', u'\u044D', u'\u044E', u'\u044F',
};
// clang-format on

constexpr int kFirstLetter = 0xC0; // А; the 64 letters after it are contiguous in both

} // namespace

int CodeOf(char16_t c)
{
    if (c < 0x80)
        return c;
    // Relies on the table's last 64 entries being consecutive: U+0430 is 0x20 past U+0410, giving
    // 0xE0.
    if (c >= kUpperHalf[0x40] && c <= kUpperHalf[0x7F]) // the alphabet, the common case
        return kFirstLetter + (c - kUpperHalf[0x40]);
    // Letters outside that run are found here: U+0401 sits at index 0x28, giving 0xA8.
    for (int i = 0; i < 0x40; ++i)
        if (kUpperHalf[static_cast<std::size_t>(i)] == c)
            return 0x80 + i;
    // Surrogate halves end here too, so a character outside the BMP loses both its units.
    return -1;
}

char16_t CharOf(unsigned char code)
{
    // The unsigned parameter keeps the index within 0 to 127.
    return code < 0x80 ? char16_t{code} : kUpperHalf[code - 0x80u];
}

std::optional<FieldEdit> KeepInField(std::u16string_view text, std::size_t selectionStart,
                                     std::size_t selectionEnd)
{
    // Empty text also returns nothing, and the caller then gets no clamped selection back.
    if (std::all_of(text.begin(), text.end(), KeptInField))
        return std::nullopt;
    FieldEdit kept;
    kept.text.reserve(text.size());
    kept.selectionStart = std::min(selectionStart, text.size());
    kept.selectionEnd = std::min(selectionEnd, text.size());
    // Fixed copies, since the kept ends shrink during the loop while i counts original positions.
    // In "a\nb\nc" with the caret at 4, both breaks lie before it and it ends at 2; tested against
    // the shrinking value, the second would be missed.
    const std::size_t start = kept.selectionStart;
    const std::size_t end = kept.selectionEnd;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (KeptInField(text[i])) {
            kept.text += text[i];
            continue;
        }
        kept.selectionStart -= i < start;
        kept.selectionEnd -= i < end;
    }
    return kept;
}

std::string Encode(std::u16string_view text)
{
    // Sized for the case where every unit is kept, then cut to the bytes written.
    std::string bytes(text.size(), '\0');
    std::size_t kept = 0;
    for (const char16_t c : text) {
        const int code = CodeOf(c);
        if (code >= 0)
            bytes[kept++] = static_cast<char>(code);
    }
    bytes.resize(kept);
    return bytes;
}

std::string Utf8(char16_t c)
{
    std::string utf8;
    // The ranges give one, two or three bytes: U+0416 becomes D0 96, and U+20AC becomes E2 82 AC.
    if (c < 0x80) {
        utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
        utf8 += static_cast<char>(0xC0 | (c >> 6));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        utf8 += static_cast<char>(0xE0 | (c >> 12));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
    return utf8;
}

} // namespace cp1251
