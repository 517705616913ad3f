/*
 * Shows where in the text three search methods do their work, as three strips of bars under one
 * another with a list of figures below them. Show makes a trace per method, MakeProfiles cuts the
 * traces into stretches to suit the strips' width, and painting, screen reader values and the list
 * all read those profiles. A click or Enter on a strip passes the selected stretch's first
 * position to the goTo callback, and the owner reports the current step through SetHere. The
 * arrays of strips, labels, traces, profiles and selections share one index per method. Layout
 * sets the dpi and sizes that cutting and painting measure by, so it cuts again when a search is
 * shown.
 */
#include "workfigure.h"

#include "board.h"
#include "parts.h"
#include "text.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cmath>

namespace {

const wchar_t kFigureClass[] = L"PoiskWorkFigure";
const wchar_t kStripClass[] = L"PoiskWorkStrip";
constexpr int kDesignDpi = 96;

// The strips from top to bottom. Code here uses a place in this array and Index() of the method
// found there as the same number, so the order must match the values of metod::Method. Otherwise a
// strip would carry one method's label over another's bars.
constexpr metod::Method kOrder[] = {metod::Method::Simple, metod::Method::BoyerMoore,
                                    metod::Method::Kmp};

// The figure's rows at 96 dpi: the caption's line, then each strip under its
// label, the busiest stretches and the numbers.
constexpr int kScaleTop = 18;
constexpr int kLine = 16;
constexpr int kStripsTop = 38;
// The label's 16, a gap of 2 and the strip's 66 make 84, which leaves 8 before the next label.
// Three steps from 38 end at 314, where the busiest stretches begin, so a change here moves
// kBusiestTop too.
constexpr int kStripStep = 92;     // label, gap, strip, gap
constexpr int kStripBox = 66;      // the bars and a border of 1 around them
constexpr int kBusiestTop = 314;   // under the three strips
constexpr int kBusiestHeight = 42; // three lines
constexpr int kNumbersTop = 360;
constexpr int kNumbersHeight = 130;
// The list ends at 360 + 130 = 490, and 8 more are left inside the group box's frame.
constexpr int kHeight = 498;
constexpr int kInset = 8;

constexpr COLORREF kBar = RGB(0x3a, 0x5a, 0x8c);
constexpr COLORREF kHere = RGB(0xb0, 0x00, 0x20);

// A method's slot in the per-method arrays, which is also its strip's number.
std::size_t Index(metod::Method method)
{
    return static_cast<std::size_t>(method);
}

} // namespace

