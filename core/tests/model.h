// Naive models of the three searches, shared by the unit tests and the
// fuzzer. They share no code with the methods: each follows its textbook loop
// one character at a time, with its table built from the definition, and the
// leftmost occurrence comes from std::string_view::find.
#pragma once

#include "metod.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace model {

using Lines = std::vector<std::string>;
using Count = std::uint64_t;

struct LineList : metod::ResultList
{
    Lines lines;
    void Add(std::string_view line) override { lines.emplace_back(line); }
};

inline const std::string kSimpleTitle = "Результат ПРОСТОГО ПОИСКА :";
inline const std::string kBoyerMooreTitle = "Результат МЕТОДА БОЙЕРА-МУРА :";
inline const std::string kKmpTitle = "Результат МЕТОДА КНУТТА-МОРИССА-ПРАТТА :";
inline const std::string kNotFound = "Подстрока не найдена";
inline const std::string kBadInput = "Не корректный ввод данных";
inline const std::string kComparisons = "Сравнений : ";
inline const std::string kShifts = "Сдвигов : ";
inline const std::string kPositionHead = "Искомая подстрока начинается с ";
inline const std::string kPositionTail = " символа";

inline Lines Found(const std::string& title, Count c, Count s, std::size_t p)
{
    return {title, kComparisons + std::to_string(c), kShifts + std::to_string(s),
            kPositionHead + std::to_string(p) + kPositionTail, ""};
}

inline Lines NotFound(const std::string& title)
{
    return {title, kNotFound, ""};
}

// The lines that a method appends when called directly, empty texts included.
inline Lines MethodReport(metod::SearchMethod method, std::string_view source,
                          std::string_view pattern)
{
    LineList list;
    method(source, pattern, list);
    return list.lines;
}

// Texts with control or non-ASCII bytes are shown as \xNN.
inline std::string Shown(std::string_view text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
            out += static_cast<char>(c);
        } else {
            static const char* digits = "0123456789ABCDEF";
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out + "\"";
}

inline Lines Simple(std::string_view source, std::string_view pattern)
{
    if (source.size() < pattern.size())
        return {kBadInput, ""};
    const std::size_t at = source.find(pattern);
    if (pattern.empty() || at == std::string_view::npos)
        return NotFound(kSimpleTitle);
    Count comparisons = 0;
    for (std::size_t k = 0; k < at; ++k) {
        std::size_t agree = 0;
        while (source[k + agree] == pattern[agree])
            ++agree;
        comparisons += agree + 1;
    }
    return Found(kSimpleTitle, comparisons + pattern.size(), at, at + 1);
}

inline Lines BoyerMoore(std::string_view source, std::string_view pattern)
{
    const std::size_t n = source.size();
    const std::size_t m = pattern.size();
    if (m > n)
        return {kNotFound, ""};
    if (m == 0)
        return NotFound(kBoyerMooreTitle);
    const std::string_view head = pattern.substr(0, m - 1);
    Count comparisons = 0;
    Count shifts = 0;
    for (std::size_t start = 0; start + m <= n;) {
        std::size_t agree = 0;
        while (agree < m && source[start + m - 1 - agree] == pattern[m - 1 - agree])
            ++agree;
        comparisons += agree + 1;
        shifts += 1;
        if (agree == m)
            return Found(kBoyerMooreTitle, comparisons, shifts, start + 1);
        const std::size_t last = head.rfind(source[start + m - 1]);
        start += last == std::string_view::npos ? m : m - 1 - last;
    }
    return NotFound(kBoyerMooreTitle);
}

// fail(t), 1-based: one more than the longest proper border of pattern[1 .. t-1].
inline std::size_t BruteFailure(std::string_view pattern, std::size_t t)
{
    if (t == 1)
        return 0;
    const std::string_view part = pattern.substr(0, t - 1);
    for (std::size_t b = part.size() - 1;; --b)
        if (part.substr(0, b) == part.substr(part.size() - b))
            return b + 1;
}

inline Lines Kmp(std::string_view source, std::string_view pattern)
{
    const std::size_t m = pattern.size();
    if (m == 0)
        return NotFound(kKmpTitle);
    std::vector<std::size_t> fail(m + 1);
    for (std::size_t t = 1; t <= m; ++t)
        fail[t] = BruteFailure(pattern, t);
    Count comparisons = 0;
    Count shifts = 0;
    std::size_t j = 1;
    for (std::size_t i = 1; i <= source.size(); ++i) {
        while (j != 0 && pattern[j - 1] != source[i - 1]) {
            j = fail[j];
            ++shifts;
        }
        if (j == m)
            return Found(kKmpTitle, comparisons, shifts, i - m + 1);
        ++j;
        ++comparisons;
    }
    return NotFound(kKmpTitle);
}

