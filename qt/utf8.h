// The core's texts, in UTF-8, as Qt's.
#pragma once

#include <QString>

#include <string_view>

inline QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
