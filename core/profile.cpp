#include "profile.h"

namespace metod {
namespace {

// The rows that have a start: all but a closing "найдено" or "не найдено".
std::uint64_t RowsWithAStart(const Trace& trace)
{
    const std::uint64_t size = trace.size();
    if (size == 0)
        return 0;
    const Action last = trace.Row(size).action;
    return last == Action::Found || last == Action::NotFound ? size - 1 : size;
}

} // namespace

// The starts of the rows 1 .. RowsWithAStart never go back, so the first one
// at or after `position` is found by bisection over the rows, each probe a
// go-to of the trace.
std::uint64_t FirstStepFrom(const Trace& trace, std::uint64_t position)
{
    std::uint64_t low = 1;
    std::uint64_t high = RowsWithAStart(trace);
    if (high == 0 || trace.Row(high).start < position)
        return 0;
    while (low < high) {
        const std::uint64_t middle = low + (high - low) / 2;
        if (trace.Row(middle).start >= position)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

ProfileCounts CountsBefore(const Trace& trace, std::uint64_t position)
{
    if (trace.method() != Method::Kmp)
        return trace.CountsBeforeStart(position);
    const std::uint64_t step = FirstStepFrom(trace, position);
    if (step == 1 || trace.size() == 0)
        return {};
    const TraceRow before = trace.Row(step == 0 ? trace.size() : step - 1);
    return {before.comparisons, before.shifts};
}

std::vector<Stretch> Profile(const Trace& trace, std::uint64_t wanted)
{
    std::vector<Stretch> stretches;
    const std::uint64_t n = trace.sourceLength();
    if (trace.size() == 0 || n == 0 || wanted == 0)
        return stretches;
    const std::uint64_t length = (n + wanted - 1) / wanted;
    const TraceRow last = trace.Row(trace.size());
    ProfileCounts before; // at the stretch's first position
    for (std::uint64_t first = 1; first <= n; first += length) {
        const std::uint64_t end = first + length - 1 < n ? first + length - 1 : n;
        const ProfileCounts after =
            end == n ? ProfileCounts{last.comparisons, last.shifts} : CountsBefore(trace, end + 1);
        stretches.push_back(
            {first, end, after.comparisons - before.comparisons, after.shifts - before.shifts});
        before = after;
    }
    return stretches;
}

} // namespace metod
