#include "trace.h"

#include "scan.h"

#include <algorithm>
#include <stdexcept>

namespace metod {
namespace {

// One checkpoint of counts for every kBlock events: going to a row looks the
// block up by its first row and walks at most kBlock events and the failing
// units between them.
constexpr std::size_t kBlock = 32;
static_assert(metod::Trace::kEventsPerChunk % kBlock == 0);
// Boyer-Moore keeps at least every kKeepEvery-th alignment, failing or not:
// the alignments between two kept ones are walked one table step at a time.
constexpr std::uint32_t kKeepEvery = 64;
// KMP's failure tree keeps a pointer to an ancestor at every kTier-th depth.
constexpr std::uint32_t kTier = 1024;

std::string Number(std::uint64_t value)
{
    return value == 0 ? std::string() : std::to_string(value);
}

} // namespace

SearchMethod CountedSearch(Method method)
{
    switch (method) {
    case Method::Simple:
        return SimpleSearch;
    case Method::BoyerMoore:
        return BoyerMooreSearch;
    case Method::Kmp:
        break;
    }
    return KmpSearch;
}

std::array<std::string, 8> TraceFields(const TraceRow& row)
{
    static constexpr std::string_view kActions[] = {"сравнение",     "сдвиг",   "начало заново",
                                                    "конец образца", "найдено", "не найдено"};
    std::string outcome;
    if (row.outcome == Outcome::Equal)
        outcome = "=";
    else if (row.outcome == Outcome::Different)
        outcome = "≠";
    return {std::to_string(row.step),
            std::string(kActions[static_cast<int>(row.action)]),
            Number(row.start),
            Number(row.sourcePosition),
            Number(row.patternPosition),
            outcome,
            std::to_string(row.comparisons),
            std::to_string(row.shifts)};
}

// Runs a method's loop once, as its counted search does (the same fast steps
// over units that fail at once, the same linear finish past the same work
// budget), and keeps its events and checkpoints.
class Trace::Builder
{
  public:
    explicit Builder(Trace& trace) : trace_(trace) {}

    void Simple(std::string_view source, std::string_view pattern);
    void BoyerMoore(std::string_view source, std::string_view pattern);
    void Kmp(std::string_view source, std::string_view pattern);

  private:
    // `units` units that fail at once, one after another.
    void Failing(std::uint64_t units)
    {
        counts_.rows += units * trace_.GapRows();
        counts_.comparisons += units;
        counts_.shifts += units;
    }
    void Keep(std::size_t unit, std::size_t value, std::uint64_t rows, std::uint64_t comparisons,
              std::uint64_t shifts)
    {
        if (trace_.events_.size() % kBlock == 0) [[unlikely]]
            NewBlock();
        trace_.events_.Append(
            {static_cast<std::uint32_t>(unit), static_cast<std::uint32_t>(value)});
        counts_.rows += rows;
        counts_.comparisons += comparisons;
        counts_.shifts += shifts;
        afterEvent_ = counts_;
    }
    // A block's checkpoint, and room for its events (kBlock divides kChunk);
    // apart, so that Keep stays small enough to inline.
    void NewBlock()
    {
        trace_.checkpoints_.push_back(afterEvent_);
        trace_.events_.Reserve();
    }
    // The mark past the last unit, whose row is the trace's last.
    void End(std::size_t unit, std::size_t value, bool found)
    {
        Keep(unit, value, 1, 0, 0);
        trace_.found_ = found;
        trace_.rows_ = counts_.rows;
    }

    Trace& trace_;
    Counts counts_;
    Counts afterEvent_;
};

// Alignment k (1-based) agrees with the pattern on its first `matched`
// characters. It then fails inside the text (matched + 1 comparisons, the
// "≠" row, then one shift), or matches (m comparisons, no shift), or runs
// into the text's end, as the alignments past n - m + 1 can (matched
// comparisons; the loop ends there). Only alignments whose first character
// agrees are kept.
void Trace::Builder::Simple(std::string_view source, std::string_view pattern)
{
    const std::size_t n = source.size();
    const std::size_t m = pattern.size();
    if (n < m)
        return;
    // Alignment k (0-based) agrees on `matched` characters, as far as
    // `limit` allows; true when it ends the loop.
    auto alignment = [&](std::size_t k, std::size_t matched, std::size_t limit) {
        if (matched == 0) {
            Failing(1);
            return false;
        }
        if (matched == m || matched == limit) {
            Keep(k + 1, matched, matched, matched, 0);
            End(k + 2, 0, matched == m);
            return true;
        }
        Keep(k + 1, matched, matched + 2, matched + 1, 1);
        return false;
    };
    const Count budget = scan::kSimpleSearchBudget * (n + m);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t failing = scan::RunWithout(source, k, n, pattern[0]);
        Failing(failing);
        k += failing;
        if (k == n)
            break;
        if (counts_.comparisons > budget) {
            // Past the budget: the rest from the matched lengths, in linear time.
            const std::vector<std::size_t> matchedFrom = scan::CommonPrefixLengths(
                source.begin() + k, source.end(), pattern.begin(), pattern.end());
            for (std::size_t t = k; t < n; ++t)
                if (alignment(t, matchedFrom[t - k], std::min(m, n - t)))
                    return;
            break;
        }
        const std::size_t limit = std::min(m, n - k);
        if (alignment(k, scan::MatchLength(source.data() + k, pattern.data(), limit), limit))
            return;
    }
    End(n + 1, 0, false);
}

