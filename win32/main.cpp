#include "main.h"

// The accessibility GUIDs are defined here, by oleacc.h's first inclusion
// (through parts.h) after this.
#include <initguid.h>

#include "cp1251.h"
#include "parts.h"
#include "text.h"
#include "traceform.h"
#include "workfigure.h"

#include <oleacc.h>
#include <windowsx.h>

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

const wchar_t kClassName[] = L"TForm1";

// The window's outer frame, in pixels at 96 dpi, as designed.
constexpr POINT kFramePosition = {358, 159};
constexpr SIZE kFrameSize = {611, 521};
constexpr int kFontHeight = -11; // Tahoma 8 pt at 96 dpi

const wchar_t kResultBoxName[] = L"Результаты поиска";

// The designed position along one axis, moved by the least amount that keeps
// [position, position + size) inside [low, high), which holds `size`.
int PlaceOnAxis(int designed, int size, int low, int high)
{
    return std::clamp(designed, low, high - size);
}

// Windows' UTF-16 text as the core takes it.
std::u16string_view Utf16(std::wstring_view text)
{
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

SIZE TextSize(HWND window, HFONT font, const wchar_t* text)
{
    const HDC dc = GetDC(window);
    const SIZE size = parts::TextExtent(dc, font, text);
    ReleaseDC(window, dc);
    return size;
}

// The fields' window procedure before they were given theirs, and the result
// box's.
WNDPROC editProc = nullptr;
WNDPROC resultBoxProc = nullptr;

// F6, in either window.
HACCEL Accelerators()
{
    static ACCEL keys[] = {{FVIRTKEY, VK_F6, static_cast<WORD>(TTraceForm::idSwitch)}};
    static const HACCEL table = CreateAcceleratorTableW(keys, 1);
    return table;
}

// Set while an edit that a field's procedure has vetted lands: its EN_CHANGE
// has nothing to take out, and copies nothing.
bool vettedEdit = false;

// A paste goes into a field with what the field does not keep dropped, line
// breaks included; a single-line EDIT would cut the text at its first line
// break instead. A clipboard whose text cannot be read pastes nothing and so
// leaves the selection in place. The replacement is undoable, as a paste is.
void PasteKept(HWND field)
{
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(field))
        return;
    std::optional<std::u16string> kept;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
            const std::wstring_view clip(text, TForm1::ClipboardTextLength(text, GlobalSize(data)));
            const auto edit = cp1251::KeepInField(Utf16(clip), 0, 0);
            kept = edit ? edit->text : std::u16string(Utf16(clip));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    if (!kept)
        return;
    vettedEdit = true;
    SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(kept->c_str()));
    vettedEdit = false;
}

// Each typed character is vetted before it lands, as a paste is: one the field
// does not keep (either half of a surrogate pair included) never reaches the
// EDIT, which so keeps its undo and its caret; one it keeps lands as any key
// does. Control characters (Backspace, Ctrl+Z, ...) are the EDIT's own; line
// breaks, which it ignores, are left to the check on EN_CHANGE.
LRESULT CALLBACK FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PASTE) {
        PasteKept(field);
        return 0;
    }
    if (message == WM_CHAR) {
        const auto typed = static_cast<char16_t>(wParam);
        const bool kept = cp1251::KeptInField(typed);
        if (!kept && typed >= 0x20)
            return 0;
        if (kept) {
            vettedEdit = true;
            const LRESULT result = CallWindowProcW(editProc, field, message, wParam, lParam);
            vettedEdit = false;
            return result;
        }
    }
    return CallWindowProcW(editProc, field, message, wParam, lParam);
}

// The lines of the result box as the searches' result list: every line is
// appended after the box's last one, whatever the user typed into it, and the
// caret follows it, so that the newest line is in view.
class ResultBoxLines : public metod::ResultList
{
  public:
    explicit ResultBoxLines(HWND box) : box(box) {}

    void Add(std::string_view line) override
    {
        const int end = GetWindowTextLengthW(box);
        const std::wstring text = (end > 0 ? L"\r\n" : L"") + Widened(line);
        SendMessageW(box, EM_SETSEL, end, end);
        SendMessageW(box, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessageW(box, EM_SCROLLCARET, 0, 0);
    }

  private:
    HWND box;
};

} // namespace

