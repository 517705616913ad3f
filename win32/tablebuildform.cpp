/*
 * Shows how a pattern's search table is built, step by step, and lets the learner fill the
 * finished table in and have it checked. ShowTable makes the trace and opens it at its last step;
 * after that GoTo guards each move and ShowStep fills the sentence, the list and the board from
 * one row. The fill-in keeps the finished entries, the typed texts and the verdicts in parallel,
 * one index for all, and ShowPage puts a page of them into a fixed set of entry rows. Whatever
 * changes what is on show ends in ShowParts, which places or hides each control and finds the
 * height. The host is told through `resized` after a table or the fill-in comes or goes.
 */
#include "tablebuildform.h"

#include "parts.h"
#include "text.h"

#include <oleacc.h>

#include <algorithm>

namespace {

const wchar_t kClassName[] = L"PoiskTableBuild";
const wchar_t kBoardClass[] = L"PoiskTableBoard";

constexpr int kFontHeight = -11;
constexpr int kBoardFontHeight = -15;
constexpr std::size_t kTableEntries = 12; // of a KMP table, around the step's
constexpr COLORREF kPatternFill = RGB(0xe4, 0xec, 0xf7);
constexpr COLORREF kPatternEdge = RGB(0x3a, 0x5a, 0x8c);
constexpr COLORREF kFramed = RGB(0x8a, 0x5a, 0x00);

} // namespace

// One row of the control table: which member holds the window, and what CreateControl needs to
// make it.
struct TTableBuildForm::Control
{
    // Gives the address of the member, not its value, so that Create can store the new window
    // through it and later loops can read it back.
    HWND* (*handle)(TTableBuildForm&);
    int id;
    const wchar_t* windowClass;
    const wchar_t* caption;
    DWORD style;
};

// A lambda without captures, which converts to the plain function pointer that Control holds.
#define TABLE_CONTROL(member) [](TTableBuildForm& f) -> HWND* { return &f.member; }
// Four controls for entry row r, with ids running from idEntries + 4 r in the order label, field,
// verdict, button. Command takes them apart by division: the field of row 2 is idEntries + 9, and
// 9 / 4 = 2, 9 % 4 = 1. The order here and the values of Label, Field, Said and Goes must
// therefore agree.
#define ENTRY_CONTROLS(r)                                                                          \
    {TABLE_CONTROL(entryControls[r][Label]), idEntries + 4 * r, L"STATIC", L"",                    \
     SS_LEFTNOWORDWRAP | SS_NOPREFIX},                                                             \
        {TABLE_CONTROL(entryControls[r][Field]), idEntries + 4 * r + 1, L"EDIT", L"",              \
         WS_TABSTOP | ES_AUTOHSCROLL},                                                             \
        {TABLE_CONTROL(entryControls[r][Said]), idEntries + 4 * r + 2, L"STATIC", L"",             \
         SS_LEFT | SS_ENDELLIPSIS | SS_NOPREFIX},                                                  \
    {                                                                                              \
        TABLE_CONTROL(entryControls[r][Goes]), idEntries + 4 * r + 3, L"BUTTON", L"",              \
            WS_TABSTOP | BS_PUSHBUTTON                                                             \
    }