// What each counting rule implies, checked apart from the models: the shape,
// the leftmost position; S = P - 1 and m + P - 1 <= C <= m * P for the simple
// search; one shift per alignment and 1 to m + 1 comparisons each for
// Boyer-Moore; C = P + m - 2 and at most P - 1 fall-backs for
// Knuth-Morris-Pratt. Returns the first rule broken, or "" when none is.
inline std::string BrokenRule(std::string_view source, std::string_view pattern,
                              const Lines& simple, const Lines& boyerMoore, const Lines& kmp)
{
    const std::size_t n = source.size();
    const std::size_t m = pattern.size();
    const std::size_t at = m == 0 ? std::string_view::npos : source.find(pattern);
    if (at == std::string_view::npos) {
        if (simple != (n < m ? Lines{kBadInput, ""} : NotFound(kSimpleTitle)))
            return "simple search: wrong not-found shape";
        if (boyerMoore != (m > n ? Lines{kNotFound, ""} : NotFound(kBoyerMooreTitle)))
            return "Boyer-Moore: wrong not-found shape";
        if (kmp != NotFound(kKmpTitle))
            return "Knuth-Morris-Pratt: wrong not-found shape";
        return "";
    }
    const Count p = at + 1;
    // The two counts of a found report, or nothing if its shape is wrong.
    auto counts = [&](const Lines& report, const std::string& title, Count& c, Count& s) {
        const std::string position = kPositionHead + std::to_string(p) + kPositionTail;
        if (report.size() != 5 || report[0] != title || report[3] != position || report[4] != "" ||
            report[1].rfind(kComparisons, 0) != 0 || report[2].rfind(kShifts, 0) != 0)
            return false;
        c = std::stoull(report[1].substr(kComparisons.size()));
        s = std::stoull(report[2].substr(kShifts.size()));
        return true;
    };
    Count c = 0;
    Count s = 0;
    if (!counts(simple, kSimpleTitle, c, s))
        return "simple search: not the found shape at the leftmost position";
    if (s != p - 1 || c < m + p - 1 || c > m * p)
        return "simple search: counts break S = P - 1, m + P - 1 <= C <= m * P";
    if (!counts(boyerMoore, kBoyerMooreTitle, c, s))
        return "Boyer-Moore: not the found shape at the leftmost position";
    if (s < 1 || c < m + s || c > (m + 1) * s)
        return "Boyer-Moore: counts break S >= 1, m + S <= C <= (m + 1) * S";
    if (!counts(kmp, kKmpTitle, c, s))
        return "Knuth-Morris-Pratt: not the found shape at the leftmost position";
    if (c != p + m - 2 || s > p - 1)
        return "Knuth-Morris-Pratt: counts break C = P + m - 2, S <= P - 1";
    return "";
}

// Runs the three methods on the texts and returns a description of the first
// disagreement with the models or the counting rules, or "" when all agree.
// The brute-force failure table is cubic in the worst case, so the exact
// Knuth-Morris-Pratt model runs only for patterns up to `kmpModelLimit`.
inline std::string Disagreement(std::string_view source, std::string_view pattern,
                                std::size_t kmpModelLimit = 1000)
{
    const Lines simple = MethodReport(metod::SimpleSearch, source, pattern);
    const Lines boyerMoore = MethodReport(metod::BoyerMooreSearch, source, pattern);
    const Lines kmp = MethodReport(metod::KmpSearch, source, pattern);
    std::string problem;
    if (simple != Simple(source, pattern))
        problem = "simple search differs from the model";
    else if (boyerMoore != BoyerMoore(source, pattern))
        problem = "Boyer-Moore differs from the model";
    else if (pattern.size() <= kmpModelLimit && kmp != Kmp(source, pattern))
        problem = "Knuth-Morris-Pratt differs from the model";
    else
        problem = BrokenRule(source, pattern, simple, boyerMoore, kmp);
    if (problem.empty())
        return problem;
    auto joined = [](const Lines& lines) {
        std::string all;
        for (const std::string& line : lines)
            all += "\n    | " + line;
        return all;
    };
    return problem + "\n  source  " + Shown(source) + "\n  pattern " + Shown(pattern) +
           "\n  simple:" + joined(simple) + "\n  Boyer-Moore:" + joined(boyerMoore) +
           "\n  Knuth-Morris-Pratt:" + joined(kmp);
}

} // namespace model