// Returns null when the classes cannot be registered or the container cannot be made. After that
// the object belongs to its window and goes with it, so callers must not delete the pointer.
TWorkFigure* TWorkFigure::Create(HWND parent, int id, GoToPlace goTo)
{
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    // Runs once per process. The result is kept, failure included, so later calls neither register
    // the classes twice nor try again.
    static const bool registered = [instance] {
        const WNDCLASSEXW wc = parts::WindowClass(
            instance,
            parts::WindowProc<TWorkFigure, &TWorkFigure::window, &TWorkFigure::HandleMessage>,
            kFigureClass);
        WNDCLASSEXW strip = parts::WindowClass(instance, StripProc, kStripClass);
        strip.hCursor = LoadCursorW(nullptr, IDC_HAND);
        strip.hbrBackground = nullptr; // painted whole, off the screen first
        return RegisterClassExW(&wc) && RegisterClassExW(&strip);
    }();
    if (!registered)
        return nullptr;
    auto* self = new TWorkFigure;
    self->goTo = std::move(goTo);
    const std::wstring title = Widened(metod::kFigureTitle);
    // A container whose controls join its parent's tab order. It paints its
    // background under them: its group box covers it whole, and would clip
    // all of it away, but draws only its frame.
    if (!CreateWindowExW(WS_EX_CONTROLPARENT, kFigureClass, title.c_str(), WS_CHILD | WS_VISIBLE, 0,
                         0, 0, 0, parent, reinterpret_cast<HMENU>(INT_PTR{id}), instance, self))
        return nullptr; // WM_NCDESTROY has deleted it
    const auto child = [&](const wchar_t* windowClass, const wchar_t* caption, DWORD style,
                           int childId, DWORD exStyle = 0) {
        return CreateWindowExW(exStyle, windowClass, caption, WS_CHILD | WS_VISIBLE | style, 0, 0,
                               0, 0, self->window, reinterpret_cast<HMENU>(INT_PTR{childId}),
                               instance, nullptr);
    };
    self->group = child(L"BUTTON", title.c_str(), BS_GROUPBOX, idGroup);
    self->scale = child(L"STATIC", L"", SS_LEFTNOWORDWRAP | SS_NOPREFIX, idScale);
    for (std::size_t i = 0; i < kMethods; ++i) {
        const auto at = static_cast<int>(i);
        self->labels[i] = child(L"STATIC", L"", SS_LEFTNOWORDWRAP | SS_NOPREFIX, idLabel + at);
        // The ids run on from idStrip in strip order, because StripProc finds a strip's number by
        // subtracting idStrip from its control id.
        self->strips[i] = child(kStripClass, L"", WS_TABSTOP, idStrip + at);
        // Until this is set, StripProc finds no object and hands the strip's creation messages to
        // DefWindowProcW.
        SetWindowLongPtrW(self->strips[i], GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        parts::SetName(self->strips[i], Widened(metod::MethodName(kOrder[i])));
        // A window class of one's own has no role that a screen reader knows, so the strip is
        // announced as a slider, whose value Announce supplies. The services pointer may be null,
        // and each one obtained is released.
        if (IAccPropServices* services = parts::Annotations()) {
            VARIANT role;
            role.vt = VT_I4;
            role.lVal = ROLE_SYSTEM_SLIDER;
            services->SetHwndProp(self->strips[i], static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                  PROPID_ACC_ROLE, role);
            services->Release();
        }
    }
    self->busiest = child(L"STATIC", L"", SS_LEFT | SS_NOPREFIX, idBusiest);
    // With LVS_OWNERDATA the list stores no cells: it is told a row count and asks for each text
    // through HandleNotify. After a change in the profiles it therefore needs a new count and a
    // repaint, not new items.
    self->numbers = child(WC_LISTVIEWW, L"",
                          WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL |
                              LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                          idNumbers);
    SendMessageW(self->numbers, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
    // Two position columns and two for each of three methods make 8. Layout's column widths and
    // the column arithmetic in HandleNotify count on this number and order.
    std::vector<std::wstring> headers = {L"С", L"По"};
    for (const metod::Method m : kOrder) {
        const std::wstring name = Widened(metod::MethodName(m));
        headers.push_back(name + L": сравнений");
        headers.push_back(name + L": сдвигов");
    }
    for (int c = 0; c < static_cast<int>(headers.size()); ++c) {
        LVCOLUMNW lv = {};
        lv.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        lv.pszText = headers[static_cast<std::size_t>(c)].data();
        lv.cx = 60;
        lv.iSubItem = c;
        SendMessageW(self->numbers, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&lv));
    }
    parts::SetName(self->window, title);
    parts::SetName(self->numbers, L"Сравнения и сдвиги по отрезкам текста");
    // Must come after the children are made, since it clears their texts and disables the strips.
    self->ShowNone();
    return self;
}

int TWorkFigure::DesignedHeight(UINT atDpi)
{
    return parts::Scaled(kHeight, atDpi);
}

// Places everything for the given width and returns the height used, the same as DesignedHeight
// gives. The fonts are passed on to the controls and stay the caller's, so they must outlive their
// use here.
int TWorkFigure::Layout(UINT newDpi, HFONT font, HFONT boldFont, int width)
{
    // Set before the first call of s, which reads dpi.
    dpi = newDpi;
    const auto s = [this](int designed) { return parts::Scaled(designed, dpi); };
    // At 96 dpi a width of 600 leaves 584 between the insets. The floor of 100 keeps the controls'
    // width positive when the window is very narrow.
    const int inner = std::max(width - 2 * s(kInset), s(100));
    const auto place = [&](HWND control, int y, int h, HFONT f) {
        SetWindowPos(control, nullptr, s(kInset), s(y), inner, s(h), SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(f), TRUE);
    };
    SetWindowPos(group, nullptr, 0, 0, width, s(kHeight), SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(group, WM_SETFONT, reinterpret_cast<WPARAM>(boldFont), TRUE);
    place(scale, kScaleTop, kLine, font);
    for (std::size_t i = 0; i < kMethods; ++i) {
        const int top = kStripsTop + static_cast<int>(i) * kStripStep;
        place(labels[i], top, kLine, boldFont);
        place(strips[i], top + kLine + 2, kStripBox, font);
    }
    place(busiest, kBusiestTop, kBusiestHeight, font);
    place(numbers, kNumbersTop, kNumbersHeight, font);
    // An inner width of 584 at 96 dpi gives (584 - 24) / 8 = 70 a column. Below 60 the columns
    // stop shrinking and the list scrolls sideways instead.
    const int column = std::max(s(60), (inner - s(24)) / 8);
    for (int c = 0; c < 8; ++c)
        SendMessageW(numbers, LVM_SETCOLUMNWIDTH, c, column);
    // Comes after the strips are placed, because the number of stretches is taken from their new
    // width.
    if (shown)
        MakeProfiles();
    return s(kHeight);
}

// --- What is shown ---

void TWorkFigure::Show(metod::Method shownMethod, const std::string& newSource,
                       const std::string& newPattern)
{
    // Traces are rebuilt only for other texts; a change of method alone reuses them. The test of
    // shown keeps two empty texts from matching the ones that ShowNone cleared.
    const bool same = shown && newSource == source && newPattern == pattern;
    if (!same) {
        source = newSource;
        pattern = newPattern;
        for (const metod::Method m : kOrder)
            traces[Index(m)] = std::make_unique<metod::Trace>(m, source, pattern);
        // Makes the count in MakeProfiles differ from the last one, so that new traces are cut
        // even at an unchanged width.
        wanted = 0;
    }
    // Stretch numbers chosen for another text or method mean nothing now. Showing the same search
    // again keeps them.
    if (!same || Index(shownMethod) != method)
        selected = {};
    shown = true;
    method = Index(shownMethod);
    // Zero means no current step: no red line is drawn until SetHere, which must therefore be
    // called after Show.
    here = 0;
    for (HWND strip : strips)
        EnableWindow(strip, TRUE);
    MakeProfiles();
}

void TWorkFigure::ShowNone()
{
    shown = false;
    source.clear();
    pattern.clear();
    for (auto& trace : traces)
        trace.reset();
    for (auto& profile : profiles)
        profile.clear();
    figureScale.reset();
    wanted = 0;
    here = 0;
    selected = {};
    for (HWND text : {scale, busiest, labels[0], labels[1], labels[2]})
        SetWindowTextW(text, L"");
    for (HWND strip : strips) {
        // A disabled window that kept the focus would swallow the keyboard, so the focus moves to
        // the parent before the strip is disabled.
        if (GetFocus() == strip)
            SetFocus(GetParent(window));
        EnableWindow(strip, FALSE);
    }
    SendMessageW(numbers, LVM_SETITEMCOUNT, 0, 0);
    for (std::size_t i = 0; i < kMethods; ++i)
        Announce(i);
    DrawStrips();
}

// Marks the step's place and moves the shown method's selection to the stretch that holds it. It
// does not call goTo, so a step reached through a strip does not start another jump.
void TWorkFigure::SetHere(std::uint64_t start)
{
    here = start;
    if (!shown)
        return;
    selected[method] = metod::StretchAt(profiles[method], start);
    Announce(method);
    InvalidateRect(strips[method], nullptr, FALSE);
}

// The profiles at the strips' width in device-independent pixels: one
// stretch a pixel, at most 600, never more than the text's characters.
void TWorkFigure::MakeProfiles()
{
    // Layout gives all strips the same size, so the first one stands for the three.
    const RECT inside = Inside(0);
    // A strip 960 device pixels wide at 144 dpi is 640 wide here, so the same window at another
    // dpi is cut into about as many stretches.
    const auto dips = static_cast<std::uint64_t>(
        std::max<int>(1, MulDiv(inside.right - inside.left, kDesignDpi, static_cast<int>(dpi))));
    const std::uint64_t count = metod::StretchesFor(dips);
    // Resizing often leaves the count as it was, for example beyond its upper limit. The profiles,
    // texts and list then stay, and the strips are just drawn again at the new width.
    if (count != wanted) {
        wanted = count;
        for (std::size_t i = 0; i < kMethods; ++i)
            profiles[i] = metod::Profile(*traces[i], wanted);
        const std::vector<metod::Stretch>* all[] = {&profiles[0], &profiles[1], &profiles[2]};
        // One scale over all three profiles, so that bars of equal height mean the same work on
        // every strip.
        figureScale = std::make_unique<metod::FigureScale>(all, kBarHeight);
        std::wstring said;
        for (std::size_t i = 0; i < kMethods; ++i) {
            SetWindowTextW(labels[i], Widened(metod::StripLabel(kOrder[i], profiles[i])).c_str());
            said += (i ? L"\n" : L"") + Widened(metod::BusiestText(kOrder[i], profiles[i]));
        }
        SetWindowTextW(scale, Widened(figureScale->Caption()).c_str());
        SetWindowTextW(busiest, said.c_str());
        // The profiles may differ in length; the list has as many rows as the longest.
        std::size_t rows = 0;
        for (const auto& profile : profiles)
            rows = std::max(rows, profile.size());
        SendMessageW(numbers, LVM_SETITEMCOUNT, rows, 0);
        InvalidateRect(numbers, nullptr, TRUE);
        // After a new cut the old index covers other positions, so the shown method's selection is
        // found again from the step. The other strips keep their index, limited below to the new
        // length.
        if (here > 0)
            selected[method] = metod::StretchAt(profiles[method], here);
    }
    for (std::size_t i = 0; i < kMethods; ++i) {
        selected[i] = std::min(selected[i], profiles[i].empty() ? 0 : profiles[i].size() - 1);
        Announce(i);
    }
    DrawStrips();
}

void TWorkFigure::DrawStrips()
{
    for (HWND strip : strips)
        InvalidateRect(strip, nullptr, FALSE);
}

// The strip's value, as a slider says it, for screen readers.
void TWorkFigure::Announce(std::size_t strip)
{
    const auto& profile = profiles[strip];
    // True when the selection of the shown method's strip is the stretch holding the current step,
    // so that the spoken value can say so.
    const bool isHere =
        shown && strip == method && here > 0 && metod::StretchAt(profile, here) == selected[strip];
    std::wstring value = Widened(metod::StretchValue(profile, selected[strip], isHere));
    // Announce is called freely, even when nothing has moved; this stops repeated events from
    // making a screen reader say the same value again.
    if (value == values[strip])
        return;
    values[strip] = std::move(value);
    if (IAccPropServices* services = parts::Annotations()) {
        services->SetHwndPropStr(strips[strip], static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 PROPID_ACC_VALUE, values[strip].c_str());
        services->Release();
    }
    // Sent last, because a screen reader may ask for the value as soon as it hears of the change.
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, strips[strip], OBJID_CLIENT, CHILDID_SELF);
}

// --- A strip ---

// The bars' area: the strip's client area inside its border.
RECT TWorkFigure::Inside(std::size_t strip) const
{
    RECT r;
    GetClientRect(strips[strip], &r);
    const int border = parts::Scaled(1, dpi);
    InflateRect(&r, -border, -border);
    // Before the first Layout the strip has no size. A width of at least 1 keeps StripClicked from
    // dividing by zero.
    r.right = std::max(r.right, r.left + 1);
    return r;
}

// The bar's rectangle in the strip's client coordinates. Both edges are rounded from the index by
// the same formula, so one stretch's right is the next one's left and the last ends at the border.
// With 200 stretches on 598 pixels, the first covers 0 to 3 and the second 3 to 6. An index past
// the profile's end keeps the full height.
RECT TWorkFigure::StretchRect(metod::Method of, std::size_t index) const
{
    const std::size_t strip = Index(of);
    const RECT inside = Inside(strip);
    const auto count = static_cast<int>(std::max<std::size_t>(profiles[strip].size(), 1));
    const int width = inside.right - inside.left;
    const auto at = static_cast<int>(index);
    RECT r = {inside.left + MulDiv(at, width, count), inside.top,
              inside.left + MulDiv(at + 1, width, count), inside.bottom};
    if (index < profiles[strip].size() && figureScale) {
        const double height = figureScale->Height(profiles[strip][index].comparisons);
        // A height of 10.4 at 144 dpi is 15.6 and becomes 16 pixels. A height of 0.2 would round
        // to nothing but gets 1, so that a little work still looks different from none.
        const int pixels =
            height > 0 ? std::max(1, static_cast<int>(std::lround(height * dpi / kDesignDpi))) : 0;
        r.top = r.bottom - pixels;
    }
    return r;
}

HWND TWorkFigure::Strip(metod::Method of) const
{
    return strips[Index(of)];
}

const std::vector<metod::Stretch>& TWorkFigure::Profile(metod::Method of) const
{
    return profiles[Index(of)];
}

std::size_t TWorkFigure::Selected(metod::Method of) const
{
    return selected[Index(of)];
}

std::wstring TWorkFigure::StripValue(metod::Method of) const
{
    return values[Index(of)];
}

// Bars on whole device pixels, so that they stay sharp at any dpi: the
// current step's place on the shown method's strip, the selected stretch
// framed, the focus dotted inside the border.
void TWorkFigure::PaintStrip(std::size_t strip, HDC dc) const
{
    RECT client;
    GetClientRect(strips[strip], &client);
    // The strip's class has no background brush, so the whole client area has to be painted here,
    // also when there is no search.
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    FrameRect(dc, &client, GetSysColorBrush(COLOR_BTNSHADOW));
    const auto& profile = profiles[strip];
    if (!shown || profile.empty())
        return;
    const HBRUSH bar = CreateSolidBrush(kBar);
    for (std::size_t i = 0; i < profile.size(); ++i) {
        RECT r = StretchRect(kOrder[strip], i);
        // A bar 4 pixels wide is drawn as 3 and a gap. Narrower bars touch, since a gap would take
        // too much of them.
        if (r.right - r.left > 3)
            r.right -= 1; // a gap between wide bars
        if (r.bottom > r.top)
            FillRect(dc, &r, bar);
    }
    DeleteObject(bar);
    const RECT inside = Inside(strip);
    if (strip == method && here > 0) {
        const RECT stretch = StretchRect(kOrder[strip], metod::StretchAt(profile, here));
        const int line = parts::Scaled(2, dpi);
        const int x = (stretch.left + stretch.right) / 2 - line / 2;
        const RECT mark = {x, inside.top, x + line, inside.bottom};
        const HBRUSH brush = CreateSolidBrush(kHere);
        FillRect(dc, &mark, brush);
        DeleteObject(brush);
    }
    // The frame takes the strip's full height, so that a selected stretch with a low bar or none
    // can still be seen.
    RECT chosen = StretchRect(kOrder[strip], selected[strip]);
    chosen.top = inside.top;
    const int edge = parts::Scaled(2, dpi);
    // At 96 dpi the edge is 2, and a stretch narrower than 6 would vanish under its own frame. One
    // pixel widened by 2 on each side is 5, and two rings leave its middle pixel visible.
    if (chosen.right - chosen.left < 2 * edge + 2)
        InflateRect(&chosen, edge, 0);
    const HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT));
    for (int k = 0; k < edge; ++k) {
        FrameRect(dc, &chosen, frame);
        InflateRect(&chosen, -1, -1);
    }
    DeleteObject(frame);
    // DrawFocusRect inverts pixels, so a second call over the same place would erase it. Here it
    // is drawn once over a fresh background.
    if (GetFocus() == strips[strip]) {
        RECT focus = client;
        InflateRect(&focus, -parts::Scaled(1, dpi), -parts::Scaled(1, dpi));
        DrawFocusRect(dc, &focus);
    }
}