// The control table, in tab order: the stepping, then the fill-in.
// clang-format off
const TTableBuildForm::Control TTableBuildForm::controls[] = {
    {TABLE_CONTROL(caption),    idCaption,  L"STATIC",    L"Как строится таблица", SS_LEFTNOWORDWRAP | SS_NOPREFIX},
    {TABLE_CONTROL(board),      idBoard,    kBoardClass,  L"", 0},
    {TABLE_CONTROL(table),      idTable,    L"LISTBOX",   L"", WS_BORDER | LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT | WS_HSCROLL | LBS_DISABLENOSCROLL},
    {TABLE_CONTROL(sentence),   idSentence, L"STATIC",    L"", SS_LEFT | SS_NOPREFIX},
    {TABLE_CONTROL(stepLine),   idStepLine, L"STATIC",    L"", SS_LEFTNOWORDWRAP | SS_NOPREFIX},
    {TABLE_CONTROL(btnFirst),   idFirst,    L"BUTTON",    L"В начало", WS_TABSTOP | BS_OWNERDRAW},
    {TABLE_CONTROL(btnBack),    idBack,     L"BUTTON",    L"Назад", WS_TABSTOP | BS_OWNERDRAW},
    {TABLE_CONTROL(btnForward), idForward,  L"BUTTON",    L"Вперёд", WS_TABSTOP | BS_OWNERDRAW},
    {TABLE_CONTROL(btnLast),    idLast,     L"BUTTON",    L"В конец", WS_TABSTOP | BS_OWNERDRAW},
    {TABLE_CONTROL(btnFill),    idFill,     L"BUTTON",    L"Заполнить самому", WS_TABSTOP | BS_AUTOCHECKBOX | BS_PUSHLIKE},
    {TABLE_CONTROL(score),      idScore,    L"STATIC",    L"", SS_LEFTNOWORDWRAP | SS_NOPREFIX},
    ENTRY_CONTROLS(0),
    ENTRY_CONTROLS(1),
    ENTRY_CONTROLS(2),
    ENTRY_CONTROLS(3),
    {TABLE_CONTROL(btnCheck),   idCheck,    L"BUTTON",    L"Проверить", WS_TABSTOP | BS_PUSHBUTTON},
    {TABLE_CONTROL(btnEarlier), idEarlier,  L"BUTTON",    L"Раньше", WS_TABSTOP | BS_OWNERDRAW},
    {TABLE_CONTROL(btnLater),   idLater,    L"BUTTON",    L"Дальше", WS_TABSTOP | BS_OWNERDRAW},
    {TABLE_CONTROL(pageOf),     idPageOf,   L"STATIC",    L"", SS_LEFTNOWORDWRAP | SS_NOPREFIX},
};
// clang-format on

TTableBuildForm* TTableBuildForm::Create(HWND parent, int id, Host host)
{
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    // Runs once, at the first Create; the result is kept, so after a failed registration each
    // later Create returns null as well.
    static const bool registered = [instance] {
        const WNDCLASSEXW wc =
            parts::WindowClass(instance,
                               parts::WindowProc<TTableBuildForm, &TTableBuildForm::window,
                                                 &TTableBuildForm::HandleMessage>,
                               kClassName);
        WNDCLASSEXW cells = parts::WindowClass(instance, BoardProc, kBoardClass);
        // A system colour index plus one stands for its brush in a window class. BoardProc relies
        // on this background being erased for it, as PaintBoard fills just the letter cells.
        cells.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        return RegisterClassExW(&wc) && RegisterClassExW(&cells);
    }();
    if (!registered)
        return nullptr;
    auto* self = new TTableBuildForm;
    self->host = std::move(host);
    // WS_EX_CONTROLPARENT lets the dialog manager's Tab walk into the children. The window starts
    // with no size; Layout and the parent give it one.
    if (!CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                         parent, reinterpret_cast<HMENU>(INT_PTR{id}), instance, self))
        return nullptr; // WM_NCDESTROY has deleted it
    // Creation order is tab order, so the table's order matters. The styles leave out WS_VISIBLE:
    // ShowParts decides what appears.
    for (const Control& control : controls)
        *control.handle(*self) = parts::CreateControl(self->window, control.id, control.windowClass,
                                                      control.caption, WS_CHILD | control.style);
    // BoardProc finds the form through this. Messages the board got while being created came
    // before it and went to the default procedure.
    SetWindowLongPtrW(self->board, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    parts::SetText(self->table, PROPID_ACC_NAME, L"Таблица после шага");
    // Needs all the controls made, and calls host.resized while the caller does not yet have the
    // pointer that Create returns.
    self->ShowNone();
    return self;
}

namespace {
// A control's place, as ShowParts arranges them.
struct Arranged
{
    HWND control;
    int x, y, w, h;
};
} // namespace

