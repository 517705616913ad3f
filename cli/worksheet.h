// "Проверь себя" on paper: a worksheet of questions about a search's steps,
// for a teacher to print, with the answers after them where asked.
#pragma once

#include "board.h"

#include <cstdint>

// For each step k of `from` ... `to` (as far as the trace goes): a heading
// "Задание i", numbered in the worksheet's own order; the board as --board
// draws it at step k - 1, or the two texts alone before step 1; and the
// question about step k: the method's actions to choose from, each with the
// labels of the numbers it asks for. With `answers`, "Ответы" follows: each
// question's action and numbers, in the order asked. Plain text, no line
// wider than `width` but a word wider than it.
void WriteWorksheet(const metod::Board& board, std::uint64_t from, std::uint64_t to, bool answers,
                    int width);
