// The trace window, "Ход поиска", created afresh with its form for each case
// and driven with the messages that keys and clicks send, through the
// program's own message handling (F6 and the dialog manager). Prints each
// failed check and a summary; the exit code is the number of failed cases.
#include "board.h"
#include "cp1251.h"
#include "figure.h"
#include "harness.h"
#include "main.h"
#include "parts.h"
#include "practice.h"
#include "practiceform.h"
#include "profile.h"
#include "tablebuild.h"
#include "tablebuildform.h"
#include "text.h"
#include "traceform.h"
#include "workfigure.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Every pending message, as the program's own loop takes it.
void Pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // PeekMessageW hands over WM_QUIT like any other message. It is dropped here, so the queue
        // is still drained to its end and the cases that follow, on the same thread, start with no
        // quit pending.
        if (message.message == WM_QUIT)
            continue;
        if (!TForm1::PreTranslate(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

std::string Cp(const std::wstring& text)
{
    // wchar_t and char16_t are both 16 bits on Windows, so the characters are viewed in place and
    // encoded to the bytes that the core's Board is built from.
    return cp1251::Encode(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

std::wstring ListCell(HWND list, int row, int column)
{
    wchar_t buffer[64] = {};
    LVITEMW item = {};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = 64;
    SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return buffer;
}

using Id = TTraceForm::ControlId;

class Window
{
  public:
    // `form` is initialised from `self`, which works because `self` is declared before it; the
    // order of the two members at the end of the class matters.
    Window() : self(TForm1::Create(GetModuleHandleW(nullptr))), form(self->Handle())
    {
        ShowWindow(form, SW_SHOWNORMAL);
        SetForegroundWindow(form);
        Pump();
    }
    ~Window()
    {
        // A case may have closed the form itself, as the one that clicks Exit does.
        if (IsWindow(form))
            DestroyWindow(form);
        Pump();
    }
    // A copy would hold the same window and destroy it a second time.
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    TTraceForm* Trace() const { return self->Trace(); }
    HWND TraceWindow() const { return Trace()->Handle(); }
    HWND operator[](int id) const
    {
        return id >= Id::idTraceTitle ? GetDlgItem(TraceWindow(), id) : GetDlgItem(form, id);
    }
    void Click(int id) const
    {
        SendMessageW((*this)[id], BM_CLICK, 0, 0);
        Pump();
    }
    void Search(const std::wstring& source, const std::wstring& pattern, int button) const
    {
        SetWindowTextW((*this)[TForm1::idStart], source.c_str());
        SetWindowTextW((*this)[TForm1::idPoisk], pattern.c_str());
        Click(button);
    }
    // A key pressed and released on the focused control.
    void Key(WPARAM key) const
    {
        PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
        PostMessageW(GetFocus(), WM_KEYUP, key, 0xC0000001);
        Pump();
    }
    void TypeStep(const std::wstring& text) const
    {
        SetFocus((*this)[Id::idStep]);
        SetWindowTextW((*this)[Id::idStep], text.c_str());
        Key(VK_RETURN);
    }
    std::wstring StepOf() const { return WindowText((*this)[Id::idStepOf]); }
    // The selected row of the rows table, its eight fields.
    std::vector<std::wstring> CurrentRow() const
    {
        const HWND rows = (*this)[Id::idRows];
        const auto selected =
            static_cast<int>(SendMessageW(rows, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
        std::vector<std::wstring> fields;
        if (selected < 0)
            return fields;
        for (int c = 0; c < 8; ++c)
            fields.push_back(ListCell(rows, selected, c));
        return fields;
    }

    TWorkFigure& Figure() const { return *Trace()->Figure(); }
    HWND Strip(metod::Method method) const { return Figure().Strip(method); }
    HWND Numbers() const { return GetDlgItem(Figure().Handle(), TWorkFigure::idNumbers); }
    // A click in the middle of a stretch's bar.
    void ClickStretch(metod::Method method, std::size_t index) const
    {
        const RECT r = Figure().StretchRect(method, index);
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, r.bottom - 1);
        PostMessageW(Strip(method), WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(Strip(method), WM_LBUTTONUP, 0, at);
        Pump();
    }
    std::wstring StepIs(std::uint64_t step, std::uint64_t size) const
    {
        return L"Шаг " + std::to_wstring(step) + L" из " + std::to_wstring(size);
    }

    TForm1* self;
    HWND form;
};

constexpr metod::Method kMethods[] = {metod::Method::Simple, metod::Method::BoyerMoore,
                                      metod::Method::Kmp};
constexpr int kButtons[] = {TForm1::idProsto, TForm1::idMyr, TForm1::idMoriss};

// The strips' width in device-independent pixels, inside their border of one.
std::uint64_t StripWidth(const Window& w)
{
    RECT strip;
    GetClientRect(w.Strip(metod::Method::Simple), &strip);
    const int dpi = static_cast<int>(GetDpiForWindow(w.TraceWindow()));
    return static_cast<std::uint64_t>(MulDiv(strip.right - 2 * MulDiv(1, dpi, 96), 96, dpi));
}

std::vector<std::wstring> Fields(const metod::TraceRow& row)
{
    std::vector<std::wstring> fields;
    for (const std::string& field : metod::TraceFields(row))
        fields.push_back(Widened(field));
    return fields;
}

// The control's accessible object, or null when there is none. The caller owns the reference and
// must release it.
IAccessible* Accessible(HWND control)
{
    IAccessible* accessible = nullptr;
    AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                               reinterpret_cast<void**>(&accessible));
    return accessible;
}

// A text of the control as screen readers get it through `get` (its name,
// value or description); "(none)" where it has none.
std::wstring AccessibleText(HWND control, decltype(&IAccessible::get_accName) get)
{
    std::wstring got = L"(none)";
    if (IAccessible* accessible = Accessible(control)) {
        VARIANT self;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR text = nullptr;
        if ((accessible->*get)(self, &text) == S_OK && text)
            got = text;
        SysFreeString(text);
        accessible->Release();
    }
    return got;
}

std::wstring AccessibleName(HWND control)
{
    return AccessibleText(control, &IAccessible::get_accName);
}

std::wstring AccessibleValue(HWND control)
{
    return AccessibleText(control, &IAccessible::get_accValue);
}

std::wstring AccessibleDescription(HWND control)
{
    return AccessibleText(control, &IAccessible::get_accDescription);
}

// The control's state as screen readers get it; 0 where it has none.
LONG AccessibleState(HWND control)
{
    LONG got = 0;
    if (IAccessible* accessible = Accessible(control)) {
        VARIANT self;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        VARIANT state;
        VariantInit(&state);
        if (accessible->get_accState(self, &state) == S_OK && state.vt == VT_I4)
            got = state.lVal;
        accessible->Release();
    }
    return got;
}

// Screen readers' names and states set by the annotation service, which
// wine lacks: there, what it gives is not checked and the run says so.
bool HasAnnotations()
{
    // Tried once and kept for the whole run. The first call must come after COM is initialised,
    // which RunCases does before it creates a window.
    static const bool kept = [] {
        IAccPropServices* services = nullptr;
        if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IAccPropServices, reinterpret_cast<void**>(&services))))
            return false;
        // Creating the service is not proof enough: it must also accept a name. The trial is made
        // on a message-only window, which is never seen and is destroyed at once.
        const HWND scratch = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                             nullptr, nullptr, nullptr);
        const HRESULT named = services->SetHwndPropStr(scratch, static_cast<DWORD>(OBJID_CLIENT),
                                                       CHILDID_SELF, PROPID_ACC_NAME, L"x");
        services->Release();
        DestroyWindow(scratch);
        return SUCCEEDED(named);
    }();
    return kept;
}

// True when the caller must skip its check, with a line printed to say so. Callers therefore
// negate it to learn whether they may check.
bool NotChecked(const char* what)
{
    if (HasAnnotations())
        return false;
    std::printf("  not checked: the system has no annotation service for %s\n", what);
    return true;
}

bool Unavailable(HWND control)
{
    return (AccessibleState(control) & STATE_SYSTEM_UNAVAILABLE) != 0;
}

// A control shown by its own style, whether or not its window is on the
// screen.
bool Shown(HWND control)
{
    return (GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) != 0;
}

// The practice form's controls, and an answer given through them.
struct Practising
{
    const Window& w;
    HWND part() const { return w.Trace()->Practice()->Handle(); }
    HWND operator[](int id) const { return GetDlgItem(part(), id); }
    std::wstring Text(int id) const { return WindowText((*this)[id]); }
    void On() const
    {
        if (SendMessageW((*this)[TPracticeForm::idToggle], BM_GETCHECK, 0, 0) != BST_CHECKED)
            SendMessageW((*this)[TPracticeForm::idToggle], BM_CLICK, 0, 0);
        Pump();
    }
    // The radio button of the action word, or none.
    HWND Action(const std::wstring& word) const
    {
        for (int i = 0; i < TPracticeForm::kMostActions; ++i) {
            const HWND radio = (*this)[TPracticeForm::idAction + i];
            if (Shown(radio) && WindowText(radio) == word)
                return radio;
        }
        return nullptr;
    }
    std::vector<std::wstring> Offered() const
    {
        std::vector<std::wstring> words;
        for (int i = 0; i < TPracticeForm::kMostActions; ++i)
            if (Shown((*this)[TPracticeForm::idAction + i]))
                words.push_back(Text(TPracticeForm::idAction + i));
        return words;
    }
    // The labels of the number fields shown.
    std::vector<std::wstring> Labels() const
    {
        std::vector<std::wstring> labels;
        for (int i = 0; i < TPracticeForm::kMostNumbers; ++i)
            if (Shown((*this)[TPracticeForm::idNumber + 2 * i]))
                labels.push_back(Text(TPracticeForm::idLblNumber + 2 * i));
        return labels;
    }
    // The action chosen by a click, the numbers typed, Enter in the last
    // field (or on the action where it asks none).
    void Answer(const std::wstring& word, const std::vector<std::wstring>& numbers) const
    {
        const HWND radio = Action(word);
        CHECK(radio != nullptr);
        if (!radio)
            return;
        SendMessageW(radio, BM_CLICK, 0, 0);
        Pump();
        SetFocus(radio);
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const HWND field = (*this)[TPracticeForm::idNumber + 2 * static_cast<int>(i)];
            CHECK(Shown(field));
            SetFocus(field);
            SetWindowTextW(field, numbers[i].c_str());
        }
        w.Key(VK_RETURN);
    }
};

bool Checked(HWND control)
{
    return (AccessibleState(control) & (STATE_SYSTEM_CHECKED | STATE_SYSTEM_PRESSED)) != 0;
}

// Whether the system's proxy says a pressed toggle button is pressed (wine's
// gives a button's focus alone).
bool ReportsPressed(HWND parent)
{
    const HWND scratch =
        CreateWindowExW(0, L"BUTTON", L"x", WS_CHILD | BS_AUTOCHECKBOX | BS_PUSHLIKE, 0, 0, 10, 10,
                        parent, nullptr, nullptr, nullptr);
    SendMessageW(scratch, BM_SETCHECK, BST_CHECKED, 0);
    const bool reports = Checked(scratch);
    DestroyWindow(scratch);
    return reports;
}

// ---------------------------------------------------------------------------

// One case for each method's kinds of rows, walked with "Вперёд": the rows,
// the counts and the sentence are the core's.
void RowsAreTheCores(Window& w)
{
    struct
    {
        metod::Method method;
        const wchar_t* source;
        const wchar_t* pattern;
        int button;
    } cases[] = {
        {metod::Method::Simple, L"xab", L"abc", TForm1::idProsto},
        {metod::Method::BoyerMoore, L"мама мыла раму", L"раму", TForm1::idMyr},
        {metod::Method::Kmp, L"aaac", L"aaab", TForm1::idMoriss},
    };
    for (const auto& c : cases) {
        w.Search(c.source, c.pattern, c.button);
        // A second board is built straight from the same texts, and the window is compared with it
        // row by row, so the expected values come from the core and not from the window.
        const metod::Board board(c.method, Cp(c.source), Cp(c.pattern));
        CHECK(WindowText(w.TraceWindow()) == L"Ход поиска");
        CHECK(WindowText(w[Id::idTraceTitle]) == Widened(std::string(metod::MethodName(c.method))));
        for (std::uint64_t step = 1; step <= board.size(); ++step) {
            const metod::TraceRow row = board.trace().Row(step);
            CHECK(w.StepOf() ==
                  L"Шаг " + std::to_wstring(step) + L" из " + std::to_wstring(board.size()));
            CHECK(w.CurrentRow() == Fields(row));
            CHECK(WindowText(w[Id::idSentence]) == Widened(board.Sentence(row)));
            CHECK(WindowText(w[Id::idComparisons]) ==
                  L"Сравнений : " + std::to_wstring(row.comparisons));
            CHECK(WindowText(w[Id::idShifts]) == L"Сдвигов : " + std::to_wstring(row.shifts));
            if (HasAnnotations())
                CHECK(AccessibleName(w[Id::idBoard]) == Widened(board.Sentence(row)));
            // The entry in use is the selected one.
            const auto selected = SendMessageW(w[Id::idMethodTable], LB_GETCURSEL, 0, 0);
            // A row may use an entry of the shift table, its separate entry for other characters
            // (`otherUsed`), or an entry of the failure table. The list must have a selection
            // exactly when one of these is used, and LB_ERR when none is.
            bool used = false;
            if (const auto shifts = board.ShiftTable(row)) {
                used = shifts->otherUsed;
                for (const auto& e : shifts->entries)
                    used = used || e.used;
            }
            for (const auto& e : board.FailureEntries(row))
                used = used || e.used;
            CHECK((selected != LB_ERR) == used);
            // This also runs after the last row, where there is no further step; the next search
            // then starts again at step 1.
            w.Click(Id::idForward);
        }
    }
}

