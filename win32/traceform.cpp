#include "traceform.h"

#include "parts.h"
#include "practiceform.h"
#include "rowslist.h"
#include "tablebuildform.h"
#include "text.h"
#include "workfigure.h"

#include <commctrl.h>
#include <oleacc.h>
#include <windowsx.h>

#include <algorithm>
#include <array>

namespace {

const wchar_t kClassName[] = L"TTraceForm";
const wchar_t kBoardClass[] = L"PoiskBoard";

// The window's outer frame at 96 dpi: all its content (a search with a
// table to build, not practising), where the work area holds it; otherwise
// cut to the area, and the content scrolls. Its width is the least; the rows'
// columns widen it.
constexpr SIZE kFrameSize = {600, 1372};
// The search's rows at 96 dpi, from its top under the table's building (the
// method's table and those under it also under the practice): the rows
// list, then the figure under it.
constexpr int kRowsTop = 370;
constexpr int kRowsHeight = 170;
constexpr int kFigureTop = kRowsTop + kRowsHeight + 8;
// The least width of the column, the parts' and the search's.
constexpr int kSearchWidth = 444;
// A negative height asks CreateFontW for the character height, not the cell height: 8 * 96 / 72 is
// 10.67, rounded to 11.
constexpr int kFontHeight = -11; // Tahoma 8 pt at 96 dpi
constexpr int kBoardFontHeight = -15;
// Steps per second, indexed by the selection in cmbPace. The order must match the strings added in
// CreateControls, and btnPlayClick divides 1000 by the entry, so a zero can't stand here.
constexpr int kPaces[] = {1, 2, 5, 20};
constexpr int kDefaultPace = 2; // 5 steps a second, as the page has it
constexpr UINT_PTR kPlayTimer = 1;

// Wraps the core's choice of visible character in a string that DrawTextW can take. The metod::
// prefix is needed: without it the call would name this function itself.
std::wstring Shown(char16_t c)
{
    return std::wstring(1, static_cast<wchar_t>(metod::Shown(c)));
}

// The cells' colours, as the page has them.
constexpr COLORREF kEqual = RGB(0x1a, 0x7f, 0x37);
// Also the text colour of the step error, set in WM_CTLCOLORSTATIC.
constexpr COLORREF kDiffer = RGB(0xb0, 0x00, 0x20);
constexpr COLORREF kPatternFill = RGB(0xe4, 0xec, 0xf7);
constexpr COLORREF kPatternEdge = RGB(0x3a, 0x5a, 0x8c);
constexpr COLORREF kChose = RGB(0xff, 0xe0, 0x66);

} // namespace

// One row of the control table: the control, its class, caption and style,
// in tab order. Its place is computed by Layout from the client area.
struct TTraceForm::Control
{
    // A pointer to member, so that CreateControls can store each new window in its own field of
    // the form from one loop.
    HWND TTraceForm::*handle;
    int id;
    const wchar_t* windowClass;
    const wchar_t* caption;
    DWORD style;
};

