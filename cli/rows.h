// What poisk-cli prints of a trace: its rows as TSV, CSV (RFC 4180) or a
// table lined up for a fixed-width terminal, or each step as the page's
// board draws it.
#pragma once

#include "board.h"
#include "trace.h"

#include <cstdint>
#include <string_view>

enum class Format { Tsv, Csv, Table };

// stdout, through stdio's buffer; a failed write ends the program with
// status 1 and a message.
void Write(std::string_view text);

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
