// "Где идёт работа" on Windows' own controls: for the texts of the search
// shown, each method's comparisons by where the pattern's start stands, one
// strip a method on one scale, with the numbers in a list view. Everything it
// says and scales is the core's (profile.h, figure.h); it only draws it. A
// strip is also a way to move: a place on it is a place in the text.
#pragma once

#include "figure.h"

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TWorkFigure
{
  public:
    // The controls' ids inside the figure; the strips and their labels in
    // the buttons' order of the methods.
    enum ControlId : int {
        idGroup = 400,
        idScale,
        idBusiest,
        idNumbers,
        idLabel = 410, // + the method
        idStrip = 420, // + the method
    };
    static constexpr std::size_t kMethods = 3;
    // The bars' height in device-independent pixels, as the page has it.
    static constexpr int kBarHeight = 64;
    // Sent to the window that holds the figure when a control in it takes
    // the focus (by the figure for its own, by the program's key handling for
    // any), with the control in lParam, so that a scrolled window brings it
    // into view.
    static constexpr UINT kChildFocused = WM_APP + 1;

    // What a strip asks of the window that holds the figure: show `method`'s
    // trace at the first step whose start is at or after `position`.
    using GoToPlace = std::function<void(metod::Method method, std::uint64_t position)>;

    // A child of `parent` with the id `id`, its strips and list in the
    // parent's tab order after the controls made before it.
    static TWorkFigure* Create(HWND parent, int id, GoToPlace goTo);
    HWND Handle() const { return window; }

    // The three methods' traces of these texts (kept while the texts stay
    // the same), `method`'s strip the one shown.
    void Show(metod::Method method, const std::string& source, const std::string& pattern);
    void ShowNone();
    // The current step's start on the shown method's strip (0 for none):
    // marked, and its stretch selected.
    void SetHere(std::uint64_t start);
    // Whether a click or Enter on a strip goes to its place; where it does
    // not, the strips still select a stretch and say so, and are announced
    // as unavailable, as a stepping button that cannot move is.
    void SetGoToAvailable(bool available);
    bool GoToAvailable() const { return goToAvailable; }

    // Every control placed for `width` pixels at `dpi` in `font`; the
    // figure's height there.
    int Layout(UINT dpi, HFONT font, HFONT boldFont, int width);
    static int DesignedHeight(UINT dpi);

    // What the figure draws, for the tests.
    const std::vector<metod::Stretch>& Profile(metod::Method method) const;
    std::size_t Selected(metod::Method method) const;
    std::wstring StripValue(metod::Method method) const;
    // The stretch's bar, in its strip's client coordinates, and its height.
    RECT StretchRect(metod::Method method, std::size_t index) const;
    HWND Strip(metod::Method method) const;

  private:
    TWorkFigure() = default;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK StripProc(HWND strip, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleStripMessage(std::size_t strip, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleNotify(const NMHDR& header);

    void MakeProfiles();
    void DrawStrips();
    void PaintStrip(std::size_t strip, HDC dc) const;
    RECT Inside(std::size_t strip) const;
    void StripClicked(std::size_t strip, int x);
    void StripKey(std::size_t strip, WPARAM key);
    void Select(std::size_t strip, std::size_t index);
    void GoToSelected(std::size_t strip);
    void Announce(std::size_t strip);

    HWND window = nullptr;
    HWND group = nullptr;
    HWND scale = nullptr;
    HWND busiest = nullptr;
    HWND numbers = nullptr;
    std::array<HWND, kMethods> labels{};
    std::array<HWND, kMethods> strips{};
    GoToPlace goTo;
    UINT dpi = 96;

    // The texts and their traces; the profiles at the strips' width.
    std::string source;
    std::string pattern;
    std::array<std::unique_ptr<metod::Trace>, kMethods> traces;
    std::array<std::vector<metod::Stretch>, kMethods> profiles;
    std::uint64_t wanted = 0;
    std::unique_ptr<metod::FigureScale> figureScale;
    bool shown = false;
    bool goToAvailable = true;
    std::size_t method = 0; // the shown method's strip
    std::uint64_t here = 0; // the current step's start
    std::array<std::size_t, kMethods> selected{};
    std::array<std::wstring, kMethods> values;
};
