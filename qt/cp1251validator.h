// Keeps a single-line field to what is searched exactly: characters outside
// Windows-1251 and line breaks are dropped from whatever is typed or pasted;
// the rest of the input is kept.
#pragma once

#include <QValidator>

class Cp1251Validator : public QValidator
{
    Q_OBJECT

  public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};