// Moves the selection without going to its step, which is what the arrow keys need. An index past
// the end stops at the last stretch.
void TWorkFigure::Select(std::size_t strip, std::size_t index)
{
    if (profiles[strip].empty())
        return;
    selected[strip] = std::min(index, profiles[strip].size() - 1);
    Announce(strip);
    InvalidateRect(strips[strip], nullptr, FALSE);
}

// The first step at or after the selected stretch's first position, in the
// strip's method's trace.
void TWorkFigure::GoToSelected(std::size_t strip)
{
    if (!shown || profiles[strip].empty())
        return;
    const std::size_t index = selected[strip];
    const std::uint64_t first = profiles[strip][index].first;
    // StripClicked sets the selection directly, so it is announced and redrawn here, before the
    // test below, and shows even when going to a step is not available.
    Announce(strip);
    InvalidateRect(strips[strip], nullptr, FALSE);
    if (!goToAvailable)
        return;
    // The step gone to then selects its own stretch, through SetHere.
    goTo(kOrder[strip], first);
}

// While false, GoToSelected still shows the selection but stops before calling goTo.
void TWorkFigure::SetGoToAvailable(bool available)
{
    goToAvailable = available;
    for (HWND strip : strips)
        parts::SetUnavailable(strip, !available);
}

void TWorkFigure::StripClicked(std::size_t strip, int x)
{
    SetFocus(strips[strip]);
    const auto& profile = profiles[strip];
    if (!shown || profile.empty())
        return;
    const RECT inside = Inside(strip);
    const int width = inside.right - inside.left;
    const auto count = static_cast<int>(profile.size());
    // With 200 stretches on 598 pixels, pixel 2 gives 400 / 598, rounded to 1. That stretch starts
    // at pixel 3, so the first loop below steps back to 0.
    const int at = std::clamp(MulDiv(x - inside.left, count, width), 0, count - 1);
    // MulDiv rounds; the stretch is the one whose bar holds x.
    int index = at;
    while (index > 0 && StretchRect(kOrder[strip], static_cast<std::size_t>(index)).left > x)
        --index;
    // Also passes stretches that have no width at all, which occur when there are more stretches
    // than pixels.
    while (index + 1 < count &&
           StretchRect(kOrder[strip], static_cast<std::size_t>(index)).right <= x)
        ++index;
    selected[strip] = static_cast<std::size_t>(index);
    GoToSelected(strip);
}

