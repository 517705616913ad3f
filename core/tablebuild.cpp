#include "tablebuild.h"

#include "cp1251.h"
#include "trace.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace metod {
namespace {

// The failure tree's 1024-level pointers: jump[t] is t's nearest proper
// ancestor whose depth is a multiple of kTier, so that any ancestor is
// reached in at most (depth difference) / kTier + 2 * kTier steps.
constexpr std::uint32_t kTier = 1024;

std::string Shown8(unsigned char code)
{
    return cp1251::Utf8(Shown(cp1251::CharOf(code)));
}

std::string Quoted(unsigned char code)
{
    return "«" + Shown8(code) + "»";
}

} // namespace

std::string_view BuildActionWord(BuildAction action)
{
    switch (action) {
    case BuildAction::AllEntries:
        return "все записи";
    case BuildAction::Entry:
        return "запись";
    case BuildAction::Comparison:
        return "сравнение";
    case BuildAction::Fallback:
        break;
    }
    return "откат";
}

std::vector<std::string_view> BuildHeader(Method method)
{
    switch (method) {
    case Method::BoyerMoore:
        return {"Шаг", "Действие", "i", "Символ", "Значение", "Было"};
    case Method::Kmp:
        return {"Шаг", "Действие", "t", "r", "Итог", "Значение", "Сравнений"};
    case Method::Simple:
        break;
    }
    return {};
}

TableTrace::TableTrace(Method method, std::string pattern)
    : method_(method), pattern_(std::move(pattern))
{
    if (pattern_.size() >= Trace::kLongestText)
        throw std::length_error("pattern too long for a table's trace");
    m_ = static_cast<std::uint32_t>(pattern_.size());
    if (m_ == 0 || method_ == Method::Simple)
        return;
    if (method_ == Method::BoyerMoore) {
        std::array<bool, 256> seen{};
        for (std::uint32_t i = 1; i <= m_; ++i) {
            const auto code = static_cast<unsigned char>(pattern_[i - 1]);
            if (!seen[code])
                distinct_.push_back(code);
            seen[code] = true;
            if (i < m_)
                at_[code].push_back(i);
        }
        rows_ = m_; // "все записи", then one "запись" for each i < m
        return;
    }
    // KMP: the building loop itself, counting each t's comparisons and
    // fall-backs; its rows follow from these and the failure tree.
    fail_.assign(m_ + 1, 0);
    comparisonsBefore_.assign(m_ + 2, 0);
    endsEqual_.assign((m_ + 2) / 64 + 1, 0);
    endsEqualBefore_.assign(endsEqual_.size(), 0);
    depth_.assign(m_ + 1, 0);
    jump_.assign(m_ + 1, 0);
    for (std::uint32_t t = 1; t <= m_; ++t) {
        std::uint32_t comparisons = 0;
        std::uint32_t fallbacks = 0;
        if (t >= 2) {
            std::uint32_t r = fail_[t - 1];
            while (r != 0) {
                ++comparisons;
                if (pattern_[r - 1] == pattern_[t - 2])
                    break;
                r = fail_[r];
                ++fallbacks;
            }
            fail_[t] = r + 1;
        }
        comparisonsBefore_[t + 1] = comparisonsBefore_[t] + comparisons;
        if (fallbacks < comparisons)
            endsEqual_[t / 64] |= std::uint64_t{1} << (t % 64);
        const std::uint32_t parent = fail_[t];
        depth_[t] = depth_[parent] + 1;
        jump_[t] = depth_[parent] % kTier == 0 ? parent : jump_[parent];
    }
    for (std::size_t w = 1; w < endsEqual_.size(); ++w)
        endsEqualBefore_[w] =
            endsEqualBefore_[w - 1] + static_cast<std::uint32_t>(std::popcount(endsEqual_[w - 1]));
    rows_ = RowsBefore(m_ + 1);
}

std::uint64_t TableTrace::comparisons() const
{
    return method_ == Method::Kmp && m_ > 0 ? comparisonsBefore_[m_ + 1] : 0;
}

// A t's rows: a comparison for each node of its climb, a fall-back after each
// one that differs, then its write; so t - 1 writes and every comparison and
// fall-back of the t before it come first.
std::uint64_t TableTrace::RowsBefore(std::uint32_t t) const
{
    return std::uint64_t{t} - 1 + comparisonsBefore_[t] + FallbacksBefore(t);
}

