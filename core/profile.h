// Where a search spends its work: the counts of a trace by where the
// pattern's start stands, over the whole text at once, and the step at which
// the start first reaches a position. Computed from what the trace keeps, a
// few go-tos each, never by walking its rows.
#pragma once

#include "trace.h"

#include <cstdint>
#include <vector>

namespace metod {

// Every row but a closing "найдено" or "не найдено" has a start, and the
// starts never go back; the closing row adds nothing to the counts. So the
// rows whose start lies in a stretch of the text follow one another, and so
// do the counts they add.

// The first step whose "Начало образца" is at or after `position`, among the
// rows that have one; 0 where none reaches it.
std::uint64_t FirstStepFrom(const Trace& trace, std::uint64_t position);

// The comparisons and shifts counted before the first step whose start is at
// or after `position` (all of them where none reaches it).
ProfileCounts CountsBefore(const Trace& trace, std::uint64_t position);

// One stretch of the text, [first, last], with what the rows whose start lies
// in it add to the counts. A start past the text's end belongs to the last
// stretch, and the closing row to the stretch of the row before it.
struct Stretch
{
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    std::uint64_t comparisons = 0;
    std::uint64_t shifts = 0;

    bool operator==(const Stretch&) const = default;
};

// The text cut into stretches of L = ceil(n / wanted) characters each (the
// last one shorter where n is not a multiple of L): ceil(n / L) of them,
// never more than n. Their sums are exactly the report's counts. A trace
// with no rows has no profile.
std::vector<Stretch> Profile(const Trace& trace, std::uint64_t wanted);

} // namespace metod