// Every alignment (its last character under pos) costs its matched length
// + 1 comparisons, the last of them the "≠" or the "конец образца", and one
// shift, the matching one too. Alignments whose last character fails are kept
// only as every kKeepEvery-th.
void Trace::Builder::BoyerMoore(std::string_view source, std::string_view pattern)
{
    const std::size_t n = source.size();
    const std::size_t m = pattern.size();
    if (m > n) {
        End(m, 0, false);
        return;
    }
    trace_.source_ = source;
    std::array<std::uint32_t, 256>& shift = trace_.shift_;
    shift.fill(static_cast<std::uint32_t>(m));
    for (std::size_t i = 0; i + 1 < m; ++i)
        shift[scan::Code(pattern[i])] = static_cast<std::uint32_t>(m - 1 - i);

    const Count budget = scan::kBoyerMooreBudget * (n + m);
    // Past the budget: matchedAt[n - 1 - under], from the reversed texts.
    std::vector<std::size_t> matchedAt;
    bool linear = false;
    const char last = pattern[m - 1];
    std::uint32_t failingInARow = 0;
    for (std::size_t under = m - 1;;) {
        std::size_t matched = 0;
        if (source[under] == last) {
            if (!linear && counts_.comparisons > budget) {
                linear = true;
                matchedAt =
                    scan::CommonPrefixLengths(source.rbegin(), source.rend() - (under + 1 - m),
                                              pattern.rbegin(), pattern.rend());
            }
            if (linear) {
                matched = matchedAt[n - 1 - under];
            } else {
                matched = 1;
                while (matched < m && source[under - matched] == pattern[m - 1 - matched])
                    ++matched;
            }
        }
        const std::size_t step = shift[scan::Code(source[under])];
        if (matched > 0 || ++failingInARow == kKeepEvery) {
            Keep(under + 1, matched, matched + 2, matched + 1, 1);
            failingInARow = 0;
        } else {
            Failing(1);
        }
        if (matched == m || n - under <= step) {
            End(under + 1 + step, 0, matched == m);
            return;
        }
        under += step;
    }
}

// At text position i the pattern position j arrives; each fall-back is a "≠"
// row (no count) and a "сдвиг" row (one shift); then a restart from 0 or a
// matching "=" counts one comparison, but for the "=" that completes the
// pattern. Positions where j arrives at 1 and fails against pattern[1] are
// not kept.
void Trace::Builder::Kmp(std::string_view source, std::string_view pattern)
{
    const std::size_t n = source.size();
    const std::size_t m = pattern.size();
    // j never passes i + 1 <= n, so the table stops at min(m, n).
    const std::size_t reach = std::min(m, n);
    std::vector<std::uint32_t>& fail = trace_.fail_;
    std::vector<std::uint32_t>& depth = trace_.depth_;
    std::vector<std::uint32_t>& jump = trace_.jump_;
    fail.assign(reach + 1, 0);
    depth.assign(reach + 1, 0);
    jump.assign(reach + 1, 0);
    // The failure entries, and the failure tree (each node's parent is its
    // failure entry) with a pointer from each node to its nearest proper
    // ancestor whose depth is a multiple of kTier: any ancestor is then
    // reached in at most (depth difference) / kTier + 2 * kTier steps.
    for (std::size_t t = 1; t <= reach; ++t) {
        if (t >= 2) {
            std::uint32_t r = fail[t - 1];
            while (r != 0 && pattern[r - 1] != pattern[t - 2])
                r = fail[r];
            fail[t] = r + 1;
        }
        const std::uint32_t p = fail[t];
        depth[t] = depth[p] + 1;
        jump[t] = depth[p] % kTier == 0 ? p : jump[p];
    }

    std::size_t j = 1;
    for (std::size_t i = 0; i < n; ++i) {
        if (j == 1) {
            const std::size_t failing = scan::RunWithout(source, i, n, pattern[0]);
            Failing(failing);
            i += failing;
            if (i == n)
                break;
        }
        const std::size_t arrived = j;
        std::uint64_t fallBacks = 0;
        while (j != 0 && pattern[j - 1] != source[i]) {
            j = fail[j];
            ++fallBacks;
        }
        if (j == m) {
            Keep(i + 1, arrived, 2 * fallBacks + 1, 0, fallBacks);
            End(i + 2, m + 1, true);
            return;
        }
        Keep(i + 1, arrived, 2 * fallBacks + 1, 1, fallBacks);
        ++j;
    }
    End(n + 1, j, false);
}