// One row of the control table: where each control is, at 96 dpi in the
// client area, and what it is. Created in this order, which is also the tab
// order; each label comes just before its field, so that screen readers name
// the field by it.
struct TForm1::Control
{
    HWND TForm1::*handle;
    int id;
    const wchar_t* windowClass;
    const wchar_t* caption;
    DWORD style;
    RECT design; // left, top, width, height
};

// clang-format off
const TForm1::Control TForm1::controls[] = {
    // The result box: word-wrapped (no horizontal scrolling), editable, no scroll bars.
    {&TForm1::mmoRez,    idRez,      L"EDIT",   L"",
     WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, {16, 24, 297, 449}},
    {&TForm1::lblStart,  idLblStart, L"STATIC", L"Ведите исходную строку:",
     SS_LEFTNOWORDWRAP | SS_NOPREFIX,                                        {328, 40, 133, 13}},
    {&TForm1::edtStart,  idStart,    L"EDIT",   L"",
     WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,                                {328, 64, 241, 21}},
    {&TForm1::lblPoisk,  idLblPoisk, L"STATIC", L"Ведите искомую подстроку:",
     SS_LEFTNOWORDWRAP | SS_NOPREFIX,                                        {328, 104, 145, 13}},
    {&TForm1::edtPoisk,  idPoisk,    L"EDIT",   L"",
     WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,                                {328, 128, 241, 21}},
    {&TForm1::btnProsto, idProsto,   L"BUTTON", L"Простой поиск",
     WS_TABSTOP | BS_PUSHBUTTON,                                             {384, 176, 129, 49}},
    {&TForm1::btnMyr,    idMyr,      L"BUTTON", L"Бауэр-Мур",
     WS_TABSTOP | BS_PUSHBUTTON,                                             {384, 248, 129, 49}},
    {&TForm1::btnMoriss, idMoriss,   L"BUTTON", L"Кнут-Морис-Пратт",
     WS_TABSTOP | BS_PUSHBUTTON,                                             {384, 320, 129, 49}},
    {&TForm1::btnClear,  idClear,    L"BUTTON", L"Очистить",
     WS_TABSTOP | BS_PUSHBUTTON,                                             {320, 416, 113, 41}},
    {&TForm1::btnExit,   idExit,     L"BUTTON", L"Выход",
     WS_TABSTOP | BS_PUSHBUTTON,                                             {480, 416, 105, 41}},
};
// clang-format on

TForm1* TForm1::Create(HINSTANCE instance)
{
    static const ATOM windowClass = [instance] {
        WNDCLASSEXW wc = parts::WindowClass(
            instance, parts::WindowProc<TForm1, &TForm1::form, &TForm1::HandleMessage>, kClassName);
        wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
        return RegisterClassExW(&wc);
    }();
    if (!windowClass)
        return nullptr;

    auto* self = new TForm1;
    // Created at the designed place and size; placed for its monitor's dpi below.
    if (!CreateWindowExW(0, kClassName, L"Form1", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                         kFramePosition.x, kFramePosition.y, kFrameSize.cx, kFrameSize.cy, nullptr,
                         nullptr, instance, self))
        return nullptr; // WM_NCDESTROY has deleted it
    self->CreateControls();
    self->traceForm = TTraceForm::Create(instance, self->form);

    // The frame at the monitor's dpi goes to its designed place where the
    // monitor's work area holds it there, and otherwise moves by the least
    // amount that keeps it inside. A frame larger than the area (a small
    // screen at a high dpi) is cut to the area, as Windows would cut it.
    const UINT dpi = GetDpiForWindow(self->form);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(self->form, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& area = monitor.rcWork;
    const int width = std::min<int>(parts::Scaled(kFrameSize.cx, dpi), area.right - area.left);
    const int height = std::min<int>(parts::Scaled(kFrameSize.cy, dpi), area.bottom - area.top);
    SetWindowPos(self->form, nullptr,
                 PlaceOnAxis(parts::Scaled(kFramePosition.x, dpi), width, area.left, area.right),
                 PlaceOnAxis(parts::Scaled(kFramePosition.y, dpi), height, area.top, area.bottom),
                 width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    self->Layout(GetDpiForWindow(self->form)); // the move may have changed the monitor
    return self;
}

void TForm1::Show(int showCommand)
{
    ShowWindow(form, showCommand);
    UpdateWindow(form);
}

void TForm1::CreateControls()
{
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(form, GWLP_HINSTANCE));
    for (const Control& control : controls) {
        const DWORD edge = control.windowClass == std::wstring_view(L"EDIT") ? WS_EX_CLIENTEDGE : 0;
        this->*control.handle = CreateWindowExW(
            edge, control.windowClass, control.caption,
            WS_CHILD | WS_VISIBLE | (control.style & ~(edge ? WS_BORDER : 0)), 0, 0, 0, 0, form,
            reinterpret_cast<HMENU>(INT_PTR{control.id}), instance, nullptr);
    }
    // The fields and the box take any length (by default an EDIT stops at 32,767).
    for (HWND edit : {mmoRez, edtStart, edtPoisk})
        SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    for (HWND field : {edtStart, edtPoisk})
        editProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FieldProc)));
    resultBoxProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(mmoRez, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ResultBoxProc)));
    focused = mmoRez;
    NameResultBox();
}

