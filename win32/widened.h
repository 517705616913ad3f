// UTF-8 text, as the core writes it, in Windows' UTF-16.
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
