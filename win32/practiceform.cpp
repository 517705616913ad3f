/*
 * Runs the self-test panel under a search trace: it asks what the search does at the current step,
 * takes an action and its numbers, and shows whether the answer was right. ShowBoard supplies the
 * search, and At then moves its Practice to a step, from which Ask builds the question. Choosing
 * an action brings up that action's number fields, and btnCheckClick hands both to
 * Practice::Check; an accepted answer asks the host to show the step through showStep. The visible
 * controls follow from `offered` and `numbers`, which ShowQuestion reads, so both must be up to
 * date before it is called.
 */
#include "practiceform.h"

#include "main.h"
#include "parts.h"
#include "text.h"

#include <oleacc.h>

#include <chrono>

namespace {

const wchar_t kClassName[] = L"PoiskPractice";

// UI Automation's LiveSetting property, for the annotation service: the
// verdict is a polite live region.
constexpr GUID kLiveSetting = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
// LiveSetting takes 0 for off, 1 for polite and 2 for assertive; a polite region waits until the
// reader has finished speaking.
constexpr LONG kPolite = 1;

// The rows of the form at 96 dpi, top to bottom.
constexpr int kToggleRow = 0;
constexpr int kPromptRow = 29;
constexpr int kActionRow = 47;
// Six actions in rows of three take two rows, 47 to 83, which just clears the number fields at 87.
// A third row would need the rows below moved down.
constexpr int kActionHeight = 18;
constexpr int kActionsARow = 3;
constexpr int kNumberRow = 87;
constexpr int kButtonRow = 113;
constexpr int kVerdictRow = 142;
constexpr int kHintRow = 188;
constexpr int kScoreRow = 220;
// The last row's top plus its height, 220 + 16; it has to grow with whatever is added below the
// score.
constexpr int kHeight = 236;
// Also the whole form's height while not practising, when the top row is all that shows.
constexpr int kToggleHeight = 25;

} // namespace

// One row of the control table: the control, its class, caption and style,
// in tab order.
struct TPracticeForm::Control
{
    HWND* (*handle)(TPracticeForm&);
    int id;
    const wchar_t* windowClass;
    const wchar_t* caption;
    // Create adds WS_CHILD. No row has WS_VISIBLE, so a control stays hidden until it is shown by
    // name or by ShowQuestion.
    DWORD style;
};

// A lambda without captures converts to the plain function pointer in `handle`, so one static
// table can name a member of whichever form is being built.
#define PRACTICE_CONTROL(member) [](TPracticeForm& f) -> HWND* { return &f.member; }

