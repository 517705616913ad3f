// A naive model of the trace, shared by the unit tests and the fuzzer: each
// method's textbook loop run one character at a time, with a row emitted at
// each of its steps. It shares no code with the core's trace; the failure
// table comes from its definition (model::BruteFailure).
#pragma once

#include "model.h"
#include "trace.h"

#include <cstdint>
#include <vector>

namespace model {

// Calls `row(const metod::TraceRow&)` for every row of the method's trace,
// in order, while it returns true.
template <typename Visit>
void TraceRows(metod::Method method, std::string_view source, std::string_view pattern, Visit row)
{
    using metod::Action;
    using metod::Outcome;
    const std::uint64_t n = source.size();
    const std::uint64_t m = pattern.size();
    if (n == 0 || m == 0)
        return;
    // One row serves the whole run: step, comparisons and shifts accumulate in it, so each loop
    // must update its counts before calling emit, which hands the row out as it stands.
    metod::TraceRow r;
    // Emits the row with its next step number; false stops the run.
    auto emit = [&](Action action, std::uint64_t start, std::uint64_t at = 0,
                    std::uint64_t patternAt = 0, Outcome outcome = Outcome::None) {
        r.step += 1;
        r.action = action;
        r.start = start;
        r.sourcePosition = at;
        r.patternPosition = patternAt;
        r.outcome = outcome;
        const bool more = row(static_cast<const metod::TraceRow&>(r));
        // These two describe a single row, so they are cleared once it has been visited; otherwise
        // the comparison after a shift would still carry them.
        r.moveBy = 0;
        r.entry = 0;
        return more;
    };
    // Positions are 1-based here, so index 0 must never be passed.
    auto s = [&](std::uint64_t i) { return source[i - 1]; };
    auto p = [&](std::uint64_t j) { return pattern[j - 1]; };

    if (method == metod::Method::Simple) {
        if (n < m)
            return;
        std::uint64_t i = 1, j = 1, k = 1;
        // The bound is on i, not on the alignment, so late alignments may hang past the text's
        // end: with "xab" and "abc", alignment 2 matches twice, then i = 4 stops the loop at j =
        // 3.
        while (i <= n && j <= m) {
            ++r.comparisons;
            if (s(i) == p(j)) {
                if (!emit(Action::Comparison, k, i, j, Outcome::Equal))
                    return;
                ++i;
                ++j;
            } else {
                if (!emit(Action::Comparison, k, i, j, Outcome::Different))
                    return;
                j = 1;
                ++k;
                i = k;
                ++r.shifts;
                r.moveBy = 1;
                if (!emit(Action::Shift, k))
                    return;
            }
        }
        if (j > m)
            emit(Action::Found, k);
        else
            emit(Action::NotFound, 0);
        return;
    }

    if (method == metod::Method::BoyerMoore) {
        if (m > n) {
            emit(Action::NotFound, 0);
            return;
        }
        // The rightmost occurrence wins, since later t overwrite e. Leaving out t = m keeps the
        // step at least 1. For "abab": a gives 1, b gives 2, others 4.
        auto entry = [&](char c) {
            std::uint64_t e = m;
            for (std::uint64_t t = 1; t < m; ++t)
                if (p(t) == c)
                    e = m - t;
            return e;
        };
        std::uint64_t pos = m, j = m, k = 0;
        while (pos <= n && j > 0) {
            j = m;
            k = pos;
            const std::uint64_t start = pos - m + 1;
            // Testing j first keeps p(0) and s(0) from being read after a full match.
            while (j > 0 && s(k) == p(j)) {
                ++r.comparisons;
                if (!emit(Action::Comparison, start, k, j, Outcome::Equal))
                    return;
                --k;
                --j;
            }
            // Counts the mismatch or the pattern's end alike, so a full match costs m + 1
            // comparisons.
            ++r.comparisons;
            if (!(j > 0 ? emit(Action::Comparison, start, k, j, Outcome::Different)
                        : emit(Action::PatternEnd, start)))
                return;
            const std::uint64_t step = entry(s(pos));
            r.moveBy = step;
            r.entry = pos;
            pos += step;
            ++r.shifts;
            if (!emit(Action::Shift, pos - m + 1))
                return;
        }
        // The shift after a match has already moved pos, so the start comes from k, which stopped
        // one before it.
        if (j == 0)
            emit(Action::Found, k + 1);
        else
            emit(Action::NotFound, 0);
        return;
    }

    std::vector<std::uint64_t> fail(m + 1, 0);
    // j never exceeds i, so entries past n are never read and may stay 0.
    for (std::uint64_t t = 1; t <= m && t <= n; ++t)
        fail[t] = BruteFailure(pattern, t);
    std::uint64_t j = 1;
    for (std::uint64_t i = 1; i <= n; ++i) {
        // Mismatches add shifts but no comparisons; the position's single comparison is counted
        // once j settles.
        while (j != 0 && p(j) != s(i)) {
            if (!emit(Action::Comparison, i - j + 1, i, j, Outcome::Different))
                return;
            const std::uint64_t e = fail[j];
            ++r.shifts;
            r.moveBy = j - e;
            r.entry = j;
            j = e;
            if (!emit(Action::Shift, i - j + 1))
                return;
        }
        if (j == 0) {
            ++r.comparisons;
            if (!emit(Action::Restart, i + 1))
                return;
        } else if (j == m) {
            // The comparison that completes the pattern is shown but not counted.
            if (emit(Action::Comparison, i - m + 1, i, j, Outcome::Equal))
                emit(Action::Found, i - m + 1);
            return;
        } else {
            ++r.comparisons;
            if (!emit(Action::Comparison, i - j + 1, i, j, Outcome::Equal))
                return;
        }
        // After a restart this takes j from 0 back to 1 for the next character.
        ++j;
    }
    emit(Action::NotFound, 0);
}

} // namespace model