void TWorkFigure::StripKey(std::size_t strip, WPARAM key)
{
    const std::size_t count = profiles[strip].size();
    if (count == 0)
        return;
    const std::size_t at = selected[strip];
    switch (key) {
    case VK_LEFT:
    case VK_DOWN:
        // The index is unsigned: 0 - 1 would wrap to a huge number, which Select would turn into
        // the last stretch.
        Select(strip, at == 0 ? 0 : at - 1);
        break;
    case VK_RIGHT:
    case VK_UP:
        Select(strip, at + 1);
        break;
    case VK_HOME:
        Select(strip, 0);
        break;
    case VK_END:
        Select(strip, count - 1);
        break;
    case VK_RETURN:
        GoToSelected(strip);
        break;
    }
}

LRESULT TWorkFigure::HandleStripMessage(std::size_t strip, UINT message, WPARAM wParam,
                                        LPARAM lParam)
{
    const HWND handle = strips[strip];
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(handle, &paint);
        RECT client;
        GetClientRect(handle, &client);
        // The strip is drawn in memory and copied in one go, so the cleared background never
        // flickers between the bars.
        const HDC memory = CreateCompatibleDC(dc);
        const HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
        const HGDIOBJ old = SelectObject(memory, bitmap);
        PaintStrip(strip, memory);
        BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        // GDI does not delete a bitmap that is still selected into a device context, so the old
        // one goes back first.
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        EndPaint(handle, &paint);
        return 0;
    }
    case WM_PRINTCLIENT:
        PaintStrip(strip, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_GETDLGCODE: {
        // The arrows, Home and End are the strip's; so is Enter.
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        // Without this the dialog manager would use the arrows to move the focus. Tab is not asked
        // for, so it still leaves the strip.
        LRESULT code = DLGC_WANTARROWS;
        // The message is null when the dialog manager asks in general. Enter is claimed just for
        // its own key press, or it would go to the default button.
        if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_KEYDOWN:
        StripKey(strip, wParam);
        return 0;
    case WM_LBUTTONDOWN:
        // The cast keeps the sign, so an x left of the client area does not turn into a large
        // positive number.
        StripClicked(strip, static_cast<short>(LOWORD(lParam)));
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(handle, nullptr, FALSE);
        // Tells the container's parent which control took the focus; the numbers list reports the
        // same way in HandleNotify.
        if (message == WM_SETFOCUS)
            SendMessageW(GetParent(window), kChildFocused, 0, reinterpret_cast<LPARAM>(handle));
        return 0;
    case WM_DESTROY:
        // Annotations are tied to the window handle, and window properties must be removed before
        // the window is gone. Child windows are destroyed before their parent's WM_NCDESTROY, so
        // the object still exists here.
        if (IAccPropServices* services = parts::Annotations()) {
            MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_ROLE, PROPID_ACC_VALUE,
                                       PROPID_ACC_STATE};
            services->ClearHwndProps(handle, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                     properties, 4);
            services->Release();
        }
        RemovePropW(handle, L"unavailable");
        return 0;
    default:
        return DefWindowProcW(handle, message, wParam, lParam);
    }
}

