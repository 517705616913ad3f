// The real window, created afresh for each case in this process and driven
// with the messages that keys, clicks and the clipboard send. Prints each
// failed check and a summary; the exit code is the number of failed cases.
//
//   window_test          every case, at the display's dpi (96 expected)
//   window_test DPI      only the geometry, expecting a display of DPI
#include "harness.h"
#include "main.h"

#include <oleacc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every pending message, through the dialog manager as the program's own loop
// does; a window's WM_QUIT is dropped, as the next case's window is new.
void Pump(HWND form)
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            continue;
        if (!IsWindow(form) || !IsDialogMessageW(form, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

std::wstring Text(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A report as the result box shows it: its lines joined by CRLF, the closing
// empty line included.
std::wstring Found(const wchar_t* title, long c, long s, long p)
{
    return std::wstring(title) + L"\r\nСравнений : " + std::to_wstring(c) + L"\r\nСдвигов : " +
           std::to_wstring(s) + L"\r\nИскомая подстрока начинается с " + std::to_wstring(p) +
           L" символа\r\n";
}
const wchar_t kSimple[] = L"Результат ПРОСТОГО ПОИСКА :";
const wchar_t kBoyerMoore[] = L"Результат МЕТОДА БОЙЕРА-МУРА :";
const wchar_t kKmp[] = L"Результат МЕТОДА КНУТТА-МОРИССА-ПРАТТА :";
const wchar_t kMissing[] = L"не все данные введены";

class Window
{
  public:
    Window() : form(TForm1::Create(GetModuleHandleW(nullptr))->Handle())
    {
        ShowWindow(form, SW_SHOWNORMAL);
        SetForegroundWindow(form);
        Pump(form);
    }
    ~Window()
    {
        if (IsWindow(form))
            DestroyWindow(form);
        Pump(form);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND operator[](int id) const { return GetDlgItem(form, id); }
    void Click(int id) const
    {
        SendMessageW((*this)[id], BM_CLICK, 0, 0);
        Pump(form);
    }
    void SetText(int id, const wchar_t* text) const { SetWindowTextW((*this)[id], text); }
    // A key pressed and released on the focused control.
    void Key(WPARAM key) const
    {
        PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
        PostMessageW(GetFocus(), WM_KEYUP, key, 0xC0000001);
        Pump(form);
    }
    void Type(int id, std::wstring_view text) const
    {
        for (wchar_t c : text)
            SendMessageW((*this)[id], WM_CHAR, c, 1);
        Pump(form);
    }
    // Puts `text` on the clipboard and pastes it into control `id`, or into
    // `edit` where one is given.
    void Paste(int id, const std::wstring& text, HWND edit = nullptr) const
    {
        OpenClipboard(form);
        EmptyClipboard();
        const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
        SendMessageW(edit ? edit : (*this)[id], WM_PASTE, 0, 0);
        Pump(form);
    }

    HWND form;
};

using Id = TForm1::ControlId;

// ---------------------------------------------------------------------------

struct Designed
{
    Id id;
    RECT rect; // left, top, width, height at 96 dpi
    const wchar_t* caption;
};
const Designed kControls[] = {
    {TForm1::idRez, {16, 24, 297, 449}, L""},
    {TForm1::idLblStart, {328, 40, 133, 13}, L"Ведите исходную строку:"},
    {TForm1::idStart, {328, 64, 241, 21}, L""},
    {TForm1::idLblPoisk, {328, 104, 145, 13}, L"Ведите искомую подстроку:"},
    {TForm1::idPoisk, {328, 128, 241, 21}, L""},
    {TForm1::idProsto, {384, 176, 129, 49}, L"Простой поиск"},
    {TForm1::idMyr, {384, 248, 129, 49}, L"Бауэр-Мур"},
    {TForm1::idMoriss, {384, 320, 129, 49}, L"Кнут-Морис-Пратт"},
    {TForm1::idClear, {320, 416, 113, 41}, L"Очистить"},
    {TForm1::idExit, {480, 416, 105, 41}, L"Выход"},
};

int Scaled(int designed)
{
    return MulDiv(designed, static_cast<int>(expectedDpi), 96);
}

// Caption, frame, every control's place, size and caption, and the font, at
// the expected dpi; the frame inside the work area and the controls inside
// the client area.
void Geometry(Window& w)
{
    CHECK(Text(w.form) == L"Form1");
    CHECK(GetDpiForWindow(w.form) == expectedDpi);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(w.form, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& area = monitor.rcWork;
    RECT frame;
    GetWindowRect(w.form, &frame);
    std::printf("  dpi %u, frame %ld,%ld %ldx%ld, work area %ldx%ld\n", GetDpiForWindow(w.form),
                frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                area.right - area.left, area.bottom - area.top);
    CHECK(frame.left >= area.left && frame.top >= area.top && frame.right <= area.right &&
          frame.bottom <= area.bottom);
    // The designed frame where the area holds it, else cut to the area.
    const bool fits = Scaled(358 + 611) <= area.right && Scaled(159 + 521) <= area.bottom;
    CHECK(frame.right - frame.left == std::min<LONG>(Scaled(611), area.right - area.left));
    CHECK(frame.bottom - frame.top == std::min<LONG>(Scaled(521), area.bottom - area.top));
    if (fits)
        CHECK(frame.left == Scaled(358) && frame.top == Scaled(159));
    const bool wholeFrame =
        frame.right - frame.left == Scaled(611) && frame.bottom - frame.top == Scaled(521);

    RECT client;
    GetClientRect(w.form, &client);
    for (const Designed& d : kControls) {
        RECT r;
        GetWindowRect(w[d.id], &r);
        MapWindowPoints(nullptr, w.form, reinterpret_cast<POINT*>(&r), 2);
        // A label's size is its text's, whatever the font's metrics.
        const bool label = d.id == TForm1::idLblStart || d.id == TForm1::idLblPoisk;
        const bool placed = r.left == Scaled(d.rect.left) && r.top == Scaled(d.rect.top) &&
                            (label || (r.right - r.left == Scaled(d.rect.right) &&
                                       r.bottom - r.top == Scaled(d.rect.bottom)));
        if (!placed)
            std::printf("  control %d at %ld,%ld %ldx%ld\n", d.id, r.left, r.top, r.right - r.left,
                        r.bottom - r.top);
        CHECK(placed);
        if (wholeFrame)
            CHECK(r.right <= client.right && r.bottom <= client.bottom);
        CHECK(Text(w[d.id]) == d.caption);

        LOGFONTW font = {};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(w[d.id], WM_GETFONT, 0, 0)), sizeof font,
                   &font);
        CHECK(font.lfHeight == -Scaled(11) && std::wcscmp(font.lfFaceName, L"Tahoma") == 0);
        if (label) {
            const HDC dc = GetDC(w[d.id]);
            const HGDIOBJ old =
                SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(w[d.id], WM_GETFONT, 0, 0)));
            SIZE text = {};
            GetTextExtentPoint32W(dc, d.caption, static_cast<int>(std::wcslen(d.caption)), &text);
            SelectObject(dc, old);
            ReleaseDC(w[d.id], dc);
            CHECK(r.right - r.left >= text.cx && r.bottom - r.top >= text.cy);
        }
    }
    // The box wraps its lines and has no scroll bars.
    const LONG_PTR style = GetWindowLongPtrW(w[TForm1::idRez], GWL_STYLE);
    CHECK((style & ES_MULTILINE) &&
          !(style & (ES_AUTOHSCROLL | WS_HSCROLL | WS_VSCROLL | ES_READONLY)));
}

// Moved to a monitor of another dpi, the window takes the frame Windows
// suggests and lays its controls and font out at the new dpi. Wine has one
// monitor, so the message is sent as Windows would send it.
void FollowsADpiChange(Window& w)
{
    constexpr int dpi = 120;
    const auto at = [](int designed) { return MulDiv(designed, dpi, 96); };
    RECT suggested = {10, 20, 10 + at(611), 20 + at(521)};
    SendMessageW(w.form, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    Pump(w.form);
    RECT frame;
    GetWindowRect(w.form, &frame);
    CHECK(EqualRect(&frame, &suggested));
    for (const Designed& d : kControls) {
        RECT r;
        GetWindowRect(w[d.id], &r);
        MapWindowPoints(nullptr, w.form, reinterpret_cast<POINT*>(&r), 2);
        const bool label = d.id == TForm1::idLblStart || d.id == TForm1::idLblPoisk;
        CHECK(r.left == at(d.rect.left) && r.top == at(d.rect.top));
        if (!label)
            CHECK(r.right - r.left == at(d.rect.right) && r.bottom - r.top == at(d.rect.bottom));
        LOGFONTW font = {};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(w[d.id], WM_GETFONT, 0, 0)), sizeof font,
                   &font);
        CHECK(font.lfHeight == -at(11));
    }
}

