#include "cp1251validator.h"

#include "cp1251.h"

// Every edit is acceptable once what the field does not keep is taken out, so
// the field never refuses a key or a paste outright.
QValidator::State Cp1251Validator::validate(QString& input, int& pos) const
{
    const auto position = static_cast<std::size_t>(pos);
    const auto kept =
        cp1251::KeepInField(std::u16string_view(reinterpret_cast<const char16_t*>(input.utf16()),
                                                static_cast<std::size_t>(input.size())),
                            position, position);
    if (kept) {
        input = QString::fromUtf16(kept->text.data(), static_cast<qsizetype>(kept->text.size()));
        pos = static_cast<int>(kept->selectionStart);
    }
    return Acceptable;
}