std::uint32_t TableTrace::FallbacksBefore(std::uint32_t t) const
{
    const std::uint64_t below = endsEqual_[t / 64] & ((std::uint64_t{1} << (t % 64)) - 1);
    return comparisonsBefore_[t] - endsEqualBefore_[t / 64] -
           static_cast<std::uint32_t>(std::popcount(below));
}

std::uint32_t TableTrace::Ancestor(std::uint32_t r, std::uint32_t steps) const
{
    const std::uint32_t target = depth_[r] - steps;
    while (depth_[r] > target)
        r = depth_[jump_[r]] >= target ? jump_[r] : fail_[r];
    return r;
}

std::uint32_t TableTrace::LastBefore(unsigned char code, std::uint32_t i) const
{
    const std::vector<std::uint32_t>& at = at_[code];
    const auto it = std::lower_bound(at.begin(), at.end(), i);
    return it == at.begin() ? 0 : *(it - 1);
}

BuildRow TableTrace::Row(std::uint64_t step) const
{
    BuildRow row;
    row.step = step;
    if (method_ == Method::BoyerMoore) {
        if (step == 1) {
            row.action = BuildAction::AllEntries;
            row.value = m_;
            return row;
        }
        const auto i = static_cast<std::uint32_t>(step - 1);
        const std::uint32_t before = LastBefore(static_cast<unsigned char>(pattern_[i - 1]), i);
        row.action = BuildAction::Entry;
        row.index = i;
        row.value = m_ - i;
        row.hasWas = true;
        row.was = before == 0 ? m_ : m_ - before;
        return row;
    }
    // The t whose rows hold the step: the last t with fewer rows before it.
    std::uint32_t low = 1;
    std::uint32_t high = m_;
    while (low < high) {
        const std::uint32_t mid = low + (high - low + 1) / 2;
        if (RowsBefore(mid) < step)
            low = mid;
        else
            high = mid - 1;
    }
    const std::uint32_t t = low;
    row.index = t;
    const std::uint64_t offset = step - RowsBefore(t) - 1;
    const std::uint32_t comparisons = comparisonsBefore_[t + 1] - comparisonsBefore_[t];
    const std::uint32_t fallbacks = FallbacksBefore(t + 1) - FallbacksBefore(t);
    if (offset == std::uint64_t{comparisons} + fallbacks) {
        row.action = BuildAction::Entry;
        row.hasR = t >= 2;
        row.r = t >= 2 ? fail_[t] - 1 : 0;
        row.value = fail_[t];
        row.comparisons = comparisonsBefore_[t + 1];
        return row;
    }
    // The climb from entry t - 1: its node `climbed` steps up is compared, and
    // where it differs r falls back to that node's entry.
    const auto climbed = static_cast<std::uint32_t>(offset / 2);
    const std::uint32_t node = Ancestor(fail_[t - 1], climbed);
    row.hasR = true;
    row.comparisons = comparisonsBefore_[t] + climbed + 1;
    if (offset % 2 == 0) {
        row.action = BuildAction::Comparison;
        row.r = node;
        // Only the last comparison of a climb that stops short of 0 is "=".
        row.outcome = climbed + 1 == comparisons && fallbacks < comparisons ? Outcome::Equal
                                                                            : Outcome::Different;
    } else {
        row.action = BuildAction::Fallback;
        row.rBefore = node;
        row.r = fail_[node];
    }
    return row;
}

std::vector<std::string> TableTrace::Fields(const BuildRow& row) const
{
    const auto number = [](std::uint64_t value) { return std::to_string(value); };
    std::vector<std::string> fields = {number(row.step), std::string(BuildActionWord(row.action))};
    if (method_ == Method::BoyerMoore) {
        const bool entry = row.action == BuildAction::Entry;
        fields.push_back(entry ? number(row.index) : "");
        fields.push_back(entry ? Shown8(static_cast<unsigned char>(pattern_[row.index - 1])) : "");
        fields.push_back(number(row.value));
        fields.push_back(row.hasWas ? number(row.was) : "");
        return fields;
    }
    fields.push_back(number(row.index));
    fields.push_back(row.hasR ? number(row.r) : "");
    fields.push_back(
        row.action == BuildAction::Comparison ? (row.outcome == Outcome::Equal ? "=" : "≠") : "");
    fields.push_back(row.action == BuildAction::Entry ? number(row.value) : "");
    fields.push_back(number(row.comparisons));
    return fields;
}