Trace::Trace(Method method, std::string_view source, std::string_view pattern) : method_(method)
{
    if (source.size() >= kLongestText || pattern.size() >= kLongestText)
        throw std::length_error("poisk: a text too long to trace");
    if (source.empty() || pattern.empty())
        return;
    n_ = static_cast<std::uint32_t>(source.size());
    m_ = static_cast<std::uint32_t>(pattern.size());
    Builder builder(*this);
    if (method == Method::Simple)
        builder.Simple(source, pattern);
    else if (method == Method::BoyerMoore)
        builder.BoyerMoore(source, pattern);
    else
        builder.Kmp(source, pattern);
}

const std::array<std::uint32_t, 256>* Trace::ShiftTable() const
{
    return method_ == Method::BoyerMoore && !source_.empty() ? &shift_ : nullptr;
}

std::size_t Trace::MemoryBytes() const
{
    return sizeof(*this) + source_.capacity() + events_.MemoryBytes() +
           checkpoints_.capacity() * sizeof(Counts) +
           (fail_.capacity() + depth_.capacity() + jump_.capacity()) * sizeof(std::uint32_t);
}

std::uint32_t Trace::FirstUnit() const
{
    return method_ == Method::BoyerMoore ? m_ : 1;
}

std::uint32_t Trace::NextUnit(std::uint32_t unit) const
{
    if (method_ == Method::BoyerMoore)
        return unit + shift_[scan::Code(source_[unit - 1])];
    return unit + 1;
}

Trace::Place Trace::GapUnit(std::size_t event, std::uint32_t unit, const Counts& before) const
{
    return {event, false, unit, method_ == Method::Kmp ? 1u : 0u, 0, before};
}

Trace::Place Trace::EventUnit(std::size_t event, const Counts& before) const
{
    return {event, true, events_[event].unit, events_[event].value, 0, before};
}

std::uint32_t Trace::KmpSettled(std::size_t event) const
{
    const Event& next = events_[event + 1];
    return next.unit == events_[event].unit + 1 ? next.value - 1 : 0;
}

std::uint32_t Trace::KmpAncestor(std::uint32_t j, std::uint32_t steps) const
{
    const std::uint32_t target = depth_[j] - steps;
    while (depth_[j] > target)
        j = depth_[jump_[j]] >= target ? jump_[j] : fail_[j];
    return j;
}

// The rows, comparisons and shifts of the unit itself: the mark's one row;
// a unit that fails at once (GapRows rows, 1 and 1); and an event by its
// method's rule.
Trace::Counts Trace::UnitCounts(const Place& place) const
{
    if (place.isEvent && place.event + 1 == events_.size())
        return {1, 0, 0};
    if (!place.isEvent)
        return {GapRows(), 1, 1};
    const std::uint64_t value = place.value;
    switch (method_) {
    case Method::Simple:
        // A match, or an alignment that runs into the text's end: no "≠" and
        // no shift; the loop ends there.
        if (value == m_ || place.unit + value - 1 == n_)
            return {value, value, 0};
        return {value + 2, value + 1, 1};
    case Method::BoyerMoore:
        return {value + 2, value + 1, 1};
    case Method::Kmp:
        break;
    }
    const std::uint32_t settled = KmpSettled(place.event);
    const std::uint64_t fallBacks = depth_[place.value] - depth_[settled];
    return {2 * fallBacks + 1, settled == m_ ? 0u : 1u, fallBacks};
}

std::uint64_t Trace::UnitRows(const Place& place) const
{
    return UnitCounts(place).rows;
}