// clang-format off
const TTraceForm::Control TTraceForm::controls[] = {
    {&TTraceForm::traceTitle,       idTraceTitle,       L"STATIC",   L"", SS_LEFTNOWORDWRAP | SS_NOPREFIX},
    {&TTraceForm::boardView,        idBoard,            kBoardClass, L"", WS_TABSTOP},
    {&TTraceForm::sentence,         idSentence,         L"STATIC",   L"", SS_LEFT | SS_NOPREFIX},
    {&TTraceForm::stepOf,           idStepOf,           L"STATIC",   L"", SS_LEFTNOWORDWRAP | SS_NOPREFIX},
    {&TTraceForm::comparisons,      idComparisons,      L"STATIC",   L"", SS_LEFTNOWORDWRAP | SS_NOPREFIX},
    {&TTraceForm::shifts,           idShifts,           L"STATIC",   L"", SS_LEFTNOWORDWRAP | SS_NOPREFIX},
    {&TTraceForm::btnFirst,         idFirst,            L"BUTTON",   L"В начало", WS_TABSTOP | BS_OWNERDRAW},
    {&TTraceForm::btnBack,          idBack,             L"BUTTON",   L"Назад", WS_TABSTOP | BS_OWNERDRAW},
    {&TTraceForm::btnForward,       idForward,          L"BUTTON",   L"Вперёд", WS_TABSTOP | BS_OWNERDRAW},
    {&TTraceForm::btnLast,          idLast,             L"BUTTON",   L"В конец", WS_TABSTOP | BS_OWNERDRAW},
    {&TTraceForm::lblStep,          idLblStep,          L"STATIC",   L"Шаг", SS_LEFTNOWORDWRAP | SS_NOPREFIX},
    {&TTraceForm::edtStep,          idStep,             L"EDIT",     L"", WS_TABSTOP | ES_AUTOHSCROLL},
    {&TTraceForm::btnPlay,          idPlay,             L"BUTTON",   L"Воспроизвести", WS_TABSTOP | BS_PUSHBUTTON},
    {&TTraceForm::lblPace,          idLblPace,          L"STATIC",   L"Темп", SS_LEFTNOWORDWRAP | SS_NOPREFIX},
    {&TTraceForm::cmbPace,          idPace,             L"COMBOBOX", L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
    {&TTraceForm::keysHint,         idKeysHint,         L"STATIC",   L"", SS_LEFT | SS_NOPREFIX},
    {&TTraceForm::stepError,        idStepError,        L"STATIC",   L"", SS_LEFT | SS_NOPREFIX},
    {&TTraceForm::methodTableTitle, idMethodTableTitle, L"STATIC",   L"", SS_LEFTNOWORDWRAP | SS_NOPREFIX},
    {&TTraceForm::methodTable,      idMethodTable,      L"LISTBOX",  L"", WS_BORDER | LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT | WS_HSCROLL | LBS_DISABLENOSCROLL},
    {&TTraceForm::lblRows,          idLblRows,          L"STATIC",   L"Ход поиска", SS_LEFTNOWORDWRAP | SS_NOPREFIX},
    {&TTraceForm::rows,             idRows,             WC_LISTVIEWW, L"", WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER},
};
// clang-format on

TTraceForm* TTraceForm::Create(HINSTANCE instance, HWND form)
{
    static const bool registered = [instance] {
        INITCOMMONCONTROLSEX common = {sizeof common, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&common);
        WNDCLASSEXW wc = parts::WindowClass(
            instance,
            parts::WindowProc<TTraceForm, &TTraceForm::window, &TTraceForm::HandleMessage>,
            kClassName);
        wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
        WNDCLASSEXW board = parts::WindowClass(instance, BoardProc, kBoardClass);
        board.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        return RegisterClassExW(&wc) && RegisterClassExW(&board);
    }();
    if (!registered)
        return nullptr;
    auto* self = new TTraceForm;
    self->form = form;
    // Its designed size at the form's dpi, cut to the work area where that
    // is smaller (a small screen at a high dpi), as the form's is.
    const UINT dpi = GetDpiForWindow(form);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(form, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& area = monitor.rcWork;
    const int width = std::min<int>(parts::Scaled(kFrameSize.cx, dpi), area.right - area.left);
    const int height = std::min<int>(parts::Scaled(kFrameSize.cy, dpi), area.bottom - area.top);
    if (!CreateWindowExW(0, kClassName, L"Ход поиска",
                         WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VSCROLL, 0, 0, width, height,
                         form, nullptr, instance, self))
        return nullptr; // WM_NCDESTROY has deleted it
    self->CreateControls();
    self->Layout(GetDpiForWindow(self->window));
    const SIZE designed = self->DesignedFrameSize();
    SetWindowPos(self->window, nullptr, 0, 0, std::min<int>(designed.cx, area.right - area.left),
                 std::min<int>(designed.cy, area.bottom - area.top),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    self->ShowNoSearch();
    return self;
}

void TTraceForm::CreateControls()
{
    for (const Control& control : controls)
        this->*control.handle =
            parts::CreateControl(window, control.id, control.windowClass, control.caption,
                                 WS_CHILD | WS_VISIBLE | control.style);
    SetWindowLongPtrW(boardView, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    for (const wchar_t* pace :
         {L"1 шаг в секунду", L"2 шага в секунду", L"5 шагов в секунду", L"20 шагов в секунду"})
        SendMessageW(cmbPace, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pace));
    SendMessageW(cmbPace, CB_SETCURSEL, kDefaultPace, 0);
    // Not double-buffered: wine's buffer keeps what stood there before the
    // window's parts moved, and shows it between the rows' cells.
    SendMessageW(rows, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    int column = 0;
    for (std::string_view name : metod::kTraceHeader) {
        std::wstring text = Widened(name);
        LVCOLUMNW lv = {};
        lv.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        lv.pszText = text.data();
        lv.cx = 60;
        lv.iSubItem = column;
        SendMessageW(rows, LVM_INSERTCOLUMNW, column++, reinterpret_cast<LPARAM>(&lv));
    }
    rowslist::WrapHeaders(rows);
    parts::SetName(rows, L"Ход поиска");
    parts::SetName(cmbPace, L"Темп");
    // The stepping buttons' keys, said to screen readers as the hint shows them.
    if (IAccPropServices* services = parts::Annotations()) {
        const std::pair<HWND, const wchar_t*> keys[] = {{btnFirst, L"Home"},
                                                        {btnBack, L"Стрелка влево"},
                                                        {btnForward, L"Стрелка вправо"},
                                                        {btnLast, L"End"}};
        for (const auto& [button, key] : keys) {
            services->SetHwndPropStr(button, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                     PROPID_ACC_KEYBOARDSHORTCUT, key);
            services->SetHwndPropStr(button, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                     PROPID_ACC_DESCRIPTION,
                                     (std::wstring(L"Клавиша ") + key).c_str());
        }
        services->Release();
    }
    // The figure last in the tab order; the table's building first, before
    // the search's controls; the practice after the stepping.
    figure = TWorkFigure::Create(
        window, idWorkFigure,
        [this](metod::Method method, std::uint64_t position) { GoToPlace(method, position); });
    tableBuild = TTableBuildForm::Create(window, idTablePart, {[this] { PlaceControls(); }});
    practice = TPracticeForm::Create(
        window, idPracticePart, form,
        {[this](std::uint64_t to) { ShowStep(to); }, [this] { PracticeChanged(); }});
    SetWindowPos(tableBuild->Handle(), HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(practice->Handle(), cmbPace, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    focused = btnForward;
}

// Every control at its place for the client area's width, at `dpi`.
void TTraceForm::Layout(UINT newDpi)
{
    dpi = newDpi;
    for (HFONT* old : {&font, &boardFont, &smallFont, &boldFont})
        if (*old)
            DeleteObject(*old);
    font = parts::Tahoma(kFontHeight, dpi);
    boldFont = parts::Tahoma(kFontHeight, dpi, FW_BOLD);
    boardFont = parts::Tahoma(kBoardFontHeight, dpi);
    smallFont = parts::Tahoma(kFontHeight * 9 / 10, dpi);
    // Its height is its font's line.
    SendMessageW(methodTable, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    PlaceControls();
    arrow = parts::Arrow(font);
    SetWindowTextW(keysHint, parts::HasGlyph(font, L'\u2190')
                                 ? L"Клавиши: \u2190 и \u2192 — шаг назад и вперёд, Home и End — "
                                   L"в начало и в конец."
                                 : L"Клавиши: стрелки влево и вправо — шаг назад и вперёд, Home и "
                                   L"End — в начало и в конец.");
    SizeRowsColumns();
    if (board)
        DrawRows();
    LayOutBoard();
}

// The rows' columns as wide as this trace's last row needs; with no search,
// as a trace of 10^12 rows would.
void TTraceForm::SizeRowsColumns()
{
    rowslist::SizeColumns(rows,
                          board ? rowslist::WidestOf(board->trace(), board->pattern().size())
                                : rowslist::Widest{},
                          dpi, true);
}

SIZE TTraceForm::DesignedFrameSize() const
{
    constexpr std::uint64_t kMostRows = 1'000'000'000'000;
    const rowslist::Widest widest = {kMostRows, kMostRows, kMostRows, metod::Trace::kLongestText,
                                     metod::Trace::kLongestText};
    const int list = rowslist::SizeColumns(rows, widest, dpi, false) +
                     2 * GetSystemMetricsForDpi(SM_CXEDGE, dpi);
    RECT frame = {0, 0,
                  list + 2 * parts::Scaled(8, dpi) + GetSystemMetricsForDpi(SM_CXVSCROLL, dpi),
                  parts::Scaled(kFrameSize.cy, dpi)};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)), dpi);
    return {std::max<LONG>(parts::Scaled(kFrameSize.cx, dpi), frame.right - frame.left),
            parts::Scaled(kFrameSize.cy, dpi)};
}

// Every control at its place in the content, scrolled by scrollY: the
// window scrolls where its client area is lower than the content. One
// column: the table's building above the search, the practice under the
// stepping, the figure below the rows, as the tab order goes.
void TTraceForm::PlaceControls()
{
    if (placing || !figure || !tableBuild || !practice)
        return;
    placing = true;
    const auto s = [this](int designed) { return parts::Scaled(designed, dpi); };
    const int margin = s(8);
    RECT client;
    GetClientRect(window, &client);
    const auto columnWidth = [&] {
        return std::max<int>(client.right - 2 * margin, s(kSearchWidth));
    };
    int width = columnWidth();
    const auto layOutParts = [&] {
        tableBuild->Layout(font, boldFont, dpi, width);
        practice->Layout(font, boldFont, dpi, width);
    };
    layOutParts();
    int content = ContentHeight();
    scrollY = std::clamp(scrollY, 0, std::max(0, content - static_cast<int>(client.bottom)));
    SCROLLINFO bar = {};
    bar.cbSize = sizeof bar;
    bar.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    bar.nMax = content - 1;
    bar.nPage = static_cast<UINT>(client.bottom);
    bar.nPos = scrollY;
    SetScrollInfo(window, SB_VERT, &bar, TRUE); // may show or hide the bar
    GetClientRect(window, &client);
    if (columnWidth() != width) { // the bar came or went
        width = columnWidth();
        layOutParts();
        content = ContentHeight();
        bar.nMax = content - 1;
        SetScrollInfo(window, SB_VERT, &bar, TRUE);
    }
    scrollY = std::clamp(scrollY, 0, std::max(0, content - static_cast<int>(client.bottom)));
    const int top = TableAbove();            // the search's controls under the table's building
    const int below = top + PracticeBelow(); // the method's table, the rows and the figure
    struct Place
    {
        HWND control;
        int x, y, w, h;
    };
    const Place places[] = {
        {traceTitle, margin, top + s(8), width, s(16)},
        {boardView, margin, top + s(28), width, s(100)},
        {sentence, margin, top + s(132), width, s(30)},
        {stepOf, margin, top + s(166), s(150), s(16)},
        {comparisons, margin + s(156), top + s(166), s(160), s(16)},
        {shifts, margin + s(322), top + s(166), s(160), s(16)},
        {btnFirst, margin, top + s(188), s(84), s(25)},
        {btnBack, margin + s(88), top + s(188), s(84), s(25)},
        {btnForward, margin + s(176), top + s(188), s(84), s(25)},
        {btnLast, margin + s(264), top + s(188), s(84), s(25)},
        {lblStep, margin, top + s(224), s(30), s(16)},
        {edtStep, margin + s(32), top + s(220), s(100), s(22)},
        {btnPlay, margin + s(140), top + s(218), s(110), s(25)},
        {lblPace, margin + s(258), top + s(224), s(34), s(16)},
        {cmbPace, margin + s(294), top + s(220), s(150), s(200)},
        {keysHint, margin, top + s(248), width, s(16)},
        {stepError, margin, top + s(266), width, s(16)},
        {methodTableTitle, margin, below + s(288), width, s(16)},
        {methodTable, margin, below + s(306), width, MethodTableHeight()},
        {lblRows, margin, below + s(352), width, s(16)},
        {rows, margin, below + s(kRowsTop), width, s(kRowsHeight)},
    };
    for (const Place& p : places) {
        SetWindowPos(p.control, nullptr, p.x, p.y - scrollY, p.w, p.h,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(p.control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    for (HWND bold : {traceTitle, methodTableTitle, lblRows, stepError})
        SendMessageW(bold, WM_SETFONT, reinterpret_cast<WPARAM>(boldFont), TRUE);
    SetWindowPos(tableBuild->Handle(), nullptr, margin, margin - scrollY, width,
                 tableBuild->Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(practice->Handle(), nullptr, margin, top + s(288) - scrollY, width,
                 practice->Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    const int figureHeight = figure->Layout(dpi, font, boldFont, width);
    SetWindowPos(figure->Handle(), nullptr, margin, below + s(kFigureTop) - scrollY, width,
                 figureHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    // Moved, every part is painted afresh, none from its old place's bits.
    const std::array<int, 5> place = {width, top, below, scrollY, static_cast<int>(dpi)};
    if (place != placed)
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    placed = place;
    placing = false;
}

// The height the table's building takes above the search, and the
// practice under the stepping, each with its margin (none where empty).
int TTraceForm::TableAbove() const
{
    return tableBuild->Height() > 0 ? parts::Scaled(8, dpi) + tableBuild->Height() : 0;
}

int TTraceForm::PracticeBelow() const
{
    return practice->Height() > 0 ? practice->Height() + parts::Scaled(8, dpi) : 0;
}

// The content's height: the parts, the search and the figure.
int TTraceForm::ContentHeight() const
{
    return TableAbove() + PracticeBelow() + parts::Scaled(kFigureTop, dpi) +
           TWorkFigure::DesignedHeight(dpi) + parts::Scaled(8, dpi);
}

bool TTraceForm::Practising() const
{
    return practice && practice->Practising();
}

// Practice mode on or off: play stops and is unavailable while practising,
// and so are the steps ahead and the figure's go-to.
void TTraceForm::PracticeChanged()
{
    StopPlaying();
    if (GetFocus() == btnPlay && Practising())
        SetFocus(btnBack);
    EnableWindow(btnPlay, board && !Practising());
    figure->SetGoToAvailable(!Practising());
    PlaceControls();
    if (board)
        ShowStep(Practising() || step > 0 ? step : 1);
}

void TTraceForm::ScrollTo(int y)
{
    if (y == scrollY)
        return;
    scrollY = y;
    PlaceControls();
}

// A control that takes the focus below or above the client area is
// scrolled into it.
void TTraceForm::ScrollIntoView(HWND control)
{
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    RECT client;
    GetClientRect(window, &client);
    if (r.bottom > client.bottom)
        ScrollTo(scrollY + std::min<int>(r.bottom - client.bottom, r.top));
    else if (r.top < 0)
        ScrollTo(scrollY + r.top);
}

// The whole window with caption and borders, in pixels: the same kind of measure that ShowAt takes
// as its frame.
SIZE TTraceForm::FrameSize() const
{
    RECT frame;
    GetWindowRect(window, &frame);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// --- Showing a search ---

void TTraceForm::ShowSearch(metod::Method method, std::string source, std::string pattern)
{
    StopPlaying();
    auto opened = std::make_unique<metod::Board>(method, std::move(source), std::move(pattern));
    if (opened->size() == 0) {
        ShowNoSearch();
        return;
    }
    board = std::move(opened);
    figure->Show(method, board->source(), board->pattern());
    SizeRowsColumns();
    practice->ShowBoard(board.get());
    tableBuild->ShowTable(method, board->pattern());
    shownFirst = 0;
    SetWindowTextW(traceTitle, Widened(metod::MethodName(method)).c_str());
    SetEnabled(true);
    MarkStep(L"");
    step = 0;
    ShowStep(FirstStep()); // practising, a new search asks about its step 1
}

// No search: an empty board, "Шаг 0 из 0", and the stepping controls
// disabled outright.
void TTraceForm::ShowNoSearch()
{
    StopPlaying();
    board.reset();
    figure->ShowNone();
    practice->ShowBoard(nullptr);
    tableBuild->ShowNone();
    step = 0;
    view = {};
    shownFirst = 0;
    for (HWND text : {traceTitle, sentence, comparisons, shifts, edtStep, methodTableTitle})
        SetWindowTextW(text, L"");
    SetWindowTextW(stepOf, L"Шаг 0 из 0");
    parts::SetName(boardView, L"");
    MarkStep(L"");
    SendMessageW(methodTable, LB_RESETCONTENT, 0, 0);
    SendMessageW(rows, LVM_DELETEALLITEMS, 0, 0);
    InvalidateRect(boardView, nullptr, TRUE);
    SetEnabled(false);
}

void TTraceForm::SetEnabled(bool enabled)
{
    // The focus never stays on a control that goes.
    if (!enabled && GetFocus() && GetParent(GetFocus()) == window)
        SetFocus(window);
    for (HWND control : {btnFirst, btnBack, btnForward, btnLast, edtStep, btnPlay, cmbPace, rows})
        EnableWindow(control, enabled);
    if (Practising())
        EnableWindow(btnPlay, FALSE);
}

// Takes the frame in screen coordinates and shows the window without activating it, so the
// keyboard stays where the user is typing. Enter is the call that moves the focus here.
void TTraceForm::ShowAt(const RECT& frame)
{
    SetWindowPos(window, HWND_TOP, frame.left, frame.top, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOACTIVATE);
    ShowWindow(window, SW_SHOWNOACTIVATE);
}

void TTraceForm::Enter()
{
    // Set before the activation below, since the WM_ACTIVATE it sends moves the focus to this
    // control. The SetFocus at the end covers a window that was active already and gets no such
    // message.
    focused = btnForward;
    SetForegroundWindow(window);
    SetActiveWindow(window);
    SetFocus(btnForward);
}

// --- Stepping ---

// A step by hand: any play stops, and nothing happens past either end.
void TTraceForm::GoTo(std::uint64_t to)
{
    StopPlaying();
    if (board && to >= FirstStep() && to <= board->size() && to != step) {
        MarkStep(L"");
        ShowStep(to);
    }
}

// The first step that can be shown: step 0, before the first, only while
// practising, so that step 1 is asked about.
std::uint64_t TTraceForm::FirstStep() const
{
    return Practising() ? 0 : 1;
}

void TTraceForm::ShowStep(std::uint64_t to)
{
    step = to;
    row = step == 0 ? board->BeforeFirst() : board->trace().Row(step);
    const std::wstring said = Widened(board->Sentence(row));
    SetWindowTextW(
        stepOf,
        (L"Шаг " + std::to_wstring(step) + L" из " + std::to_wstring(board->size())).c_str());
    SetWindowTextW(comparisons, (L"Сравнений : " + std::to_wstring(row.comparisons)).c_str());
    SetWindowTextW(shifts, (L"Сдвигов : " + std::to_wstring(row.shifts)).c_str());
    SetWindowTextW(sentence, said.c_str());
    parts::SetName(boardView, said);
    SetWindowTextW(edtStep, std::to_wstring(step).c_str());
    parts::SetUnavailable(btnFirst, step <= FirstStep());
    parts::SetUnavailable(btnBack, step <= FirstStep());
    parts::SetUnavailable(btnForward, step >= board->size() || Practising());
    parts::SetUnavailable(btnLast, step >= board->size() || Practising());
    LayOutBoard();
    DrawTable(row);
    DrawRows();
    figure->SetHere(step == 0 ? 0 : row.start);
    practice->At(step);
}

// A strip's place: the first step at or after `position` in the trace of
// `method`, which is shown first if it is another (the report stays as it
// is: only a search button writes one). Unavailable while practising, as the
// steps ahead are.
void TTraceForm::GoToPlace(metod::Method method, std::uint64_t position)
{
    if (!board || Practising())
        return;
    if (method != board->method()) {
        std::string source = board->source();
        std::string pattern = board->pattern();
        ShowSearch(method, std::move(source), std::move(pattern));
        if (!board)
            return;
    }
    GoTo(metod::FirstStepFrom(board->trace(), position));
}

// The entries on one line, read in order from left to right (a list of
// several lines would fill them column by column), the one in use selected;
// the line scrolls where they are more than its width holds.
void TTraceForm::DrawTable(const metod::TraceRow& at)
{
    SendMessageW(methodTable, WM_SETREDRAW, FALSE, 0);
    SendMessageW(methodTable, LB_RESETCONTENT, 0, 0);
    int used = -1;
    int widest = 0;
    const HDC dc = GetDC(methodTable);
    const auto add = [&](const std::wstring& text, bool inUse) {
        const auto index =
            SendMessageW(methodTable, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        if (inUse)
            used = static_cast<int>(index);
        widest = std::max<int>(widest, parts::TextExtent(dc, font, text).cx);
    };
    if (const auto table = board->Table(at)) {
        SetWindowTextW(methodTableTitle, Widened(table->title).c_str());
        for (const metod::TableEntry& e : table->entries)
            add(Widened(e.label) + arrow + std::to_wstring(e.value), e.used);
    } else {
        SetWindowTextW(methodTableTitle, L"");
    }
    ReleaseDC(methodTable, dc);
    const int count = static_cast<int>(SendMessageW(methodTable, LB_GETCOUNT, 0, 0));
    SendMessageW(methodTable, LB_SETCOLUMNWIDTH, widest + parts::Scaled(16, dpi), 0);
    // The entry in use is the selected one, scrolled into view.
    SendMessageW(methodTable, LB_SETCURSEL, static_cast<WPARAM>(used), 0);
    SendMessageW(methodTable, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(methodTable, nullptr, TRUE);
    parts::SetName(methodTable, WindowText(methodTableTitle));
    ShowWindow(methodTable, count > 0 ? SW_SHOW : SW_HIDE);
}

// One line high, under its scroll bar: a list of several lines would fill
// them column by column. (The bar stays, disabled where the line needs none,
// since the list counts its lines before it knows whether it scrolls.)
int TTraceForm::MethodTableHeight() const
{
    return parts::OneLineListHeight(methodTable, dpi);
}

// The rows around the current step, the current one selected.
void TTraceForm::DrawRows()
{
    // While practising, none after the current one.
    const std::uint64_t size = Practising() ? step : board->size();
    const std::uint64_t from = metod::FirstRowShown(step, size);
    SendMessageW(rows, WM_SETREDRAW, FALSE, 0);
    SendMessageW(rows, LVM_DELETEALLITEMS, 0, 0);
    if (size == 0) { // step 0: no row yet
        SendMessageW(rows, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(rows, nullptr, TRUE);
        return;
    }
    metod::TraceCursor cursor(board->trace());
    cursor.GoTo(from);
    for (int r = 0; r < static_cast<int>(std::min(metod::kRowsShown, size - from + 1)); ++r) {
        const auto fields = metod::TraceFields(cursor.Row());
        for (int c = 0; c < static_cast<int>(fields.size()); ++c) {
            std::wstring text = Widened(fields[static_cast<std::size_t>(c)]);
            LVITEMW item = {};
            item.mask = LVIF_TEXT;
            item.iItem = r;
            item.iSubItem = c;
            item.pszText = text.data();
            SendMessageW(rows, c == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, r,
                         reinterpret_cast<LPARAM>(&item));
        }
        if (cursor.step() == step) {
            LVITEMW state = {};
            state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            state.state = LVIS_SELECTED | LVIS_FOCUSED;
            SendMessageW(rows, LVM_SETITEMSTATE, r, reinterpret_cast<LPARAM>(&state));
            SendMessageW(rows, LVM_ENSUREVISIBLE, r, FALSE);
        }
        cursor.Next();
    }
    SendMessageW(rows, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(rows, nullptr, TRUE);
}

void TTraceForm::MarkStep(const std::wstring& reason)
{
    SetWindowTextW(stepError, reason.c_str());
    ShowWindow(stepError, reason.empty() ? SW_HIDE : SW_SHOW);
    parts::SetText(edtStep, PROPID_ACC_DESCRIPTION, reason);
}

// A value that names no step leaves the window where it was, shows its step
// again and says why.
void TTraceForm::GoToTyped()
{
    if (!board)
        return;
    const metod::TypedStep named =
        metod::StepTyped(parts::Narrowed(WindowText(edtStep)), board->size());
    if (named.step == 0) {
        StopPlaying();
        SetWindowTextW(edtStep, std::to_wstring(step).c_str());
        MarkStep(Widened(named.refusal));
        return;
    }
    MarkStep(L"");
    GoTo(named.step);
}

void TTraceForm::StopPlaying()
{
    // Does nothing when no play runs, so callers needn't check. The flag, the timer and the
    // caption change together here and in btnPlayClick.
    if (playing) {
        KillTimer(window, kPlayTimer);
        playing = false;
        SetWindowTextW(btnPlay, L"Воспроизвести");
    }
}

// Plays the steps at the chosen pace until the tick that shows the last one,
// or until stopped; at the last step a play starts again from step 1.
void TTraceForm::btnPlayClick()
{
    if (playing) {
        StopPlaying();
        return;
    }
    if (!board)
        return;
    MarkStep(L"");
    // Uses ShowStep and not GoTo, which is for steps made by hand.
    if (step == board->size())
        ShowStep(1);
    const auto pace = static_cast<int>(SendMessageW(cmbPace, CB_GETCURSEL, 0, 0));
    // Pace 5 gives a tick every 200 ms, pace 20 every 50 ms. With nothing selected the combo box
    // returns -1, which the clamp turns into the slowest pace.
    SetTimer(window, kPlayTimer, static_cast<UINT>(1000 / kPaces[std::clamp(pace, 0, 3)]), nullptr);
    playing = true;
    SetWindowTextW(btnPlay, L"Остановить");
}

// --- The board ---

RECT TTraceForm::CellRect(BoardRow boardRow, int column) const
{
    const HDC dc = GetDC(boardView);
    const std::uint64_t widest = board ? board->source().size() + board->pattern().size() : 99;
    const SIZE digits =
        parts::TextExtent(dc, smallFont, std::wstring(std::to_wstring(widest).size() + 1, L'0'));
    const SIZE letter = parts::TextExtent(dc, boardFont, L"Ж");
    ReleaseDC(boardView, dc);
    const int width = std::max<int>(digits.cx, letter.cx + parts::Scaled(6, dpi));
    const int height = letter.cy + parts::Scaled(6, dpi);
    const int margin = parts::Scaled(4, dpi);
    const int left = margin + column * width;
    const int top = margin + static_cast<int>(boardRow) * height;
    return {left, top, left + width, top + height};
}

// As many columns as the board holds, from the core's board model; the
// window on the text is kept from the step shown before.
void TTraceForm::LayOutBoard()
{
    if (!board) {
        view = {};
        InvalidateRect(boardView, nullptr, TRUE);
        return;
    }
    RECT client;
    GetClientRect(boardView, &client);
    const RECT cell = CellRect(Positions, 0);
    // Column 0 starts at the margin, so cell.left serves as the margin on both sides: 584 pixels
    // with cells of 24 give (584 - 8) / 24 = 24 columns. The inner bound prevents a division by
    // zero, the outer one asks for at least 4 columns.
    const int cells =
        std::max<int>(4, (client.right - 2 * cell.left) / std::max<int>(cell.right - cell.left, 1));
    // The earlier first column goes in and the chosen one is kept for the next call, so the view
    // can stay put between steps.
    view = board->View(row, static_cast<std::uint64_t>(cells), shownFirst);
    shownFirst = view.first;
    InvalidateRect(boardView, nullptr, TRUE);
}

// A character centred in its cell; a space as the open box "␣", drawn, since
// not every font has the sign.
void TTraceForm::DrawCharacter(HDC dc, char16_t c, RECT cell) const
{
    if (c != u' ')
        DrawTextW(dc, Shown(c).c_str(), -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    else
        parts::DrawOpenBox(dc, cell, dpi);
}

void TTraceForm::PaintBoard(HDC dc)
{
    SetBkMode(dc, TRANSPARENT);
    const int last = static_cast<int>(view.columns.size()) - 1;
    const HBRUSH hatch = CreateHatchBrush(HS_BDIAGONAL, GetSysColor(COLOR_GRAYTEXT));
    const HBRUSH hanging = CreateHatchBrush(HS_BDIAGONAL, kPatternEdge);
    const HBRUSH fill = CreateSolidBrush(kPatternFill);
    const HBRUSH chose = CreateSolidBrush(kChose);
    const HPEN dotted = CreatePen(PS_DOT, 1, GetSysColor(COLOR_GRAYTEXT));
    const HPEN edge = CreatePen(PS_SOLID, parts::Scaled(3, dpi), kPatternEdge);
    const HGDIOBJ oldFont = SelectObject(dc, boardFont);
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    const auto frame = [&](RECT r, COLORREF colour, int style) {
        const HPEN pen = CreatePen(style, style == PS_SOLID ? parts::Scaled(2, dpi) : 1, colour);
        SelectObject(dc, pen);
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        InflateRect(&r, -parts::Scaled(1, dpi), -parts::Scaled(1, dpi));
        Rectangle(dc, r.left, r.top, r.right, r.bottom);
        SelectObject(dc, GetStockObject(NULL_PEN));
        DeleteObject(pen);
    };
    for (int i = 0; i <= last; ++i) {
        const metod::BoardColumn& column = view.columns[static_cast<std::size_t>(i)];
        const bool compared = column.mark != metod::Mark::None;
        const COLORREF mark = column.mark == metod::Mark::Equal ? kEqual : kDiffer;
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        RECT r = CellRect(Positions, i);
        if (column.inText) {
            SelectObject(dc, smallFont);
            DrawTextW(dc, std::to_wstring(column.position).c_str(), -1, &r,
                      DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
        }
        r = CellRect(Source, i);
        if (!column.inText) {
            FillRect(dc, &r, hatch);
            SelectObject(dc, dotted);
            Rectangle(dc, r.left, r.top, r.right, r.bottom);
            SelectObject(dc, GetStockObject(NULL_PEN));
        } else {
            if (column.chose)
                FillRect(dc, &r, chose);
            SelectObject(dc, compared || column.chose ? boldFont : boardFont);
            DrawCharacter(dc, column.character, r);
        }
        if (compared) {
            RECT m = CellRect(Marks, i);
            SetTextColor(dc, mark);
            SelectObject(dc, boardFont);
            DrawTextW(dc, column.mark == metod::Mark::Equal ? L"=" : L"\u2260", -1, &m,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        }
        RECT p = CellRect(Pattern, i);
        if (column.inPattern) {
            FillRect(dc, &p, fill);
            if (column.hanging) {
                FillRect(dc, &p, hanging);
                SelectObject(dc, dotted);
                Rectangle(dc, p.left, p.top, p.right, p.bottom);
                SelectObject(dc, GetStockObject(NULL_PEN));
            }
            SetTextColor(dc, RGB(0, 0, 0));
            SelectObject(dc, compared ? boldFont : boardFont);
            DrawCharacter(dc, column.patternCharacter, p);
            SelectObject(dc, edge);
            if (i == 0 && view.cutBefore) {
                MoveToEx(dc, p.left, p.top, nullptr);
                LineTo(dc, p.left, p.bottom);
            }
            if (i == last && view.cutAfter) {
                MoveToEx(dc, p.right - 1, p.top, nullptr);
                LineTo(dc, p.right - 1, p.bottom);
            }
            SelectObject(dc, GetStockObject(NULL_PEN));
        }
        if (compared) {
            const int style = column.mark == metod::Mark::Equal ? PS_SOLID : PS_DASH;
            frame(CellRect(Source, i), mark, style);
            frame(p, mark, style);
        }
        if (column.chose)
            frame(CellRect(Source, i), RGB(0x8a, 0x5a, 0x00), PS_SOLID);
    }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    if (GetFocus() == boardView) {
        RECT client;
        GetClientRect(boardView, &client);
        InflateRect(&client, -parts::Scaled(1, dpi), -parts::Scaled(1, dpi));
        DrawFocusRect(dc, &client);
    }
    for (HGDIOBJ made : std::initializer_list<HGDIOBJ>{hatch, hanging, fill, chose, dotted, edge})
        DeleteObject(made);
}

LRESULT CALLBACK TTraceForm::BoardProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<TTraceForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message == WM_PAINT) {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        self->PaintBoard(dc);
        EndPaint(window, &paint);
        return 0;
    }
    if (self && message == WM_SIZE)
        self->LayOutBoard();
    if (message == WM_GETDLGCODE)
        return DLGC_WANTARROWS;
    if (message == WM_SETFOCUS || message == WM_KILLFOCUS)
        InvalidateRect(window, nullptr, TRUE);
    // A click that fills the practice's field leaves the focus where it is,
    // so that Enter checks the answer; any other takes it to the board.
    if (message == WM_LBUTTONDOWN &&
        !(self && self->BoardClicked({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})))
        SetFocus(window);
    return DefWindowProcW(window, message, wParam, lParam);
}

// A click on a cell of the text or of the pattern gives its position to the
// practice's open question; true where a field took it.
bool TTraceForm::BoardClicked(POINT at)
{
    for (int i = 0; i < static_cast<int>(view.columns.size()); ++i) {
        const metod::BoardColumn& column = view.columns[static_cast<std::size_t>(i)];
        const RECT text = CellRect(Source, i);
        const RECT pattern = CellRect(Pattern, i);
        if (column.inText && PtInRect(&text, at))
            return practice->CellClicked(false, column.position);
        if (column.inPattern && PtInRect(&pattern, at) && column.position >= row.start)
            return practice->CellClicked(true, column.position - row.start + 1);
    }
    return false;
}

// --- The rows list ---

LRESULT TTraceForm::Notify(const NMHDR& header)
{
    if (header.hwndFrom != rows)
        return 0;
    if (header.code == NM_CUSTOMDRAW)
        return rowslist::CustomDraw(
            rows, const_cast<NMLVCUSTOMDRAW&>(reinterpret_cast<const NMLVCUSTOMDRAW&>(header)));
    if (header.code == LVN_KEYDOWN && GetKeyState(VK_CONTROL) < 0) {
        const WORD key = reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey;
        if (key == 'C')
            CopyRows();
        else if (key == 'A')
            SelectAllRows();
    }
    return 0;
}

HMENU TTraceForm::RowsMenu() const
{
    const bool any = SendMessageW(rows, LVM_GETSELECTEDCOUNT, 0, 0) > 0;
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING | (any ? MF_ENABLED : MF_GRAYED), idMenuCopyRows,
                L"&Копировать\tCtrl+C");
    AppendMenuW(menu, MF_STRING | (board ? MF_ENABLED : MF_GRAYED), idMenuSelectAllRows,
                L"Выделить в&се\tCtrl+A");
    return menu;
}

void TTraceForm::RowsContextMenu(POINT at)
{
    if (at.x == -1 && at.y == -1) { // from the keyboard: at the current row
        RECT r = {LVIR_BOUNDS, 0, 0, 0};
        const auto item = SendMessageW(rows, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED);
        SendMessageW(rows, LVM_GETITEMRECT, item < 0 ? 0 : item, reinterpret_cast<LPARAM>(&r));
        at = {r.left, r.bottom};
        ClientToScreen(rows, &at);
    }
    HMENU menu = RowsMenu();
    const int chosen = static_cast<int>(TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, window, nullptr));
    DestroyMenu(menu);
    if (chosen)
        Command(chosen, 0);
}

// The selected rows, tab-separated under the header, as poisk-cli --trace
// prints them.
void TTraceForm::CopyRows()
{
    if (board && SendMessageW(rows, LVM_GETSELECTEDCOUNT, 0, 0) > 0)
        rowslist::ToClipboard(window, rowslist::SelectedText(rows));
}

void TTraceForm::SelectAllRows()
{
    LVITEMW state = {};
    state.stateMask = LVIS_SELECTED;
    state.state = LVIS_SELECTED;
    SendMessageW(rows, LVM_SETITEMSTATE, WPARAM(-1), reinterpret_cast<LPARAM>(&state));
}

bool TTraceForm::PreTranslate(const MSG& message)
{
    if (message.message != WM_KEYDOWN || !message.hwnd)
        return false;
    const HWND root = GetAncestor(message.hwnd, GA_ROOT);
    wchar_t name[32] = {};
    if (!root || !GetClassNameW(root, name, 32) || std::wstring_view(name) != kClassName)
        return false;
    auto* self = reinterpret_cast<TTraceForm*>(GetWindowLongPtrW(root, GWLP_USERDATA));
    const HWND focus = GetFocus();
    if (!self || !self->board ||
        (focus != self->boardView && focus != self->btnFirst && focus != self->btnBack &&
         focus != self->btnForward && focus != self->btnLast) ||
        GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0 || GetKeyState(VK_SHIFT) < 0)
        return false;
    switch (message.wParam) {
    case VK_LEFT:
        self->GoTo(self->step - 1);
        return true;
    case VK_RIGHT:
        self->GoTo(self->step + 1);
        return true;
    case VK_HOME:
        self->GoTo(self->FirstStep());
        return true;
    case VK_END:
        self->GoTo(self->board->size());
        return true;
    default:
        return false;
    }
}

// --- The window procedure ---

void TTraceForm::Command(int id, int code)
{
    switch (id) {
    case IDOK: { // Enter: the step typed, or the focused button pressed
        const HWND focus = GetFocus();
        if (focus && GetParent(focus) != window && IsChild(window, focus))
            SendMessageW(GetParent(focus), WM_COMMAND, IDOK, 0); // to the part that has it
        else if (focus == edtStep)
            GoToTyped();
        else if (focus && GetParent(focus) == window &&
                 (focus == btnFirst || focus == btnBack || focus == btnForward ||
                  focus == btnLast || focus == btnPlay))
            Command(GetDlgCtrlID(focus), BN_CLICKED);
        break;
    }
    case idMenuCopyRows:
        CopyRows();
        break;
    case idMenuSelectAllRows:
        SelectAllRows();
        break;
    case IDCANCEL: // Escape only hides the window
        ShowWindow(window, SW_HIDE);
        break;
    case idSwitch: // F6: back to the form, to the control that had the focus
        SetForegroundWindow(form);
        SetActiveWindow(form);
        break;
    case idFirst:
        GoTo(FirstStep());
        break;
    case idBack:
        GoTo(step - 1);
        break;
    case idForward:
        if (!Practising())
            GoTo(step + 1);
        break;
    case idLast:
        if (board && !Practising())
            GoTo(board->size());
        break;
    case idPlay:
        if (!Practising())
            btnPlayClick();
        break;
    case idPace:
        if (code == CBN_SELCHANGE && playing) {
            StopPlaying();
            btnPlayClick();
        }
        break;
    }
}

LRESULT TTraceForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // The dialog manager presses a focused button by a command to the
        // top-level window: a part's goes on to the part.
        if (const auto from = reinterpret_cast<HWND>(lParam);
            from && GetParent(from) != window && IsChild(window, from))
            return SendMessageW(GetParent(from), WM_COMMAND, wParam, lParam);
        if (HIWORD(wParam) == BN_CLICKED || LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL ||
            LOWORD(wParam) == idSwitch ||
            (LOWORD(wParam) == idPace && HIWORD(wParam) == CBN_SELCHANGE))
            Command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_DRAWITEM:
        parts::DrawStepButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), font, dpi);
        return TRUE;
    case WM_NOTIFY:
        return Notify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_CONTEXTMENU:
        if (reinterpret_cast<HWND>(wParam) == rows) {
            RowsContextMenu({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_TIMER:
        if (wParam == kPlayTimer) {
            if (board && step < board->size())
                ShowStep(step + 1);
            if (!board || step >= board->size())
                StopPlaying();
        }
        return 0;
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) == stepError) {
            SetTextColor(reinterpret_cast<HDC>(wParam), kDiffer);
            SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        return DefWindowProcW(window, message, wParam, lParam);
    // The focus leaves with the window and comes back to the same control.
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus && IsChild(window, focus)) // its own controls and its parts
                focused = focus;
        } else if (!HIWORD(wParam) && IsWindowEnabled(focused)) {
            SetFocus(focused);
        }
        return 0;
    case WM_SIZE:
        PlaceControls();
        return 0;
    case WM_VSCROLL: {
        SCROLLINFO bar = {};
        bar.cbSize = sizeof bar;
        bar.fMask = SIF_ALL;
        GetScrollInfo(window, SB_VERT, &bar);
        const int line = parts::Scaled(20, dpi);
        const int page = static_cast<int>(bar.nPage);
        int to = scrollY;
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            to -= line;
            break;
        case SB_LINEDOWN:
            to += line;
            break;
        case SB_PAGEUP:
            to -= page;
            break;
        case SB_PAGEDOWN:
            to += page;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            to = bar.nTrackPos;
            break;
        case SB_TOP:
            to = 0;
            break;
        case SB_BOTTOM:
            to = bar.nMax;
            break;
        }
        ScrollTo(to);
        return 0;
    }
    case WM_MOUSEWHEEL:
        ScrollTo(scrollY - GET_WHEEL_DELTA_WPARAM(wParam) * parts::Scaled(60, dpi) / WHEEL_DELTA);
        return 0;
    case TWorkFigure::kChildFocused:
        ScrollIntoView(reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_GETMINMAXINFO: {
        // No smaller than its controls need, but never larger than the
        // monitor's work area: on a small screen at a high dpi it is cut
        // to the screen, as the form is.
        MONITORINFO monitor = {};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        limits->ptMinTrackSize = {
            std::min<LONG>(parts::Scaled(460, dpi), monitor.rcWork.right - monitor.rcWork.left),
            std::min<LONG>(parts::Scaled(420, dpi), monitor.rcWork.bottom - monitor.rcWork.top)};
        return 0;
    }
    case WM_DPICHANGED: {
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        dpi = HIWORD(wParam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        Layout(HIWORD(wParam));
        return 0;
    }
    case WM_CLOSE: // the frame's close box only hides the window
        ShowWindow(window, SW_HIDE);
        return 0;
    case WM_DESTROY:
        StopPlaying();
        for (HWND control :
             {rows, boardView, methodTable, edtStep, btnFirst, btnBack, btnForward, btnLast})
            parts::ClearAnnotations(control);
        for (HWND button : {btnFirst, btnBack, btnForward, btnLast})
            RemovePropW(button, L"unavailable");
        for (HFONT* made : {&font, &boardFont, &smallFont, &boldFont}) {
            DeleteObject(*made);
            *made = nullptr;
        }
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}
