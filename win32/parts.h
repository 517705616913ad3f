// What the windows and their parts share: the window procedure that ties a
// window to its object, scaling from 96 dpi and the font, the annotation
// service that names a control and gives its state to screen readers, the
// stepping buttons that stay focusable where they cannot move, and what the
// boards draw alike.
#pragma once

#include "text.h"

#include <windows.h>

#include <oleacc.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace parts {

// The window procedure of a class whose windows each belong to an object of
// `T`, given to CreateWindowExW: from WM_NCCREATE the object is in the
// window's user data and its handle in `handle`, every message goes to
// `handler`, and WM_NCDESTROY deletes the object. A failed CreateWindowExW
// has deleted it, where it got as far as WM_NCCREATE.
template <typename T, HWND T::*handle, LRESULT (T::*handler)(UINT, WPARAM, LPARAM)>
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->*handle = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete self;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return (self->*handler)(message, wParam, lParam);
}

// A window class of the program's: the arrow cursor over the dialogs' face.
inline WNDCLASSEXW WindowClass(HINSTANCE instance, WNDPROC procedure, const wchar_t* name)
{
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    return wc;
}

// One control of a control table in `parent`, placed later; an EDIT has the
// sunken edge.
inline HWND CreateControl(HWND parent, int id, const wchar_t* windowClass, const wchar_t* caption,
                          DWORD style)
{
    const bool edge = windowClass == std::wstring_view(L"EDIT");
    return CreateWindowExW(edge ? WS_EX_CLIENTEDGE : 0, windowClass, caption, style, 0, 0, 0, 0,
                           parent, reinterpret_cast<HMENU>(INT_PTR{id}),
                           reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)),
                           nullptr);
}

inline int Scaled(int designed, UINT dpi)
{
    return MulDiv(designed, static_cast<int>(dpi), 96);
}

// Tahoma at `height` (negative: the characters' height) at 96 dpi, scaled.
inline HFONT Tahoma(int height, UINT dpi, int weight = FW_NORMAL)
{
    return CreateFontW(Scaled(height, dpi), 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, L"Tahoma");
}

inline SIZE TextExtent(HDC dc, HFONT font, const std::wstring& text)
{
    const HGDIOBJ old = SelectObject(dc, font);
    SIZE size = {};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    return size;
}

inline std::string Narrowed(const std::wstring& text)
{
    std::string utf8(text.size() * 3, '\0');
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                            static_cast<int>(utf8.size()), nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(std::max(length, 0)));
    return utf8;
}

// The annotation service; where the system has none, nothing is said.
inline IAccPropServices* Annotations()
{
    IAccPropServices* services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&services))))
        return nullptr;
    return services;
}

// The control's name, set as given (an empty one too).
inline void SetName(HWND control, const std::wstring& name)
{
    if (IAccPropServices* services = Annotations()) {
        services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 PROPID_ACC_NAME, name.c_str());
        services->Release();
    }
}

// A string property of the control (its name, its description); an empty
// text takes the property off, so that the control's own holds again.
inline void SetText(HWND control, MSAAPROPID property, const std::wstring& text)
{
    if (IAccPropServices* services = Annotations()) {
        if (text.empty())
            services->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                     &property, 1);
        else
            services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                     property, text.c_str());
        services->Release();
    }
}

// The annotations that the parts set, taken off before the control goes.
inline void ClearAnnotations(HWND control)
{
    if (IAccPropServices* services = Annotations()) {
        MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_STATE, PROPID_ACC_DESCRIPTION,
                                   PROPID_ACC_KEYBOARDSHORTCUT};
        services->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 properties, 4);
        services->Release();
    }
}

// A stepping button that cannot move stays enabled, so that it keeps the
// focus, and is drawn and announced as unavailable.
inline void SetUnavailable(HWND button, bool unavailable)
{
    const bool was = GetPropW(button, L"unavailable") != nullptr;
    if (was == unavailable)
        return;
    if (unavailable)
        SetPropW(button, L"unavailable", reinterpret_cast<HANDLE>(1));
    else
        RemovePropW(button, L"unavailable");
    if (IAccPropServices* services = Annotations()) {
        if (unavailable) {
            VARIANT state;
            state.vt = VT_I4;
            state.lVal = STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_FOCUSABLE |
                         (GetFocus() == button ? STATE_SYSTEM_FOCUSED : 0);
            services->SetHwndProp(button, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                  PROPID_ACC_STATE, state);
        } else {
            MSAAPROPID property = PROPID_ACC_STATE;
            services->ClearHwndProps(button, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                     &property, 1);
        }
        services->Release();
    }
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, button, OBJID_CLIENT, CHILDID_SELF);
    InvalidateRect(button, nullptr, TRUE);
}

inline bool IsUnavailable(HWND button)
{
    return GetPropW(button, L"unavailable") != nullptr;
}

// An owner-drawn stepping button: grey where it is unavailable.
inline void DrawStepButton(const DRAWITEMSTRUCT& item, HFONT font, UINT dpi)
{
    RECT r = item.rcItem;
    const bool pushed = item.itemState & ODS_SELECTED;
    DrawFrameControl(item.hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
    const bool unavailable = IsUnavailable(item.hwndItem) || (item.itemState & ODS_DISABLED);
    const std::wstring caption = WindowText(item.hwndItem);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(unavailable ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    const HGDIOBJ old = SelectObject(item.hDC, font);
    DrawTextW(item.hDC, caption.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(item.hDC, old);
    if (item.itemState & ODS_FOCUS) {
        InflateRect(&r, -Scaled(4, dpi), -Scaled(4, dpi));
        DrawFocusRect(item.hDC, &r);
    }
}

// Whether the font has a glyph of its own for `c` (wine's Tahoma has no
// arrows, and GDI links no other font in there).
inline bool HasGlyph(HFONT font, wchar_t c)
{
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font);
    WORD glyph = 0;
    const bool has =
        GetGlyphIndicesW(dc, &c, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) == 1 && glyph != 0xFFFF;
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return has;
}

// The arrow between a table entry's label and its value, " → " where the
// font has it.
inline std::wstring Arrow(HFONT font)
{
    return HasGlyph(font, L'\u2192') ? L" \u2192 " : L" -> ";
}

// One line of a multi-column list box under its scroll bar: a list of
// several lines would fill them column by column.
inline int OneLineListHeight(HWND list, UINT dpi)
{
    return static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0)) +
           2 * GetSystemMetricsForDpi(SM_CYBORDER, dpi) + GetSystemMetricsForDpi(SM_CYHSCROLL, dpi);
}

// A space as the open box "␣" centred in `cell`, drawn in the text's colour,
// for a font that has no sign of it.
inline void DrawOpenBox(HDC dc, const RECT& cell, UINT dpi)
{
    const int width = (cell.right - cell.left) / 3;
    const int x = (cell.left + cell.right) / 2 - width / 2;
    const int base = (cell.top + cell.bottom) / 2 + Scaled(4, dpi);
    const int tick = Scaled(3, dpi);
    const HPEN pen = CreatePen(PS_SOLID, 1, GetTextColor(dc));
    const HGDIOBJ old = SelectObject(dc, pen);
    const POINT box[] = {
        {x, base - tick}, {x, base}, {x + width, base}, {x + width, base - tick - 1}};
    Polyline(dc, box, 4);
    SelectObject(dc, old);
    DeleteObject(pen);
}

// The colours of right and wrong, as the board has them.
constexpr COLORREF kRight = RGB(0x1a, 0x7f, 0x37);
constexpr COLORREF kWrong = RGB(0xb0, 0x00, 0x20);

} // namespace parts