Trace::Counts Trace::After(const Place& place) const
{
    const Counts unit = UnitCounts(place);
    return {place.before.rows + unit.rows, place.before.comparisons + unit.comparisons,
            place.before.shifts + unit.shifts};
}

Trace::Place Trace::Locate(std::uint64_t step) const
{
    const std::uint64_t row = step - 1; // 0-based
    const auto block =
        std::upper_bound(checkpoints_.begin(), checkpoints_.end(), row,
                         [](std::uint64_t r, const Counts& counts) { return r < counts.rows; }) -
        1;
    std::size_t event = static_cast<std::size_t>(block - checkpoints_.begin()) * kBlock;
    Counts before = *block;
    std::uint32_t unit = event == 0 ? FirstUnit() : NextUnit(events_[event - 1].unit);
    const std::uint64_t gapRows = GapRows();
    for (;; ++event) {
        // The failing units before the event: alike, so counted at once where
        // they are consecutive, and walked where Boyer-Moore's table spaces them.
        if (method_ != Method::BoyerMoore) {
            const std::uint64_t gaps = events_[event].unit - unit;
            if (row < before.rows + gaps * gapRows) {
                const std::uint64_t g = (row - before.rows) / gapRows;
                Place place =
                    GapUnit(event, unit + static_cast<std::uint32_t>(g),
                            {before.rows + g * gapRows, before.comparisons + g, before.shifts + g});
                place.offset = row - place.before.rows;
                return place;
            }
            before = {before.rows + gaps * gapRows, before.comparisons + gaps,
                      before.shifts + gaps};
        } else {
            for (; unit != events_[event].unit; unit = NextUnit(unit)) {
                Place place = GapUnit(event, unit, before);
                if (row < before.rows + gapRows) {
                    place.offset = row - before.rows;
                    return place;
                }
                before = After(place);
            }
        }
        Place place = EventUnit(event, before);
        if (row < before.rows + UnitRows(place)) {
            place.offset = row - before.rows;
            return place;
        }
        before = After(place);
        unit = NextUnit(events_[event].unit);
    }
}

ProfileCounts Trace::CountsBeforeStart(std::uint64_t position) const
{
    if (rows_ == 0)
        return {};
    // The first unit whose start is at or after `position`: a unit is its
    // alignment's start (the simple search) or the text position under the
    // pattern's last character (Boyer-Moore).
    const std::uint64_t target = method_ == Method::BoyerMoore ? position + m_ - 1 : position;
    // The block whose walk reaches that unit: the last one whose previous
    // event lies before it, and never one that starts past the mark.
    const std::size_t mark = events_.size() - 1;
    std::size_t block = 0;
    for (std::size_t low = 1, high = std::min(checkpoints_.size(), mark / kBlock + 1);
         low < high;) {
        const std::size_t middle = low + (high - low) / 2;
        if (events_[middle * kBlock - 1].unit < target)
            block = middle, low = middle + 1;
        else
            high = middle;
    }
    std::size_t event = block * kBlock;
    Counts before = checkpoints_[block];
    // The last unit before `target` treated so far: whether there is one, and
    // whether it ends with a shift (whose row stands at the next unit's start).
    bool seen = event > 0;
    bool shifted = seen && UnitCounts(EventUnit(event - 1, {})).shifts > 0;
    std::uint32_t unit = event == 0 ? FirstUnit() : NextUnit(events_[event - 1].unit);
    const std::uint64_t gapRows = GapRows();
    for (;; ++event) {
        // The units before the event fail at once: one comparison, one shift.
        if (method_ != Method::BoyerMoore) {
            const std::uint64_t below =
                target > unit ? std::min<std::uint64_t>(events_[event].unit - unit, target - unit)
                              : 0;
            if (below > 0) {
                before = {before.rows + below * gapRows, before.comparisons + below,
                          before.shifts + below};
                seen = shifted = true;
                unit += static_cast<std::uint32_t>(below);
            }
            if (unit != events_[event].unit)
                break;
        } else {
            for (; unit != events_[event].unit && unit < target; unit = NextUnit(unit)) {
                before = {before.rows + gapRows, before.comparisons + 1, before.shifts + 1};
                seen = shifted = true;
            }
            if (unit != events_[event].unit)
                break;
        }
        if (event == mark || unit >= target)
            break;
        const Place place = EventUnit(event, before);
        shifted = UnitCounts(place).shifts > 0;
        seen = true;
        before = After(place);
        unit = NextUnit(unit);
    }
    // The last unit before `target` had its shift row at `unit`'s start: the
    // first row at or after `position`, where it reaches that far.
    if (seen && shifted && unit >= target)
        return {before.comparisons, before.shifts - 1};
    return {before.comparisons, before.shifts};
}