// clang-format off
const TPracticeForm::Control TPracticeForm::controls[] = {
    {PRACTICE_CONTROL(btnToggle),     idToggle,        L"BUTTON", L"Проверь себя", WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX | BS_PUSHLIKE},
    {PRACTICE_CONTROL(btnNewTask),    idNewTask,       L"BUTTON", L"Новая задача", WS_TABSTOP | BS_PUSHBUTTON},
    {PRACTICE_CONTROL(prompt),        idPrompt,        L"STATIC", L"", SS_LEFTNOWORDWRAP | SS_NOPREFIX},
    {PRACTICE_CONTROL(actions[0]),    idAction,        L"BUTTON", L"", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON},
    {PRACTICE_CONTROL(actions[1]),    idAction + 1,    L"BUTTON", L"", BS_AUTORADIOBUTTON},
    {PRACTICE_CONTROL(actions[2]),    idAction + 2,    L"BUTTON", L"", BS_AUTORADIOBUTTON},
    {PRACTICE_CONTROL(actions[3]),    idAction + 3,    L"BUTTON", L"", BS_AUTORADIOBUTTON},
    {PRACTICE_CONTROL(actions[4]),    idAction + 4,    L"BUTTON", L"", BS_AUTORADIOBUTTON},
    {PRACTICE_CONTROL(actions[5]),    idAction + 5,    L"BUTTON", L"", BS_AUTORADIOBUTTON},
    {PRACTICE_CONTROL(lblNumbers[0]), idLblNumber,     L"STATIC", L"", WS_GROUP | SS_LEFTNOWORDWRAP | SS_NOPREFIX},
    {PRACTICE_CONTROL(edtNumbers[0]), idNumber,        L"EDIT",   L"", WS_TABSTOP | ES_AUTOHSCROLL},
    {PRACTICE_CONTROL(lblNumbers[1]), idLblNumber + 2, L"STATIC", L"", SS_LEFTNOWORDWRAP | SS_NOPREFIX},
    {PRACTICE_CONTROL(edtNumbers[1]), idNumber + 2,    L"EDIT",   L"", WS_TABSTOP | ES_AUTOHSCROLL},
    {PRACTICE_CONTROL(btnCheck),      idCheck,         L"BUTTON", L"Проверить", WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON},
    {PRACTICE_CONTROL(btnHint),       idHint,          L"BUTTON", L"Подсказка", WS_TABSTOP | BS_PUSHBUTTON},
    {PRACTICE_CONTROL(verdict),       idVerdict,       L"STATIC", L"", SS_LEFT | SS_NOPREFIX},
    {PRACTICE_CONTROL(hintText),      idHintText,      L"STATIC", L"", SS_LEFT | SS_NOPREFIX},
    {PRACTICE_CONTROL(score),         idScore,         L"STATIC", L"", SS_LEFTNOWORDWRAP | SS_NOPREFIX},
};
// clang-format on

TPracticeForm* TPracticeForm::Create(HWND parent, int id, HWND mainForm, Host host)
{
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    // Registered once, on the first call. The result is kept, so after a failed registration later
    // calls return null as well.
    static const bool registered = [instance] {
        const WNDCLASSEXW wc = parts::WindowClass(
            instance,
            parts::WindowProc<TPracticeForm, &TPracticeForm::window, &TPracticeForm::HandleMessage>,
            kClassName);
        return RegisterClassExW(&wc) != 0;
    }();
    if (!registered)
        return nullptr;
    auto* self = new TPracticeForm;
    self->mainForm = mainForm;
    self->host = std::move(host);
    // A control parent: Tab and the arrows go through its controls as
    // through the trace window's own.
    if (!CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                         parent, reinterpret_cast<HMENU>(INT_PTR{id}), instance, self))
        return nullptr; // WM_NCDESTROY has deleted it
    // The table's order becomes the order of the child windows, which Tab and the arrow keys
    // follow. The controls have no size until Layout places them.
    for (const Control& control : controls)
        *control.handle(*self) = parts::CreateControl(self->window, control.id, control.windowClass,
                                                      control.caption, WS_CHILD | control.style);
    // These two stay visible in both modes; ShowQuestion never touches them.
    ShowWindow(self->btnToggle, SW_SHOW);
    ShowWindow(self->btnNewTask, SW_SHOW);
    if (IAccPropServices* services = parts::Annotations()) {
        VARIANT polite;
        polite.vt = VT_I4;
        polite.lVal = kPolite;
        services->SetHwndProp(self->verdict, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                              kLiveSetting, polite);
        services->Release();
    }
    // Starts with no search, which disables both buttons until ShowBoard is given one.
    self->ShowBoard(nullptr);
    return self;
}

