// Text between Windows' UTF-16 and the core: UTF-8 as the core writes it,
// and a window's text.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>

inline std::wstring Widened(std::string_view utf8)
{
    std::wstring wide(utf8.size(), L'\0'); // never more units than bytes
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                           wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(std::max(length, 0)));
    return wide;
}

inline std::wstring WindowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}
