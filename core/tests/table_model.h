// The naive model of a table's building: the building loops themselves,
// walked one row a step, each row as the table's trace must give it.
#pragma once

#include "tablebuild.h"

#include <string_view>
#include <vector>

namespace model {

using metod::BuildAction;
using metod::BuildRow;
using metod::Method;
using metod::Outcome;

// Records a row wherever the building loops act. For "ab" Boyer-Moore gives two rows: all entries
// 2, then «a» from 2 to 1. For "abd" KMP gives the entries 0, 1, 1, with one comparison and one
// fall-back before the last.
inline std::vector<metod::BuildRow> TableRows(metod::Method method, std::string_view p)
{
    std::vector<BuildRow> rows;
    const auto m = static_cast<std::uint32_t>(p.size());
    const auto add = [&rows](BuildRow row) {
        row.step = rows.size() + 1;
        rows.push_back(row);
    };
    if (method == Method::BoyerMoore) {
        std::vector<std::uint32_t> shift(256, m);
        add({.action = BuildAction::AllEntries, .value = m});
        // The last character is left out: its shift would be m - m = 0, and the pattern would not
        // move.
        for (std::uint32_t i = 1; i < m; ++i) {
            // Unsigned, since a byte above 127 could otherwise give a negative index.
            const auto code = static_cast<unsigned char>(p[i - 1]);
            add({.action = BuildAction::Entry,
                 .index = i,
                 .value = m - i,
                 .hasWas = true,
                 .was = shift[code]});
            shift[code] = m - i;
        }
        return rows;
    }
    // Indexed from 1, like the rows; element 0 is never read.
    std::vector<std::uint32_t> fail(m + 1, 0);
    std::uint64_t comparisons = 0;
    add({.action = BuildAction::Entry, .index = 1});
    for (std::uint32_t t = 2; t <= m; ++t) {
        std::uint32_t r = fail[t - 1];
        while (r != 0) {
            ++comparisons;
            const bool equal = p[r - 1] == p[t - 2];
            add({.action = BuildAction::Comparison,
                 .index = t,
                 .hasR = true,
                 .r = r,
                 .outcome = equal ? Outcome::Equal : Outcome::Different,
                 .comparisons = comparisons});
            if (equal)
                break;
            // Recorded before r changes, so the row holds both the old and the new value.
            add({.action = BuildAction::Fallback,
                 .index = t,
                 .hasR = true,
                 .r = fail[r],
                 .rBefore = r,
                 .comparisons = comparisons});
            r = fail[r];
        }
        // Here r is the matched length, or 0 when nothing matched, so the entry is at least 1.
        fail[t] = r + 1;
        add({.action = BuildAction::Entry,
             .index = t,
             .hasR = true,
             .r = r,
             .value = r + 1,
             .comparisons = comparisons});
    }
    return rows;
}

} // namespace model
