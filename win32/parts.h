// What the trace window's parts share: scaling from 96 dpi, the annotation
// service that names a control and gives its state to screen readers, and
// the stepping buttons that stay focusable where they cannot move.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <algorithm>
#include <string>

namespace parts {

inline int Scaled(int designed, UINT dpi)
{
    return MulDiv(designed, static_cast<int>(dpi), 96);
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
        MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_STATE, PROPID_ACC_DESCRIPTION};
        services->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 properties, 3);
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
    std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(item.hwndItem)) + 1, L'\0');
    caption.resize(static_cast<std::size_t>(
        GetWindowTextW(item.hwndItem, caption.data(), static_cast<int>(caption.size()))));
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

// The colours of right and wrong, as the board has them.
constexpr COLORREF kRight = RGB(0x1a, 0x7f, 0x37);
constexpr COLORREF kWrong = RGB(0xb0, 0x00, 0x20);

} // namespace parts