// Tab and Shift+Tab, pressed and as the dialog manager sees them.
void TabOrder(Window& w)
{
    CHECK(GetFocus() == w[TForm1::idRez]);
    const Id order[] = {TForm1::idRez,    TForm1::idStart, TForm1::idPoisk,
                        TForm1::idProsto, TForm1::idMyr,   TForm1::idMoriss,
                        TForm1::idClear,  TForm1::idExit,  TForm1::idRez};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        CHECK(GetNextDlgTabItem(w.form, w[order[i]], FALSE) == w[order[i + 1]]);
        CHECK(GetNextDlgTabItem(w.form, w[order[i + 1]], TRUE) == w[order[i]]);
    }
    for (std::size_t i = 1; i < std::size(order); ++i) {
        w.Key(VK_TAB);
        CHECK(GetFocus() == w[order[i]]);
    }
    CHECK(Text(w[TForm1::idRez]).empty()); // Tab inserted nothing into the box
    // Shift+Tab, with Shift held in the thread's keyboard state, where the
    // dialog manager looks for it.
    SetFocus(w[TForm1::idStart]);
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    w.Key(VK_TAB);
    CHECK(GetFocus() == w[TForm1::idRez]);
    w.Key(VK_TAB);
    CHECK(GetFocus() == w[TForm1::idExit]);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
}