// Places the controls for a client width and dpi. The fonts are kept as handles only, so the
// caller has to keep them alive while the controls use them.
void TPracticeForm::Layout(HFONT newFont, HFONT boldFont, UINT newDpi, int width)
{
    // The window makes its fonts anew at each layout.
    const bool fontChanged = newFont != font || newDpi != dpi || boldFont != shownBold;
    // Set after the comparison above, which needs the old values, and before the first use of `s`,
    // which reads the member and not the parameter.
    dpi = newDpi;
    font = newFont;
    shownBold = boldFont;
    const auto s = [this](int designed) { return parts::Scaled(designed, dpi); };
    struct Place
    {
        HWND control;
        int x, y, w, h;
    };
    // With a width of 500 at 96 dpi this is (500 - 8) / 3 = 164: columns at 0, 164 and 328, each
    // button 160 wide.
    const int actionWidth = (width - s(8)) / kActionsARow;
    std::vector<Place> places = {
        {btnToggle, 0, s(kToggleRow), s(104), s(kToggleHeight)},
        {btnNewTask, s(110), s(kToggleRow), s(104), s(kToggleHeight)},
        {prompt, 0, s(kPromptRow), width, s(16)},
        {lblNumbers[0], 0, s(kNumberRow + 4), s(112), s(16)},
        {edtNumbers[0], s(114), s(kNumberRow), s(52), s(22)},
        {lblNumbers[1], s(176), s(kNumberRow + 4), s(112), s(16)},
        {edtNumbers[1], s(290), s(kNumberRow), s(52), s(22)},
        {btnCheck, 0, s(kButtonRow), s(96), s(25)},
        {btnHint, s(102), s(kButtonRow), s(96), s(25)},
        {verdict, 0, s(kVerdictRow), width, s(44)},
        {hintText, 0, s(kHintRow), width, s(30)},
        {score, 0, s(kScoreRow), width, s(16)},
    };
    // Filled row by row: index 4 gives column 1 and row 1, so at 96 dpi its top is 47 + 18 = 65.
    for (int i = 0; i < kMostActions; ++i)
        places.push_back({actions[i], (i % kActionsARow) * actionWidth,
                          s(kActionRow) + (i / kActionsARow) * s(kActionHeight), actionWidth - s(4),
                          s(kActionHeight)});
    for (const Place& p : places) {
        SetWindowPos(p.control, nullptr, p.x, p.y, p.w, p.h, SWP_NOZORDER | SWP_NOACTIVATE);
        if (fontChanged)
            SendMessageW(p.control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    // The loop has just given the prompt the normal font with the rest, so the bold one must come
    // after it.
    if (fontChanged)
        SendMessageW(prompt, WM_SETFONT, reinterpret_cast<WPARAM>(boldFont), TRUE);
}

// Depends on the mode, 236 or 25 at 96 dpi, so the host has to lay out again when modeChanged is
// called.
int TPracticeForm::Height() const
{
    return parts::Scaled(practising ? kHeight : kToggleHeight, dpi);
}

// --- The search and the step ---

void TPracticeForm::ShowBoard(const metod::Board* shown)
{
    // Only the pointer is kept, and it is read again later, so the board must outlive its use
    // here: call this with null or another board before it goes.
    board = shown;
    practice = board ? std::make_unique<metod::Practice>(*board) : nullptr;
    EnableWindow(btnToggle, board != nullptr);
    EnableWindow(btnNewTask, board != nullptr);
    // Given another board while practising, the mode stays on, and the question's controls keep
    // their old contents until At runs Ask.
    if (!board && practising) {
        practising = false;
        // BM_SETCHECK sends no BN_CLICKED, so the mode, the controls and the host are brought into
        // line by hand here.
        SendMessageW(btnToggle, BM_SETCHECK, BST_UNCHECKED, 0);
        ShowQuestion(false);
        if (host.modeChanged)
            host.modeChanged();
    }
}

// The step is passed on even when not practising, so that switching the mode on asks about the
// step on show.
void TPracticeForm::At(std::uint64_t step)
{
    if (!practice)
        return;
    practice->At(step);
    if (practising)
        Ask();
}

// The open question with no answer chosen yet, and the score; the verdict
// and the hint stay only where an accepted answer brought the step.
void TPracticeForm::Ask()
{
    if (!answering) {
        Say(verdict, L"");
        SetWindowTextW(hintText, L"");
    }
    MarkField(-2, L"");
    chosen.reset();
    numbers.clear();
    const std::optional<metod::Question> asked = practice->Asked();
    // With no question at this step the list is empty, and ShowQuestion then hides the actions,
    // the fields and both answer buttons but leaves the score.
    offered = asked ? asked->actions : std::vector<metod::Action>{};
    SetWindowTextW(prompt, asked ? Widened(asked->prompt).c_str() : L"");
    for (int i = 0; i < kMostActions; ++i) {
        const bool used = i < static_cast<int>(offered.size());
        const std::wstring word =
            used ? Widened(metod::ActionWord(offered[static_cast<std::size_t>(i)])) : L"";
        if (WindowText(actions[i]) != word)
            SetWindowTextW(actions[i], word.c_str());
        SendMessageW(actions[i], BM_SETCHECK, BST_UNCHECKED, 0);
        // Tab comes into the group on its first button while none is chosen.
        LONG_PTR style = GetWindowLongPtrW(actions[i], GWL_STYLE);
        style = i == 0 ? style | WS_TABSTOP : style & ~LONG_PTR{WS_TABSTOP};
        SetWindowLongPtrW(actions[i], GWL_STYLE, style);
    }
    for (HWND field : edtNumbers)
        if (GetWindowTextLengthW(field) > 0)
            SetWindowTextW(field, L"");
    SetWindowTextW(score, Widened(practice->Score()).c_str());
    ShowQuestion(true);
}

// The question's controls shown while practising: the actions offered, the
// chosen action's fields, "Проверить" and "Подсказка" while a question is
// open; the focus never stays on a control that goes.
void TPracticeForm::ShowQuestion(bool shown)
{
    const bool open = shown && !offered.empty();
    // Taken before anything is hidden, so that the test at the end is about the control that had
    // the focus on entry.
    const HWND focus = GetFocus();
    const auto show = [](HWND control, bool visible) {
        ShowWindow(control, visible ? SW_SHOWNA : SW_HIDE);
    };
    for (HWND text : {prompt, verdict, hintText, score})
        show(text, shown);
    for (int i = 0; i < kMostActions; ++i)
        show(actions[i], open && i < static_cast<int>(offered.size()));
    for (int i = 0; i < kMostNumbers; ++i) {
        const bool used = open && i < static_cast<int>(numbers.size());
        show(lblNumbers[i], used);
        show(edtNumbers[i], used);
    }
    show(btnCheck, open);
    show(btnHint, open);
    if (focus && GetParent(focus) == window && !IsWindowVisible(focus))
        SetFocus(open ? actions[0] : btnToggle);
}

void TPracticeForm::ActionChosen(int index)
{
    if (index < 0 || index >= static_cast<int>(offered.size()))
        return;
    const metod::Action action = offered[static_cast<std::size_t>(index)];
    // The chosen button is where Tab comes back into the group.
    for (int i = 0; i < kMostActions; ++i) {
        LONG_PTR style = GetWindowLongPtrW(actions[i], GWL_STYLE);
        style = i == index ? style | WS_TABSTOP : style & ~LONG_PTR{WS_TABSTOP};
        SetWindowLongPtrW(actions[i], GWL_STYLE, style);
    }
    // A second click on the same action must not reach ShowNumbers, which would wipe the numbers
    // already typed.
    if (chosen == action)
        return;
    chosen = action;
    MarkField(-2, L"");
    ShowNumbers();
}

// Fields are emptied even where two actions share a label, so a number typed for one action is
// never sent with another.
void TPracticeForm::ShowNumbers()
{
    numbers =
        chosen ? metod::FieldsOf(board->method(), *chosen) : std::vector<metod::NumberField>{};
    for (int i = 0; i < kMostNumbers; ++i) {
        const bool used = i < static_cast<int>(numbers.size());
        SetWindowTextW(lblNumbers[i],
                       used ? Widened(numbers[static_cast<std::size_t>(i)].label).c_str() : L"");
        SetWindowTextW(edtNumbers[i], L"");
    }
    ShowQuestion(true);
}

// Fills a number from a click on the board; true means the click was used. The first field that
// fits takes it: a click on source cell 7 writes "7" into a SourcePosition or Start field, and a
// later click on another source cell overwrites it.
bool TPracticeForm::CellClicked(bool inPattern, std::uint64_t position)
{
    if (!practising)
        return false;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const metod::Number number = numbers[i].number;
        const bool takes =
            inPattern
                ? number == metod::Number::PatternPosition || number == metod::Number::JBecomes
                : number == metod::Number::SourcePosition || number == metod::Number::Start;
        if (takes) {
            SetWindowTextW(edtNumbers[i], std::to_wstring(position).c_str());
            return true;
        }
    }
    return false;
}

// --- Answering ---

void TPracticeForm::btnToggleClick()
{
    // An automatic check box has already flipped when its click arrives, so this is the mode
    // wanted, while `practising` is still the old one.
    const bool on = SendMessageW(btnToggle, BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (on == practising)
        return;
    if (on && !practice) {
        SendMessageW(btnToggle, BM_SETCHECK, BST_UNCHECKED, 0);
        return;
    }
    practising = on;
    if (practising)
        Ask();
    else
        ShowQuestion(false);
    // Called last, when Height already answers for the new mode.
    if (host.modeChanged)
        host.modeChanged();
}

// A fresh exercise: its texts go into the main window's two fields, and the
// method on show runs as its button would, which brings its trace here.
void TPracticeForm::btnNewTaskClick()
{
    if (!board)
        return;
    static std::uint64_t drawn = 0;
    // The counter sits in the top 16 bits, so two draws within one clock tick still get different
    // seeds: the first flips 1 << 48, the second 2 << 48.
    const auto seed =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (++drawn << 48);
    const metod::Task task = metod::NewTask(seed);
    SetWindowTextW(GetDlgItem(mainForm, TForm1::idStart), Widened(task.source).c_str());
    SetWindowTextW(GetDlgItem(mainForm, TForm1::idPoisk), Widened(task.pattern).c_str());
    // Worked out before the click is sent, because the search it starts can replace `board`
    // through ShowBoard.
    const int button = board->method() == metod::Method::Simple       ? TForm1::idProsto
                       : board->method() == metod::Method::BoyerMoore ? TForm1::idMyr
                                                                      : TForm1::idMoriss;
    // The mode goes on first, so that the new trace's step finds it on and At asks its question at
    // once.
    if (!practising) {
        SendMessageW(btnToggle, BM_SETCHECK, BST_CHECKED, 0);
        btnToggleClick();
    }
    SendMessageW(mainForm, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(mainForm, button)));
}

// Sends the answer as it stands. The action may be unset and the numbers go as typed text; judging
// both is left to Practice::Check.
void TPracticeForm::btnCheckClick()
{
    if (!practice || !practising)
        return;
    metod::Answer answer{chosen, {}};
    for (std::size_t i = 0; i < numbers.size(); ++i)
        answer.numbers.push_back(parts::Narrowed(WindowText(edtNumbers[i])));
    const metod::Verdict said = practice->Check(answer);
    // A refusal is not a wrong answer: the step, the choice and the typed numbers stay, and the
    // focus goes to the field at fault, or to the actions when no field is named.
    if (!said.accepted) {
        const std::wstring refusal = Widened(said.refusal);
        MarkField(said.field, refusal);
        Say(verdict, refusal);
        if (said.field >= 0 && said.field < kMostNumbers)
            SetFocus(edtNumbers[said.field]);
        else if (!offered.empty())
            SetFocus(actions[0]);
        return;
    }
    right = said.right;
    // Covers just the host's call: if that comes back through At, Ask leaves the verdict alone. It
    // must be reset right after, or later steps would keep an old verdict.
    answering = true;
    SetWindowTextW(hintText, L"");
    if (host.showStep)
        host.showStep(practice->step());
    answering = false;
    Say(verdict, Widened(said.said));
}

void TPracticeForm::btnHintClick()
{
    if (!practice || !practising)
        return;
    SetWindowTextW(hintText, Widened(practice->Hint()).c_str());
    // Read after Hint, so that the score shown takes in anything asking for a hint changes.
    SetWindowTextW(score, Widened(practice->Score()).c_str());
}

// A refused answer's reason on the field at fault (-1: the actions), as its
// description; -2 takes every such mark off.
void TPracticeForm::MarkField(int field, const std::wstring& refusal)
{
    // Each call sets or clears all the marks, so at most one control carries a reason. For field
    // 1, field 0 and the actions get an empty text, which removes theirs.
    for (int i = 0; i < kMostNumbers; ++i)
        parts::SetText(edtNumbers[i], PROPID_ACC_DESCRIPTION, i == field ? refusal : L"");
    parts::SetText(actions[0], PROPID_ACC_DESCRIPTION, field == -1 ? refusal : L"");
}

// The verdict's text, announced as its live region's change.
void TPracticeForm::Say(HWND text, const std::wstring& said)
{
    // Only a repeated empty text is skipped. The same refusal twice in a row is set and announced
    // again, so the second attempt is heard too.
    if (WindowText(text) == said && said.empty())
        return;
    SetWindowTextW(text, said.c_str());
    InvalidateRect(text, nullptr, TRUE);
    if (!said.empty())
        NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, text, OBJID_CLIENT, CHILDID_SELF);
}

