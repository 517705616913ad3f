// The building of a method's table, as poisk-cli prints it: the finished
// table, or every step of the building loop, as rows (TSV, CSV or a table
// lined up for a terminal), a space shown as "␣".
#pragma once

#include "rows.h"
#include "tablebuild.h"

#include <cstdint>

// The finished table: Boyer-Moore "Символ", "Значение" (each distinct
// character of the pattern in its order, then "другие"); KMP "j", "Символ",
// "Значение". The header first unless `header` is false.
void WriteFinishedTable(const metod::TableTrace& table, Format format, bool header);

// The building loop's rows `from` to `to` (1-based, inclusive, as far as
// there are), in the columns of metod::BuildHeader.
void WriteBuildRows(const metod::TableTrace& table, std::uint64_t from, std::uint64_t to,
                    Format format, bool header);
