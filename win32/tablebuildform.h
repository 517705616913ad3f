// "Как строится таблица" in the trace window: a child window that steps
// through the building loop of the method's table, as the core's table
// trace gives it, and lets the learner fill the finished table in by hand.
// The trace window places it and tells it the search on show.
#pragma once

#include "tablebuild.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TTableBuildForm
{
  public:
    // The controls' ids, apart from the trace window's and the practice
    // form's.
    enum ControlId : int {
        idCaption = 600,
        idBoard,
        idTable,
        idSentence,
        idStepLine,
        idFirst,
        idBack,
        idForward,
        idLast,
        idFill, // "Заполнить самому"
        idScore,
        idEntries, // each row: label, field, verdict, go-to: idEntries + 4 r + 0 ... 3
        idCheck = idEntries + 4 * 4,
        idEarlier,
        idLater,
        idPageOf,
    };
    // The fields shown at once; a longer table is paged.
    static constexpr int kEntryRows = 4;
    enum EntryPart { Label, Field, Said, Goes };

    struct Host
    {
        // The form's height changed: the window lays itself out again.
        std::function<void()> resized;
    };

    static TTableBuildForm* Create(HWND parent, int id, Host host);
    HWND Handle() const { return window; }

    void Layout(HFONT font, HFONT boldFont, UINT dpi, int width);
    int Height() const;

    // The table of `method` over the pattern's code-page bytes, at its last
    // step; none (no search) shows nothing.
    void ShowTable(metod::Method method, const std::string& pattern);
    void ShowNone();

    // What it shows, for the tests.
    std::uint64_t step() const { return step_; }
    const std::vector<metod::PatternCell>& Cells() const { return cells; }
    // The entry at `part` of row `row` of the fill-in fields (the entry's
    // index is the page's first plus `row`).
    HWND EntryControl(int row, EntryPart part) const { return entryControls[row][part]; }
    // Enter, from the dialog manager, with the focus in the form.
    void Enter();

  private:
    struct Control;
    static const Control controls[];

    TTableBuildForm() = default;

    static LRESULT CALLBACK BoardProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Command(int id, int code);

    void GoTo(std::uint64_t to);
    void ShowStep(std::uint64_t to);
    void LayOutBoard();
    void PaintBoard(HDC dc);
    RECT CellRect(int row, int column) const;
    void ShowParts();

    void btnFillClick();
    void btnCheckClick();
    void ShowPage(std::size_t page);
    void EntryTyped(int row);

    HWND window = nullptr;
    HWND caption = nullptr;
    HWND board = nullptr;
    HWND table = nullptr;
    HWND sentence = nullptr;
    HWND stepLine = nullptr;
    HWND btnFirst = nullptr;
    HWND btnBack = nullptr;
    HWND btnForward = nullptr;
    HWND btnLast = nullptr;
    HWND btnFill = nullptr;
    HWND score = nullptr;
    HWND entryControls[kEntryRows][4] = {};
    HWND btnCheck = nullptr;
    HWND btnEarlier = nullptr;
    HWND btnLater = nullptr;
    HWND pageOf = nullptr;

    Host host;
    UINT dpi = 96;
    int width = 0;
    int height = 0; // as ShowParts arranged it
    HFONT font = nullptr;
    HFONT boldFont = nullptr;
    HFONT boardFont = nullptr; // made here, at the dpi
    std::wstring arrow = L" \u2192 ";
    bool openBox = false; // the board's font has the open box "␣"

    std::unique_ptr<metod::TableTrace> trace;
    std::uint64_t step_ = 0;
    metod::BuildRow row;
    std::vector<metod::PatternCell> cells;

    bool filling = false;
    std::vector<metod::BuiltEntry> finished; // made when first filled in
    std::vector<std::wstring> typed;
    std::optional<metod::FilledTable> checked;
    std::size_t page = 0;
    bool showingPage = false; // the fields' texts are being set from `typed`
};
