/*
 * Sizes and paints a report list whose columns follow metod::kTraceHeader. WidestOf boils a trace
 * down to its largest numbers, and SizeColumns turns those and the titles into column widths and a
 * header height. That height travels to HeaderProc as a window property, where the header's layout
 * message picks it up, so WrapHeaders has to have subclassed the header before the height can take
 * effect. CustomDraw, SelectedText and ToClipboard stand apart from this and keep no state between
 * calls.
 */
#include "rowslist.h"

#include "text.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace rowslist {
namespace {

// The property on the header window that carries its height in pixels from SizeColumns to
// HeaderProc; it goes again at WM_NCDESTROY.
const wchar_t kHeaderHeight[] = L"poiskHeaderHeight";
// The procedure the header had before WrapHeaders, shared by every header subclassed here;
// HeaderProc passes on to it what it does not handle itself.
WNDPROC headerProc = nullptr;

// Sizes are designed at 96 dpi: 16 becomes 24 at 144 dpi.
int Scaled(int designed, UINT dpi)
{
    return MulDiv(designed, static_cast<int>(dpi), 96);
}

// The bare width of the text in the list's own font; a column set to exactly this would cut its
// text short, so SizeColumns adds padding.
int TextWidth(HWND list, const std::wstring& text)
{
    return static_cast<int>(
        SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

HWND Header(HWND list)
{
    return reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
}

// Every action's word, as the trace's second column writes it.
std::wstring LongestAction(HWND list)
{
    // The longest is found by measured pixels, not by letters, so it depends on the list's font;
    // of equal widths the first stays.
    std::wstring longest;
    for (const metod::Action action :
         {metod::Action::Comparison, metod::Action::Shift, metod::Action::Restart,
          metod::Action::PatternEnd, metod::Action::Found, metod::Action::NotFound}) {
        metod::TraceRow row;
        row.action = action;
        const std::wstring word = Widened(metod::TraceFields(row)[1]);
        if (TextWidth(list, word) > TextWidth(list, longest))
            longest = word;
    }
    return longest;
}

// Takes at most 63 characters; the zeroed buffer gives an empty string if the header returns
// nothing.
std::wstring HeaderText(HWND header, int index)
{
    wchar_t text[64] = {};
    HDITEMW item = {};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(header, HDM_GETITEMW, index, reinterpret_cast<LPARAM>(&item));
    return text;
}

// The header's text inside an item of `width`, wrapped between words.
RECT WrappedText(HDC dc, const std::wstring& text, int width)
{
    // DT_CALCRECT draws nothing and moves the bottom down to the height of the wrapped lines,
    // which is the part both callers use.
    RECT r = {0, 0, width, 0};
    DrawTextW(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
    return r;
}

// The space on each side of a title. Twice this (12 at 96 dpi) must stay below the 16 that
// SizeColumns adds to a column, or a title's longest word would no longer fit on its line.
int TextPadding(HWND header)
{
    return Scaled(6, GetDpiForWindow(header));
}

// Paints the whole header, background included, for both WM_PAINT and WM_PRINTCLIENT.
void PaintHeader(HWND header, HDC dc)
{
    RECT client;
    GetClientRect(header, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(header, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    const int pad = TextPadding(header);
    for (int i = 0; i < count; ++i) {
        RECT item;
        SendMessageW(header, HDM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&item));
        item.bottom = client.bottom;
        DrawEdge(dc, &item, BDR_RAISEDINNER, BF_RIGHT | BF_BOTTOM);
        const std::wstring text = HeaderText(header, i);
        // A column dragged narrower than its padding would give a negative width, hence at least
        // one pixel.
        const int width = std::max<int>(1, item.right - item.left - 2 * pad);
        const RECT wrapped = WrappedText(dc, text, width);
        // Centres the wrapped block vertically: an item 40 high with 26 of text starts it 7 down.
        RECT at = {item.left + pad, item.top + (item.bottom - item.top - wrapped.bottom) / 2,
                   item.right - pad, item.bottom};
        DrawTextW(dc, text.c_str(), -1, &at, DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
    }
    SelectObject(dc, old);
}

// The header, painted with its texts wrapped, and as tall as SizeColumns
// has found them.
LRESULT CALLBACK HeaderProc(HWND header, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case HDM_LAYOUT: {
        // The original procedure goes first, because the lines below correct the places it has
        // filled in.
        const LRESULT done = CallWindowProcW(headerProc, header, message, wParam, lParam);
        const auto height = reinterpret_cast<INT_PTR>(GetPropW(header, kHeaderHeight));
        auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
        if (done && height > 0 && layout->pwpos && layout->prc) {
            // The rows' rectangle gives up what the header gains: with a default height of 20 and
            // a stored one of 34, its top moves down by 14. Without this the header would cover
            // the first rows.
            layout->prc->top += static_cast<LONG>(height) - layout->pwpos->cy;
            layout->pwpos->cy = static_cast<int>(height);
        }
        return done;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(header, &paint);
        PaintHeader(header, dc);
        EndPaint(header, &paint);
        return 0;
    }
    case WM_PRINTCLIENT:
        PaintHeader(header, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_NCDESTROY:
        // A window's properties have to be removed before it is gone; the message still goes on to
        // the original procedure.
        RemovePropW(header, kHeaderHeight);
        break;
    }
    return CallWindowProcW(headerProc, header, message, wParam, lParam);
}

} // namespace

Widest WidestOf(const metod::Trace& trace, std::uint64_t patternLength)
{
    Widest widest;
    widest.rows = trace.size();
    if (trace.size() > 0) {
        // Rows count from 1, so the row numbered size() is the last, and its running counts stand
        // for the largest. An empty trace has no row to ask and keeps the zeros.
        const metod::TraceRow last = trace.Row(trace.size());
        widest.comparisons = last.comparisons;
        widest.shifts = last.shifts;
    }
    widest.sourceLength = trace.sourceLength();
    widest.patternLength = patternLength;
    return widest;
}

void WrapHeaders(HWND list)
{
    const HWND header = Header(list);
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(header, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HeaderProc)));
    // Only the first procedure is kept. A repeated call on one header gets HeaderProc back as the
    // previous one, and storing that would make it call itself without end.
    if (!headerProc)
        headerProc = previous;
}

int SizeColumns(HWND list, const Widest& widest, UINT dpi, bool apply)
{
    // The fields at their widest: a start may stand one past the text's end.
    const std::wstring position = std::to_wstring(widest.sourceLength + 1);
    // In the order of kTraceHeader, since one index below serves both the titles and these fields.
    const std::array<std::wstring, 8> fields = {
        std::to_wstring(widest.rows),
        LongestAction(list),
        position,
        position,
        std::to_wstring(std::max<std::uint64_t>(widest.patternLength, 1)),
        L"\u2260",
        std::to_wstring(widest.comparisons),
        std::to_wstring(widest.shifts)};
    const HWND header = Header(list);
    const int pad = Scaled(16, dpi);
    const HDC dc = GetDC(list);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
    int sum = 0;
    int tallest = 0;
    for (std::size_t c = 0; c < fields.size(); ++c) {
        const std::wstring title = Widened(metod::kTraceHeader[c]);
        int word = 0;
        // Measures the title word by word. For "ab cd" the words start at 0 and 3; after the last
        // one `from` is 6, past the size of 5, which ends the loop.
        for (std::size_t from = 0; from <= title.size();) {
            const std::size_t space = std::min(title.find(L' ', from), title.size());
            word = std::max(word, TextWidth(list, title.substr(from, space - from)));
            from = space + 1;
        }
        const int width = std::max(word, TextWidth(list, fields[c])) + pad;
        sum += width;
        // Wraps to the same inner width that PaintHeader will have, so that the height found here
        // fits what is painted there.
        tallest =
            std::max<int>(tallest, WrappedText(dc, title, width - 2 * TextPadding(header)).bottom);
        if (apply)
            SendMessageW(list, LVM_SETCOLUMNWIDTH, c, width);
    }
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    if (apply) {
        // The height has to be stored before the resizing below, because HeaderProc reads it
        // during the layout that the resizing sets off.
        SetPropW(header, kHeaderHeight,
                 reinterpret_cast<HANDLE>(static_cast<INT_PTR>(tallest + Scaled(8, dpi))));
        // The list lays its header out again for the new height.
        RECT r;
        GetWindowRect(list, &r);
        // One pixel wider and then back: a call with the size unchanged would bring no WM_SIZE and
        // so no new layout.
        SetWindowPos(list, nullptr, 0, 0, r.right - r.left + 1, r.bottom - r.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(list, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(header, nullptr, TRUE);
    }
    return sum;
}

LRESULT CustomDraw(HWND list, NMLVCUSTOMDRAW& draw)
{
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        // Without this answer the list would send no notifications for the single items.
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
        const auto item = static_cast<int>(draw.nmcd.dwItemSpec);
        if (SendMessageW(list, LVM_GETITEMSTATE, item, LVIS_SELECTED) & LVIS_SELECTED) {
            // Drawn as unselected in the selection's colours, so that the
            // list's paler colours of a selection without the focus are not
            // used.
            draw.nmcd.uItemState &= ~static_cast<UINT>(CDIS_SELECTED | CDIS_FOCUS);
            draw.clrText = GetSysColor(COLOR_HIGHLIGHTTEXT);
            draw.clrTextBk = GetSysColor(COLOR_HIGHLIGHT);
            // Tells the list that the colours in the structure have been changed and are to be
            // used.
            return CDRF_NEWFONT;
        }
        return CDRF_DODEFAULT;
    }
    default:
        return CDRF_DODEFAULT;
    }
}

std::wstring SelectedText(HWND list)
{
    std::wstring text;
    for (std::size_t c = 0; c < metod::kTraceHeader.size(); ++c)
        text += (c ? L"\t" : L"") + Widened(metod::kTraceHeader[c]);
    text += L"\r\n";
    // Starting from -1 searches from the first row on, and -1 comes back after the last selected
    // one, so with nothing selected the text is just the header line.
    for (int row = -1;
         (row = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row),
                                              LVNI_SELECTED))) >= 0;) {
        for (int c = 0; c < static_cast<int>(metod::kTraceHeader.size()); ++c) {
            wchar_t field[64] = {};
            LVITEMW item = {};
            item.iSubItem = c;
            item.pszText = field;
            item.cchTextMax = 64;
            SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
            text += (c ? L"\t" : L"") + std::wstring(field);
        }
        text += L"\r\n";
    }
    return text;
}

bool ToClipboard(HWND owner, const std::wstring& text)
{
    // Fails while another window has the clipboard open; the caller gets false and the old
    // contents stay.
    if (!OpenClipboard(owner))
        return false;
    EmptyClipboard();
    // Counts the terminating null, which CF_UNICODETEXT needs: "abc" takes 8 bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool done = false;
    if (block) {
        std::memcpy(GlobalLock(block), text.c_str(), bytes);
        GlobalUnlock(block);
        // Once this succeeds the block belongs to the system and must not be freed here; after a
        // failure it is still ours.
        done = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
        if (!done)
            GlobalFree(block);
    }
    CloseClipboard();
    return done;
}

} // namespace rowslist
