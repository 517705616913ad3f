// The scanning steps that the counted searches and their traces share: the
// fast steps over characters that fail at once, the matched length of one
// alignment, and the linear finish that the periodic worst cases need.
// Internal to the core.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace metod {

// Counts reach past 2^32 on long texts (the simple search makes up to n * m
// comparisons), so they are kept in 64 bits.
using Count = std::uint64_t;

namespace scan {

// The character's code as a table index: 0..255 whatever the signedness of
// char, so that the Cyrillic letters (0x80..0xFF) land in the upper half.
constexpr std::size_t Code(char c)
{
    return static_cast<unsigned char>(c);
}

// Number of characters in text[from, to) before the first one equal to c
// (to - from if there is none).
inline std::size_t RunWithout(std::string_view text, std::size_t from, std::size_t to, char c)
{
    if (from >= to)
        return 0;
    const void* hit = std::memchr(text.data() + from, c, to - from);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - (text.data() + from))
               : to - from;
}

// Number of leading positions where a[0, limit) and b[0, limit) agree: the
// count of successful comparisons that a left-to-right, one-at-a-time loop
// makes before its first failure. Reads eight characters at a time; with
// little-endian loads the lowest differing byte of the first differing word is
// the first differing character, so the count is the same.
inline std::size_t MatchLength(const char* a, const char* b, std::size_t limit)
{
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= limit; i += 8) {
            std::uint64_t x = 0;
            std::uint64_t y = 0;
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            if (x != y)
                return i + static_cast<std::size_t>(std::countr_zero(x ^ y)) / 8;
        }
    }
    while (i < limit && a[i] == b[i])
        ++i;
    return i;
}

// For every position t of the text, the length of the longest common prefix
// of text[t ..] and the pattern: exactly the characters that a left-to-right,
// one-at-a-time comparison of the pattern laid at t agrees on before it fails
// or the pattern (or the text) ends. Over reverse iterators the same lengths are
// common suffixes, those of a right-to-left comparison ending at a position.
//
// Gusfield's Z-algorithm, run against the text: z[i] is the common prefix of
// pattern[i ..] with the pattern itself. The box is the rightmost stretch
// text[box, boxEnd) known to equal pattern[0, boxEnd - box). For t inside it,
// text[t ..] begins as pattern[t - box ..] does, which agrees with the pattern
// for z[t - box] characters; if that ends inside the box it is the length, and
// otherwise only characters from boxEnd on still need comparing. Each
// successful comparison moves boxEnd on, so the whole costs O(n + m) time, and
// memory for n + m lengths.
template <typename Iterator>
std::vector<std::size_t> CommonPrefixLengths(Iterator text, Iterator textEnd, Iterator pattern,
                                             Iterator patternEnd)
{
    const auto m = static_cast<std::size_t>(patternEnd - pattern);
    std::vector<std::size_t> z(m, m);
    // Fills lengths[t] for t >= first of the text `s`; needs z only below t.
    auto scan = [&](Iterator s, std::size_t size, std::size_t first,
                    std::vector<std::size_t>& lengths) {
        std::size_t box = 0;
        std::size_t boxEnd = 0;
        for (std::size_t t = first; t < size; ++t) {
            std::size_t length = t < boxEnd ? std::min(z[t - box], boxEnd - t) : 0;
            if (t + length >= boxEnd) {
                while (length < m && t + length < size && s[t + length] == pattern[length])
                    ++length;
                box = t;
                boxEnd = t + length;
            }
            lengths[t] = length;
        }
    };
    scan(pattern, m, 1, z);
    std::vector<std::size_t> lengths(static_cast<std::size_t>(textEnd - text));
    scan(text, lengths.size(), 0, lengths);
    return lengths;
}

// Work budgets. A search runs its own loop while the comparisons it has
// counted stay within its budget times the length of the input (n + m).
// Ordinary texts stay well inside: random a/b text, the hardest of them, costs
// the simple search about 2 comparisons a character and Boyer-Moore about 1.2.
// Past the budget (periodic texts against periodic patterns, where the loops
// are quadratic) the search is finished from the current alignment with the
// matched lengths of CommonPrefixLengths: the same alignments, the same
// counts, in time linear in the input.
constexpr Count kSimpleSearchBudget = 4;
constexpr Count kBoyerMooreBudget = 2;

} // namespace scan
} // namespace metod
