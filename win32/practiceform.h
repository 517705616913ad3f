// "Проверь себя" in the trace window: a child window that asks what the
// step after the one shown does, takes the learner's answer and shows the
// core's verdict and score. The trace window places it, tells it the search
// and the step shown, and is told when it shows another step.
#pragma once

#include "practice.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TPracticeForm
{
  public:
    // The controls' ids, apart from the trace window's own (the dialog
    // manager sends a focused button's id to the top-level window).
    enum ControlId : int {
        idToggle = 500, // "Проверь себя"
        idNewTask,
        idScore,
        idPrompt,
        idAction, // the action radio buttons, idAction ... idAction + kMostActions - 1
        idLblNumber = idAction + 6,
        idNumber, // label and field pairs: idLblNumber + 2 k, idNumber + 2 k
        idCheck = idLblNumber + 2 * 2,
        idHint,
        idVerdict,
        idHintText,
    };
    static constexpr int kMostActions = 6;
    static constexpr int kMostNumbers = 2;

    // What the trace window does for the form.
    struct Host
    {
        // Shows step `step` of the search (an accepted answer's step); the
        // window then calls At with it.
        std::function<void(std::uint64_t step)> showStep;
        // Practice mode went on or off: the window's stepping, rows and
        // layout follow Practising() and Height().
        std::function<void()> modeChanged;
    };

    // A child of `parent` with the id `id`; `mainForm` is the window whose
    // fields and search buttons "Новая задача" uses.
    static TPracticeForm* Create(HWND parent, int id, HWND mainForm, Host host);
    HWND Handle() const { return window; }

    // Every control at its place for `width` pixels at `dpi`, in `font`.
    void Layout(HFONT font, HFONT boldFont, UINT dpi, int width);
    // The height it takes at the dpi laid out: the toggle's row, and the
    // question while practising.
    int Height() const;

    // The search on show (none: nothing to practise, the mode goes off); a
    // new one starts the score anew.
    void ShowBoard(const metod::Board* board);
    // The step shown (the question is about the next). A step reached by an
    // accepted answer keeps its verdict on show; any other asks afresh.
    void At(std::uint64_t step);
    bool Practising() const { return practising; }
    // A board cell clicked: a text position (`inPattern` false) or a pattern
    // position fills the open field that takes it; false where none does.
    bool CellClicked(bool inPattern, std::uint64_t position);
    // Enter, from the dialog manager, with the focus in the form.
    void Enter();

  private:
    struct Control;
    static const Control controls[];

    TPracticeForm() = default;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Command(int id, int code);

    void btnToggleClick();
    void btnNewTaskClick();
    void btnCheckClick();
    void btnHintClick();
    void ActionChosen(int index);

    void Ask();
    void ShowNumbers();
    void Say(HWND text, const std::wstring& said);
    void MarkField(int field, const std::wstring& refusal);
    void ShowQuestion(bool shown);

    HWND window = nullptr;
    HWND mainForm = nullptr;
    HWND btnToggle = nullptr;
    HWND btnNewTask = nullptr;
    HWND score = nullptr;
    HWND prompt = nullptr;
    HWND actions[kMostActions] = {};
    HWND lblNumbers[kMostNumbers] = {};
    HWND edtNumbers[kMostNumbers] = {};
    HWND btnCheck = nullptr;
    HWND btnHint = nullptr;
    HWND verdict = nullptr;
    HWND hintText = nullptr;

    Host host;
    UINT dpi = 96;
    HFONT font = nullptr;
    HFONT shownBold = nullptr; // the prompt's
    bool practising = false;
    bool answering = false; // an accepted answer is moving the trace on
    bool right = false;     // the last accepted answer's verdict

    const metod::Board* board = nullptr;
    std::unique_ptr<metod::Practice> practice;
    std::vector<metod::Action> offered;
    std::optional<metod::Action> chosen;
    std::vector<metod::NumberField> numbers;
};
