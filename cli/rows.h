// What poisk-cli prints of a trace: its rows as TSV, CSV (RFC 4180) or a
// table lined up for a fixed-width terminal, or each step as the page's
// board draws it.
#pragma once

#include "board.h"
#include "trace.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class Format { Tsv, Csv, Table };

// stdout, through stdio's buffer; a failed write ends the program with
// status 1 and a message.
void Write(std::string_view text);

// The characters of a UTF-8 text: a fixed-width terminal gives each one
// column.
std::size_t Columns(std::string_view utf8);

// One row's fields as `format` writes them: TAB-separated, as an RFC 4180
// record, or each but the last padded to its column's width in `widths`.
void WriteFields(std::span<const std::string> fields, Format format,
                 std::span<const std::size_t> widths);

// The rows `from` to `to` (1-based, inclusive, as far as there are) of the
// trace of a search in a text of `sourceLength` characters, with the header
// unless `header` is false.
void WriteRows(const metod::Trace& trace, std::uint64_t sourceLength, std::uint64_t from,
               std::uint64_t to, Format format, bool header);

// The rows `from` to `to`, each as the board draws it on `width` columns of
// a fixed-width terminal: the positions, the text around the alignment, the
// "=" or "≠" of the pair compared, the pattern at its alignment, then the
// step's sentence. A space is shown as "␣", a place past the text's end as
// "░", and "…" marks where the pattern goes on past the board's edge.
void WriteBoards(const metod::Board& board, std::uint64_t from, std::uint64_t to, int width);

// `units` joined by spaces into lines of at most `width` columns, each line
// ended, broken between units; a unit wider than the width is broken at its
// own spaces, and a word wider than the width stands alone on its line.
std::string Wrapped(const std::vector<std::string>& units, std::size_t width);
