// The trace window, "Ход поиска", on Windows' own controls: every step of the
// last search as the core's board model gives it, beside the main window.
#pragma once

#include "board.h"

#include <windows.h>

#include <array>
#include <cstdint>

#include <memory>
#include <string>

class TPracticeForm;
class TTableBuildForm;
class TWorkFigure;

class TTraceForm
{
  public:
    // The controls' ids; 1 and 2 are IDOK and IDCANCEL (Enter and Escape).
    enum ControlId : int {
        idTraceTitle = 200,
        idBoard,
        idSentence,
        idStepOf,
        idComparisons,
        idShifts,
        idFirst,
        idBack,
        idForward,
        idLast,
        idLblStep,
        idStep,
        idPlay,
        idLblPace,
        idPace,
        idStepError,
        idMethodTableTitle,
        idMethodTable,
        idLblRows,
        idRows,
        idWorkFigure,
        idKeysHint,
    };
    // The rows list's menu.
    enum MenuId : int {
        idMenuCopyRows = 320,
        idMenuSelectAllRows,
    };
    // The command that F6 sends, in either window, and that the result box's
    // menu item "Ход поиска" sends to the form.
    static constexpr int idSwitch = 300;
    // The parts beside the search: "Как строится таблица" and "Проверь себя".
    static constexpr int idTablePart = 400;
    static constexpr int idPracticePart = 401;
    // The board's rows, top to bottom.
    enum BoardRow { Positions, Source, Marks, Pattern, kBoardRows };

    // Created hidden, owned by `form`, laid out for its monitor's dpi.
    static TTraceForm* Create(HINSTANCE instance, HWND form);
    HWND Handle() const { return window; }

    // Shows the search of `method` over the two texts (code-page bytes) at
    // step 1 (at step 0 while practising); a search with no rows shows no
    // search.
    void ShowSearch(metod::Method method, std::string source, std::string pattern);
    void ShowNoSearch();
    bool HasSearch() const { return board != nullptr; }
    // Shows the window at `frame` (its outer rectangle) without activating it.
    void ShowAt(const RECT& frame);
    // The focus on "Вперёд" in the shown window.
    void Enter();
    // The frame's size at the window's dpi, and the size it is designed to
    // have there (cut to the work area where that is smaller): wide enough for
    // every column of a trace of up to 10^12 rows.
    SIZE FrameSize() const;
    SIZE DesignedFrameSize() const;

    // The step keys before the dialog manager: Left and Right, Home and End
    // step while the focus is on the board or a stepping button. True when
    // the message is taken.
    static bool PreTranslate(const MSG& message);

    // The rows list's menu as it would open now.
    HMENU RowsMenu() const;

    // What the board draws, for the tests: its view and a cell's rectangle
    // in the board's client coordinates.
    const metod::BoardView& View() const { return view; }
    RECT CellRect(BoardRow row, int column) const;
    // "Где идёт работа", below the rows.
    TWorkFigure* Figure() const { return figure; }
    int ScrollPosition() const { return scrollY; }
    // The parts beside the search.
    TPracticeForm* Practice() const { return practice; }
    TTableBuildForm* TableBuild() const { return tableBuild; }
    // While practising, the next steps are not shown.
    bool Practising() const;

  private:
    struct Control;
    static const Control controls[];

    TTraceForm() = default;

    static LRESULT CALLBACK BoardProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void CreateControls();
    void Layout(UINT dpi);
    void PlaceControls();
    int TableAbove() const;
    int PracticeBelow() const;
    int ContentHeight() const;
    void ScrollTo(int y);
    void ScrollIntoView(HWND control);
    void GoToPlace(metod::Method method, std::uint64_t position);
    void Command(int id, int code);
    void PaintBoard(HDC dc);
    void DrawCharacter(HDC dc, char16_t c, RECT cell) const;
    void LayOutBoard();

    std::uint64_t FirstStep() const;
    void GoTo(std::uint64_t to);
    void ShowStep(std::uint64_t to);
    void GoToTyped();
    void MarkStep(const std::wstring& reason);
    void StopPlaying();
    void btnPlayClick();
    void DrawTable(const metod::TraceRow& row);
    int MethodTableHeight() const;
    void DrawRows();
    void SetEnabled(bool enabled);
    LRESULT Notify(const NMHDR& header);
    void RowsContextMenu(POINT at);
    void CopyRows();
    void SelectAllRows();
    void SizeRowsColumns();
    void PracticeChanged();
    bool BoardClicked(POINT at);

    HWND window = nullptr;
    HWND form = nullptr;
    HWND traceTitle = nullptr;
    HWND boardView = nullptr;
    HWND sentence = nullptr;
    HWND stepOf = nullptr;
    HWND comparisons = nullptr;
    HWND shifts = nullptr;
    HWND btnFirst = nullptr;
    HWND btnBack = nullptr;
    HWND btnForward = nullptr;
    HWND btnLast = nullptr;
    HWND lblStep = nullptr;
    HWND edtStep = nullptr;
    HWND btnPlay = nullptr;
    HWND lblPace = nullptr;
    HWND cmbPace = nullptr;
    HWND stepError = nullptr;
    HWND methodTableTitle = nullptr;
    HWND methodTable = nullptr;
    HWND lblRows = nullptr;
    HWND rows = nullptr;
    HWND keysHint = nullptr;
    TWorkFigure* figure = nullptr; // children, destroyed with this window
    TPracticeForm* practice = nullptr;
    TTableBuildForm* tableBuild = nullptr;

    HFONT font = nullptr;      // Tahoma at the monitor's dpi
    HFONT boardFont = nullptr; // the board's characters
    HFONT smallFont = nullptr; // its position numbers
    HFONT boldFont = nullptr;
    UINT dpi = 96;
    HWND focused = nullptr;
    bool playing = false;
    int scrollY = 0;                  // the client area's first row of the content
    bool placing = false;             // the controls are being placed
    std::array<int, 5> placed{};      // where they were: width, tops, scroll, dpi
    std::wstring arrow = L" \u2192 "; // " → " where the font has the arrow

    std::unique_ptr<metod::Board> board;
    metod::TraceRow row;
    metod::BoardView view;
    std::uint64_t step = 0;
    std::uint64_t shownFirst = 0;
};
