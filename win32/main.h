// The main window on Windows' own controls: the two fields, the result box
// and the five buttons.
#pragma once

#include "metod.h"
#include "trace.h"

#include <windows.h>

#include <string>

class TTraceForm;

class TForm1
{
  public:
    // The controls' ids. 1 and 2 are IDOK and IDCANCEL, which the dialog
    // manager sends for Enter and Escape, so no control has them.
    enum ControlId : int {
        idRez = 100,
        idStart,
        idPoisk,
        idLblStart,
        idLblPoisk,
        idProsto,
        idMyr,
        idMoriss,
        idClear,
        idExit,
    };
    // The result box's menu: the edit box's standard items, then "Ход поиска".
    enum MenuId : int {
        idMenuUndo = 310,
        idMenuCut,
        idMenuCopy,
        idMenuPaste,
        idMenuDelete,
        idMenuSelectAll,
        idMenuTrace,
    };

    // Creates the window and its controls, placed and scaled for the monitor
    // it opens on, with the focus in the result box; shown by Show. The
    // object lives as long as its window and is deleted with it.
    static TForm1* Create(HINSTANCE instance);
    void Show(int showCommand);
    HWND Handle() const { return form; }

    // The UTF-16 units of a clipboard text block up to its first NUL, and
    // never past the block's `blockBytes`: another program's block need not
    // be terminated.
    static std::size_t ClipboardTextLength(const wchar_t* text, std::size_t blockBytes);

    // The program's keys before a message is dispatched: F6 in either window,
    // then the dialog manager of the window the message is for. True when the
    // message is taken.
    static bool PreTranslate(MSG& message);

    // The trace window, and the result box's menu as it would open now.
    TTraceForm* Trace() const { return traceForm; }
    HMENU ResultBoxMenu() const;

  private:
    struct Control;
    static const Control controls[];

    TForm1() = default;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void CreateControls();
    void Layout(UINT dpi);
    void NameResultBox();
    void Click(int id);
    void KeepWhatIsSearched(HWND field);
    std::string FieldText(HWND field) const;
    void RunSearch(metod::Method method);
    void ShowTraceBeside();
    void OpenTrace();
    void ResultBoxContextMenu(POINT at);
    static LRESULT CALLBACK ResultBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam);

    void btnClearClick();
    void btnExitClick();
    void btnProstoClick();
    void btnMyrClick();
    void btnMorissClick();

    HWND form = nullptr;
    HWND mmoRez = nullptr;
    HWND edtStart = nullptr;
    HWND lblStart = nullptr;
    HWND lblPoisk = nullptr;
    HWND edtPoisk = nullptr;
    HWND btnProsto = nullptr;
    HWND btnMyr = nullptr;
    HWND btnMoriss = nullptr;
    HWND btnClear = nullptr;
    HWND btnExit = nullptr;

    HFONT font = nullptr;            // Tahoma at the monitor's dpi
    HWND focused = nullptr;          // the control that had the focus when the window was left
    bool filtering = false;          // a field's text is being replaced by its kept characters
    TTraceForm* traceForm = nullptr; // owned by the form's window, destroyed with it
};