// Space and Enter press the focused button; Enter in the box is a new line.
void KeysPressFocusedButton(Window& w)
{
    w.SetText(TForm1::idStart, L"abc");
    w.SetText(TForm1::idPoisk, L"c");
    SetFocus(w[TForm1::idProsto]);
    w.Key(VK_SPACE);
    SetFocus(w[TForm1::idMoriss]);
    w.Key(VK_RETURN);
    CHECK(Text(w[TForm1::idRez]) == Found(kSimple, 3, 2, 3) + L"\r\n" + Found(kKmp, 2, 2, 3));
    SetFocus(w[TForm1::idClear]);
    w.Key(VK_ESCAPE); // nothing: no command is bound to Escape
    CHECK(IsWindow(w.form) && Text(w[TForm1::idRez]).size() > 0);
}

// The three reports on one input, appended after what the user typed into
// the box. The source goes on past the pattern, so that a field losing its
// last character would change the reports.
void ThreeReports(Window& w)
{
    w.Type(TForm1::idRez, L"заметка");
    w.Type(TForm1::idStart, L"барабан на баране!");
    w.Type(TForm1::idPoisk, L"баран");
    w.Click(TForm1::idProsto);
    w.Click(TForm1::idMyr);
    w.Click(TForm1::idMoriss);
    CHECK(Text(w[TForm1::idRez]) == L"заметка\r\n" + Found(kSimple, 22, 11, 12) + L"\r\n" +
                                        Found(kBoyerMoore, 10, 4, 12) + L"\r\n" +
                                        Found(kKmp, 15, 7, 12));
    CHECK(Text(w[TForm1::idStart]) == L"барабан на баране!");
    CHECK(Text(w[TForm1::idPoisk]) == L"баран");
}