std::string TableTrace::Sentence(const BuildRow& row) const
{
    const auto at = [this](std::uint32_t position) {
        return Quoted(static_cast<unsigned char>(pattern_[position - 1]));
    };
    const std::string m = std::to_string(m_);
    std::string said;
    switch (row.action) {
    case BuildAction::AllEntries:
        said = "Все 256 записей таблицы сдвигов получают значение m = " + m + ".";
        break;
    case BuildAction::Entry:
        if (method_ == Method::BoyerMoore)
            said = "i = " + std::to_string(row.index) + ": символ образца № " +
                   std::to_string(row.index) + " " + at(row.index) +
                   "; его запись становится m − i = " + m + " − " + std::to_string(row.index) +
                   " = " + std::to_string(row.value) + " (было " + std::to_string(row.was) + ").";
        else if (row.index == 1)
            said = "Запись 1 равна 0: перед первым символом образца откатываться некуда.";
        else
            said = "Запись " + std::to_string(row.index) +
                   " равна r + 1 = " + std::to_string(row.value) + ".";
        break;
    case BuildAction::Comparison:
        said = "t = " + std::to_string(row.index) + ", r = " + std::to_string(row.r) +
               ": символ образца № " + std::to_string(row.r) + " " + at(row.r) +
               " сравнивается с символом № " + std::to_string(row.index - 1) + " " +
               at(row.index - 1) +
               (row.outcome == Outcome::Equal ? ": они равны." : ": они не равны.");
        break;
    case BuildAction::Fallback:
        said = "Откат: r заменяется записью " + std::to_string(row.rBefore) +
               ", r = " + std::to_string(row.r) +
               (row.r == 0 ? ": сравнивать больше не с чем." : ".");
        break;
    }
    if (row.step == rows_) {
        if (method_ == Method::BoyerMoore)
            said += " Таблица готова; символы при её построении не сравнивались.";
        else
            said += " Таблица готова: на её построение ушло " +
                    Counted(comparisons(), "сравнение", "сравнения", "сравнений") + ".";
    }
    return said;
}

std::string TableTrace::StepLine(const BuildRow& row) const
{
    std::string line = "Шаг " + std::to_string(row.step) + " из " + std::to_string(rows_);
    if (method_ == Method::Kmp)
        line += "; сравнений: " + std::to_string(row.comparisons);
    return line;
}

std::vector<PatternCell> TableTrace::Cells(const BuildRow& row, std::size_t count) const
{
    std::vector<PatternCell> cells;
    if (m_ == 0 || count == 0 || method_ == Method::Simple)
        return cells;
    // What the step looks at: i; or pattern[r] against pattern[t - 1], and
    // the border that r names.
    std::uint32_t focus = 1;
    std::uint32_t framedA = 0;
    std::uint32_t framedB = 0;
    std::uint32_t border = 0; // its length, underlined at the start and ending at borderEnd
    std::uint32_t borderEnd = 0;
    if (method_ == Method::BoyerMoore) {
        if (row.action == BuildAction::Entry)
            focus = framedA = row.index;
    } else {
        const std::uint32_t t = row.index;
        focus = t > 1 ? t - 1 : 1;
        if (row.action == BuildAction::Comparison) {
            framedA = row.r;
            framedB = t - 1;
        }
        if (row.action == BuildAction::Entry) {
            // The border the entry records: pattern[1 ... r] and the r
            // characters ending at t - 1.
            border = row.hasR ? row.r : 0;
            borderEnd = t - 1;
        } else if (row.r >= 1) {
            // pattern[1 ... r - 1] and the r - 1 characters ending at t - 2.
            border = row.r - 1;
            borderEnd = t - 2;
        }
    }
    const auto width = static_cast<std::uint32_t>(std::min<std::size_t>(count, m_));
    const auto from = static_cast<std::uint32_t>(std::clamp<std::int64_t>(
        std::int64_t{focus} - (width - 1) / 2, 1, std::int64_t{m_} - width + 1));
    for (std::uint32_t p = from; p < from + width; ++p) {
        PatternCell cell;
        cell.position = p;
        cell.character = Shown(cp1251::CharOf(static_cast<unsigned char>(pattern_[p - 1])));
        cell.framed = p == framedA || p == framedB;
        cell.underlined = border > 0 && (p <= border || (p + border > borderEnd && p <= borderEnd));
        cells.push_back(cell);
    }
    return cells;
}