// Every control at its designed place and size, and the font at its designed
// height, scaled from 96 dpi to `dpi`.
void TForm1::Layout(UINT dpi)
{
    HFONT tahoma = parts::Tahoma(kFontHeight, dpi);
    for (const Control& control : controls) {
        const RECT& r = control.design;
        SIZE size = {parts::Scaled(r.right, dpi), parts::Scaled(r.bottom, dpi)};
        if (control.windowClass == std::wstring_view(L"STATIC")) // a label: as large as its text
            size = TextSize(this->*control.handle, tahoma, control.caption);
        SetWindowPos(this->*control.handle, nullptr, parts::Scaled(r.left, dpi),
                     parts::Scaled(r.top, dpi), size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(this->*control.handle, WM_SETFONT, reinterpret_cast<WPARAM>(tahoma), TRUE);
    }
    if (font)
        DeleteObject(font);
    font = tahoma;
}

// The result box has no label of its own, so screen readers are given its
// name directly. Where the system has no annotation service the box stays
// unnamed, and everything else works as before.
void TForm1::NameResultBox()
{
    parts::SetName(mmoRez, kResultBoxName);
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        if (id == TTraceForm::idSwitch || id == idMenuTrace) {
            OpenTrace();
        } else if (id == IDOK) { // Enter, from the dialog manager: presses the focused button
            const HWND focus = GetFocus();
            if (focus && GetParent(focus) == form &&
                (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
                Click(GetDlgCtrlID(focus));
        } else if (code == BN_CLICKED) {
            Click(id);
        } else if (code == EN_CHANGE && (id == idStart || id == idPoisk)) {
            KeepWhatIsSearched(reinterpret_cast<HWND>(lParam));
        }
        return 0;
    }
    // Tab and Shift+Tab: the dialog manager asks for the next control here,
    // and so does the result box, which takes every other key itself.
    case WM_NEXTDLGCTL: {
        HWND next = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                   : GetNextDlgTabItem(form, GetFocus(), wParam != 0);
        if (next) {
            if (!LOWORD(lParam) && (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
                SendMessageW(next, EM_SETSEL, 0, -1);
            SetFocus(next);
        }
        return 0;
    }
    // The focus leaves with the window and comes back to the same control.
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus && GetParent(focus) == form)
                focused = focus;
        } else if (!HIWORD(wParam)) { // not minimised
            SetFocus(focused);
        }
        return 0;
    case WM_SETFOCUS:
        SetFocus(focused);
        return 0;
    case WM_DPICHANGED: {
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(form, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        Layout(HIWORD(wParam));
        return 0;
    }
    case WM_DESTROY:
        parts::SetText(mmoRez, PROPID_ACC_NAME, L""); // takes the name off
        DeleteObject(font);
        font = nullptr;
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(form, message, wParam, lParam);
    }
}

void TForm1::Click(int id)
{
    switch (id) {
    case idProsto:
        btnProstoClick();
        break;
    case idMyr:
        btnMyrClick();
        break;
    case idMoriss:
        btnMorissClick();
        break;
    case idClear:
        btnClearClick();
        break;
    case idExit:
        btnExitClick();
        break;
    }
}

// A field keeps only what is searched: characters of Windows-1251, no line
// breaks. Keys and pastes are vetted before they land; whatever else put the
// others there (an input method's result, another program's text), they are
// taken out again and the selection moves back over those that were before it.
void TForm1::KeepWhatIsSearched(HWND field)
{
    if (filtering || vettedEdit)
        return;
    const std::wstring text = WindowText(field);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    const auto kept = cp1251::KeepInField(Utf16(text), start, end);
    if (!kept)
        return;
    filtering = true;
    SetWindowTextW(field, reinterpret_cast<const wchar_t*>(kept->text.c_str()));
    filtering = false;
    SendMessageW(field, EM_SETSEL, kept->selectionStart, kept->selectionEnd);
}

std::size_t TForm1::ClipboardTextLength(const wchar_t* text, std::size_t blockBytes)
{
    const std::size_t units = blockBytes / sizeof(wchar_t);
    std::size_t length = 0;
    while (length < units && text[length] != L'\0')
        ++length;
    return length;
}

// A field's text as the code page's bytes (the field keeps no other characters).
std::string TForm1::FieldText(HWND field) const
{
    const std::wstring text = WindowText(field);
    return cp1251::Encode(Utf16(text));
}

// A press runs the search command, then shows the trace of the same search
// at step 1.
void TForm1::RunSearch(metod::Method method)
{
    ResultBoxLines lines(mmoRez);
    std::string source = FieldText(edtStart);
    std::string pattern = FieldText(edtPoisk);
    metod::RunSearch(metod::CountedSearch(method), source, pattern, lines);
    traceForm->ShowSearch(method, std::move(source), std::move(pattern));
    if (traceForm->HasSearch() && !IsWindowVisible(traceForm->Handle()))
        ShowTraceBeside();
}

namespace {

RECT WorkArea(HWND window)
{
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

} // namespace

// Beside the form, to the right where the work area has room for it,
// otherwise to its left; with no room on either side it does not appear by
// itself, since it never covers the form on its own.
void TForm1::ShowTraceBeside()
{
    const RECT area = WorkArea(form);
    RECT frame;
    GetWindowRect(form, &frame);
    const SIZE size = traceForm->FrameSize();
    for (const LONG left : {frame.right, frame.left - size.cx}) {
        const LONG top = std::clamp<LONG>(frame.top, area.top, area.bottom - size.cy);
        const RECT beside = {left, top, left + size.cx, top + size.cy};
        if (Inside(beside, area)) {
            traceForm->ShowAt(beside);
            return;
        }
    }
}

// F6 and the result box's "Ход поиска": the trace window, shown where it
// stands or, hidden, where on the screen its frame covers the least of the
// form's, and the focus on "Вперёд".
void TForm1::OpenTrace()
{
    if (!traceForm->HasSearch())
        return;
    if (!IsWindowVisible(traceForm->Handle())) {
        const RECT area = WorkArea(form);
        RECT frame;
        GetWindowRect(form, &frame);
        // Never off the screen: a frame larger than the work area (a small
        // screen at a high dpi) is cut to it, as the form's is.
        SIZE size = traceForm->FrameSize();
        size.cx = std::min<LONG>(size.cx, area.right - area.left);
        size.cy = std::min<LONG>(size.cy, area.bottom - area.top);
        const LONG xs[] = {frame.right, frame.left - size.cx, area.left, area.right - size.cx,
                           frame.left};
        const LONG ys[] = {frame.top, frame.bottom, frame.top - size.cy, area.top,
                           area.bottom - size.cy};
        RECT best = {};
        long long least = -1;
        for (const LONG x : xs) {
            for (const LONG y : ys) {
                const LONG left =
                    std::clamp<LONG>(x, area.left, std::max(area.left, area.right - size.cx));
                const LONG top =
                    std::clamp<LONG>(y, area.top, std::max(area.top, area.bottom - size.cy));
                const RECT at = {left, top, left + size.cx, top + size.cy};
                RECT covered;
                const long long overlap =
                    IntersectRect(&covered, &at, &frame)
                        ? (long long)(covered.right - covered.left) * (covered.bottom - covered.top)
                        : 0;
                if (least < 0 || overlap < least) {
                    least = overlap;
                    best = at;
                }
            }
        }
        traceForm->ShowAt(best);
    }
    traceForm->Enter();
}

// The box's menu as the edit box has it, its items enabled as the box's
// state allows, and "Ход поиска", enabled while there is a search.
HMENU TForm1::ResultBoxMenu() const
{
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(mmoRez, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    const bool selected = start != end;
    const auto state = [](bool enabled) { return MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED); };
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, state(SendMessageW(mmoRez, EM_CANUNDO, 0, 0) != 0), idMenuUndo,
                L"&Отменить\tCtrl+Z");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, state(selected), idMenuCut, L"Вы&резать\tCtrl+X");
    AppendMenuW(menu, state(selected), idMenuCopy, L"&Копировать\tCtrl+C");
    AppendMenuW(menu, state(IsClipboardFormatAvailable(CF_UNICODETEXT)), idMenuPaste,
                L"Вст&авить\tCtrl+V");
    AppendMenuW(menu, state(selected), idMenuDelete, L"&Удалить\tDel");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, state(GetWindowTextLengthW(mmoRez) > 0), idMenuSelectAll,
                L"Выделить в&се\tCtrl+A");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, state(traceForm->HasSearch()), idMenuTrace, L"Ход поиска\tF6");
    return menu;
}

