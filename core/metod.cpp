#include "metod.h"
#include "scan.h"

#include <array>
#include <string>
#include <vector>

namespace metod {
namespace {

using scan::Code;
using scan::CommonPrefixLengths;
using scan::kBoyerMooreBudget;
using scan::kSimpleSearchBudget;
using scan::MatchLength;
using scan::RunWithout;

constexpr std::string_view kSimpleTitle = "Результат ПРОСТОГО ПОИСКА :";
constexpr std::string_view kBoyerMooreTitle = "Результат МЕТОДА БОЙЕРА-МУРА :";
constexpr std::string_view kKmpTitle = "Результат МЕТОДА КНУТТА-МОРИССА-ПРАТТА :";
constexpr std::string_view kNotFound = "Подстрока не найдена";
constexpr std::string_view kBadInput = "Не корректный ввод данных";
constexpr std::string_view kMissingInput = "не все данные введены";

void ReportFound(ResultList& lines, std::string_view title, Count comparisons, Count shifts,
                 std::size_t position)
{
    lines.Add(title);
    lines.Add("Сравнений : " + std::to_string(comparisons));
    lines.Add("Сдвигов : " + std::to_string(shifts));
    lines.Add("Искомая подстрока начинается с " + std::to_string(position) + " символа");
    lines.Add("");
}

void ReportNotFound(ResultList& lines, std::string_view title)
{
    lines.Add(title);
    lines.Add(kNotFound);
    lines.Add("");
}

// The rest of a simple search, from alignment k on, once the budget is spent:
// the same alignments in the same order, each charged its matched length + 1,
// with the lengths read off CommonPrefixLengths.
void FinishSimpleSearch(std::string_view source, std::string_view pattern, std::size_t k,
                        Count comparisons, Count shifts, ResultList& lines)
{
    const std::size_t m = pattern.size();
    const std::size_t alignments = source.size() - m + 1;
    // matchedFrom[t] belongs to the alignment at first + t.
    const std::size_t first = k;
    const std::vector<std::size_t> matchedFrom =
        CommonPrefixLengths(source.begin() + first, source.end(), pattern.begin(), pattern.end());
    for (; k < alignments; ++k, ++shifts) {
        const std::size_t matched = matchedFrom[k - first];
        if (matched == m) {
            ReportFound(lines, kSimpleTitle, comparisons + m, shifts, k + 1);
            return;
        }
        comparisons += matched + 1;
    }
    ReportNotFound(lines, kSimpleTitle);
}

using ShiftTable = std::array<std::size_t, 256>;

// The rest of a Boyer-Moore scan, from the alignment whose last character is
// at `under` on, once the budget is spent. The alignments visited depend only
// on the table and the text character under the pattern's last one, never on
// how many characters matched, so they are the loop's own; each one's matched
// length is the common suffix of source[.. under] and the pattern, read off
// the reversed texts.
void FinishBoyerMoore(std::string_view source, std::string_view pattern, const ShiftTable& shift,
                      std::size_t under, Count comparisons, Count shifts, ResultList& lines)
{
    const std::size_t n = source.size();
    const std::size_t m = pattern.size();
    // From the text's end back to this alignment's first character:
    // matchedAt[n - 1 - p] belongs to the alignment whose last character is at p.
    const std::vector<std::size_t> matchedAt = CommonPrefixLengths(
        source.rbegin(), source.rend() - (under + 1 - m), pattern.rbegin(), pattern.rend());
    for (;;) {
        const std::size_t matched = matchedAt[n - 1 - under];
        if (matched == m) {
            ReportFound(lines, kBoyerMooreTitle, comparisons + m + 1, shifts + 1, under + 2 - m);
            return;
        }
        comparisons += matched + 1;
        shifts += 1;
        const std::size_t step = shift[Code(source[under])];
        if (n - under <= step)
            break;
        under += step;
    }
    ReportNotFound(lines, kBoyerMooreTitle);
}

} // namespace

// One comparison is one test of a text character against a pattern character;
// one shift is one move of the pattern by one position. For an alignment at k
// that agrees on its first `matched` characters and then fails, the loop makes
// matched + 1 comparisons and one shift. The leftmost match at P therefore
// reports S = P - 1 and C = m + the sum of (matched + 1) over the P - 1
// earlier alignments.
void SimpleSearch(std::string_view source, std::string_view pattern, ResultList& lines)
{
    const std::size_t n = source.size();
    const std::size_t m = pattern.size();
    if (n < m) {
        lines.Add(kBadInput);
        lines.Add("");
        return;
    }
    if (m == 0) {
        ReportNotFound(lines, kSimpleTitle);
        return;
    }
    // Alignments that start after n - m cannot hold the pattern. The textbook
    // loop goes on comparing there until the text runs out, but its counts are
    // shown only when the pattern is found, before any such alignment.
    const std::size_t alignments = n - m + 1;
    const Count budget = kSimpleSearchBudget * (n + m);
    Count comparisons = 0;
    Count shifts = 0;
    for (std::size_t k = 0; k < alignments; ++k, ++shifts) {
        // Fast step: every alignment whose first character already fails costs
        // exactly one comparison and one shift, so a run of them is charged
        // by its length.
        const std::size_t failing = RunWithout(source, k, alignments, pattern[0]);
        comparisons += failing;
        shifts += failing;
        k += failing;
        if (k == alignments)
            break;
        if (comparisons > budget) {
            FinishSimpleSearch(source, pattern, k, comparisons, shifts, lines);
            return;
        }
        const std::size_t matched = MatchLength(source.data() + k, pattern.data(), m);
        if (matched == m) {
            comparisons += m;
            ReportFound(lines, kSimpleTitle, comparisons, shifts, k + 1);
            return;
        }
        comparisons += matched + 1;
    }
    ReportNotFound(lines, kSimpleTitle);
}

// Every alignment adds (characters matched right to left) + 1 comparisons and
// one shift; the extra comparison and the shift are charged also for the
// alignment that matches, although the search ends there. The shift is the
// table entry of the text character under the pattern's last position: it
// lines up the rightmost earlier occurrence of that character in the pattern,
// so no alignment that could match is passed over.
void BoyerMooreSearch(std::string_view source, std::string_view pattern, ResultList& lines)
{
    const std::size_t n = source.size();
    const std::size_t m = pattern.size();
    if (m > n) {
        lines.Add(kNotFound);
        lines.Add("");
        return;
    }
    if (m == 0) {
        ReportNotFound(lines, kBoyerMooreTitle);
        return;
    }
    // shift[c]: distance from the last occurrence of c among the first m - 1
    // pattern characters to the pattern's end; m for characters not among them.
    ShiftTable shift{};
    shift.fill(m);
    for (std::size_t i = 0; i + 1 < m; ++i)
        shift[Code(pattern[i])] = m - 1 - i;

    const Count budget = kBoyerMooreBudget * (n + m);
    Count comparisons = 0;
    Count shifts = 0;
    // under: the text character under the pattern's last one. It is advanced
    // only while it stays inside the text.
    const char last = pattern[m - 1];
    const char* const end = source.data() + n;
    const char* under = source.data() + m - 1;
    for (;;) {
        // Right to left; the first comparison is the pattern's last character.
        std::size_t matched = 0;
        if (*under == last) {
            if (comparisons > budget) {
                FinishBoyerMoore(source, pattern, shift,
                                 static_cast<std::size_t>(under - source.data()), comparisons,
                                 shifts, lines);
                return;
            }
            matched = 1;
            while (matched < m && *(under - matched) == pattern[m - 1 - matched])
                ++matched;
            if (matched == m) {
                const auto position = static_cast<std::size_t>(under - source.data()) + 2 - m;
                ReportFound(lines, kBoyerMooreTitle, comparisons + m + 1, shifts + 1, position);
                return;
            }
        }
        comparisons += matched + 1;
        shifts += 1;
        const std::size_t step = shift[Code(*under)];
        if (static_cast<std::size_t>(end - under) <= step)
            break;
        under += step;
    }
    ReportNotFound(lines, kBoyerMooreTitle);
}

// j is the 1-based pattern position to test against the current text
// character. A comparison is counted for each step that moves j forward: every
// matching character except the one that completes the pattern, and every
// restart from 0 to 1. A shift is one fall-back j -> fail[j]. Since the scan
// never moves back in the text, a match ending at text position i (1-based)
// reports C = i - 1 = P + m - 2.
void KmpSearch(std::string_view source, std::string_view pattern, ResultList& lines)
{
    const std::size_t m = pattern.size();
    if (m == 0) {
        ReportNotFound(lines, kKmpTitle);
        return;
    }
    // fail[t] (t = 1..m) is one more than the length of the longest proper
    // border of pattern[1 .. t-1]; 0 for t = 1. After a mismatch at t the text
    // just read equals pattern[1 .. t-1], and no occurrence can begin before
    // the start of its longest border, so resuming at fail[t] passes over
    // none. The table is sized to the pattern: patterns of any length work.
    std::vector<std::size_t> fail(m + 1, 0);
    for (std::size_t t = 2; t <= m; ++t) {
        std::size_t r = fail[t - 1];
        while (r != 0 && pattern[r - 1] != pattern[t - 2])
            r = fail[r];
        fail[t] = r + 1;
    }

    const std::size_t n = source.size();
    Count comparisons = 0;
    Count shifts = 0;
    std::size_t j = 1;
    for (std::size_t i = 0; i < n; ++i) {
        if (j == 1) {
            // Fast step: a text character that fails against pattern[1] costs
            // one fall-back (1 -> 0) and one restart (0 -> 1), and leaves j at
            // 1, so a run of such characters is charged by its length.
            const std::size_t failing = RunWithout(source, i, n, pattern[0]);
            comparisons += failing;
            shifts += failing;
            i += failing;
            if (i == n)
                break;
        }
        while (j != 0 && pattern[j - 1] != source[i]) {
            j = fail[j];
            ++shifts;
        }
        if (j == m) {
            ReportFound(lines, kKmpTitle, comparisons, shifts, i + 2 - m);
            return;
        }
        ++j;
        ++comparisons;
    }
    ReportNotFound(lines, kKmpTitle);
}

void RunSearch(SearchMethod method, std::string_view source, std::string_view pattern,
               ResultList& lines)
{
    if (source.empty() || pattern.empty()) {
        lines.Add(kMissingInput);
        return;
    }
    method(source, pattern, lines);
}

} // namespace metod