std::vector<BuiltEntry> TableTrace::TableAfter(const BuildRow& row, std::size_t count) const
{
    std::vector<BuiltEntry> entries;
    if (m_ == 0 || method_ == Method::Simple)
        return entries;
    if (method_ == Method::BoyerMoore) {
        // After step s, positions 1 ... s - 1 have been entered.
        const auto through = static_cast<std::uint32_t>(row.step - 1);
        const bool all = row.action == BuildAction::AllEntries;
        const int just = all ? -1 : static_cast<unsigned char>(pattern_[row.index - 1]);
        for (const unsigned char code : distinct_) {
            const std::uint32_t last = LastBefore(code, through + 1);
            const std::vector<std::uint32_t>& at = at_[code];
            entries.push_back({Quoted(code), last == 0 ? m_ : m_ - last, all || code == just,
                               at.empty() ? 1 : std::uint64_t{at.back()} + 1, Shown8(code)});
        }
        entries.push_back({"другие", m_, all, 1, "другие"});
        return entries;
    }
    const std::uint32_t t = row.index;
    const auto width = static_cast<std::uint32_t>(std::min<std::size_t>(count, m_));
    const auto from = static_cast<std::uint32_t>(std::clamp<std::int64_t>(
        std::int64_t{t} - (width - 1) / 2, 1, std::int64_t{m_} - width + 1));
    const bool written = row.action == BuildAction::Entry;
    for (std::uint32_t e = from; e < from + width; ++e) {
        BuiltEntry entry;
        entry.character = Shown8(static_cast<unsigned char>(pattern_[e - 1]));
        entry.label = "j = " + std::to_string(e) + " «" + entry.character + "»";
        if (e < t || (e == t && written))
            entry.value = fail_[e];
        entry.justSet = e == t && written;
        entry.setBy = RowsBefore(e + 1); // the last row of e's group writes it
        entries.push_back(entry);
    }
    return entries;
}

std::vector<BuiltEntry> TableTrace::Finished() const
{
    if (rows_ == 0)
        return {};
    std::vector<BuiltEntry> entries = TableAfter(Row(rows_), m_ + std::size_t{1});
    for (BuiltEntry& entry : entries)
        entry.justSet = false;
    return entries;
}

FilledTable TableTrace::Check(const std::vector<std::string>& typed) const
{
    FilledTable filled;
    const std::vector<BuiltEntry> finished = Finished();
    for (std::size_t i = 0; i < finished.size(); ++i) {
        const BuiltEntry& entry = finished[i];
        FilledEntry checked;
        checked.setBy = entry.setBy;
        const TypedNumber number =
            NumberTyped(i < typed.size() ? typed[i] : std::string_view(), entry.label, 0);
        if (!number.refusal.empty()) {
            // The label has its own quotes: the refusal names the entry
            // without quoting it again.
            const bool empty =
                typed.size() <= i || typed[i].find_first_not_of(' ') == std::string::npos;
            const std::string name =
                entry.label.find("«") == std::string::npos ? "«" + entry.label + "»" : entry.label;
            checked.said = empty ? "Введите запись " + name + ": целое число от 0."
                                 : "Запись " + name + ": введите целое число от 0.";
        } else {
            checked.accepted = true;
            checked.right = number.value == *entry.value;
            checked.said = checked.right
                               ? "Верно."
                               : "Неверно: запись равна " + std::to_string(*entry.value) +
                                     "; её задаёт шаг " + std::to_string(entry.setBy) + ".";
        }
        filled.right += checked.right ? 1 : 0;
        filled.entries.push_back(std::move(checked));
    }
    filled.score =
        "Верно: " + std::to_string(filled.right) + " из " + std::to_string(finished.size());
    return filled;
}

std::size_t TableTrace::MemoryBytes() const
{
    std::size_t bytes = sizeof(*this) + pattern_.capacity() + distinct_.capacity();
    for (const auto* v : {&fail_, &comparisonsBefore_, &endsEqualBefore_, &depth_, &jump_})
        bytes += v->capacity() * sizeof(std::uint32_t);
    bytes += endsEqual_.capacity() * sizeof(std::uint64_t);
    for (const auto& at : at_)
        bytes += at.capacity() * sizeof(std::uint32_t);
    return bytes;
}

} // namespace metod