LRESULT CALLBACK TWorkFigure::StripProc(HWND strip, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<TWorkFigure*>(GetWindowLongPtrW(strip, GWLP_USERDATA));
    // An id below idStrip wraps to a very large index and fails the range test with the rest.
    const auto index = static_cast<std::size_t>(GetDlgCtrlID(strip) - idStrip);
    if (!self || index >= kMethods)
        return DefWindowProcW(strip, message, wParam, lParam);
    return self->HandleStripMessage(index, message, wParam, lParam);
}

// --- The numbers ---

// The list's cells, asked for as they are drawn: each stretch's first and
// last position, then each method's comparisons and shifts there.
LRESULT TWorkFigure::HandleNotify(const NMHDR& header)
{
    if (header.hwndFrom != numbers)
        return 0;
    if (header.code == NM_SETFOCUS) {
        SendMessageW(GetParent(window), kChildFocused, 0, reinterpret_cast<LPARAM>(numbers));
        return 0;
    }
    if (header.code != LVN_GETDISPINFOW)
        return 0;
    auto& info = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header));
    if (!(info.item.mask & LVIF_TEXT) || !info.item.pszText || info.item.cchTextMax <= 0)
        return 0;
    const auto row = static_cast<std::size_t>(info.item.iItem);
    const int column = info.item.iSubItem;
    std::wstring text;
    const std::vector<metod::Stretch>* cut = nullptr;
    // A row may lie past the end of a shorter profile, so its positions come from one that is long
    // enough. If none is, the cell stays empty.
    for (const auto& profile : profiles)
        if (row < profile.size())
            cut = &profile;
    if (cut && column < 2) {
        text = std::to_wstring(column == 0 ? (*cut)[row].first : (*cut)[row].last);
    } else if (cut && column < 8) {
        // Column 5 gives (5 - 2) / 2 = 1, the second method, and the remainder 1 picks its shifts.
        // A profile that ends before this row shows 0.
        const auto& profile = profiles[static_cast<std::size_t>(column - 2) / 2];
        const std::uint64_t value = row >= profile.size()   ? 0
                                    : (column - 2) % 2 == 0 ? profile[row].comparisons
                                                            : profile[row].shifts;
        text = std::to_wstring(value);
    }
    // Copies at most cchTextMax units with the closing zero, so a long number is cut rather than
    // written past the list's buffer.
    lstrcpynW(info.item.pszText, text.c_str(), info.item.cchTextMax);
    return 0;
}

LRESULT TWorkFigure::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NOTIFY:
        return HandleNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_DESTROY:
        // The strips clear their own annotations in their WM_DESTROY; these are the two other
        // windows that Create named.
        for (HWND named : {window, numbers})
            parts::SetText(named, PROPID_ACC_NAME, L""); // takes the name off
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}
