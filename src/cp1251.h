// The boundary between the fields' Unicode text and the 8-bit characters the
// searches work on: Windows-1251, one byte per character.
#pragma once

#include <QStringView>
#include <QValidator>

#include <array>
#include <string>

class Cp1251
{
  public:
    // The code page, built once from the platform's windows-1251 converter.
    // Ends the program with a message if Qt has no such converter: searching
    // with a stand-in encoding would report wrong counts and positions.
    static const Cp1251& instance();

    // Whether `c` is one of the 256 characters of the code page.
    bool holds(QChar c) const { return byteOf[c.unicode()] >= 0; }

    // The text as code-page bytes, one per character. Every character of
    // `text` must be held (fields accept no others).
    std::string encode(QStringView text) const;

  private:
    Cp1251();
    std::array<short, 0x10000> byteOf; // UTF-16 unit -> byte, or -1
};

// Keeps a single-line field to what is searched exactly: characters outside
// Windows-1251 and line breaks are dropped from whatever is typed or pasted;
// the rest of the input is kept.
class Cp1251Validator : public QValidator
{
    Q_OBJECT

  public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};