void SteppingKeepsTheFocus(Window& w)
{
    w.Search(L"aaac", L"aaab", TForm1::idMoriss);
    w.Key(VK_F6);
    CHECK(GetForegroundWindow() == w.TraceWindow());
    CHECK(GetFocus() == w[Id::idForward]);
    const HWND back = w[Id::idBack];
    // At step 1 "Назад" has nowhere to go, yet its window stays enabled, because a disabled window
    // can't keep the keyboard focus. That it is unavailable is told through its accessible state
    // instead, which the next checks read.
    CHECK(IsWindowEnabled(back));
    const bool states = !NotChecked("the stepping buttons' states");
    if (states) {
        CHECK(Unavailable(back));
        CHECK(Unavailable(w[Id::idFirst]));
        CHECK(!Unavailable(w[Id::idForward]));
    }
    SetFocus(back);
    // Space presses the focused button although it is unavailable: the step must stay at 1 and the
    // focus must not move.
    w.Key(VK_SPACE);
    CHECK(w.StepOf() == L"Шаг 1 из 13");
    CHECK(GetFocus() == back);
    w.TypeStep(L"12");
    CHECK(w.StepOf() == L"Шаг 12 из 13");
    // Written as "no states, or the state is right", so that the check passes where the annotation
    // service is lacking.
    CHECK(!states || !Unavailable(w[Id::idForward]));
    SetFocus(w[Id::idForward]);
    w.Key(VK_RETURN);
    CHECK(w.StepOf() == L"Шаг 13 из 13");
    CHECK(!states || (Unavailable(w[Id::idForward]) && Unavailable(w[Id::idLast])));
    // One more Enter at the last step must change nothing: neither the step nor the focus.
    w.Key(VK_RETURN);
    CHECK(w.StepOf() == L"Шаг 13 из 13");
    CHECK(GetFocus() == w[Id::idForward]);
    w.Click(Id::idFirst);
    CHECK(w.CurrentRow().at(0) == L"1");
    w.Click(Id::idLast);
    CHECK(w.CurrentRow().at(1) == L"не найдено");
}

void StepFieldGoesOnlyToAStep(Window& w)
{
    w.Search(L"aaac", L"aaab", TForm1::idMoriss);
    w.Key(VK_F6);
    w.TypeStep(L"9");
    CHECK(w.CurrentRow() ==
          (std::vector<std::wstring>{L"9", L"сдвиг", L"4", L"", L"", L"", L"3", L"3"}));
    CHECK(GetFocus() == w[Id::idStep]);
    for (const wchar_t* typed : {L"abc", L"", L"999", L"0", L"-1", L"1e3", L"5.5"}) {
        w.TypeStep(typed);
        CHECK(w.StepOf() == L"Шаг 9 из 13");
        CHECK(WindowText(w[Id::idStep]) == L"9");
        CHECK(Shown(w[Id::idStepError]));
        CHECK(WindowText(w[Id::idStepError]).find(L"от 1 до 13") != std::wstring::npos);
    }
    w.Click(Id::idForward);
    CHECK(!Shown(w[Id::idStepError]));
}

void PlayEndsOnTheTickOfTheLastStep(Window& w)
{
    w.Search(L"aaac", L"aaab", TForm1::idMoriss);
    w.Key(VK_F6);
    // One step before the end, so a single tick finishes the play.
    w.TypeStep(L"12");
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the pace set here can be learnt only by reading the
    // box.
    SendMessageW(w[Id::idPace], CB_SETCURSEL, 0, 0); // a step a second
    w.Click(Id::idPlay);
    CHECK(WindowText(w[Id::idPlay]) == L"Остановить");
    // At most 100 waits of 100 ms, so a play that never ends fails the check below after about ten
    // seconds and does not hang the run. Any message, the timer's included, ends a wait early.
    for (int waited = 0; waited < 100 && w.StepOf() != L"Шаг 13 из 13"; ++waited) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        Pump();
    }
    CHECK(w.StepOf() == L"Шаг 13 из 13");
    // No message is pumped since the last step was seen, so a play that stopped one tick later
    // would still have "Остановить" on its button here.
    CHECK(WindowText(w[Id::idPlay]) == L"Воспроизвести");
    w.Click(Id::idPlay); // from the end, again from step 1
    CHECK(w.StepOf() == L"Шаг 1 из 13");
    w.Click(Id::idPlay);
    CHECK(WindowText(w[Id::idPlay]) == L"Воспроизвести");
}

void NoSearchShowsNone(Window& w)
{
    struct
    {
        const wchar_t* source;
        const wchar_t* pattern;
        int button;
    } cases[] = {
        {L"abc", L"b", TForm1::idClear},
        {L"abc", L"", TForm1::idMyr},
        {L"", L"abc", TForm1::idMoriss},
        {L"ab", L"abc", TForm1::idProsto},
    };
    for (const auto& c : cases) {
        // A real search comes first each time, so that the empty state has to replace something
        // and can't be left from the case before. The four ways to have no search are Clear, an
        // empty pattern, an empty text, and a pattern longer than the text.
        w.Search(L"abcabd", L"abd", TForm1::idMyr);
        CHECK(w.Trace()->HasSearch());
        w.Search(c.source, c.pattern, c.button);
        CHECK(!w.Trace()->HasSearch());
        CHECK(w.StepOf() == L"Шаг 0 из 0");
        CHECK(w.Trace()->View().columns.empty());
        CHECK(SendMessageW(w[Id::idRows], LVM_GETITEMCOUNT, 0, 0) == 0);
        // Here the controls are truly disabled, unlike the stepping buttons at either end of a
        // search.
        for (const int id : {Id::idFirst, Id::idBack, Id::idForward, Id::idLast, Id::idStep,
                             Id::idPlay, Id::idPace})
            CHECK(!IsWindowEnabled(w[id]));
    }
    // F6 does nothing without a search, and the menu's item is unavailable.
    SetFocus(w[TForm1::idRez]);
    w.Key(VK_F6);
    CHECK(GetForegroundWindow() == w.form);
    HMENU menu = w.self->ResultBoxMenu();
    CHECK((GetMenuState(menu, TForm1::idMenuTrace, MF_BYCOMMAND) & MF_GRAYED) != 0);
    DestroyMenu(menu);
}

void F6BothWaysAndEscape(Window& w)
{
    w.Search(L"abcabd", L"abd", TForm1::idMyr);
    SetFocus(w[TForm1::idStart]);
    w.Key(VK_F6);
    CHECK(Shown(w.TraceWindow()));
    CHECK(GetForegroundWindow() == w.TraceWindow());
    CHECK(GetFocus() == w[Id::idForward]);
    w.Key(VK_F6);
    CHECK(GetForegroundWindow() == w.form);
    CHECK(GetFocus() == w[TForm1::idStart]);
    w.Key(VK_F6);
    w.Key(VK_RETURN); // "Вперёд"
    w.Key(VK_ESCAPE);
    CHECK(!Shown(w.TraceWindow()));
    CHECK(w.Trace()->HasSearch());
    SetForegroundWindow(w.form);
    Pump();
    w.Key(VK_F6);
    CHECK(Shown(w.TraceWindow()));
    CHECK(w.StepOf() == L"Шаг 2 из 8");
    // Exit takes the trace window with the form.
    const HWND trace = w.TraceWindow();
    w.Click(TForm1::idExit);
    CHECK(!IsWindow(w.form));
    CHECK(!IsWindow(trace));
}

void ContextMenuItem(Window& w)
{
    HMENU menu = w.self->ResultBoxMenu();
    CHECK(GetMenuItemCount(menu) > 6); // the edit box's standard items, then "Ход поиска"
    wchar_t caption[64] = {};
    GetMenuStringW(menu, TForm1::idMenuTrace, caption, 64, MF_BYCOMMAND);
    CHECK(std::wstring(caption).rfind(L"Ход поиска", 0) == 0);
    CHECK(GetMenuState(menu, TForm1::idMenuCopy, MF_BYCOMMAND) != UINT(-1));
    CHECK(GetMenuState(menu, TForm1::idMenuSelectAll, MF_BYCOMMAND) != UINT(-1));
    DestroyMenu(menu);
    w.Search(L"abcabd", L"abd", TForm1::idMyr);
    ShowWindow(w.TraceWindow(), SW_HIDE);
    menu = w.self->ResultBoxMenu();
    CHECK((GetMenuState(menu, TForm1::idMenuTrace, MF_BYCOMMAND) & MF_GRAYED) == 0);
    DestroyMenu(menu);
    SendMessageW(w.form, WM_COMMAND, TForm1::idMenuTrace, 0);
    Pump();
    CHECK(Shown(w.TraceWindow()));
    CHECK(GetFocus() == w[Id::idForward]);
}

void TabOrder(Window& w)
{
    w.Search(L"abcabd", L"abd", TForm1::idMyr);
    w.Key(VK_F6);
    SetFocus(w[Id::idFirst]);
    // The table's building first, then the search's stepping, the practice's
    // toggle and "Новая задача", the rows, the figure's strips and numbers,
    // and round to the table's building, the board and "В начало".
    const HWND practice = w.Trace()->Practice()->Handle();
    const HWND table = w.Trace()->TableBuild()->Handle();
    const HWND expected[] = {
        w[Id::idBack],
        w[Id::idForward],
        w[Id::idLast],
        w[Id::idStep],
        w[Id::idPlay],
        w[Id::idPace],
        GetDlgItem(practice, TPracticeForm::idToggle),
        GetDlgItem(practice, TPracticeForm::idNewTask),
        w[Id::idRows],
        w.Strip(metod::Method::Simple),
        w.Strip(metod::Method::BoyerMoore),
        w.Strip(metod::Method::Kmp),
        w.Numbers(),
        GetDlgItem(table, TTableBuildForm::idFirst),
        GetDlgItem(table, TTableBuildForm::idBack),
        GetDlgItem(table, TTableBuildForm::idForward),
        GetDlgItem(table, TTableBuildForm::idLast),
        GetDlgItem(table, TTableBuildForm::idFill),
        w[Id::idBoard],
        w[Id::idFirst],
    };
    for (const HWND control : expected) {
        w.Key(VK_TAB);
        if (GetFocus() != control)
            std::printf("  expected control %d, the focus is on %d\n", GetDlgCtrlID(control),
                        GetDlgCtrlID(GetFocus()));
        CHECK(GetFocus() == control);
    }
}

void NamesForAScreenReader(Window& w)
{
    w.Search(L"abcabd", L"abd", TForm1::idMyr);
    // Named by their captions and labels; the pace, the rows and the board
    // by annotations too.
    const std::pair<int, const wchar_t*> named[] = {
        {Id::idFirst, L"В начало"}, {Id::idBack, L"Назад"},         {Id::idForward, L"Вперёд"},
        {Id::idLast, L"В конец"},   {Id::idPlay, L"Воспроизвести"}, {Id::idStep, L"Шаг"},
        {Id::idPace, L"Темп"},      {Id::idRows, L"Ход поиска"},
    };
    const bool annotated = !NotChecked("the pace's, the rows' and the board's names");
    for (const auto& [id, name] : named) {
        // These two get their names from annotations alone; the others are named by their own
        // captions or labels and are checked everywhere.
        if (!annotated && (id == Id::idPace || id == Id::idRows))
            continue;
        const std::wstring got = AccessibleName(w[id]);
        if (got != name)
            std::printf("  control %d is named %ls\n", id, got.c_str());
        CHECK(got == name);
    }
    if (annotated)
        CHECK(AccessibleName(w[Id::idBoard]).rfind(L"Под последним", 0) == 0);
    // The table has the 8 headers.
    const HWND header = reinterpret_cast<HWND>(SendMessageW(w[Id::idRows], LVM_GETHEADER, 0, 0));
    CHECK(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0) == 8);
}

// Each position number stands centred over its character, and the pattern's
// characters under the text's, on the board as it is drawn.
void BoardLinesUp(Window& w)
{
    w.Search(L"мама мыла раму", L"раму", TForm1::idMyr);
    const metod::BoardView& view = w.Trace()->View();
    RECT board;
    GetClientRect(w[Id::idBoard], &board);
    CHECK(view.columns.size() >= 14);
    for (int i = 0; i < static_cast<int>(view.columns.size()); ++i) {
        const RECT position = w.Trace()->CellRect(TTraceForm::Positions, i);
        const RECT text = w.Trace()->CellRect(TTraceForm::Source, i);
        const RECT pattern = w.Trace()->CellRect(TTraceForm::Pattern, i);
        // The sums compare the centres without halving, so no rounding can hide a pixel. The
        // position's cell may be wider than the character's, while the pattern's cell must have
        // the same edges.
        CHECK(position.left + position.right == text.left + text.right);
        CHECK(pattern.left == text.left && pattern.right == text.right);
        CHECK(pattern.right <= board.right);
        CHECK(view.columns[static_cast<std::size_t>(i)].position == view.first + i);
    }
    // Positions count from 1 and the view may start later, so position 4 is at index 4 - first:
    // index 3 when first is 1. The first comparison sets the last character of "раму", у, against
    // the fourth of the text, а.
    const auto& compared = view.columns[4 - view.first];
    CHECK(compared.mark == metod::Mark::Different);
    CHECK(compared.character == u'а' && compared.patternCharacter == u'у');
}