// Reports past the box's height: the box scrolls so that the newest line,
// where the caret is, stays in view.
void NewestLineStaysInView(Window& w)
{
    w.SetText(TForm1::idStart, L"abc");
    w.SetText(TForm1::idPoisk, L"c");
    for (int i = 0; i < 30; ++i)
        w.Click(TForm1::idMoriss);
    const HWND box = w[TForm1::idRez];
    const auto lines = static_cast<int>(SendMessageW(box, EM_GETLINECOUNT, 0, 0));
    const auto first = static_cast<int>(SendMessageW(box, EM_GETFIRSTVISIBLELINE, 0, 0));
    RECT client;
    GetClientRect(box, &client);
    TEXTMETRICW metrics;
    const HDC dc = GetDC(box);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(box, dc);
    const int visible = (client.bottom - client.top) / metrics.tmHeight;
    CHECK(lines > visible); // more than the box shows at once
    CHECK(first > 0 && first + visible >= lines - 1);
}

void MissingInput(Window& w)
{
    const std::pair<const wchar_t*, const wchar_t*> inputs[] = {
        {L"", L""}, {L"abc", L""}, {L"", L"abc"}};
    for (auto [source, pattern] : inputs) {
        for (Id button : {TForm1::idProsto, TForm1::idMyr, TForm1::idMoriss}) {
            w.SetText(TForm1::idRez, L"");
            w.SetText(TForm1::idStart, source);
            w.SetText(TForm1::idPoisk, pattern);
            w.Click(button);
            CHECK(Text(w[TForm1::idRez]) == kMissing);
        }
    }
}

// What a field shows is what is searched: characters outside Windows-1251
// and line breaks are dropped from what is typed or pasted, and the caret
// stays after what was kept.
void FieldsKeepOnlyWhatIsSearched(Window& w)
{
    w.Paste(TForm1::idStart, L"а中б\r\nв\U0001F600г\n«№ €»");
    CHECK(Text(w[TForm1::idStart]) == L"абвг«№ €»");
    w.Type(TForm1::idPoisk, L"д中е\U0001F600ж");
    CHECK(Text(w[TForm1::idPoisk]) == L"деж");

    // In the middle of a field.
    w.SetText(TForm1::idPoisk, L"абгд");
    SendMessageW(w[TForm1::idPoisk], EM_SETSEL, 2, 2);
    w.Paste(TForm1::idPoisk, L"в中\r\n");
    w.Type(TForm1::idPoisk, L"!");
    CHECK(Text(w[TForm1::idPoisk]) == L"абв!гд");

    w.SetText(TForm1::idPoisk, L"№ €»");
    w.Click(TForm1::idProsto);
    CHECK(Text(w[TForm1::idRez]) == Found(kSimple, 9, 5, 6));
}

// What comes with no key and no paste (an input method's result, another
// program's EM_REPLACESEL) is held to the rule when the EDIT reports the
// change, and the caret stays after what was kept.
void OtherEditsAreHeldToTheRule(Window& w)
{
    SendMessageW(w[TForm1::idPoisk], EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"x中"));
    Pump(w.form);
    CHECK(Text(w[TForm1::idPoisk]) == L"x");
    w.SetText(TForm1::idPoisk, L"абвг");
    SendMessageW(w[TForm1::idPoisk], EM_SETSEL, 2, 2);
    SendMessageW(w[TForm1::idPoisk], EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"x中"));
    Pump(w.form);
    CHECK(Text(w[TForm1::idPoisk]) == L"абxвг");
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(w[TForm1::idPoisk], EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    CHECK(start == 3 && end == 3);
}

// A paste into the pattern field is filtered as one into the source field;
// a filtered paste stays undoable; the clipboard is free for others after a
// paste; and one whose text cannot be read changes nothing.
void PastesKeepTheClipboardsRules(Window& w)
{
    const HWND source = w[TForm1::idStart];
    w.Paste(TForm1::idPoisk, L"а中б\r\nв");
    CHECK(Text(w[TForm1::idPoisk]) == L"абв");
    bool opened = false;
    std::thread other([&opened] {
        opened = OpenClipboard(nullptr);
        if (opened)
            CloseClipboard();
    });
    other.join();
    CHECK(opened);

    // Undone as a plain EDIT undoes the paste of what was kept.
    const HWND plain = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 100, 20,
                                       w.form, nullptr, GetModuleHandleW(nullptr), nullptr);
    for (const HWND edit : {source, plain}) {
        for (const wchar_t c : std::wstring_view(L"аб"))
            SendMessageW(edit, WM_CHAR, c, 1);
        w.Paste(edit == source ? TForm1::idStart : 0, edit == source ? L"ж\r\nз" : L"жз", edit);
    }
    CHECK(Text(source) == L"абжз");
    SendMessageW(source, EM_UNDO, 0, 0);
    SendMessageW(plain, EM_UNDO, 0, 0);
    CHECK(Text(source) != L"абжз");
    CHECK(Text(source) == Text(plain));
    DestroyWindow(plain);

    // Text promised by an owner that never renders it: the clipboard says it
    // holds text, and GetClipboardData gives none.
    w.SetText(TForm1::idStart, L"абв");
    SendMessageW(source, EM_SETSEL, 1, 2);
    OpenClipboard(w.form);
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, nullptr);
    CloseClipboard();
    SendMessageW(source, WM_PASTE, 0, 0);
    Pump(w.form);
    CHECK(Text(source) == L"абв");
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(source, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    CHECK(start == 1 && end == 2);
}

