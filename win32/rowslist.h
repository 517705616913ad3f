// The trace window's rows list: its columns sized to what the trace's last
// row holds, its headers wrapped between words, the current row in the
// system's selection colours with or without the focus, and the selected
// rows as text, as poisk-cli --trace prints them.
#pragma once

#include "trace.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <string>

namespace rowslist {

// What a trace of `rows` rows over texts of `sourceLength` and
// `patternLength` characters may hold in each column at most: its last
// row's step and counts, positions up to the text's end, the longest action.
struct Widest
{
    std::uint64_t rows = 0;
    std::uint64_t comparisons = 0;
    std::uint64_t shifts = 0;
    std::uint64_t sourceLength = 0;
    std::uint64_t patternLength = 0;
};
Widest WidestOf(const metod::Trace& trace, std::uint64_t patternLength);

// The headers drawn by the list's own header, wrapped between words; once,
// after its columns are made.
void WrapHeaders(HWND list);

// Each column's width at the list's font for `widest`: its header's longest
// word or its widest field, whichever is wider. Sets them (and the header's
// height for its wrapped lines) where `apply`; returns their sum.
int SizeColumns(HWND list, const Widest& widest, UINT dpi, bool apply);

// The list's NM_CUSTOMDRAW: the selected rows in the selection's colours
// even while the list does not have the focus.
LRESULT CustomDraw(HWND list, NMLVCUSTOMDRAW& draw);

// The header and the selected rows, their fields tab-separated, a line each.
std::wstring SelectedText(HWND list);

// `text` on the clipboard, owned by `owner`.
bool ToClipboard(HWND owner, const std::wstring& text);

} // namespace rowslist