// Beside the form where the work area has room; otherwise not by itself,
// and F6 opens it on the screen where it covers the least of the form.
void Placement(Window& w)
{
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(w.form, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT area = monitor.rcWork;
    RECT form;
    GetWindowRect(w.form, &form);
    const SIZE size = w.Trace()->FrameSize();
    std::printf("  work area %ldx%ld, form %ld..%ld, trace window %ldx%ld\n",
                area.right - area.left, area.bottom - area.top, form.left, form.right, size.cx,
                size.cy);
    w.Search(L"abcabd", L"abd", TForm1::idMyr);
    CHECK(GetForegroundWindow() == w.form); // shown or not, the focus stays
    CHECK(GetFocus() == w[TForm1::idMyr]);
    const bool room = area.right - form.right >= size.cx || form.left - area.left >= size.cx;
    RECT placed;
    if (room) {
        CHECK(Shown(w.TraceWindow()));
        GetWindowRect(w.TraceWindow(), &placed);
        RECT both;
        CHECK(!IntersectRect(&both, &placed, &form));
        return;
    }
    CHECK(!Shown(w.TraceWindow()));
    w.Key(VK_F6);
    CHECK(Shown(w.TraceWindow()));
    GetWindowRect(w.TraceWindow(), &placed);
    CHECK(placed.left >= area.left && placed.top >= area.top && placed.right <= area.right &&
          placed.bottom <= area.bottom);
    const auto covered = [&](const RECT& r) {
        RECT both;
        return IntersectRect(&both, &r, &form)
                   ? (long long)(both.right - both.left) * (both.bottom - both.top)
                   : 0;
    };
    const long long least = covered(placed);
    for (LONG x = area.left; x + size.cx <= area.right; x += 8)
        for (LONG y = area.top; y + size.cy <= area.bottom; y += 8)
            CHECK(covered(RECT{x, y, x + size.cx, y + size.cy}) >= least);
}

// Milliseconds since `start`, for the figures the run prints (not checked:
// the machines are busy).
double Since(const LARGE_INTEGER& start)
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    // Ticks over ticks a second, times 1000: 50,000 ticks at 10,000,000 a second are 5 ms.
    return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

void MillionCharacterWorstCase(Window& w)
{
    const long long n = 1'000'000, m = 500'000;
    // The trace window on the screen from an earlier search (wine's screen
    // has no room for it beside the form, so F6 opens it), so that the
    // click's time includes drawing it.
    w.Search(L"ab", L"b", TForm1::idProsto);
    w.Key(VK_F6);
    w.Key(VK_F6);
    CHECK(Shown(w.TraceWindow()));
    SetWindowTextW(w[TForm1::idStart], (std::wstring(n - 1, L'а') + L'б').c_str());
    SetWindowTextW(w[TForm1::idPoisk], (std::wstring(m - 1, L'а') + L'б').c_str());
    // The fields draw their new texts before the click, as after a paste.
    Pump();
    UpdateWindow(w.form);
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    w.Click(TForm1::idProsto);
    const auto paint = [&w] {
        RedrawWindow(w.TraceWindow(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    };
    paint();
    const double click = Since(start);
    const long long p = n - m + 1;
    const long long rows = (p - 1) * (m + 1) + m + 1;
    CHECK(w.StepOf() == L"Шаг 1 из 250001000001");
    w.Key(VK_F6);
    QueryPerformanceCounter(&start);
    w.Click(Id::idForward);
    UpdateWindow(w.TraceWindow());
    const double step = Since(start);
    QueryPerformanceCounter(&start);
    w.TypeStep(std::to_wstring((1LL << 32) + 5));
    UpdateWindow(w.TraceWindow());
    const double goTo = Since(start);
    CHECK(w.CurrentRow().at(0) == std::to_wstring((1LL << 32) + 5));
    QueryPerformanceCounter(&start);
    w.Click(Id::idLast);
    UpdateWindow(w.TraceWindow());
    std::printf("  a click to the report with the trace drawn %.0f ms; a step %.1f ms, a go-to "
                "%.1f ms, \"В конец\" %.1f ms\n",
                click, step, goTo, Since(start));
    CHECK(w.CurrentRow() ==
          (std::vector<std::wstring>{std::to_wstring(rows), L"найдено", std::to_wstring(p), L"",
                                     L"", L"", std::to_wstring(p * m), std::to_wstring(p - 1)}));
    const std::wstring report = WindowText(w[TForm1::idRez]);
    CHECK(report.find(L"Сравнений : " + std::to_wstring(p * m)) != std::wstring::npos);
    CHECK(report.find(L"Сдвигов : " + std::to_wstring(p - 1)) != std::wstring::npos);
    // The figure's strips, scrolled into view, and a go-to from each of two.
    std::uint64_t comparisons = 0;
    for (const metod::Stretch& s : w.Figure().Profile(metod::Method::Simple))
        comparisons += s.comparisons;
    CHECK(comparisons == std::uint64_t(p * m));
    SendMessageW(w.TraceWindow(), WM_VSCROLL, SB_BOTTOM, 0);
    paint();
    // A place that the search reaches (it ends at the match, half-way).
    const std::size_t middle = w.Figure().Profile(metod::Method::Simple).size() / 4;
    QueryPerformanceCounter(&start);
    w.ClickStretch(metod::Method::Simple, middle);
    paint();
    const double strip = Since(start);
    const metod::Stretch& at = w.Figure().Profile(metod::Method::Simple)[middle];
    CHECK(w.StepOf() != L"Шаг " + std::to_wstring(rows) + L" из " + std::to_wstring(rows));
    CHECK(std::stoull(w.CurrentRow().at(2)) >= at.first);
    QueryPerformanceCounter(&start);
    w.ClickStretch(metod::Method::Kmp, middle);
    paint();
    const double other = Since(start);
    CHECK(WindowText(w[Id::idTraceTitle]) == Widened(metod::MethodName(metod::Method::Kmp)));
    CHECK(WindowText(w[TForm1::idRez]) == report);
    std::printf("  a go-to from the shown method's strip painted %.1f ms, from another "
                "method's %.1f ms\n",
                strip, other);
}

// --- "Проверь себя" ---

using Words = std::vector<std::wstring>;

std::wstring SentenceAt(const metod::Board& board, std::uint64_t step)
{
    return Widened(board.Sentence(board.trace().Row(step)));
}

// A right answer about the step after the one shown, then a wrong one about
// the next, for each method: the verdict is the core's, the step shown moves
// on to the step asked about, and the score counts both.
void PracticeRightAndWrong(Window& w)
{
    struct
    {
        metod::Method method;
        const wchar_t* source;
        const wchar_t* pattern;
        int button;
        std::uint64_t shown;
        const wchar_t* action; // right about shown + 1
        Words numbers;
        Words labels;
        const wchar_t* wrongAction; // wrong about shown + 2
        Words wrongNumbers;
        const wchar_t* told; // what the wrong verdict adds to the step's sentence
    } cases[] = {
        {metod::Method::Simple,
         L"abcabd",
         L"abd",
         TForm1::idProsto,
         3,
         L"сдвиг",
         {L"2"},
         {L"Начало образца"},
         L"сравнение",
         {L"2", L"2"},
         L""},
        {metod::Method::BoyerMoore,
         L"abcabd",
         L"abd",
         TForm1::idMyr,
         5,
         L"конец образца",
         {},
         {},
         L"сдвиг",
         {L"6"},
         L"По таблице сдвигов"},
        {metod::Method::Kmp,
         L"aaac",
         L"aaab",
         TForm1::idMoriss,
         4,
         L"сдвиг",
         {L"3"},
         {L"j становится"},
         L"сравнение",
         {L"4", L"2"},
         L""},
    };
    for (const auto& c : cases) {
        const metod::Board board(c.method, Cp(c.source), Cp(c.pattern));
        w.Search(c.source, c.pattern, c.button);
        w.Key(VK_F6);
        const Practising p{w};
        p.On();
        w.TypeStep(std::to_wstring(c.shown));
        CHECK(p.Text(TPracticeForm::idPrompt) ==
              L"Что будет на шаге " + std::to_wstring(c.shown + 1) + L"?");
        Words offered;
        for (const metod::Action action : metod::ActionsOf(c.method))
            offered.push_back(Widened(metod::ActionWord(action)));
        CHECK(p.Offered() == offered);
        CHECK(offered.size() == (c.method == metod::Method::Simple ? 4u : 5u));
        CHECK(p.Labels().empty()); // no action chosen yet
        SendMessageW(p.Action(c.action), BM_CLICK, 0, 0);
        Pump();
        CHECK(p.Labels() == c.labels);
        p.Answer(c.action, c.numbers);
        CHECK(w.StepOf() ==
              L"Шаг " + std::to_wstring(c.shown + 1) + L" из " + std::to_wstring(board.size()));
        CHECK(p.Text(TPracticeForm::idVerdict) == L"Верно. " + SentenceAt(board, c.shown + 1));
        CHECK(p.Text(TPracticeForm::idScore) == L"Верно: 1 из 1 ответа. Подсказок: 0.");
        CHECK(p.Text(TPracticeForm::idPrompt) ==
              L"Что будет на шаге " + std::to_wstring(c.shown + 2) + L"?");
        p.Answer(c.wrongAction, c.wrongNumbers);
        CHECK(w.StepOf() ==
              L"Шаг " + std::to_wstring(c.shown + 2) + L" из " + std::to_wstring(board.size()));
        const std::wstring said = p.Text(TPracticeForm::idVerdict);
        CHECK(said.rfind(L"Неверно. " + SentenceAt(board, c.shown + 2), 0) == 0);
        CHECK(said.find(c.told) != std::wstring::npos);
        CHECK(p.Text(TPracticeForm::idScore) == L"Верно: 1 из 2 ответов. Подсказок: 0.");
        // Another search starts the score anew.
        w.Search(c.source, c.pattern, c.button);
        CHECK(p.Text(TPracticeForm::idScore) == L"Верно: 0 из 0 ответов. Подсказок: 0.");
    }
}

// While practising the steps ahead are not to be had: "Вперёд", "В конец"
// and play are unavailable and the rows stop at the step shown. The hint
// counts once a question, a refused answer counts nothing, stepping back
// asks again, and the trace's end says the score.
void PracticeHidesTheStepsAhead(Window& w)
{
    const metod::Board board(metod::Method::Kmp, "aaac", "aaab");
    w.Search(L"aaac", L"aaab", TForm1::idMoriss);
    w.Key(VK_F6);
    const Practising p{w};
    p.On();
    const bool states = !NotChecked("the stepping buttons' states while practising");
    CHECK(!states || (Unavailable(w[Id::idForward]) && Unavailable(w[Id::idLast])));
    CHECK(!IsWindowEnabled(w[Id::idPlay]));
    w.Click(Id::idForward);
    w.Click(Id::idLast);
    CHECK(w.StepOf() == L"Шаг 1 из 13");
    CHECK(SendMessageW(w[Id::idRows], LVM_GETITEMCOUNT, 0, 0) == 1);
    SetFocus(w[Id::idForward]);
    w.Key(VK_RETURN);
    CHECK(w.StepOf() == L"Шаг 1 из 13");
    w.TypeStep(L"9");
    CHECK(w.StepOf() == L"Шаг 9 из 13");
    const HWND rows = w[Id::idRows];
    CHECK(SendMessageW(rows, LVM_GETITEMCOUNT, 0, 0) == 7);
    CHECK(SendMessageW(rows, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED) == 6);
    CHECK(w.CurrentRow().at(0) == L"9");
    CHECK(p.Text(TPracticeForm::idPrompt) == L"Что будет на шаге 10?");
    // The hint: the core's rule, counted once for the question.
    SendMessageW(p[TPracticeForm::idHint], BM_CLICK, 0, 0);
    SendMessageW(p[TPracticeForm::idHint], BM_CLICK, 0, 0);
    Pump();
    CHECK(p.Text(TPracticeForm::idHintText) == Widened(metod::HintAt(board, 10)));
    CHECK(!p.Text(TPracticeForm::idHintText).empty());
    CHECK(p.Text(TPracticeForm::idScore) == L"Верно: 0 из 0 ответов. Подсказок: 1.");
    // Refused: no action, or a number that is none; nothing is counted.
    SetFocus(p[TPracticeForm::idAction]);
    w.Key(VK_RETURN);
    CHECK(p.Text(TPracticeForm::idVerdict) == L"Выберите, что будет на шаге 10.");
    p.Answer(L"сравнение", {L"abc", L"1"});
    CHECK(w.StepOf() == L"Шаг 9 из 13");
    const std::wstring refusal = p.Text(TPracticeForm::idVerdict);
    CHECK(!refusal.empty() && refusal.rfind(L"Верно", 0) != 0 && refusal.rfind(L"Неверно", 0) != 0);
    CHECK(GetFocus() == p[TPracticeForm::idNumber]);
    CHECK(p.Text(TPracticeForm::idScore) == L"Верно: 0 из 0 ответов. Подсказок: 1.");
    // Stepping back asks again, afresh.
    w.Click(Id::idBack);
    CHECK(w.StepOf() == L"Шаг 8 из 13");
    CHECK(p.Text(TPracticeForm::idPrompt) == L"Что будет на шаге 9?");
    CHECK(p.Text(TPracticeForm::idVerdict).empty());
    CHECK(p.Text(TPracticeForm::idHintText).empty());
    CHECK(p.Labels().empty());
    w.TypeStep(L"1");
    CHECK(p.Text(TPracticeForm::idPrompt) == L"Что будет на шаге 2?");
    // A part's button pressed by a command to the window, as Windows' dialog
    // manager presses the focused button on Enter, is the part's.
    const HWND hint = p[TPracticeForm::idHint];
    SendMessageW(w.TraceWindow(), WM_COMMAND, MAKEWPARAM(TPracticeForm::idHint, BN_CLICKED),
                 reinterpret_cast<LPARAM>(hint));
    CHECK(p.Text(TPracticeForm::idHintText) == Widened(metod::HintAt(board, 2)));
    // At the end nothing more is asked, and the score says so.
    w.TypeStep(L"12");
    p.Answer(L"не найдено", {});
    CHECK(w.StepOf() == L"Шаг 13 из 13");
    CHECK(p.Offered().empty());
    CHECK(!Shown(p[TPracticeForm::idCheck]));
    CHECK(p.Text(TPracticeForm::idScore) ==
          L"Трасса пройдена. Верно: 1 из 1 ответа. Подсказок: 2.");
    // Off: the window as before, at the step reached.
    SendMessageW(p[TPracticeForm::idToggle], BM_CLICK, 0, 0);
    Pump();
    CHECK(!Shown(p[TPracticeForm::idPrompt]));
    CHECK(IsWindowEnabled(w[Id::idPlay]));
    w.Click(Id::idFirst);
    w.Click(Id::idForward);
    CHECK(w.StepOf() == L"Шаг 2 из 13");
    CHECK(SendMessageW(rows, LVM_GETITEMCOUNT, 0, 0) == 7);
}

std::vector<HWND> announced;
void CALLBACK Announced(HWINEVENTHOOK, DWORD, HWND window, LONG, LONG, DWORD, DWORD)
{
    announced.push_back(window);
}

// The form by the keyboard alone: Tab into it, the arrows through the
// actions, Enter checks, and the verdict is announced; the actions and the
// fields are named by their words and labels; F6 still goes to the form.
// A click on a board cell fills the field that takes its position.
void PracticeByKeyboard(Window& w)
{
    w.Search(L"abcabd", L"abd", TForm1::idMyr);
    w.Key(VK_F6);
    const Practising p{w};
    SetFocus(p[TPracticeForm::idToggle]);
    w.Key(VK_SPACE);
    CHECK(SendMessageW(p[TPracticeForm::idToggle], BM_GETCHECK, 0, 0) == BST_CHECKED);
    CHECK(w.Trace()->Practising());
    w.Key(VK_TAB);
    CHECK(GetFocus() == p[TPracticeForm::idNewTask]);
    w.Key(VK_TAB);
    CHECK(GetFocus() == p[TPracticeForm::idAction]);
    w.Key(VK_DOWN);
    CHECK(GetFocus() == p[TPracticeForm::idAction + 1]);
    CHECK(SendMessageW(p[TPracticeForm::idAction + 1], BM_GETCHECK, 0, 0) == BST_CHECKED);
    CHECK(p.Labels() == Words{L"Начало образца"});
    CHECK(AccessibleName(p[TPracticeForm::idAction + 1]) == L"сдвиг");
    CHECK(AccessibleName(p[TPracticeForm::idNumber]) == L"Начало образца");
    w.Key(VK_TAB);
    CHECK(GetFocus() == p[TPracticeForm::idNumber]);
    // The text cell of position 4 fills the field.
    const RECT cell = w.Trace()->CellRect(TTraceForm::Source, 3);
    SendMessageW(w[Id::idBoard], WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    CHECK(p.Text(TPracticeForm::idNumber) == L"4");
    announced.clear();
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                        Announced, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    w.Key(VK_RETURN);
    CHECK(w.StepOf() == L"Шаг 2 из 8");
    CHECK(p.Text(TPracticeForm::idVerdict).rfind(L"Верно.", 0) == 0);
    Pump();
    CHECK(std::count(announced.begin(), announced.end(), p[TPracticeForm::idVerdict]) == 1);
    UnhookWinEvent(hook);
    // Step 3 compares text position 6 with pattern position 3: the cells
    // of both, clicked, give the two positions.
    SendMessageW(p.Action(L"сравнение"), BM_CLICK, 0, 0);
    Pump();
    const metod::BoardView& view = w.Trace()->View();
    const int column = static_cast<int>(6 - view.first);
    for (const TTraceForm::BoardRow row : {TTraceForm::Source, TTraceForm::Pattern}) {
        const RECT clicked = w.Trace()->CellRect(row, column);
        SendMessageW(
            w[Id::idBoard], WM_LBUTTONDOWN, MK_LBUTTON,
            MAKELPARAM((clicked.left + clicked.right) / 2, (clicked.top + clicked.bottom) / 2));
    }
    CHECK(p.Text(TPracticeForm::idNumber) == L"6");
    CHECK(p.Text(TPracticeForm::idNumber + 2) == L"3");
    SendMessageW(p[TPracticeForm::idCheck], BM_CLICK, 0, 0);
    Pump();
    CHECK(w.StepOf() == L"Шаг 3 из 8");
    CHECK(p.Text(TPracticeForm::idVerdict).rfind(L"Верно.", 0) == 0);
    // The next question's actions by their words; the toggle by its caption,
    // pressed.
    CHECK(AccessibleName(p[TPracticeForm::idAction]) == L"сравнение");
    CHECK(AccessibleName(p[TPracticeForm::idToggle]) == L"Проверь себя");
    if (ReportsPressed(p.part()))
        CHECK(Checked(p[TPracticeForm::idToggle]));
    else
        std::printf("  not checked: the system's accessibility proxy says no button is pressed\n");
    // Tab from the actions (none chosen: no fields) on through the form to
    // the rows.
    SetFocus(p[TPracticeForm::idAction]);
    for (const HWND next : {p[TPracticeForm::idCheck], p[TPracticeForm::idHint], w[Id::idRows]}) {
        w.Key(VK_TAB);
        CHECK(GetFocus() == next);
    }
    // F6 to the form and back.
    SetFocus(p[TPracticeForm::idHint]);
    w.Key(VK_F6);
    CHECK(GetForegroundWindow() == w.form);
    w.Key(VK_F6);
    CHECK(GetForegroundWindow() == w.TraceWindow());
    CHECK(GetFocus() == w[Id::idForward]); // as F6 always brings it
}

// "Новая задача": a fresh task in the form's fields, searched by the method
// on show with one report, and asked from its first step on (step 0 shown).
void PracticeNewTask(Window& w)
{
    w.Search(L"abcabd", L"abd", TForm1::idMoriss);
    const Practising p{w};
    p.On();
    const auto reports = [&w] {
        const std::wstring text = WindowText(w[TForm1::idRez]);
        std::size_t count = 0;
        for (std::size_t at = text.find(L"Результат"); at != std::wstring::npos;
             at = text.find(L"Результат", at + 1))
            ++count;
        return count;
    };
    const std::size_t before = reports();
    for (int task = 0; task < 3; ++task) {
        SendMessageW(p[TPracticeForm::idNewTask], BM_CLICK, 0, 0);
        Pump();
        const std::wstring source = WindowText(w[TForm1::idStart]);
        const std::wstring pattern = WindowText(w[TForm1::idPoisk]);
        CHECK(source.size() >= 12 && source.size() <= 30);
        CHECK(pattern.size() >= 2 && pattern.size() <= 6);
        CHECK(source != L"abcabd");
        CHECK(reports() == before + task + 1);
        const metod::Board board(metod::Method::Kmp, Cp(source), Cp(pattern));
        CHECK(w.StepOf() == L"Шаг 0 из " + std::to_wstring(board.size()));
        CHECK(WindowText(w[Id::idTraceTitle]) == Widened(metod::MethodName(metod::Method::Kmp)));
        CHECK(w.Trace()->Practising());
        CHECK(p.Text(TPracticeForm::idPrompt) == L"Что будет на шаге 1?");
        CHECK(p.Text(TPracticeForm::idScore) == L"Верно: 0 из 0 ответов. Подсказок: 0.");
    }
}

// While practising, "В начало" and Home go to step 0, before the first: no
// rows, the board's sentence for it, and the question about step 1, which a
// right answer goes to. Practice turned off at step 0 shows step 1.
void PracticeFromStepZero(Window& w)
{
    const metod::Board board(metod::Method::BoyerMoore, "abcabd", "abd");
    w.Search(L"abcabd", L"abd", TForm1::idMyr);
    w.Key(VK_F6);
    const Practising p{w};
    p.On();
    CHECK(w.StepOf() == L"Шаг 1 из 8");
    CHECK(p.Text(TPracticeForm::idPrompt) == L"Что будет на шаге 2?");
    const HWND rows = w[Id::idRows];
    const bool states = !NotChecked("the stepping buttons' states at step 0");
    for (int round = 0; round < 2; ++round) {
        if (round == 0) {
            w.Click(Id::idFirst);
        } else {
            SetFocus(w[Id::idBack]);
            w.Key(VK_HOME);
        }
        CHECK(w.StepOf() == L"Шаг 0 из 8");
        CHECK(WindowText(w[Id::idStep]) == L"0");
        CHECK(SendMessageW(rows, LVM_GETITEMCOUNT, 0, 0) == 0);
        CHECK(WindowText(w[Id::idSentence]) == Widened(board.Sentence(board.BeforeFirst())));
        CHECK(!states || (Unavailable(w[Id::idFirst]) && Unavailable(w[Id::idBack])));
        CHECK(p.Text(TPracticeForm::idPrompt) == L"Что будет на шаге 1?");
        w.Click(Id::idBack); // nothing before it
        CHECK(w.StepOf() == L"Шаг 0 из 8");
        const metod::RightAnswer answer = metod::RightAnswerAt(board, 1);
        Words numbers;
        for (const std::uint64_t number : answer.numbers)
            numbers.push_back(std::to_wstring(number));
        p.Answer(Widened(metod::ActionWord(answer.action)), numbers);
        CHECK(w.StepOf() == L"Шаг 1 из 8");
        CHECK(p.Text(TPracticeForm::idVerdict) == L"Верно. " + SentenceAt(board, 1));
        CHECK(p.Text(TPracticeForm::idScore) == (round == 0
                                                     ? L"Верно: 1 из 1 ответа. Подсказок: 0."
                                                     : L"Верно: 2 из 2 ответов. Подсказок: 0."));
        CHECK(SendMessageW(rows, LVM_GETITEMCOUNT, 0, 0) == 1);
        CHECK(w.CurrentRow().at(0) == L"1");
        CHECK(p.Text(TPracticeForm::idPrompt) == L"Что будет на шаге 2?");
    }
    // Off at step 0: step 1, and step 0 is not to be had.
    w.Click(Id::idFirst);
    CHECK(w.StepOf() == L"Шаг 0 из 8");
    SendMessageW(p[TPracticeForm::idToggle], BM_CLICK, 0, 0);
    Pump();
    CHECK(!w.Trace()->Practising());
    CHECK(w.StepOf() == L"Шаг 1 из 8");
    CHECK(w.CurrentRow().at(0) == L"1");
    w.Click(Id::idFirst);
    w.Click(Id::idBack);
    CHECK(w.StepOf() == L"Шаг 1 из 8");
    // A new search while practising opens at step 0, asking about step 1.
    p.On();
    w.Search(L"abcabd", L"abd", TForm1::idMyr);
    CHECK(w.StepOf() == L"Шаг 0 из 8");
    CHECK(p.Text(TPracticeForm::idPrompt) == L"Что будет на шаге 1?");
}

// While practising, the figure's strips still select a stretch, but neither
// a click nor Enter goes there, nor to another method's trace; the strips
// say so as "Вперёд" does. Off, they go again.
void PracticeFigureGoesNowhere(Window& w)
{
    w.Search(L"мама мыла раму", L"раму", TForm1::idMyr);
    w.Key(VK_F6);
    const Practising p{w};
    p.On();
    const std::wstring at = w.StepOf();
    CHECK(at.rfind(L"Шаг 1 из ", 0) == 0);
    const std::size_t last = w.Figure().Profile(metod::Method::BoyerMoore).size() - 1;
    CHECK(last > 0);
    const bool states = !NotChecked("the strips' states while practising");
    for (const metod::Method method : kMethods)
        CHECK(!states || Unavailable(w.Strip(method)));
    CHECK(!w.Figure().GoToAvailable());
    w.ClickStretch(metod::Method::BoyerMoore, last);
    CHECK(w.Figure().Selected(metod::Method::BoyerMoore) == last);
    CHECK(w.StepOf() == at);
    CHECK(GetFocus() == w.Strip(metod::Method::BoyerMoore));
    w.Key(VK_RETURN);
    CHECK(w.StepOf() == at);
    w.ClickStretch(metod::Method::Kmp, 0);
    w.Key(VK_RETURN);
    CHECK(WindowText(w[Id::idTraceTitle]) == Widened(metod::MethodName(metod::Method::BoyerMoore)));
    CHECK(w.StepOf() == at);
    CHECK(p.Text(TPracticeForm::idPrompt) == L"Что будет на шаге 2?");
    // Off: a click goes to its place again.
    SendMessageW(p[TPracticeForm::idToggle], BM_CLICK, 0, 0);
    Pump();
    CHECK(w.Figure().GoToAvailable());
    for (const metod::Method method : kMethods)
        CHECK(!states || !Unavailable(w.Strip(method)));
    w.ClickStretch(metod::Method::BoyerMoore, last);
    CHECK(w.StepOf() != at);
}

// Checking an answer and showing the next question, painted, on the
// million-character worst case, deep in its trace (the figure is printed,
// not checked: the machines are busy).
void PracticeMillionCharacters(Window& w)
{
    const long long n = 1'000'000, m = 500'000;
    w.Search(L"ab", L"b", TForm1::idProsto);
    w.Key(VK_F6);
    const std::wstring source = std::wstring(n - 1, L'а') + L'б';
    const std::wstring pattern = std::wstring(m - 1, L'а') + L'б';
    SetWindowTextW(w[TForm1::idStart], source.c_str());
    SetWindowTextW(w[TForm1::idPoisk], pattern.c_str());
    w.Click(TForm1::idProsto);
    const metod::Board board(metod::Method::Simple, Cp(source), Cp(pattern));
    const Practising p{w};
    p.On();
    std::uint64_t at = (std::uint64_t{1} << 32) + 5;
    w.TypeStep(std::to_wstring(at));
    for (const bool right : {true, false}) {
        const metod::RightAnswer answer = metod::RightAnswerAt(board, at + 1);
        SendMessageW(p.Action(Widened(metod::ActionWord(answer.action))), BM_CLICK, 0, 0);
        Pump();
        for (std::size_t i = 0; i < answer.numbers.size(); ++i)
            SetWindowTextW(p[TPracticeForm::idNumber + 2 * static_cast<int>(i)],
                           std::to_wstring(answer.numbers[i] + (right ? 0 : 1)).c_str());
        SetFocus(p[TPracticeForm::idCheck]);
        RedrawWindow(w.TraceWindow(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        LARGE_INTEGER start;
        QueryPerformanceCounter(&start);
        w.Key(VK_RETURN);
        RedrawWindow(w.TraceWindow(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        const double took = Since(start);
        ++at;
        CHECK(w.StepOf() == L"Шаг " + std::to_wstring(at) + L" из 250001000001");
        CHECK(w.CurrentRow().at(0) == std::to_wstring(at));
        CHECK(p.Text(TPracticeForm::idVerdict).rfind(right ? L"Верно." : L"Неверно.", 0) == 0);
        CHECK(p.Text(TPracticeForm::idPrompt) ==
              L"Что будет на шаге " + std::to_wstring(at + 1) + L"?");
        std::printf("  %s answer checked and the next question shown, painted: %.1f ms\n",
                    right ? "a right" : "a wrong", took);
    }
}

// --- "Как строится таблица" ---

struct Building;
void TableMillionCharacters(Window& w);

struct Building
{
    const Window& w;
    TTableBuildForm* form() const { return w.Trace()->TableBuild(); }
    HWND operator[](int id) const { return GetDlgItem(form()->Handle(), id); }
    std::wstring Text(int id) const { return WindowText((*this)[id]); }
    void Click(int id) const
    {
        SendMessageW((*this)[id], BM_CLICK, 0, 0);
        Pump();
    }
    std::vector<std::wstring> Table() const
    {
        std::vector<std::wstring> entries;
        const HWND list = (*this)[TTableBuildForm::idTable];
        const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)),
                              L'\0');
            SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
            entries.push_back(text);
        }
        return entries;
    }
};

// What the part shows at each step is the core's: the step line, the
// sentence, the pattern's cells with what they frame and underline, and the
// table after the step with the entry just set selected. It opens at the
// last step, and walks back to the first.
void TableBuildSteps(Window& w)
{
    struct
    {
        metod::Method method;
        const wchar_t* pattern;
        int button;
    } cases[] = {
        {metod::Method::Kmp, L"абабв", TForm1::idMoriss},
        {metod::Method::Kmp, L"aabaaab", TForm1::idMoriss},
        {metod::Method::BoyerMoore, L"ab ab", TForm1::idMyr},
    };
    const Building b{w};
    for (const auto& c : cases) {
        const metod::TableTrace trace(c.method, Cp(c.pattern));
        w.Search(std::wstring(c.pattern) + L"x", c.pattern, c.button);
        CHECK(b.Text(TTableBuildForm::idCaption) == L"Как строится таблица");
        CHECK(b.form()->step() == trace.size());
        CHECK(trace.size() > 1);
        for (std::uint64_t step = trace.size(); step >= 1; --step) {
            const metod::BuildRow row = trace.Row(step);
            CHECK(b.form()->step() == step);
            CHECK(b.Text(TTableBuildForm::idStepLine) == Widened(trace.StepLine(row)));
            CHECK(b.Text(TTableBuildForm::idSentence) == Widened(trace.Sentence(row)));
            if (HasAnnotations())
                CHECK(AccessibleName(b[TTableBuildForm::idBoard]) == Widened(trace.Sentence(row)));
            const auto& cells = b.form()->Cells();
            CHECK(cells.size() == std::wstring(c.pattern).size()); // the whole pattern fits
            const auto expected = trace.Cells(row, cells.size());
            CHECK(cells.size() == expected.size());
            for (std::size_t i = 0; i < std::min(cells.size(), expected.size()); ++i)
                CHECK(cells[i].position == expected[i].position &&
                      cells[i].character == expected[i].character &&
                      cells[i].framed == expected[i].framed &&
                      cells[i].underlined == expected[i].underlined);
            const auto after = trace.TableAfter(row, 12);
            const auto shown = b.Table();
            CHECK(shown.size() == after.size());
            int just = -1;
            for (std::size_t i = 0; i < std::min(shown.size(), after.size()); ++i) {
                CHECK(shown[i].rfind(Widened(after[i].label), 0) == 0);
                CHECK(after[i].value ? shown[i].ends_with(std::to_wstring(*after[i].value))
                                     : shown[i].ends_with(L"—"));
                if (after[i].justSet && just < 0)
                    just = static_cast<int>(i);
            }
            CHECK(SendMessageW(b[TTableBuildForm::idTable], LB_GETCURSEL, 0, 0) == just);
            b.Click(TTableBuildForm::idBack);
        }
        CHECK(b.form()->step() == 1);
        b.Click(TTableBuildForm::idLast);
        CHECK(b.form()->step() == trace.size());
        // The search's own stepping is apart from the table's.
        CHECK(w.StepOf().rfind(L"Шаг 1 из", 0) == 0);
    }
    // A KMP comparison frames the two characters compared, and underlines
    // the border r names; a Boyer-Moore entry frames the character at i.
    {
        const metod::TableTrace trace(metod::Method::Kmp, Cp(L"абабв"));
        w.Search(L"абабвx", L"абабв", TForm1::idMoriss);
        std::uint64_t compared = 0;
        for (std::uint64_t step = 1; step <= trace.size(); ++step)
            if (trace.Row(step).action == metod::BuildAction::Comparison && trace.Row(step).r == 2)
                compared = step;
        CHECK(compared != 0);
        b.Click(TTableBuildForm::idFirst);
        for (std::uint64_t step = 1; step < compared; ++step)
            b.Click(TTableBuildForm::idForward);
        CHECK(b.form()->step() == compared);
        int framed = 0, underlined = 0;
        for (const auto& cell : b.form()->Cells()) {
            framed += cell.framed;
            underlined += cell.underlined;
        }
        CHECK(framed == 2);
        CHECK(underlined == 2);
    }
    // The simple search says in words that it has none.
    w.Search(L"abcabd", L"abd", TForm1::idProsto);
    CHECK(b.Text(TTableBuildForm::idSentence) == L"У простого поиска нет таблицы.");
    CHECK(Shown(b[TTableBuildForm::idSentence]));
    for (const int id :
         {TTableBuildForm::idBoard, TTableBuildForm::idTable, TTableBuildForm::idFirst,
          TTableBuildForm::idLast, TTableBuildForm::idFill, TTableBuildForm::idStepLine})
        CHECK(!Shown(b[id]));
    // No search: no table, no words.
    w.Click(TForm1::idClear);
    CHECK(b.Text(TTableBuildForm::idSentence).empty());
    CHECK(!Shown(b[TTableBuildForm::idFirst]));
}

// Its stepping buttons as the search's: Enter and Space press the focused
// one, which keeps the focus where it cannot move and is then announced as
// unavailable.
void TableBuildKeys(Window& w)
{
    const metod::TableTrace trace(metod::Method::Kmp, Cp(L"aabaaab"));
    w.Search(L"aabaaabx", L"aabaaab", TForm1::idMoriss);
    w.Key(VK_F6);
    const Building b{w};
    const bool states = !NotChecked("the table's stepping buttons' states");
    CHECK(!states ||
          (Unavailable(b[TTableBuildForm::idForward]) && Unavailable(b[TTableBuildForm::idLast]) &&
           !Unavailable(b[TTableBuildForm::idBack])));
    SetFocus(b[TTableBuildForm::idForward]);
    w.Key(VK_RETURN);
    CHECK(b.form()->step() == trace.size());
    CHECK(GetFocus() == b[TTableBuildForm::idForward]);
    SetFocus(b[TTableBuildForm::idBack]);
    w.Key(VK_RETURN);
    CHECK(b.form()->step() == trace.size() - 1);
    w.Key(VK_SPACE);
    CHECK(b.form()->step() == trace.size() - 2);
    CHECK(GetFocus() == b[TTableBuildForm::idBack]);
    CHECK(!states || !Unavailable(b[TTableBuildForm::idForward]));
    SetFocus(b[TTableBuildForm::idFirst]);
    w.Key(VK_RETURN);
    CHECK(b.form()->step() == 1);
    CHECK(GetFocus() == b[TTableBuildForm::idFirst]);
    CHECK(!states ||
          (Unavailable(b[TTableBuildForm::idFirst]) && Unavailable(b[TTableBuildForm::idBack])));
    w.Key(VK_RETURN);
    CHECK(b.form()->step() == 1);
    CHECK(IsWindowEnabled(b[TTableBuildForm::idFirst]));
    w.Key(VK_TAB);
    CHECK(GetFocus() == b[TTableBuildForm::idBack]);
    SetFocus(b[TTableBuildForm::idLast]);
    w.Key(VK_SPACE);
    CHECK(b.form()->step() == trace.size());
    const std::pair<int, const wchar_t*> named[] = {
        {TTableBuildForm::idFirst, L"В начало"},        {TTableBuildForm::idBack, L"Назад"},
        {TTableBuildForm::idForward, L"Вперёд"},        {TTableBuildForm::idLast, L"В конец"},
        {TTableBuildForm::idFill, L"Заполнить самому"},
    };
    for (const auto& [id, name] : named)
        CHECK(AccessibleName(b[id]) == name);
}

// "Заполнить самому": a field for each entry, named by its label; "Проверить"
// marks each right or wrong with the core's words and says the score; a
// wrong one offers its step, and goes there.
void TableFillIn(Window& w)
{
    struct
    {
        metod::Method method;
        const wchar_t* pattern;
        int button;
        Words labels;
        Words typed;
        int wrong; // the one entry typed wrong
        const wchar_t* score;
    } cases[] = {
        {metod::Method::Kmp,
         L"абабв",
         TForm1::idMoriss,
         {L"j = 1 «а»", L"j = 2 «б»", L"j = 3 «а»", L"j = 4 «б»", L"j = 5 «в»"},
         {L"0", L"1", L"1", L"2", L"1"},
         4,
         L"Верно: 4 из 5"},
        {metod::Method::BoyerMoore,
         L"abcab",
         TForm1::idMyr,
         {L"«a»", L"«b»", L"«c»", L"другие"},
         {L"1", L"4", L"2", L"5"},
         1,
         L"Верно: 3 из 4"},
    };
    const Building b{w};
    for (const auto& c : cases) {
        const metod::TableTrace trace(c.method, Cp(c.pattern));
        w.Search(std::wstring(c.pattern) + L"x", c.pattern, c.button);
        w.Key(VK_F6);
        SetFocus(b[TTableBuildForm::idFill]);
        w.Key(VK_SPACE);
        CHECK(SendMessageW(b[TTableBuildForm::idFill], BM_GETCHECK, 0, 0) == BST_CHECKED);
        CHECK(!Shown(b[TTableBuildForm::idTable])); // the table turned into fields
        const auto row = [&](int r, TTableBuildForm::EntryPart part) {
            return b.form()->EntryControl(r, part);
        };
        // Each page's fields, typed, and labelled as the finished table's entries.
        for (std::size_t first = 0; first < c.labels.size(); first += TTableBuildForm::kEntryRows) {
            for (int r = 0; r < TTableBuildForm::kEntryRows; ++r) {
                const std::size_t i = first + static_cast<std::size_t>(r);
                CHECK(Shown(row(r, TTableBuildForm::Field)) == (i < c.labels.size()));
                if (i >= c.labels.size())
                    continue;
                CHECK(WindowText(row(r, TTableBuildForm::Label)) == c.labels[i]);
                CHECK(AccessibleName(row(r, TTableBuildForm::Field)) == c.labels[i]);
                SetWindowTextW(row(r, TTableBuildForm::Field), c.typed[i].c_str());
            }
            if (first + TTableBuildForm::kEntryRows < c.labels.size()) {
                CHECK(Shown(b[TTableBuildForm::idLater]));
                b.Click(TTableBuildForm::idLater);
            }
        }
        // Enter in a field checks.
        SetFocus(row(0, TTableBuildForm::Field));
        w.Key(VK_RETURN);
        CHECK(b.Text(TTableBuildForm::idScore) == c.score);
        const std::size_t rows = TTableBuildForm::kEntryRows;
        const int shownFirst = static_cast<int>(((c.labels.size() - 1) / rows) * rows);
        // The last page is on show: the wrong one is on it.
        CHECK(static_cast<std::size_t>(c.wrong) >= static_cast<std::size_t>(shownFirst));
        const int r = c.wrong % static_cast<int>(rows);
        CHECK(WindowText(row(r, TTableBuildForm::Label)) ==
              c.labels[static_cast<std::size_t>(c.wrong)]);
        const metod::FilledTable filled = [&] {
            std::vector<std::string> texts;
            for (const auto& t : c.typed)
                texts.push_back(parts::Narrowed(t));
            return trace.Check(texts);
        }();
        const auto& wrong = filled.entries[static_cast<std::size_t>(c.wrong)];
        CHECK(!wrong.right);
        CHECK(WindowText(row(r, TTableBuildForm::Said)) == Widened(wrong.said));
        CHECK(WindowText(row(r, TTableBuildForm::Said)).rfind(L"Неверно", 0) == 0);
        if (!NotChecked("the filled-in fields' descriptions"))
            CHECK(AccessibleDescription(row(r, TTableBuildForm::Field)) == Widened(wrong.said));
        CHECK(Shown(row(r, TTableBuildForm::Goes)));
        CHECK(WindowText(row(r, TTableBuildForm::Goes)) ==
              L"К шагу " + std::to_wstring(wrong.setBy));
        for (int other = 0; other < TTableBuildForm::kEntryRows; ++other)
            if (other != r && Shown(row(other, TTableBuildForm::Field))) {
                CHECK(WindowText(row(other, TTableBuildForm::Said)) == L"Верно.");
                CHECK(!Shown(row(other, TTableBuildForm::Goes)));
            }
        SetFocus(row(r, TTableBuildForm::Goes));
        w.Key(VK_RETURN);
        CHECK(b.form()->step() == wrong.setBy);
        CHECK(trace.Row(wrong.setBy).action ==
              (wrong.setBy == 1 && c.method == metod::Method::BoyerMoore
                   ? metod::BuildAction::AllEntries
                   : metod::BuildAction::Entry));
        // A field that holds no number is told why, and counts as not right.
        SetWindowTextW(row(r, TTableBuildForm::Field), L"x");
        b.Click(TTableBuildForm::idCheck);
        const std::wstring refused = WindowText(row(r, TTableBuildForm::Said));
        CHECK(!refused.empty() && refused.rfind(L"Верно", 0) != 0 &&
              refused.rfind(L"Неверно", 0) != 0);
        CHECK(!Shown(row(r, TTableBuildForm::Goes)));
        // Off: the table again.
        b.Click(TTableBuildForm::idFill);
        CHECK(Shown(b[TTableBuildForm::idTable]));
        CHECK(!Shown(row(0, TTableBuildForm::Field)));
    }
}

// A KMP pattern of a million characters: the search's click with its
// table's building opened at the last step, a step back, and the filled-in
// table checked (the figures are printed, not checked).
void TableMillionCharacters(Window& w)
{
    const long long m = 1'000'000;
    w.Search(L"ab", L"b", TForm1::idMoriss);
    w.Key(VK_F6);
    const std::wstring pattern = std::wstring(m - 1, L'а') + L'б';
    SetWindowTextW(w[TForm1::idStart], (pattern + L'x').c_str());
    SetWindowTextW(w[TForm1::idPoisk], pattern.c_str());
    Pump();
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    w.Click(TForm1::idMoriss);
    RedrawWindow(w.TraceWindow(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const double click = Since(start);
    const Building b{w};
    // a^(m-1) b: entry t is t - 1 for t < m, each written after one
    // comparison from t = 2 on; the b at m falls back through every entry.
    const metod::TableTrace trace(metod::Method::Kmp, Cp(pattern));
    CHECK(b.form()->step() == trace.size());
    CHECK(b.Text(TTableBuildForm::idStepLine) == Widened(trace.StepLine(trace.Row(trace.size()))));
    QueryPerformanceCounter(&start);
    b.Click(TTableBuildForm::idBack);
    RedrawWindow(w.TraceWindow(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const double back = Since(start);
    CHECK(b.form()->step() == trace.size() - 1);
    QueryPerformanceCounter(&start);
    b.Click(TTableBuildForm::idFill);
    RedrawWindow(w.TraceWindow(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const double fill = Since(start);
    SetWindowTextW(b.form()->EntryControl(0, TTableBuildForm::Field), L"0");
    QueryPerformanceCounter(&start);
    b.Click(TTableBuildForm::idCheck);
    RedrawWindow(w.TraceWindow(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const double check = Since(start);
    CHECK(b.Text(TTableBuildForm::idScore) == L"Верно: 1 из 1000000");
    CHECK(b.Text(TTableBuildForm::idPageOf) == L"Записи 1\u20134 из 1000000");
    std::printf("  a click to the report with the table's building drawn %.0f ms; a step back %.1f "
                "ms; the fields %.0f ms; checked %.0f ms\n",
                click, back, fill, check);
}

// The trace window laid out at its monitor's dpi, as the form is: its frame
// and its controls scaled from 96 dpi, and opened by F6 on the screen.
constexpr int kDesignedHeight = 1372;

void Geometry(Window& w)
{
    const HWND trace = w.TraceWindow();
    CHECK(GetDpiForWindow(trace) == expectedDpi);
    const auto scaled = [](int designed) { return MulDiv(designed, int(expectedDpi), 96); };
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(trace, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& area = monitor.rcWork;
    // The designed frame where the area holds it, else cut to the area.
    const SIZE size = w.Trace()->FrameSize();
    const SIZE designed = w.Trace()->DesignedFrameSize();
    CHECK(designed.cx >= scaled(600) && designed.cy == scaled(kDesignedHeight));
    CHECK(size.cx == std::min<LONG>(designed.cx, area.right - area.left));
    CHECK(size.cy == std::min<LONG>(designed.cy, area.bottom - area.top));
    RECT button;
    GetWindowRect(w[Id::idFirst], &button);
    CHECK(button.right - button.left == scaled(84));
    CHECK(button.bottom - button.top == scaled(25));
    // The parts' controls scaled as the window's, in the search's column:
    // the table's building above the search, the practice between the
    // stepping and the method's table, each as wide as the rows.
    w.Search(L"abcabd", L"abd", TForm1::idMoriss);
    const HWND table = w.Trace()->TableBuild()->Handle();
    const HWND practice = w.Trace()->Practice()->Handle();
    RECT tablePart, practicePart, rows, title, stepError, methodTableTitle;
    GetWindowRect(table, &tablePart);
    GetWindowRect(practice, &practicePart);
    GetWindowRect(w[Id::idRows], &rows);
    GetWindowRect(w[Id::idTraceTitle], &title);
    GetWindowRect(w[Id::idStepError], &stepError);
    GetWindowRect(w[Id::idMethodTableTitle], &methodTableTitle);
    std::printf("  the table's building %ld px high, the practice %ld, at %u dpi\n",
                tablePart.bottom - tablePart.top, practicePart.bottom - practicePart.top,
                GetDpiForWindow(trace));
    CHECK(tablePart.right - tablePart.left >= scaled(412));
    for (const RECT& part : {tablePart, practicePart})
        CHECK(part.left == rows.left && part.right == rows.right);
    CHECK(tablePart.bottom < title.top);
    CHECK(practicePart.top >= stepError.bottom && practicePart.bottom < methodTableTitle.top);
    for (const auto& [part, id] : {std::pair{table, int(TTableBuildForm::idBack)},
                                   std::pair{practice, int(TPracticeForm::idToggle)}}) {
        GetWindowRect(GetDlgItem(part, id), &button);
        CHECK(button.right - button.left == scaled(id == TTableBuildForm::idBack ? 84 : 104));
        CHECK(button.bottom - button.top == scaled(25));
    }
    // Practising, the question's rows one under another, in the part.
    SendMessageW(GetDlgItem(practice, TPracticeForm::idToggle), BM_CLICK, 0, 0);
    Pump();
    GetWindowRect(practice, &practicePart);
    CHECK(practicePart.bottom - practicePart.top == scaled(236));
    GetWindowRect(w[Id::idMethodTableTitle], &methodTableTitle);
    CHECK(practicePart.bottom < methodTableTitle.top); // what is under it moves down
    LONG above = practicePart.top;
    const int stacked[] = {
        TPracticeForm::idToggle,     TPracticeForm::idPrompt,   TPracticeForm::idAction,
        TPracticeForm::idAction + 3, TPracticeForm::idNumber,   TPracticeForm::idCheck,
        TPracticeForm::idVerdict,    TPracticeForm::idHintText, TPracticeForm::idScore};
    for (const int id : stacked) {
        RECT control;
        GetWindowRect(GetDlgItem(practice, id), &control);
        CHECK(control.top >= above && control.bottom <= practicePart.bottom);
        CHECK(control.right <= practicePart.right);
        above = control.bottom;
    }
    w.Search(L"abcabd", L"abd", TForm1::idMyr);
    w.Key(VK_F6);
    CHECK(IsWindowVisible(trace));
    RECT placed;
    GetWindowRect(trace, &placed);
    std::printf("  dpi %u, trace window %ld,%ld %ldx%ld, work area %ldx%ld\n",
                GetDpiForWindow(trace), placed.left, placed.top, placed.right - placed.left,
                placed.bottom - placed.top, monitor.rcWork.right - monitor.rcWork.left,
                monitor.rcWork.bottom - monitor.rcWork.top);
    CHECK(placed.left >= monitor.rcWork.left && placed.top >= monitor.rcWork.top &&
          placed.right <= monitor.rcWork.right && placed.bottom <= monitor.rcWork.bottom);
}

// ---------------------------------------------------------------------------
// "Где идёт работа"

// The texts of a few searches for the figure: short, long enough to be cut
// into fewer stretches than the strip has pixels, the periodic worst case,
// and one where the simple search has no rows.
struct FigureInput
{
    std::wstring source;
    std::wstring pattern;
    int button;
};

std::vector<FigureInput> FigureInputs()
{
    std::wstring prose;
    for (int i = 0; i < 200; ++i)
        prose += L"абракадабра ";
    return {
        {L"мама мыла раму", L"раму", TForm1::idMyr},
        {prose + L"кадабрак", L"кадабрак", TForm1::idProsto},
        {std::wstring(3000, L'a') + L'b', L"aaab", TForm1::idMoriss},
        {L"ab", L"abc", TForm1::idMyr},
    };
}

// The figure's numbers, labels, scale and list are the core's profile, as
// poisk-cli --profile prints it, at the strips' width.
void FigureNumbersAreTheCores(Window& w)
{
    for (const FigureInput& input : FigureInputs()) {
        w.Search(input.source, input.pattern, input.button);
        const std::string source = Cp(input.source);
        const std::string pattern = Cp(input.pattern);
        const std::uint64_t wanted = metod::StretchesFor(StripWidth(w));
        std::vector<std::vector<metod::Stretch>> profiles;
        for (const metod::Method m : kMethods)
            profiles.push_back(metod::Profile(metod::Trace(m, source, pattern), wanted));
        std::wstring busiest;
        std::size_t rows = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            const metod::Method m = kMethods[i];
            const auto& profile = profiles[i];
            CHECK(w.Figure().Profile(m) == profile);
            CHECK(profile.size() <= metod::kMostStretches && profile.size() <= source.size());
            const HWND label = GetDlgItem(w.Figure().Handle(), TWorkFigure::idLabel + int(i));
            CHECK(WindowText(label) == Widened(metod::StripLabel(m, profile)));
            busiest += (i ? L"\n" : L"") + Widened(metod::BusiestText(m, profile));
            rows = std::max(rows, profile.size());
            // One scale: the busiest stretch of all fills the bar, none is
            // drawn for no comparisons, and more is never lower.
            for (std::size_t k = 0; k < profile.size(); ++k) {
                const RECT bar = w.Figure().StretchRect(m, k);
                CHECK((bar.bottom == bar.top) == (profile[k].comparisons == 0));
                if (k > 0 && profile[k].comparisons >= profile[k - 1].comparisons) {
                    const RECT before = w.Figure().StretchRect(m, k - 1);
                    CHECK(bar.bottom - bar.top >= before.bottom - before.top);
                }
            }
        }
        const std::vector<metod::Stretch>* all[] = {&profiles[0], &profiles[1], &profiles[2]};
        const metod::FigureScale scale(all, TWorkFigure::kBarHeight);
        CHECK(WindowText(GetDlgItem(w.Figure().Handle(), TWorkFigure::idScale)) ==
              Widened(scale.Caption()));
        CHECK(WindowText(GetDlgItem(w.Figure().Handle(), TWorkFigure::idBusiest)) == busiest);
        for (std::size_t i = 0; i < 3; ++i) {
            const std::size_t top = metod::Busiest(profiles[i]);
            if (top < profiles[i].size() && profiles[i][top].comparisons == scale.most()) {
                const RECT bar = w.Figure().StretchRect(kMethods[i], top);
                CHECK(bar.bottom - bar.top ==
                      MulDiv(TWorkFigure::kBarHeight, int(GetDpiForWindow(w.TraceWindow())), 96));
            }
        }
        // The text form: a row a stretch, its positions and each method's
        // comparisons and shifts.
        const HWND list = w.Numbers();
        CHECK(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == LRESULT(rows));
        for (std::size_t r = 0; r < rows; ++r) {
            const auto& cut = profiles[profiles[0].size() == rows ? 0 : 1];
            std::vector<std::wstring> expected = {std::to_wstring(cut[r].first),
                                                  std::to_wstring(cut[r].last)};
            for (const auto& profile : profiles) {
                expected.push_back(
                    std::to_wstring(r < profile.size() ? profile[r].comparisons : 0));
                expected.push_back(std::to_wstring(r < profile.size() ? profile[r].shifts : 0));
            }
            std::vector<std::wstring> got;
            for (int c = 0; c < 8; ++c)
                got.push_back(ListCell(list, int(r), c));
            if (got != expected)
                std::printf("  list row %zu differs\n", r);
            CHECK(got == expected);
        }
    }
}

// A strip's stretch that a click or Enter goes to: the first step whose
// start is at or after its first position.
std::uint64_t StepFrom(metod::Method m, const std::wstring& source, const std::wstring& pattern,
                       std::uint64_t position)
{
    return metod::FirstStepFrom(metod::Trace(m, Cp(source), Cp(pattern)), position);
}

// Each method's strip while its trace is shown: a click goes to the first
// step at or after the place clicked, and the keys move the selection as a
// slider's do, Enter going there.
void StripClickAndKeys(Window& w)
{
    std::wstring source;
    for (int i = 0; i < 60; ++i)
        source += L"абракадабра ";
    source += L"кадабрак";
    const std::wstring pattern = L"кадабрак";
    for (std::size_t i = 0; i < 3; ++i) {
        const metod::Method m = kMethods[i];
        w.Search(source, pattern, kButtons[i]);
        w.Key(VK_F6);
        const metod::Board board(m, Cp(source), Cp(pattern));
        const auto& profile = w.Figure().Profile(m);
        CHECK(profile.size() > 10);
        const std::size_t k = profile.size() / 2;
        w.ClickStretch(m, k);
        CHECK(GetFocus() == w.Strip(m));
        const std::uint64_t to = StepFrom(m, source, pattern, profile[k].first);
        CHECK(to > 1);
        CHECK(w.StepOf() == w.StepIs(to, board.size()));
        // The selection follows the step shown.
        const metod::TraceRow row = board.trace().Row(to);
        CHECK(w.Figure().Selected(m) == metod::StretchAt(profile, row.start));
        const struct
        {
            WPARAM key;
            std::size_t selected;
        } keys[] = {{VK_HOME, 0},
                    {VK_RIGHT, 1},
                    {VK_RIGHT, 2},
                    {VK_LEFT, 1},
                    {VK_END, profile.size() - 1},
                    {VK_RIGHT, profile.size() - 1},
                    {VK_LEFT, profile.size() - 2}};
        for (const auto& key : keys) {
            w.Key(key.key);
            CHECK(GetFocus() == w.Strip(m));
            CHECK(w.Figure().Selected(m) == key.selected);
            CHECK(w.StepOf() == w.StepIs(to, board.size())); // only Enter moves
        }
        // Past the last step's place there is no step to go to.
        const bool reached = StepFrom(m, source, pattern, profile[profile.size() - 2].first) > 0;
        w.Key(VK_RETURN);
        CHECK(reached || w.StepOf() == w.StepIs(to, board.size()));
        for (const WPARAM key : {VK_HOME, VK_RIGHT, VK_RIGHT, VK_RETURN})
            w.Key(key);
        const std::uint64_t entered = StepFrom(m, source, pattern, profile[2].first);
        CHECK(entered > 1);
        CHECK(w.StepOf() == w.StepIs(entered, board.size()));
        CHECK(GetFocus() == w.Strip(m));
        w.Key(VK_HOME);
        w.Key(VK_RETURN);
        CHECK(w.StepOf() == w.StepIs(1, board.size()));
    }
}

// Another method's strip shows that method's trace at the place, as its
// button would, and writes no report.
void AnotherMethodsStrip(Window& w)
{
    std::wstring source;
    for (int i = 0; i < 60; ++i)
        source += L"абракадабра ";
    source += L"кадабрак";
    const std::wstring pattern = L"кадабрак";
    w.Search(source, pattern, TForm1::idProsto);
    const std::wstring report = WindowText(w[TForm1::idRez]);
    w.Key(VK_F6);
    const auto& kmp = w.Figure().Profile(metod::Method::Kmp);
    const std::size_t k = kmp.size() / 3;
    w.ClickStretch(metod::Method::Kmp, k);
    CHECK(WindowText(w[Id::idTraceTitle]) == Widened(metod::MethodName(metod::Method::Kmp)));
    const metod::Board board(metod::Method::Kmp, Cp(source), Cp(pattern));
    CHECK(w.StepOf() ==
          w.StepIs(StepFrom(metod::Method::Kmp, source, pattern, kmp[k].first), board.size()));
    CHECK(w.CurrentRow() ==
          Fields(board.trace().Row(StepFrom(metod::Method::Kmp, source, pattern, kmp[k].first))));
    CHECK(WindowText(w[TForm1::idRez]) == report);
    // The same by the keys, on Boyer–Moore's strip.
    SetFocus(w.Strip(metod::Method::BoyerMoore));
    w.Key(VK_END);
    w.Key(VK_LEFT);
    w.Key(VK_RETURN);
    const auto& bm = w.Figure().Profile(metod::Method::BoyerMoore);
    const metod::Board other(metod::Method::BoyerMoore, Cp(source), Cp(pattern));
    const std::uint64_t to =
        StepFrom(metod::Method::BoyerMoore, source, pattern, bm[bm.size() - 2].first);
    CHECK(WindowText(w[Id::idTraceTitle]) == Widened(metod::MethodName(metod::Method::BoyerMoore)));
    CHECK(w.StepOf() == w.StepIs(to == 0 ? 1 : to, other.size()));
    CHECK(WindowText(w[TForm1::idRez]) == report);
    CHECK(GetFocus() == w.Strip(metod::Method::BoyerMoore));
}

// Each strip is a slider named by its method, its value the selected
// stretch, with "здесь текущий шаг" on the shown method's current stretch
// alone; the figure is one group named by its caption.
void FigureNamesAndValues(Window& w)
{
    w.Search(L"мама мыла раму", L"раму", TForm1::idMyr);
    CHECK(WindowText(GetDlgItem(w.Figure().Handle(), TWorkFigure::idGroup)) == L"Где идёт работа");
    const metod::Board board(metod::Method::BoyerMoore, Cp(L"мама мыла раму"), Cp(L"раму"));
    const metod::TraceRow first = board.trace().Row(1);
    for (const metod::Method m : kMethods) {
        const auto& profile = w.Figure().Profile(m);
        const bool here = m == metod::Method::BoyerMoore;
        const std::size_t at = here ? metod::StretchAt(profile, first.start) : 0;
        CHECK(w.Figure().Selected(m) == at);
        CHECK(w.Figure().StripValue(m) == Widened(metod::StretchValue(profile, at, here)));
    }
    SetFocus(w.Strip(metod::Method::Kmp));
    w.Key(VK_END);
    const auto& kmp = w.Figure().Profile(metod::Method::Kmp);
    CHECK(w.Figure().StripValue(metod::Method::Kmp) ==
          Widened(metod::StretchValue(kmp, kmp.size() - 1, false)));
    if (NotChecked("the strips' names, roles and values"))
        return;
    for (const metod::Method m : kMethods) {
        CHECK(AccessibleName(w.Strip(m)) == Widened(metod::MethodName(m)));
        CHECK(AccessibleValue(w.Strip(m)) == w.Figure().StripValue(m));
    }
    CHECK(AccessibleName(w.Figure().Handle()) == L"Где идёт работа");
    CHECK(AccessibleName(w.Numbers()) == L"Сравнения и сдвиги по отрезкам текста");
}

// The figure as drawn at the display's dpi: each label in full, the bars on
// whole device pixels in the strips' few colours, as high as the scale says.
void FigureIsDrawnSharp(Window& w)
{
    w.Search(std::wstring(300, L'a') + L'b', L"aab", TForm1::idProsto);
    const UINT dpi = GetDpiForWindow(w.TraceWindow());
    const HWND figure = w.Figure().Handle();
    for (const int id : {int(TWorkFigure::idScale), int(TWorkFigure::idLabel),
                         TWorkFigure::idLabel + 1, TWorkFigure::idLabel + 2}) {
        const HWND label = GetDlgItem(figure, id);
        const std::wstring text = WindowText(label);
        const HDC dc = GetDC(label);
        const HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
        SIZE size;
        GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(label, dc);
        RECT box;
        GetClientRect(label, &box);
        CHECK(!text.empty() && size.cx <= box.right && size.cy <= box.bottom);
    }
    for (const metod::Method m : kMethods) {
        const HWND strip = w.Strip(m);
        RECT client;
        GetClientRect(strip, &client);
        CHECK(client.bottom == MulDiv(TWorkFigure::kBarHeight + 2, int(dpi), 96));
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = client.right;
        info.bmiHeader.biHeight = -client.bottom;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        const HDC dc = CreateCompatibleDC(nullptr);
        const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        const HGDIOBJ old = SelectObject(dc, bitmap);
        SendMessageW(strip, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        GdiFlush();
        const auto pixel = [&](int x, int y) {
            const DWORD p = static_cast<const DWORD*>(bits)[y * client.right + x];
            return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        };
        const COLORREF colours[] = {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_BTNSHADOW),
                                    GetSysColor(COLOR_WINDOWTEXT), RGB(0x3a, 0x5a, 0x8c),
                                    RGB(0xb0, 0x00, 0x20)};
        int blurred = 0;
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                blurred += std::find(std::begin(colours), std::end(colours), pixel(x, y)) ==
                           std::end(colours);
        CHECK(blurred == 0);
        // Each bar as high as the scale makes it, in device pixels: its
        // colour at its top row, none above it.
        const auto& profile = w.Figure().Profile(m);
        int bars = 0;
        for (std::size_t k = 1; k + 1 < profile.size(); k += 7) {
            const RECT bar = w.Figure().StretchRect(m, k);
            const std::size_t selected = w.Figure().Selected(m);
            if (bar.bottom == bar.top || bar.right == bar.left ||
                (k + 3 >= selected && k <= selected + 3))
                continue;
            const int x = bar.left;
            ++bars;
            CHECK(pixel(x, bar.top) == RGB(0x3a, 0x5a, 0x8c));
            CHECK(bar.top <= MulDiv(3, int(dpi), 96) ||
                  pixel(x, bar.top - 1) != RGB(0x3a, 0x5a, 0x8c));
        }
        CHECK(profile.empty() || bars > 0);
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
}

// The window never grows past the work area: the content scrolls, and a
// control that the keys move the focus to is brought into view.
void TheWindowScrolls(Window& w)
{
    w.Search(L"мама мыла раму", L"раму", TForm1::idMyr);
    w.Key(VK_F6);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(w.TraceWindow(), MONITOR_DEFAULTTONEAREST), &monitor);
    RECT frame;
    GetWindowRect(w.TraceWindow(), &frame);
    CHECK(frame.bottom - frame.top <= monitor.rcWork.bottom - monitor.rcWork.top);
    const auto inView = [&](HWND control) {
        RECT r, client;
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, w.TraceWindow(), reinterpret_cast<POINT*>(&r), 2);
        GetClientRect(w.TraceWindow(), &client);
        return r.top >= 0 && r.bottom <= client.bottom;
    };
    RECT figure;
    GetWindowRect(w.Figure().Handle(), &figure);
    const bool tall = figure.bottom > frame.bottom;
    CHECK(tall == ((GetWindowLongW(w.TraceWindow(), GWL_STYLE) & WS_VSCROLL) != 0 &&
                   w.Trace()->ScrollPosition() == 0 && !inView(w.Numbers())));
    SetFocus(w[Id::idRows]);
    for (int tab = 0; tab < 4; ++tab) // the three strips, then the numbers
        w.Key(VK_TAB);
    CHECK(GetFocus() == w.Numbers());
    CHECK(inView(w.Numbers()));
    // Round to the top: the table's building, then the board.
    const HWND table = w.Trace()->TableBuild()->Handle();
    w.Key(VK_TAB);
    CHECK(GetFocus() == GetDlgItem(table, TTableBuildForm::idFirst));
    CHECK(inView(GetFocus()));
    SendMessageW(w.TraceWindow(), WM_VSCROLL, SB_BOTTOM, 0);
    SetFocus(GetDlgItem(table, TTableBuildForm::idFill));
    w.Key(VK_TAB);
    CHECK(GetFocus() == w[Id::idBoard]);
    CHECK(inView(w[Id::idBoard]));
    SendMessageW(w.TraceWindow(), WM_VSCROLL, SB_BOTTOM, 0);
    CHECK(inView(w.Strip(metod::Method::Kmp)));
}

// The method's table, and the table's building's, read in order, from left
// to right on one line, and the entry in use is in view: Boyer–Moore's and
// KMP's.
void MethodTableReadsInOrder(Window& w)
{
    const struct
    {
        const wchar_t* source;
        const wchar_t* pattern;
        int button;
        int entries;
        int step;
        int built; // the entries the table's building shows at its last step
    } cases[] = {
        {L"абвгдежзиклмнопрстуф", L"абвгдежзиклмн", TForm1::idMyr, 14, 2, 14},
        {L"аааааааааааааааааааб", L"ааааааааааааааааб", TForm1::idMoriss, 10, 1, 12},
        {L"аааааааааааааааааааб", L"ааааааааааааааааб", TForm1::idMoriss, 10, 35, 12},
    };
    // Every entry on the list's one line, each right of the one before, and
    // the selected one in view.
    const auto readsInOrder = [](HWND table, int entries) {
        const int count = static_cast<int>(SendMessageW(table, LB_GETCOUNT, 0, 0));
        CHECK(count == entries);
        CHECK(IsWindowVisible(table));
        RECT client;
        GetClientRect(table, &client);
        RECT before = {};
        for (int i = 0; i < count; ++i) {
            RECT r;
            SendMessageW(table, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
            if (r.top != 0 || r.bottom > client.bottom || (i > 0 && r.left < before.right))
                std::printf("  entry %d at %ld,%ld..%ld,%ld in %ldx%ld\n", i, r.left, r.top,
                            r.right, r.bottom, client.right, client.bottom);
            CHECK(r.top == 0 && r.bottom <= client.bottom);
            CHECK(i == 0 || r.left >= before.right);
            before = r;
        }
        const auto used = SendMessageW(table, LB_GETCURSEL, 0, 0);
        if (used != LB_ERR) {
            RECT r;
            SendMessageW(table, LB_GETITEMRECT, used, reinterpret_cast<LPARAM>(&r));
            CHECK(r.left >= 0 && r.right <= client.right);
        }
    };
    for (const auto& c : cases) {
        w.Search(c.source, c.pattern, c.button);
        w.Key(VK_F6);
        w.TypeStep(std::to_wstring(c.step));
        readsInOrder(w[Id::idMethodTable], c.entries);
        readsInOrder(GetDlgItem(w.Trace()->TableBuild()->Handle(), TTableBuildForm::idTable),
                     c.built);
    }
}

// ---------------------------------------------------------------------------
// The rows list

// The system's selection and the keyboard's Ctrl, as a key press leaves them.
void HoldControl(bool down)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

std::wstring ClipboardText()
{
    std::wstring text = L"(none)";
    if (!OpenClipboard(nullptr))
        return text;
    if (const HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(block));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
}

void ClearClipboard()
{
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

// The header and the rows `steps`, as poisk-cli --trace prints them.
std::wstring TraceText(const metod::Board& board, std::initializer_list<std::uint64_t> steps)
{
    std::wstring text;
    for (std::size_t c = 0; c < 8; ++c)
        text += (c ? L"\t" : L"") + Widened(metod::kTraceHeader[c]);
    text += L"\r\n";
    for (const std::uint64_t step : steps) {
        const auto fields = Fields(board.trace().Row(step));
        for (std::size_t c = 0; c < 8; ++c)
            text += (c ? L"\t" : L"") + fields[c];
        text += L"\r\n";
    }
    return text;
}

void SelectOnly(HWND list, int item)
{
    LVITEMW state = {};
    state.stateMask = LVIS_SELECTED;
    SendMessageW(list, LVM_SETITEMSTATE, WPARAM(-1), reinterpret_cast<LPARAM>(&state));
    state.state = LVIS_SELECTED;
    SendMessageW(list, LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&state));
}

// Ctrl+A, Ctrl+C and the list's menu item "Копировать" copy the selected
// rows under the header, tab-separated.
void CopyingRows(Window& w)
{
    w.Search(L"abcabd", L"abd", TForm1::idMyr);
    w.Key(VK_F6);
    const metod::Board board(metod::Method::BoyerMoore, "abcabd", "abd");
    const HWND rows = w[Id::idRows];
    SetFocus(rows);
    ClearClipboard();
    w.Key('C'); // without Ctrl, no copy
    CHECK(ClipboardText() == L"(none)");
    HoldControl(true);
    w.Key('C'); // the current row
    CHECK(ClipboardText() == TraceText(board, {1}));
    w.Key('A');
    w.Key('C');
    HoldControl(false);
    CHECK(ClipboardText() == TraceText(board, {1, 2, 3, 4, 5, 6, 7}));
    SelectOnly(rows, 2);
    HMENU menu = w.Trace()->RowsMenu();
    wchar_t caption[64] = {};
    GetMenuStringW(menu, TTraceForm::idMenuCopyRows, caption, 64, MF_BYCOMMAND);
    CHECK(std::wstring(caption).rfind(L"&Копировать", 0) == 0);
    CHECK((GetMenuState(menu, TTraceForm::idMenuCopyRows, MF_BYCOMMAND) & MF_GRAYED) == 0);
    DestroyMenu(menu);
    SendMessageW(w.TraceWindow(), WM_COMMAND, TTraceForm::idMenuCopyRows, 0);
    Pump();
    CHECK(ClipboardText() == TraceText(board, {3}));
    SelectOnly(rows, -2); // none
    menu = w.Trace()->RowsMenu();
    CHECK((GetMenuState(menu, TTraceForm::idMenuCopyRows, MF_BYCOMMAND) & MF_GRAYED) != 0);
    DestroyMenu(menu);
}

// Left and Right step, Home and End go to the ends, on the board and on the
// stepping buttons; the rows list and the field keep their keys.
void StepKeys(Window& w)
{
    w.Search(L"aaac", L"aaab", TForm1::idMoriss);
    w.Key(VK_F6);
    const struct
    {
        int focus;
        WPARAM key;
        const wchar_t* step;
    } keys[] = {
        {Id::idForward, VK_RIGHT, L"Шаг 2 из 13"}, {Id::idForward, VK_RIGHT, L"Шаг 3 из 13"},
        {Id::idBack, VK_LEFT, L"Шаг 2 из 13"},     {Id::idFirst, VK_END, L"Шаг 13 из 13"},
        {Id::idLast, VK_RIGHT, L"Шаг 13 из 13"},   {Id::idLast, VK_HOME, L"Шаг 1 из 13"},
        {Id::idBoard, VK_RIGHT, L"Шаг 2 из 13"},   {Id::idBoard, VK_END, L"Шаг 13 из 13"},
        {Id::idBoard, VK_LEFT, L"Шаг 12 из 13"},   {Id::idRows, VK_HOME, L"Шаг 12 из 13"},
        {Id::idStep, VK_HOME, L"Шаг 12 из 13"},    {Id::idStep, VK_LEFT, L"Шаг 12 из 13"},
    };
    for (const auto& k : keys) {
        SetFocus(w[k.focus]);
        w.Key(k.key);
        if (w.StepOf() != k.step)
            std::printf("  key %u on control %d: %ls\n", unsigned(k.key), k.focus,
                        w.StepOf().c_str());
        CHECK(w.StepOf() == k.step);
        CHECK(GetFocus() == w[k.focus]);
    }
    const HWND hint = w[Id::idKeysHint];
    CHECK(IsWindowVisible(hint));
    CHECK(WindowText(hint).find(L"Home и End — в начало и в конец") != std::wstring::npos);
    if (NotChecked("the stepping buttons' descriptions"))
        return;
    const std::pair<int, const wchar_t*> described[] = {{Id::idFirst, L"Клавиша Home"},
                                                        {Id::idBack, L"Клавиша Стрелка влево"},
                                                        {Id::idForward, L"Клавиша Стрелка вправо"},
                                                        {Id::idLast, L"Клавиша End"}};
    for (const auto& [id, description] : described)
        CHECK(AccessibleDescription(w[id]) == description);
}

// Every column's cell of the last row wholly in view, with its field in
// full, and the headers wrapped between words: for a short trace, a KMP
// trace that ends restarting, and one of 10^12 rows.
void ColumnsHoldTheLastRow(Window& w)
{
    const struct
    {
        std::wstring source;
        std::wstring pattern;
        int button;
    } cases[] = {
        {L"abcabd", L"abd", TForm1::idMyr},
        {L"aabaabaabaaa", L"aabaaa", TForm1::idMoriss},
        {std::wstring(1'999'999, L'а') + L'б', std::wstring(999'999, L'а') + L'б',
         TForm1::idProsto},
    };
    const HWND list = w[Id::idRows];
    for (const auto& c : cases) {
        w.Search(c.source, c.pattern, c.button);
        w.Key(VK_F6);
        w.Click(Id::idLast);
        const int last =
            static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
        CHECK(last >= 0);
        RECT client;
        GetClientRect(list, &client);
        CHECK(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0) >= 7);
        const bool designed = w.Trace()->FrameSize().cx == w.Trace()->DesignedFrameSize().cx;
        int sum = 0;
        for (int column = 0; column < 8; ++column) {
            const int width = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0));
            sum += width;
            const std::wstring text = ListCell(list, last, column);
            CHECK(
                SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str())) +
                    MulDiv(12, int(GetDpiForWindow(list)), 96) <=
                width);
            RECT cell = {};
            cell.top = column;
            cell.left = LVIR_BOUNDS;
            SendMessageW(list, LVM_GETSUBITEMRECT, last, reinterpret_cast<LPARAM>(&cell));
            if (column == 0)
                cell.right = cell.left + width;
            if (designed && (cell.left < 0 || cell.right > client.right))
                std::printf("  column %d at %ld..%ld, the list %ld wide\n", column, cell.left,
                            cell.right, client.right);
            CHECK(!designed || (cell.left >= 0 && cell.right <= client.right && cell.top >= 0 &&
                                cell.bottom <= client.bottom));
        }
        if (!designed) {
            std::printf("  not checked on the screen: the work area is narrower than the "
                        "designed frame\n");
            RECT frame = {0, 0, 0, 0};
            AdjustWindowRectExForDpi(&frame, DWORD(GetWindowLongW(w.TraceWindow(), GWL_STYLE)),
                                     FALSE, DWORD(GetWindowLongW(w.TraceWindow(), GWL_EXSTYLE)),
                                     GetDpiForWindow(list));
            const UINT dpi = GetDpiForWindow(list);
            CHECK(sum + 2 * GetSystemMetricsForDpi(SM_CXEDGE, dpi) + MulDiv(16, int(dpi), 96) +
                      GetSystemMetricsForDpi(SM_CXVSCROLL, dpi) + (frame.right - frame.left) <=
                  w.Trace()->DesignedFrameSize().cx);
        }
    }
    // The headers wrap between words: "Позиция в подстроке" is narrower than
    // its line, and the header as tall as its lines.
    const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    const std::wstring title = L"Позиция в подстроке";
    const int width = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 4, 0));
    CHECK(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(title.c_str())) >
          width - MulDiv(12, int(GetDpiForWindow(list)), 96));
    RECT bar;
    GetWindowRect(header, &bar);
    const HDC dc = GetDC(header);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(header, WM_GETFONT, 0, 0)));
    RECT lines = {0, 0, width - 2 * MulDiv(6, int(GetDpiForWindow(list)), 96), 0};
    DrawTextW(dc, title.c_str(), -1, &lines, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    SelectObject(dc, old);
    ReleaseDC(header, dc);
    CHECK(lines.bottom > 0 && bar.bottom - bar.top >= lines.bottom);
}

// The current row in the system's selection colours while the rows list, or
// the whole window, does not have the focus.
void CurrentRowKeepsItsColours(Window& w)
{
    w.Search(L"abcabd", L"abd", TForm1::idMyr);
    w.Key(VK_F6);
    w.Click(Id::idForward);
    const HWND list = w[Id::idRows];
    RECT client;
    GetClientRect(list, &client);
    for (const bool active : {true, false}) {
        if (!active) {
            SetForegroundWindow(w.form);
            Pump();
        }
        CHECK(GetFocus() != list);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = client.right;
        info.bmiHeader.biHeight = -client.bottom;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        const HDC dc = CreateCompatibleDC(nullptr);
        const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        const HGDIOBJ old = SelectObject(dc, bitmap);
        SendMessageW(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc),
                     PRF_CLIENT | PRF_ERASEBKGND);
        GdiFlush();
        const int current =
            static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
        RECT row = {LVIR_BOUNDS, 0, 0, 0};
        SendMessageW(list, LVM_GETITEMRECT, current, reinterpret_cast<LPARAM>(&row));
        const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
        long marked = 0;
        long all = 0;
        for (int y = std::max<LONG>(row.top, 0); y < std::min(row.bottom, client.bottom); ++y)
            for (int x = 0; x < std::min(row.right, client.right); ++x) {
                const DWORD p = static_cast<const DWORD*>(bits)[y * client.right + x];
                marked += RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF) == highlight;
                ++all;
            }
        if (marked * 2 <= all)
            std::printf("  %s: %ld of %ld pixels in the selection's colour\n",
                        active ? "active" : "inactive", marked, all);
        CHECK(all > 0 && marked * 2 > all);
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
}

// ---------------------------------------------------------------------------
// What the window keeps

// Beside the form on its left where its right has no room.
void BesideOnTheLeft(Window& w)
{
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(w.form, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT area = monitor.rcWork;
    SetWindowPos(w.TraceWindow(), nullptr, 0, 0, 1, 1, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const SIZE size = w.Trace()->FrameSize(); // as small as it can be
    RECT form;
    GetWindowRect(w.form, &form);
    const LONG formWidth = form.right - form.left;
    // The form where its left has room for the trace window and its right none.
    const LONG left = area.left + size.cx;
    CHECK(left + formWidth > area.right - size.cx);
    SetWindowPos(w.form, nullptr, left, area.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    GetWindowRect(w.form, &form);
    w.Search(L"abcabd", L"abd", TForm1::idMyr);
    CHECK(IsWindowVisible(w.TraceWindow()));
    RECT placed;
    GetWindowRect(w.TraceWindow(), &placed);
    CHECK(placed.right == form.left && placed.left >= area.left);
    CHECK(GetForegroundWindow() == w.form);
}

// F6 cuts a frame larger than the work area to it.
void F6CutsALargeFrame(Window& w)
{
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(w.form, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT area = monitor.rcWork;
    w.Search(L"abcabd", L"abd", TForm1::idMyr);
    ShowWindow(w.TraceWindow(), SW_HIDE);
    SetWindowPos(w.TraceWindow(), nullptr, 0, 0, area.right - area.left + 40,
                 area.bottom - area.top + 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const SIZE size = w.Trace()->FrameSize();
    if (size.cx <= area.right - area.left && size.cy <= area.bottom - area.top) {
        std::printf("  not checked: the frame cannot be made larger than the work area\n");
        return;
    }
    SetFocus(w[TForm1::idRez]);
    w.Key(VK_F6);
    CHECK(IsWindowVisible(w.TraceWindow()));
    RECT placed;
    GetWindowRect(w.TraceWindow(), &placed);
    CHECK(placed.left >= area.left && placed.top >= area.top && placed.right <= area.right &&
          placed.bottom <= area.bottom);
}

// The frame's close box hides the window; its search stays.
void CloseBoxHides(Window& w)
{
    w.Search(L"abcabd", L"abd", TForm1::idMyr);
    w.Key(VK_F6);
    w.Click(Id::idForward);
    SendMessageW(w.TraceWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    CHECK(IsWindow(w.TraceWindow()));
    CHECK(!IsWindowVisible(w.TraceWindow()));
    CHECK(w.Trace()->HasSearch());
    SetForegroundWindow(w.form);
    w.Key(VK_F6);
    CHECK(IsWindowVisible(w.TraceWindow()));
    CHECK(w.StepOf() == L"Шаг 2 из 8");
}

// The state changes that screen readers are told of.
std::vector<HWND> stateChanged;
void CALLBACK OnStateChange(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD,
                            DWORD)
{
    if (object == OBJID_CLIENT && child == CHILDID_SELF)
        stateChanged.push_back(window);
}

// How much of a button's face is drawn in `colour`, as it paints itself.
long ButtonPixels(HWND button, COLORREF colour)
{
    RECT client;
    GetClientRect(button, &client);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    GdiFlush();
    long count = 0;
    for (long i = 0; i < long(client.right) * client.bottom; ++i) {
        const DWORD p = static_cast<const DWORD*>(bits)[i];
        count += RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF) == colour;
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return count;
}

// A stepping button that becomes unavailable tells screen readers, by a
// state change, and is drawn grey; available again, in the text's colour.
void UnavailableButtonsSayAndGrey(Window& w)
{
    w.Search(L"abcabd", L"abd", TForm1::idMyr);
    w.Key(VK_F6);
    w.Click(Id::idForward);
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_STATECHANGE, nullptr, OnStateChange,
                        GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    CHECK(hook != nullptr);
    const HWND back = w[Id::idBack];
    const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    // (The frame's shadow may be of the grey too.)
    const long greyAvailable = ButtonPixels(back, grey);
    CHECK(ButtonPixels(back, text) > 0);
    stateChanged.clear();
    w.Click(Id::idFirst);
    Pump();
    CHECK(std::count(stateChanged.begin(), stateChanged.end(), back) == 1);
    CHECK(std::count(stateChanged.begin(), stateChanged.end(), w[Id::idFirst]) == 1);
    CHECK(ButtonPixels(back, grey) > greyAvailable && ButtonPixels(back, text) == 0);
    stateChanged.clear();
    w.Click(Id::idForward);
    Pump();
    CHECK(std::count(stateChanged.begin(), stateChanged.end(), back) == 1);
    CHECK(ButtonPixels(back, text) > 0);
    UnhookWinEvent(hook);
}

// Enter on "Воспроизвести" plays; changing the pace keeps the play going; a
// refused "Шаг" value stops it.
void PlayByEnterAndPace(Window& w)
{
    w.Search(L"aaac", L"aaab", TForm1::idMoriss);
    w.Key(VK_F6);
    SetFocus(w[Id::idPlay]);
    w.Key(VK_RETURN);
    CHECK(WindowText(w[Id::idPlay]) == L"Остановить");
    SendMessageW(w[Id::idPace], CB_SETCURSEL, 0, 0);
    SendMessageW(w.TraceWindow(), WM_COMMAND, MAKEWPARAM(Id::idPace, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(w[Id::idPace]));
    Pump();
    CHECK(WindowText(w[Id::idPlay]) == L"Остановить");
    w.TypeStep(L"abc");
    CHECK(WindowText(w[Id::idPlay]) == L"Воспроизвести");
    CHECK(IsWindowVisible(w[Id::idStepError]));
}

// The focus comes back to the control that had it when the window is left
// and activated again.
void FocusComesBack(Window& w)
{
    w.Search(L"aaac", L"aaab", TForm1::idMoriss);
    w.Key(VK_F6);
    for (const int id : {int(Id::idStep), int(Id::idLast), int(Id::idPace)}) {
        SetFocus(w[id]);
        SetForegroundWindow(w.form);
        Pump();
        CHECK(GetForegroundWindow() == w.form);
        SetForegroundWindow(w.TraceWindow());
        Pump();
        CHECK(GetFocus() == w[id]);
    }
}

// The method's table box is shown for Boyer–Moore and KMP, hidden for the
// simple search, which has none.
void TableBoxOnlyWithATable(Window& w)
{
    for (const int button : kButtons) {
        w.Search(L"abcabd", L"abd", button);
        w.Key(VK_F6);
        CHECK(IsWindowVisible(w[Id::idMethodTable]) == (button != TForm1::idProsto));
        CHECK(WindowText(w[Id::idMethodTableTitle]).empty() == (button == TForm1::idProsto));
    }
}

// The board holds still while the pattern and the compared pair stay in
// it, as the core's board model keeps it from the board shown before; a new
// search's board starts afresh.
void BoardHoldsStill(Window& w)
{
    std::wstring source;
    for (int i = 0; i < 12; ++i)
        source += L"мама мыла раму ";
    source += L"раму!";
    const std::wstring pattern = L"раму!"; // at the end alone
    w.Search(source, pattern, TForm1::idMyr);
    w.Key(VK_F6);
    const metod::Board board(metod::Method::BoyerMoore, Cp(source), Cp(pattern));
    const std::uint64_t cells = w.Trace()->View().columns.size();
    CHECK(cells > 8 && cells < source.size());
    std::uint64_t shown = 0;
    int moves = 0;
    for (std::uint64_t step = 1; step <= board.size(); ++step) {
        const metod::BoardView expected = board.View(board.trace().Row(step), cells, shown);
        CHECK(w.Trace()->View().first == expected.first);
        moves += shown != 0 && expected.first != shown;
        shown = expected.first;
        w.Click(Id::idForward);
    }
    CHECK(moves > 0 && shown > 1);
    // A new search: its step 1 from no board before, not from the last one.
    const std::wstring longer = std::wstring(60, L'а') + L'б';
    w.Search(source + longer, longer, TForm1::idMyr);
    const metod::Board next(metod::Method::BoyerMoore, Cp(source + longer), Cp(longer));
    const metod::TraceRow first = next.trace().Row(1);
    const std::uint64_t nextCells = w.Trace()->View().columns.size();
    const std::uint64_t fresh = next.View(first, nextCells, 0).first;
    CHECK(next.View(first, nextCells, shown).first != fresh); // the fixture tells them apart
    CHECK(w.Trace()->View().first == fresh);
}

const Case<Window> kCases[] = {
    {"geometry", Geometry},
    {"rows are the core's", RowsAreTheCores},
    {"stepping keeps the focus", SteppingKeepsTheFocus},
    {"the step field goes only to a step", StepFieldGoesOnlyToAStep},
    {"play ends on the tick of the last step", PlayEndsOnTheTickOfTheLastStep},
    {"no search shows none", NoSearchShowsNone},
    {"F6 both ways and Escape", F6BothWaysAndEscape},
    {"the result box's menu item", ContextMenuItem},
    {"tab order", TabOrder},
    {"names for a screen reader", NamesForAScreenReader},
    {"the board lines up", BoardLinesUp},
    {"placement", Placement},
    {"a 1,000,000-character worst case", MillionCharacterWorstCase},
    {"the figure's numbers are the core's", FigureNumbersAreTheCores, true},
    {"a strip's click and keys", StripClickAndKeys, true},
    {"another method's strip writes no report", AnotherMethodsStrip, true},
    {"the figure's names and values", FigureNamesAndValues, true},
    {"the figure is drawn sharp", FigureIsDrawnSharp, true},
    {"the window scrolls", TheWindowScrolls, true},
    {"the method's table reads in order", MethodTableReadsInOrder, true},
    {"copying rows", CopyingRows},
    {"step keys", StepKeys},
    {"the columns hold the last row", ColumnsHoldTheLastRow, true},
    {"the current row keeps its colours", CurrentRowKeepsItsColours},
    {"beside the form on its left", BesideOnTheLeft},
    {"F6 cuts a frame larger than the work area", F6CutsALargeFrame, true},
    {"the close box hides the window", CloseBoxHides},
    {"an unavailable button says so and is grey", UnavailableButtonsSayAndGrey},
    {"Enter plays, the pace keeps it, a refused step stops it", PlayByEnterAndPace},
    {"the focus comes back", FocusComesBack},
    {"the table's box only with a table", TableBoxOnlyWithATable},
    {"the board holds still, and starts afresh", BoardHoldsStill},
    {"practice: a right and a wrong answer for each method", PracticeRightAndWrong},
    {"practice hides the steps ahead", PracticeHidesTheStepsAhead},
    {"practice by the keyboard", PracticeByKeyboard},
    {"practice: a new task", PracticeNewTask},
    {"practice from step 0", PracticeFromStepZero},
    {"practice: the figure goes nowhere", PracticeFigureGoesNowhere, true},
    {"practice on a 1,000,000-character worst case", PracticeMillionCharacters},
    {"the table's building, step by step", TableBuildSteps},
    {"the table's stepping keys", TableBuildKeys},
    {"the table filled in", TableFillIn},
    {"the table's building on a 1,000,000-character pattern", TableMillionCharacters},
};

} // namespace

// trace_window_test        every case, at the display's dpi (96 expected)
// trace_window_test DPI    the geometry and the cases marked to run at any dpi,
//                          expecting a display of DPI
int main(int argc, char** argv)
{
    return RunCases(kCases, argc, argv);
}
