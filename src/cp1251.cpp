/*
 * Decodes each of the 256 byte values once, on first use, into a reverse table from UTF-16 unit to
 * Windows-1251 byte. Encoding and field validation both read that table, so whatever the validator
 * keeps has a byte in encode. Line breaks have bytes too, but the validator drops them separately.
 */
#include "cp1251.h"

#include <QStringDecoder>
#include <QtGlobal>

const Cp1251& Cp1251::instance()
{
    static const Cp1251 codePage;
    return codePage;
}

Cp1251::Cp1251()
{
    // Units that no byte decodes to keep -1, which holds() tests for.
    byteOf.fill(-1);
    QStringDecoder decoder("windows-1251", QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        qFatal("poisk: this Qt has no windows-1251 converter (Qt is built without ICU); "
               "texts cannot be searched as Windows-1251 characters");
    for (int code = 0; code < 256; ++code) {
        const char byte = static_cast<char>(code);
        const QString decoded = decoder.decode(QByteArrayView(&byte, 1));
        if (decoder.hasError() || decoded.size() != 1)
            qFatal("poisk: the windows-1251 converter has no character for byte %d", code);
        byteOf[decoded.front().unicode()] = static_cast<short>(code);
    }
}

std::string Cp1251::encode(QStringView text) const
{
    std::string bytes(static_cast<std::size_t>(text.size()), '\0');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const short code = byteOf[text[i].unicode()];
        Q_ASSERT(code >= 0);
        bytes[static_cast<std::size_t>(i)] = static_cast<char>(code);
    }
    return bytes;
}

QValidator::State Cp1251Validator::validate(QString& input, int& pos) const
{
    const Cp1251& codePage = Cp1251::instance();
    auto dropped = [&](QChar c) { return c == u'\n' || c == u'\r' || !codePage.holds(c); };
    qsizetype kept = 0;
    int newPos = pos;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (dropped(input[i])) {
            // Only drops before the cursor move it: "a\nb" with pos 2 becomes "ab" with pos 1.
            if (i < pos)
                --newPos;
        } else {
            // kept never exceeds i, so compacting in place overwrites no unread character.
            input[kept++] = input[i];
        }
    }
    input.truncate(kept);
    pos = newPos;
    return Acceptable;
}