// Gives Enter the meaning of the focused control, since the form has no default button of its own.
void TPracticeForm::Enter()
{
    const HWND focus = GetFocus();
    if (focus == btnToggle) {
        // A real click, because btnToggleClick compares the box's check with the mode; called
        // directly it would find them equal and do nothing.
        SendMessageW(btnToggle, BM_CLICK, 0, 0);
    } else if (focus == btnNewTask) {
        btnNewTaskClick();
    } else if (focus == btnHint) {
        btnHintClick();
    } else if (focus && GetParent(focus) == window) {
        btnCheckClick(); // a field, an action or "Проверить"
    }
}

// --- The window procedure ---

void TPracticeForm::Command(int id, int code)
{
    if (id >= idAction && id < idAction + kMostActions) {
        // Only the button that is now checked counts as a choice; other notifications from the
        // group end here.
        if (code == BN_CLICKED && SendMessageW(actions[id - idAction], BM_GETCHECK, 0, 0))
            ActionChosen(id - idAction);
        return;
    }
    if (code != BN_CLICKED)
        return;
    switch (id) {
    case idToggle:
        btnToggleClick();
        break;
    case idNewTask:
        btnNewTaskClick();
        break;
    case idCheck:
        btnCheckClick();
        break;
    case idHint:
        btnHintClick();
        break;
    }
}

LRESULT TPracticeForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK)
            Enter();
        else
            Command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    // A static control asks its parent for colours before it paints. The returned brush fills the
    // background, so it has to match the background colour set for the text.
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) == verdict) {
            const auto dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, right ? parts::kRight : parts::kWrong);
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        return DefWindowProcW(window, message, wParam, lParam);
    // The parent gets WM_DESTROY before its children are destroyed, so their handles are still
    // valid here. ClearAnnotations does not cover the live setting, which is therefore removed
    // separately.
    case WM_DESTROY:
        for (HWND control : {verdict, edtNumbers[0], edtNumbers[1], actions[0]})
            parts::ClearAnnotations(control);
        if (IAccPropServices* services = parts::Annotations()) {
            MSAAPROPID live = kLiveSetting;
            services->ClearHwndProps(verdict, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &live,
                                     1);
            services->Release();
        }
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}
