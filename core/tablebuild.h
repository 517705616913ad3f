// The building of a method's table as a trace of its own: every step of the
// building loop as one row, any row computed at once from what the trace
// keeps, with the step's sentence, the pattern drawn with what the step looks
// at, and the table as it stands after it. The simple search has no table.
//
// Boyer-Moore: all 256 entries set to m ("все записи"); then for i = 1 ...
// m - 1 the entry of pattern[i]'s code set to m - i ("запись").
// KMP: entry 1 is 0; for t = 2 ... m, r starts as entry t - 1; while r != 0,
// pattern[r] is compared with pattern[t - 1] ("сравнение"), and where they
// differ r becomes entry r ("откат"); then entry t is r + 1 ("запись"). The
// comparisons are the table's own: no report counts them.
#pragma once

#include "board.h"
#include "practice.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace metod {

enum class BuildAction {
    AllEntries, // "все записи"
    Entry,      // "запись"
    Comparison, // "сравнение"
    Fallback,   // "откат"
};

std::string_view BuildActionWord(BuildAction action);

// One row. Positions are 1-based, in the pattern; 0 is an empty field but
// for `r`, which `hasR` tells.
struct BuildRow
{
    std::uint64_t step = 0;
    BuildAction action = BuildAction::AllEntries;
    std::uint32_t index = 0; // Boyer-Moore's i, KMP's t
    bool hasR = false;
    std::uint32_t r = 0;
    std::uint32_t rBefore = 0;       // on a fall-back: the r that it replaced
    Outcome outcome = Outcome::None; // on a comparison
    std::uint32_t value = 0;         // the entry written
    bool hasWas = false;             // Boyer-Moore: the entry's value before the step
    std::uint32_t was = 0;
    std::uint64_t comparisons = 0; // KMP: the table's comparisons so far

    bool operator==(const BuildRow&) const = default;
};

// The rows' column headers: Boyer-Moore "Шаг", "Действие", "i", "Символ",
// "Значение", "Было"; KMP "Шаг", "Действие", "t", "r", "Итог", "Значение",
// "Сравнений"; none for the simple search.
std::vector<std::string_view> BuildHeader(Method method);

// An entry of the table as it stands after a step.
struct BuiltEntry
{
    std::string label; // "«а»", "другие" (Boyer-Moore); "j = 3 «б»" (KMP)
    std::optional<std::uint32_t> value; // none for a KMP entry not yet written
    bool justSet = false;               // the step wrote it
    std::uint64_t setBy = 0;            // the last step of the whole loop that writes it
    std::string character; // the pattern's character as shown ("␣"), or "другие"
};

// One cell of the pattern as the table's board draws it.
struct PatternCell
{
    std::uint32_t position = 0;
    char16_t character = 0;  // a space as "␣"
    bool framed = false;     // Boyer-Moore: the character at i; KMP: the two compared
    bool underlined = false; // KMP: the border r names, at both its places
};

// A learner's table filled in by hand, checked: each field's verdict.
struct FilledEntry
{
    bool accepted = false; // a whole number from 0 up
    bool right = false;
    std::string said; // "Верно." or "Неверно: запись равна 3; её задаёт шаг 12." or the refusal
    std::uint64_t setBy = 0;
};
struct FilledTable
{
    std::vector<FilledEntry> entries;
    std::uint64_t right = 0;
    std::string score; // "Верно: K из N"
};

class TableTrace
{
  public:
    // The texts are 8-bit code-page characters. The simple search, and an
    // empty pattern, give no rows.
    TableTrace(Method method, std::string pattern);

    Method method() const { return method_; }
    std::uint64_t size() const { return rows_; }
    const std::string& pattern() const { return pattern_; }
    // The comparisons of the whole loop.
    std::uint64_t comparisons() const;

    // Row `step`, 1 <= step <= size(), in O(log m) and a climb of the failure
    // tree by its 1024-level pointers.
    BuildRow Row(std::uint64_t step) const;
    // The row's fields as text (UTF-8), in BuildHeader's order.
    std::vector<std::string> Fields(const BuildRow& row) const;
    // The row's step in one sentence (UTF-8); the last step's also says that
    // the table is ready and how many comparisons it took.
    std::string Sentence(const BuildRow& row) const;
    // "Шаг 5 из 12; сравнений: 3" (Boyer-Moore without the comparisons).
    std::string StepLine(const BuildRow& row) const;

    // The pattern's cells around what the row looks at, `count` of them at
    // most (the whole pattern where it fits).
    std::vector<PatternCell> Cells(const BuildRow& row, std::size_t count = 40) const;

    // The table after the row: Boyer-Moore each distinct character of the
    // pattern in its order, then "другие"; KMP the entries around the one the
    // row writes or works for, `count` at most (all of them where they fit).
    std::vector<BuiltEntry> TableAfter(const BuildRow& row, std::size_t count = 12) const;
    // The finished table, whole: as TableAfter(last row) with every entry.
    std::vector<BuiltEntry> Finished() const;

    // Checks the values typed for Finished()'s entries, in its order.
    FilledTable Check(const std::vector<std::string>& typed) const;

    std::size_t MemoryBytes() const;

  private:
    std::uint32_t Ancestor(std::uint32_t r, std::uint32_t steps) const;
    // Boyer-Moore: the last position before `i` (0 for none) where the
    // pattern has `code`, among positions 1 ... m - 1.
    std::uint32_t LastBefore(unsigned char code, std::uint32_t i) const;
    std::uint64_t RowsBefore(std::uint32_t t) const;
    // The fall-backs before t's group of rows.
    std::uint32_t FallbacksBefore(std::uint32_t t) const;

    Method method_;
    std::string pattern_;
    std::uint32_t m_ = 0;
    std::uint64_t rows_ = 0;
    // KMP: fail_[t], the table (entry 0 unused); for each t the comparisons
    // before its group of rows; which groups end on "=" (a bit each, with a
    // count before every 64), since every comparison but such a last one is
    // followed by one fall-back; the failure tree's depths and 1024-level
    // pointers, for a climb of any length in O(1024 + m / 1024). So about 12
    // bytes a pattern character beyond the table and the pattern.
    std::vector<std::uint32_t> fail_;
    std::vector<std::uint32_t> comparisonsBefore_;
    std::vector<std::uint64_t> endsEqual_;
    std::vector<std::uint32_t> endsEqualBefore_;
    std::vector<std::uint32_t> depth_;
    std::vector<std::uint32_t> jump_;
    // Boyer-Moore: for each code, the positions i < m where it stands, in order.
    std::array<std::vector<std::uint32_t>, 256> at_;
    std::vector<unsigned char> distinct_; // the pattern's codes, each once, in its order
};

} // namespace metod