bool Trace::Advance(Place& place) const
{
    if (place.offset + 1 < UnitRows(place)) {
        ++place.offset;
        return true;
    }
    if (place.isEvent && place.event + 1 == events_.size())
        return false;
    const Counts after = After(place);
    const std::size_t event = place.isEvent ? place.event + 1 : place.event;
    const std::uint32_t unit = NextUnit(place.unit);
    place = unit == events_[event].unit ? EventUnit(event, after) : GapUnit(event, unit, after);
    return true;
}

TraceRow Trace::RowAt(const Place& place) const
{
    const Counts& before = place.before;
    const std::uint64_t o = place.offset;
    TraceRow row;
    row.step = before.rows + o + 1;
    row.comparisons = before.comparisons;
    row.shifts = before.shifts;
    if (place.isEvent && place.event + 1 == events_.size()) {
        row.action = found_ ? Action::Found : Action::NotFound;
        if (found_) {
            const std::uint32_t last = events_[place.event - 1].unit;
            row.start = method_ == Method::Simple ? last : last - m_ + 1;
        }
        return row;
    }
    const std::uint64_t unit = place.unit;
    const std::uint64_t value = place.value;
    auto compare = [&](std::uint64_t at, std::uint64_t patternAt, bool equal) {
        row.action = Action::Comparison;
        row.sourcePosition = at;
        row.patternPosition = patternAt;
        row.outcome = equal ? Outcome::Equal : Outcome::Different;
    };
    switch (method_) {
    case Method::Simple:
        row.start = unit;
        row.comparisons += std::min(o + 1, value + 1);
        if (o < value) {
            compare(unit + o, o + 1, true);
        } else if (o == value) {
            compare(unit + value, value + 1, false);
        } else {
            row.action = Action::Shift;
            row.start = unit + 1;
            row.shifts += 1;
            row.moveBy = 1;
        }
        break;
    case Method::BoyerMoore:
        row.start = unit - m_ + 1;
        row.comparisons += std::min(o + 1, value + 1);
        if (o < value) {
            compare(unit - o, m_ - o, true);
        } else if (o == value && value < m_) {
            compare(unit - value, m_ - value, false);
        } else if (o == value) {
            row.action = Action::PatternEnd;
        } else {
            const std::uint64_t step = shift_[scan::Code(source_[unit - 1])];
            row.action = Action::Shift;
            row.start = unit + step - m_ + 1;
            row.shifts += 1;
            row.moveBy = step;
            row.entry = unit;
        }
        break;
    case Method::Kmp: {
        const std::uint32_t settled = place.isEvent ? KmpSettled(place.event) : 0;
        const std::uint64_t fallBacks = depth_[value] - depth_[settled];
        if (o < 2 * fallBacks) {
            const std::uint32_t t = static_cast<std::uint32_t>(o / 2);
            const std::uint32_t j = KmpAncestor(place.value, t);
            row.shifts += t;
            if (o % 2 == 0) {
                compare(unit, j, false);
                row.start = unit - j + 1;
            } else {
                const std::uint32_t entry = fail_[j];
                row.action = Action::Shift;
                row.start = unit - entry + 1;
                row.shifts += 1;
                row.moveBy = j - entry;
                row.entry = j;
            }
        } else {
            row.shifts += fallBacks;
            if (settled == 0) {
                row.action = Action::Restart;
                row.start = unit + 1;
                row.comparisons += 1;
            } else {
                compare(unit, settled, true);
                row.start = unit - settled + 1;
                row.comparisons += settled == m_ ? 0 : 1;
            }
        }
        break;
    }
    }
    return row;
}

TraceRow Trace::Row(std::uint64_t step) const
{
    return RowAt(Locate(step));
}

TraceCursor::TraceCursor(const Trace& trace) : trace_(&trace) {}

bool TraceCursor::GoTo(std::uint64_t step)
{
    if (step < 1 || step > trace_->size())
        return false;
    place_ = trace_->Locate(step);
    step_ = step;
    return true;
}

bool TraceCursor::Next()
{
    if (step_ == 0)
        return GoTo(1);
    if (!trace_->Advance(place_))
        return false;
    ++step_;
    return true;
}

bool TraceCursor::Previous()
{
    return step_ > 1 && GoTo(step_ - 1);
}

TraceRow TraceCursor::Row() const
{
    return trace_->RowAt(place_);
}

} // namespace metod