void TTableBuildForm::Layout(HFONT newFont, HFONT newBoldFont, UINT newDpi, int newWidth)
{
    width = newWidth;
    // New fonts (the window makes them anew at each layout) go to every
    // control, and the form is drawn again in them.
    if (newFont != font || newBoldFont != boldFont || newDpi != dpi || !boardFont) {
        // The two fonts passed in stay the caller's and are never deleted here; the board font is
        // the form's own.
        font = newFont;
        boldFont = newBoldFont;
        dpi = newDpi;
        if (boardFont)
            DeleteObject(boardFont);
        // Made before the glyph test below, which asks this very font whether it can draw the open
        // box that stands for a space.
        boardFont = parts::Tahoma(kBoardFontHeight, dpi);
        arrow = parts::Arrow(font);
        openBox = parts::HasGlyph(boardFont, L'\u2423');
        // FALSE puts off each control's redrawing; the one RedrawWindow below does it for all.
        for (const Control& control : controls)
            SendMessageW(*control.handle(*this), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // After the loop, which has just given the caption the plain font too.
        SendMessageW(caption, WM_SETFONT, reinterpret_cast<WPARAM>(boldFont), FALSE);
        SendMessageW(table, LB_SETCOLUMNWIDTH, parts::Scaled(110, dpi), 0);
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    // Also when the fonts are the same, because the width may have changed.
    ShowParts();
}

// Every control at its place and shown or hidden for what the form holds:
// a table's steps, its fill-in, or only the words that there is none.
void TTableBuildForm::ShowParts()
{
    const auto s = [this](int designed) { return parts::Scaled(designed, dpi); };
    const bool steps = trace && trace->size() > 0;
    // The paging buttons appear when the entries do not fit into one set of rows.
    const bool pages = filling && finished.size() > static_cast<std::size_t>(kEntryRows);
    // Collects the controls that are to be seen; the loop at the end hides each one that is not in
    // it.
    std::vector<Arranged> shown;
    // Runs down the form and ends as its height. With no table it is 20 + 44 = 64 at 96 dpi; with
    // steps and no fill-in it is 202 plus the list's height.
    int y = 0;
    shown.push_back({caption, 0, y, width, s(16)});
    y += s(20);
    if (steps) {
        shown.push_back({board, 0, y, width, s(52)});
        y += s(56);
        if (!filling) {
            // One line under its scroll bar, so that the entries read from
            // left to right (a list of several lines fills them column by
            // column); the bar stays where the line needs none.
            const int line = parts::OneLineListHeight(table, dpi);
            shown.push_back({table, 0, y, width, line});
            y += line + s(4);
        }
    }
    shown.push_back({sentence, 0, y, width, s(40)});
    y += s(44);
    if (steps) {
        shown.push_back({stepLine, 0, y, width, s(16)});
        y += s(20);
        // Buttons 84 wide every 88, so 4 stay free between them: at 0, 88, 176 and 264.
        const HWND stepping[] = {btnFirst, btnBack, btnForward, btnLast};
        for (int i = 0; i < 4; ++i)
            shown.push_back({stepping[i], i * s(88), y, s(84), s(25)});
        y += s(29);
        shown.push_back({btnFill, 0, y, s(124), s(25)});
        shown.push_back({score, s(132), y + s(5), width - s(132), s(16)});
        y += s(29);
    }
    if (steps && filling) {
        const int goTo = s(76);
        for (int r = 0; r < kEntryRows; ++r) {
            // The last page may be short: of 10 entries with four rows a page, page 2 holds
            // entries 8 and 9 and stops at the third row.
            if (page * kEntryRows + static_cast<std::size_t>(r) >= finished.size())
                break;
            HWND* row = entryControls[r];
            shown.push_back({row[Label], 0, y + s(4), s(70), s(16)});
            shown.push_back({row[Field], s(72), y, s(40), s(22)});
            // Ends 4 before the button's column even where no button shows, so the verdicts of all
            // rows have the same width.
            shown.push_back({row[Said], s(116), y + s(4), width - s(120) - goTo, s(16)});
            // The way to a step is offered for an answer that was accepted and is wrong; a right
            // one or one not accepted gets no button.
            if (checked && !checked->entries[page * kEntryRows + r].right &&
                checked->entries[page * kEntryRows + r].accepted)
                shown.push_back({row[Goes], width - goTo, y, goTo, s(22)});
            y += s(24);
        }
        shown.push_back({btnCheck, 0, y, s(96), s(25)});
        if (pages) {
            shown.push_back({btnEarlier, s(102), y, s(70), s(25)});
            shown.push_back({btnLater, s(176), y, s(70), s(25)});
            shown.push_back({pageOf, s(252), y + s(5), width - s(252), s(16)});
        }
        y += s(25);
    }
    // The focus never stays on a control that goes.
    const HWND focus = GetFocus();
    for (const Control& control : controls) {
        const HWND handle = *control.handle(*this);
        // Looked up by window, so the order in which places were collected does not matter.
        const auto place = std::find_if(shown.begin(), shown.end(), [handle](const Arranged& a) {
            return a.control == handle;
        });
        if (place == shown.end()) {
            ShowWindow(handle, SW_HIDE);
            continue;
        }
        // SWP_NOZORDER keeps the tab order that creation has set.
        SetWindowPos(handle, nullptr, place->x, place->y, place->w, place->h,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    // Compares with the focus taken before the hiding: if that control was a child of the form and
    // has gone, the focus goes to the fill-in button, or to the parent window when that is hidden
    // as well.
    if (focus && GetParent(focus) == window && !IsWindowVisible(focus))
        SetFocus(IsWindowVisible(btnFill) ? btnFill : GetParent(window));
    height = y;
    // The board may have a new width, and with it room for another number of cells.
    LayOutBoard();
}

int TTableBuildForm::Height() const
{
    return height;
}

// --- The table's trace ---

void TTableBuildForm::ShowTable(metod::Method method, const std::string& pattern)
{
    // Everything kept for the old table goes with its trace: `typed` and `checked` are indexed by
    // the old entries and would not fit the new ones.
    trace = std::make_unique<metod::TableTrace>(method, pattern);
    filling = false;
    SendMessageW(btnFill, BM_SETCHECK, BST_UNCHECKED, 0);
    finished.clear();
    typed.clear();
    checked.reset();
    page = 0;
    SetWindowTextW(score, L"");
    if (trace->size() == 0) {
        // Step 0 means that no step is shown; real steps start at 1.
        step_ = 0;
        cells.clear();
        SetWindowTextW(sentence,
                       method == metod::Method::Simple ? L"У простого поиска нет таблицы." : L"");
    } else {
        step_ = 0;
        // Opens at the last step, with the table complete. ShowStep is called directly, as the
        // trace is known to have steps.
        ShowStep(trace->size());
    }
    // The height has to be found before the host is told, since it may ask Height() at once.
    ShowParts();
    if (host.resized)
        host.resized();
}

void TTableBuildForm::ShowNone()
{
    trace.reset();
    step_ = 0;
    cells.clear();
    filling = false;
    // BM_SETCHECK sends no click, so btnFillClick does not run and `filling` has to be cleared by
    // hand beside it.
    SendMessageW(btnFill, BM_SETCHECK, BST_UNCHECKED, 0);
    finished.clear();
    typed.clear();
    checked.reset();
    SetWindowTextW(sentence, L"");
    ShowParts();
    if (host.resized)
        host.resized();
}

void TTableBuildForm::GoTo(std::uint64_t to)
{
    // The one guard for all stepping, so callers need not check. Back from step 1 asks for 0 and
    // is refused; 0 - 1 becomes the largest 64-bit number and fails the upper bound. A step
    // already on show is not drawn again.
    if (trace && to >= 1 && to <= trace->size() && to != step_)
        ShowStep(to);
}

void TTableBuildForm::ShowStep(std::uint64_t to)
{
    step_ = to;
    // Kept beyond this call, because LayOutBoard takes the cells from it again whenever the width
    // changes. `to` must be within 1 ... size().
    row = trace->Row(step_);
    const std::wstring said = Widened(trace->Sentence(row));
    SetWindowTextW(sentence, said.c_str());
    // The board is painted and has no text of its own, so a screen reader gets the step's sentence
    // as its name.
    parts::SetText(board, PROPID_ACC_NAME, said);
    SetWindowTextW(stepLine, Widened(trace->StepLine(row)).c_str());
    // At step 1 the two backward buttons are marked, at the last step the two forward ones, and
    // all four when there is a single step.
    parts::SetUnavailable(btnFirst, step_ <= 1);
    parts::SetUnavailable(btnBack, step_ <= 1);
    parts::SetUnavailable(btnForward, step_ >= trace->size());
    parts::SetUnavailable(btnLast, step_ >= trace->size());
    // The table after the step, the entry just set selected.
    SendMessageW(table, WM_SETREDRAW, FALSE, 0);
    SendMessageW(table, LB_RESETCONTENT, 0, 0);
    // Stays -1 when the step set no entry, and LB_SETCURSEL with -1 clears the selection.
    int just = -1;
    for (const metod::BuiltEntry& entry : trace->TableAfter(row, kTableEntries)) {
        // An entry reads as label, arrow and value, with a dash for one not set yet.
        const std::wstring text =
            Widened(entry.label) + arrow +
            (entry.value ? std::to_wstring(*entry.value) : std::wstring(L"\u2014"));
        const auto index =
            SendMessageW(table, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        // Of several entries set by one step the first is selected, since the list holds a single
        // selection.
        if (entry.justSet && just < 0)
            just = static_cast<int>(index);
    }
    SendMessageW(table, LB_SETCURSEL, static_cast<WPARAM>(just), 0);
    // Redrawing was off while the list was refilled, to avoid flicker; turning it on paints
    // nothing by itself, hence the invalidation.
    SendMessageW(table, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(table, nullptr, TRUE);
    LayOutBoard();
}

// --- The pattern's board ---

RECT TTableBuildForm::CellRect(int boardRow, int column) const
{
    // Measured anew at each call from the current fonts, so the layout and the painting cannot
    // disagree about where a cell is.
    const HDC dc = GetDC(board);
    const std::uint64_t widest = trace ? trace->pattern().size() : 9;
    // One digit more than the longest position has, as space between neighbours: a pattern of 12
    // characters is measured as "000".
    const SIZE digits =
        parts::TextExtent(dc, font, std::wstring(std::to_wstring(widest).size() + 1, L'0'));
    const SIZE letter = parts::TextExtent(dc, boardFont, L"Ж");
    ReleaseDC(board, dc);
    // All cells share the wider of the two. Digits 18 wide and a letter of 10 + 6 give 18, so with
    // a margin of 4 column 2 starts at 40.
    const int w = std::max<int>(digits.cx, letter.cx + parts::Scaled(6, dpi));
    const int margin = parts::Scaled(4, dpi);
    const int left = margin + column * w;
    // Row 0 holds the positions and row 1 the letters right below. With digits 13 high and letters
    // 18, at 96 dpi, they take 4 to 17 and 17 to 41.
    const int top = boardRow == 0 ? margin : margin + digits.cy;
    const int bottom = boardRow == 0 ? top + digits.cy : top + letter.cy + parts::Scaled(6, dpi);
    return {left, top, left + w, bottom};
}

void TTableBuildForm::LayOutBoard()
{
    cells.clear();
    if (trace && trace->size() > 0 && step_ > 0) {
        RECT client;
        GetClientRect(board, &client);
        const RECT cell = CellRect(1, 0);
        // Whole cells between the two margins; cell.left of column 0 is the margin itself. A board
        // 300 wide with cells of 18 holds (300 - 8) / 18 = 16. At least one is asked for, even
        // before the board has a size.
        const int count = std::max<int>(1, (client.right - 2 * cell.left) /
                                               std::max<int>(cell.right - cell.left, 1));
        cells = trace->Cells(row, static_cast<std::size_t>(count));
    }
    // Also when the cells were just cleared, so that the old ones are wiped off.
    InvalidateRect(board, nullptr, TRUE);
}

void TTableBuildForm::PaintBoard(HDC dc)
{
    SetBkMode(dc, TRANSPARENT);
    const HBRUSH fill = CreateSolidBrush(kPatternFill);
    const HPEN framed = CreatePen(PS_SOLID, parts::Scaled(2, dpi), kFramed);
    const HPEN underline = CreatePen(PS_SOLID, parts::Scaled(3, dpi), kPatternEdge);
    const HGDIOBJ oldFont = SelectObject(dc, font);
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    // With the null brush, Rectangle below draws a frame and leaves the letter inside it alone.
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        const metod::PatternCell& cell = cells[static_cast<std::size_t>(i)];
        RECT r = CellRect(0, i);
        SelectObject(dc, font);
        DrawTextW(dc, std::to_wstring(cell.position).c_str(), -1, &r,
                  DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
        r = CellRect(1, i);
        FillRect(dc, &r, fill);
        SelectObject(dc, cell.framed ? boldFont : boardFont);
        SetTextColor(dc, RGB(0, 0, 0));
        if (cell.character == u'\u2423' && !openBox) {
            parts::DrawOpenBox(dc, r, dpi); // where the font has none
        } else {
            const std::wstring c(1, static_cast<wchar_t>(cell.character));
            DrawTextW(dc, c.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        if (cell.framed) {
            SelectObject(dc, framed);
            RECT f = r;
            // The pen is 2 wide and runs along the middle of the line, so one pixel inwards keeps
            // the frame within its cell.
            InflateRect(&f, -parts::Scaled(1, dpi), -parts::Scaled(1, dpi));
            Rectangle(dc, f.left, f.top, f.right, f.bottom);
        }
        if (cell.underlined) {
            SelectObject(dc, underline);
            // Below the cell rather than in it, so that an underlined cell can be framed as well.
            const int y = r.bottom + parts::Scaled(2, dpi);
            MoveToEx(dc, r.left + parts::Scaled(2, dpi), y, nullptr);
            LineTo(dc, r.right - parts::Scaled(2, dpi), y);
        }
        SelectObject(dc, GetStockObject(NULL_PEN));
    }
    // The DC's own objects go back first: a pen or brush still selected into a DC cannot be
    // deleted.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    for (HGDIOBJ made : std::initializer_list<HGDIOBJ>{fill, framed, underline})
        DeleteObject(made);
}

LRESULT CALLBACK TTableBuildForm::BoardProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null until Create has set it.
    auto* self = reinterpret_cast<TTableBuildForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message == WM_PAINT) {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        self->PaintBoard(dc);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// --- Filling the table in ---

void TTableBuildForm::btnFillClick()
{
    // The button toggles itself before its click arrives, so its state already says what is
    // wanted.
    const bool on = SendMessageW(btnFill, BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (on == filling)
        return;
    // Without steps there is nothing to fill in, and the mode stays off.
    filling = on && trace && trace->size() > 0;
    // Only the first time for a table. Turning the mode off and on again keeps the typed answers,
    // the page and the verdicts.
    if (filling && finished.empty()) {
        finished = trace->Finished();
        typed.assign(finished.size(), L"");
        page = 0;
    }
    // The score of an earlier check returns with the mode.
    SetWindowTextW(score, filling && checked ? Widened(checked->score).c_str() : L"");
    if (filling)
        ShowPage(page);
    ShowParts();
    if (host.resized)
        host.resized();
}

// The fields of page `shown`: each entry's label, what was typed into it,
// and after "Проверить" its verdict, marked, and a way to the step that
// sets a wrong one.
void TTableBuildForm::ShowPage(std::size_t shown)
{
    page = shown;
    // Setting a field's text sends EN_CHANGE at once. The flag keeps EntryTyped from writing back
    // into `typed` while its string is being handed to the field.
    showingPage = true;
    for (int r = 0; r < kEntryRows; ++r) {
        const std::size_t i = page * kEntryRows + static_cast<std::size_t>(r);
        HWND* controls = entryControls[r];
        // Rows past the last entry are hidden by ShowParts; just the description for screen
        // readers has to be cleared here.
        if (i >= finished.size()) {
            parts::SetText(controls[Field], PROPID_ACC_DESCRIPTION, L"");
            continue;
        }
        SetWindowTextW(controls[Label], Widened(finished[i].label).c_str());
        SetWindowTextW(controls[Field], typed[i].c_str());
        const std::wstring said = checked ? Widened(checked->entries[i].said) : L"";
        SetWindowTextW(controls[Said], said.c_str());
        parts::SetText(controls[Field], PROPID_ACC_DESCRIPTION, said);
        // Set for right answers too; ShowParts decides whether the button is seen.
        SetWindowTextW(controls[Goes],
                       checked ? (L"К шагу " + std::to_wstring(checked->entries[i].setBy)).c_str()
                               : L"");
        // The label's colour is asked for when it is painted, so a new verdict needs a repaint
        // although the text is the same.
        InvalidateRect(controls[Label], nullptr, TRUE);
    }
    showingPage = false;
    // One past the last entry shown, which is also its number counted from 1: page 2 of 10
    // entries, four a page, gives min(10, 12) = 10 and reads 9 to 10.
    const std::size_t last = std::min(finished.size(), (page + 1) * kEntryRows);
    SetWindowTextW(pageOf, (L"Записи " + std::to_wstring(page * kEntryRows + 1) + L"\u2013" +
                            std::to_wstring(last) + L" из " + std::to_wstring(finished.size()))
                               .c_str());
    parts::SetUnavailable(btnEarlier, page == 0);
    parts::SetUnavailable(btnLater, last >= finished.size());
    ShowParts();
}

void TTableBuildForm::EntryTyped(int r)
{
    const std::size_t i = page * kEntryRows + static_cast<std::size_t>(r);
    // The answers live in `typed`, not in the fields, which are reused for every page. Verdicts
    // already given stay until the next check.
    if (!showingPage && i < typed.size())
        typed[i] = WindowText(entryControls[r][Field]);
}

void TTableBuildForm::btnCheckClick()
{
    if (!filling)
        return;
    // The answers of all pages, not just the one on show, and blank ones too, so that the verdicts
    // keep the entries' indices.
    std::vector<std::string> texts;
    texts.reserve(typed.size());
    for (const std::wstring& text : typed)
        texts.push_back(parts::Narrowed(text));
    checked = trace->Check(texts);
    const std::wstring said = Widened(checked->score);
    SetWindowTextW(score, said.c_str());
    // Has a screen reader speak the score without the focus moving; the text must be set by then.
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, score, OBJID_CLIENT, CHILDID_SELF);
    // Brings in the verdicts, their colours and the buttons to the steps.
    ShowPage(page);
}

void TTableBuildForm::Enter()
{
    const HWND focus = GetFocus();
    // With the focus elsewhere, Enter is not the form's business.
    if (!focus || GetParent(focus) != window)
        return;
    const int id = GetDlgCtrlID(focus);
    // A real click, because btnFillClick reads the button's state; calling Command alone would
    // leave that unchanged and do nothing.
    if (focus == btnFill)
        SendMessageW(btnFill, BM_CLICK, 0, 0);
    else if (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        btnCheckClick(); // a field
    else
        Command(id, BN_CLICKED);
}

// --- The window procedure ---

void TTableBuildForm::Command(int id, int code)
{
    // Relies on idCheck directly following the last entry row's ids.
    if (id >= idEntries && id < idCheck) {
        const int r = (id - idEntries) / 4;
        const int part = (id - idEntries) % 4;
        // The row's entry on the current page; it may lie past the end, hence the checks below and
        // in EntryTyped.
        const std::size_t i = page * kEntryRows + static_cast<std::size_t>(r);
        if (part == Field && code == EN_CHANGE)
            EntryTyped(r);
        else if (part == Goes && code == BN_CLICKED && checked && i < checked->entries.size())
            GoTo(checked->entries[i].setBy);
        return;
    }
    if (code != BN_CLICKED)
        return;
    switch (id) {
    case idFirst:
        GoTo(1);
        break;
    case idBack:
        GoTo(step_ - 1);
        break;
    case idForward:
        GoTo(step_ + 1);
        break;
    case idLast:
        if (trace)
            GoTo(trace->size());
        break;
    case idFill:
        btnFillClick();
        break;
    case idCheck:
        btnCheckClick();
        break;
    case idEarlier:
        // Checked here as well as by marking the buttons, since Enter comes straight to Command.
        if (page > 0)
            ShowPage(page - 1);
        break;
    case idLater:
        if ((page + 1) * kEntryRows < finished.size())
            ShowPage(page + 1);
        break;
    }
}

LRESULT TTableBuildForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // The dialog manager reports Enter as IDOK, which is not the id of any control here.
        if (LOWORD(wParam) == IDOK)
            Enter();
        else
            Command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_DRAWITEM:
        parts::DrawStepButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), font, dpi);
        return TRUE;
    case WM_CTLCOLORSTATIC: {
        // A checked entry's label and verdict in the colour of right or wrong.
        const auto control = reinterpret_cast<HWND>(lParam);
        // Before the first check there are no verdicts, and the loop does not start.
        for (int r = 0; r < kEntryRows && checked; ++r) {
            const std::size_t i = page * kEntryRows + static_cast<std::size_t>(r);
            if (i < checked->entries.size() &&
                (control == entryControls[r][Label] || control == entryControls[r][Said])) {
                const auto dc = reinterpret_cast<HDC>(wParam);
                SetTextColor(dc, checked->entries[i].right ? parts::kRight : parts::kWrong);
                SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
                // A system brush, which the control paints its background with and which nobody
                // has to delete.
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
            }
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
    case WM_DESTROY:
        // A parent gets WM_DESTROY before its children are destroyed, so their handles are still
        // good for taking off annotations and properties.
        for (HWND control :
             {board, table, btnFirst, btnBack, btnForward, btnLast, btnEarlier, btnLater})
            parts::ClearAnnotations(control);
        for (auto& r : entryControls)
            parts::ClearAnnotations(r[Field]);
        for (HWND button : {btnFirst, btnBack, btnForward, btnLast, btnEarlier, btnLater})
            RemovePropW(button, L"unavailable");
        if (boardFont)
            DeleteObject(boardFont);
        // Leaves no handle to a deleted font behind; Layout would make a new one.
        boardFont = nullptr;
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}