void TForm1::ResultBoxContextMenu(POINT at)
{
    if (at.x == -1 && at.y == -1) { // from the keyboard: at the caret
        GetCaretPos(&at);
        ClientToScreen(mmoRez, &at);
    }
    HMENU menu = ResultBoxMenu();
    const int chosen = static_cast<int>(TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, form, nullptr));
    DestroyMenu(menu);
    switch (chosen) {
    case idMenuUndo:
        SendMessageW(mmoRez, EM_UNDO, 0, 0);
        break;
    case idMenuCut:
        SendMessageW(mmoRez, WM_CUT, 0, 0);
        break;
    case idMenuCopy:
        SendMessageW(mmoRez, WM_COPY, 0, 0);
        break;
    case idMenuPaste:
        SendMessageW(mmoRez, WM_PASTE, 0, 0);
        break;
    case idMenuDelete:
        SendMessageW(mmoRez, WM_CLEAR, 0, 0);
        break;
    case idMenuSelectAll:
        SendMessageW(mmoRez, EM_SETSEL, 0, -1);
        break;
    case idMenuTrace:
        OpenTrace();
        break;
    }
}

LRESULT CALLBACK TForm1::ResultBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CONTEXTMENU) {
        auto* self = reinterpret_cast<TForm1*>(GetWindowLongPtrW(GetParent(box), GWLP_USERDATA));
        if (self) {
            self->ResultBoxContextMenu({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        }
    }
    return CallWindowProcW(resultBoxProc, box, message, wParam, lParam);
}

bool TForm1::PreTranslate(MSG& message)
{
    const HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (!root)
        return false;
    if (TranslateAcceleratorW(root, Accelerators(), &message))
        return true;
    if (TTraceForm::PreTranslate(message))
        return true;
    const HWND before = GetFocus();
    const bool taken = IsDialogMessageW(root, &message);
    // A window taller than its screen scrolls the control that the keys
    // moved the focus to into view.
    if (taken && GetFocus() != before && GetFocus())
        SendMessageW(root, TWorkFigure::kChildFocused, 0, reinterpret_cast<LPARAM>(GetFocus()));
    return taken;
}

void TForm1::btnClearClick()
{
    SetWindowTextW(mmoRez, L"");
    SetWindowTextW(edtStart, L"");
    SetWindowTextW(edtPoisk, L"");
    traceForm->ShowNoSearch();
    SetFocus(edtStart);
}

void TForm1::btnExitClick()
{
    PostMessageW(form, WM_CLOSE, 0, 0);
}

void TForm1::btnProstoClick()
{
    RunSearch(metod::Method::Simple);
}

void TForm1::btnMyrClick()
{
    RunSearch(metod::Method::BoyerMoore);
}

void TForm1::btnMorissClick()
{
    RunSearch(metod::Method::Kmp);
}