// A character typed that the field does not keep never lands: the caret stays
// where it was, and the typing before it can still be undone.
void TypedDropsLeaveCaretAndUndo(Window& w)
{
    const HWND source = w[TForm1::idStart];
    w.SetText(TForm1::idStart, L"абгд");
    SendMessageW(source, EM_SETSEL, 2, 2);
    w.Type(TForm1::idStart, L"中\U0001F600");
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(source, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    CHECK(start == 2 && end == 2);
    w.Type(TForm1::idStart, L"в");
    CHECK(Text(source) == L"абвгд");

    const HWND pattern = w[TForm1::idPoisk];
    w.Type(TForm1::idPoisk, L"аб中");
    CHECK(Text(pattern) == L"аб");
    CHECK(SendMessageW(pattern, EM_CANUNDO, 0, 0));
    SendMessageW(pattern, EM_UNDO, 0, 0);
    CHECK(Text(pattern).empty());
}

// The clipboard's bound on a block of another program's that is not
// terminated, laid so that it ends where memory that cannot be read begins:
// a read past the block faults.
void ClipboardBoundStopsAtTheBlock(Window&)
{
    SYSTEM_INFO system = {};
    GetSystemInfo(&system);
    const std::size_t page = system.dwPageSize;
    auto* pages = static_cast<char*>(
        VirtualAlloc(nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD previous = 0;
    CHECK(VirtualProtect(pages + page, page, PAGE_NOACCESS, &previous));
    wchar_t* block = reinterpret_cast<wchar_t*>(pages + page) - 5;
    std::fill(block, block + 5, L'ж');
    CHECK(TForm1::ClipboardTextLength(block, 5 * sizeof(wchar_t)) == 5);
    CHECK(TForm1::ClipboardTextLength(block, 2 * sizeof(wchar_t) + 1) == 2); // half a unit is none
    CHECK(TForm1::ClipboardTextLength(block, 0) == 0);
    block[3] = L'\0';
    CHECK(TForm1::ClipboardTextLength(block, 5 * sizeof(wchar_t)) == 3);
    VirtualFree(pages, 0, MEM_RELEASE);
}

void ClearEmptiesEverything(Window& w)
{
    w.Type(TForm1::idStart, L"abc");
    w.Type(TForm1::idPoisk, L"b");
    w.Click(TForm1::idMyr);
    w.Type(TForm1::idRez, L"заметка");
    SetFocus(w[TForm1::idPoisk]);
    w.Click(TForm1::idClear);
    for (Id id : {TForm1::idRez, TForm1::idStart, TForm1::idPoisk})
        CHECK(Text(w[id]).empty());
    CHECK(GetFocus() == w[TForm1::idStart]);
    w.Click(TForm1::idClear); // already empty
    CHECK(Text(w[TForm1::idRez]).empty() && GetFocus() == w[TForm1::idStart]);
}

void ExitCloses(Window& w)
{
    w.Type(TForm1::idStart, L"abc");
    w.Click(TForm1::idExit);
    CHECK(!IsWindow(w.form));
}

void CloseBoxCloses(Window& w)
{
    PostMessageW(w.form, WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump(w.form);
    CHECK(!IsWindow(w.form));
}

// A source past an EDIT's default limit of 32,767, searched as on Linux; and
// the time of one key in it, for the record.
void LongPastedSource(Window& w)
{
    w.Paste(TForm1::idStart, std::wstring(999'997, L'а') + L"мир");
    CHECK(GetWindowTextLengthW(w[TForm1::idStart]) == 1'000'000);
    w.Type(TForm1::idPoisk, L"мир");
    w.Click(TForm1::idProsto);
    w.Click(TForm1::idMyr);
    w.Click(TForm1::idMoriss);
    CHECK(Text(w[TForm1::idRez]) == Found(kSimple, 1'000'000, 999'997, 999'998) + L"\r\n" +
                                        Found(kBoyerMoore, 333'337, 333'334, 999'998) + L"\r\n" +
                                        Found(kKmp, 999'999, 999'997, 999'998));

    SendMessageW(w[TForm1::idStart], EM_SETSEL, 500'000, 500'000);
    const auto start = std::chrono::steady_clock::now();
    w.Type(TForm1::idStart, L"ж");
    const auto took = std::chrono::steady_clock::now() - start;
    CHECK(GetWindowTextLengthW(w[TForm1::idStart]) == 1'000'001);
    std::printf("  a key in the middle of 1,000,000 characters: %.1f ms\n",
                std::chrono::duration<double, std::milli>(took).count());
}

// Whether the system keeps a name given to a window through its annotation
// service (wine has none).
bool Annotations()
{
    IAccPropServices* services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&services))))
        return false;
    const HWND scratch =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    const HRESULT named = services->SetHwndPropStr(scratch, static_cast<DWORD>(OBJID_CLIENT),
                                                   CHILDID_SELF, PROPID_ACC_NAME, L"x");
    std::printf("  annotation service: %08lx\n", static_cast<unsigned long>(named));
    services->Release();
    DestroyWindow(scratch);
    return SUCCEEDED(named);
}

// What a screen reader reads for each text box, through the system's own
// accessibility objects.
void AccessibleNames(Window& w)
{
    const std::pair<Id, const wchar_t*> names[] = {
        {TForm1::idStart, L"Ведите исходную строку:"},
        {TForm1::idPoisk, L"Ведите искомую подстроку:"},
        {TForm1::idRez, L"Результаты поиска"},
    };
    for (auto [id, expected] : names) {
        if (id == TForm1::idRez && !Annotations()) {
            std::printf(
                "  not checked: the system has no annotation service for the result box's name\n");
            continue;
        }
        IAccessible* accessible = nullptr;
        CHECK(SUCCEEDED(AccessibleObjectFromWindow(w[id], static_cast<DWORD>(OBJID_CLIENT),
                                                   IID_IAccessible,
                                                   reinterpret_cast<void**>(&accessible))));
        if (!accessible)
            continue;
        VARIANT self;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr;
        accessible->get_accName(self, &name);
        const std::wstring got = name ? name : L"(none)";
        if (got != expected)
            std::printf("  control %d is named %ls\n", id, got.c_str());
        CHECK(got == expected);
        SysFreeString(name);
        accessible->Release();
    }
}

const Case<Window> kCases[] = {
    {"geometry", Geometry},
    {"follows a dpi change", FollowsADpiChange},
    {"tab order", TabOrder},
    {"keys press the focused button", KeysPressFocusedButton},
    {"three reports", ThreeReports},
    {"the newest line stays in view", NewestLineStaysInView},
    {"missing input", MissingInput},
    {"fields keep only what is searched", FieldsKeepOnlyWhatIsSearched},
    {"pastes keep the clipboard's rules", PastesKeepTheClipboardsRules},
    {"other edits are held to the rule", OtherEditsAreHeldToTheRule},
    {"typed drops leave the caret and undo", TypedDropsLeaveCaretAndUndo},
    {"the clipboard's bound stops at the block", ClipboardBoundStopsAtTheBlock},
    {"clear empties everything", ClearEmptiesEverything},
    {"exit closes", ExitCloses},
    {"the close box closes", CloseBoxCloses},
    {"a 1,000,000-character source", LongPastedSource},
    {"accessible names", AccessibleNames},
};

} // namespace

int main(int argc, char** argv)
{
    return RunCases(kCases, argc, argv);
}
