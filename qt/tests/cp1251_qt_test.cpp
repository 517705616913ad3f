// The code page's table against Qt's converter, byte by byte.
#include "cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

class Cp1251AgainstQt : public QObject
{
    Q_OBJECT

  private slots:
    void everyByteDecodesAsQtDecodesIt()
    {
        QStringDecoder decoder("windows-1251", QStringDecoder::Flag::Stateless);
        QVERIFY(decoder.isValid());
        for (int code = 0; code < 256; ++code) {
            const char byte = static_cast<char>(code);
            const QString decoded = decoder.decode(QByteArrayView(&byte, 1));
            QVERIFY2(!decoder.hasError() && decoded.size() == 1, qPrintable(QString::number(code)));
            QCOMPARE(cp1251::CharOf(static_cast<unsigned char>(code)), decoded.front().unicode());
        }
    }

    // The units that Qt encodes to a byte of their own are exactly the table's
    // 256, each to the same byte. (A fresh encoder per unit: an encoding error
    // stays with the encoder.)
    void everyUnitQtEncodesHasTheSameByte()
    {
        int encoded = 0;
        for (char32_t c = 0; c < 0xD800; ++c) {
            QStringEncoder encoder("windows-1251", QStringEncoder::Flag::Stateless);
            QVERIFY(encoder.isValid());
            const QChar unit(static_cast<char16_t>(c));
            const QByteArray bytes = encoder.encode(QStringView(&unit, 1));
            const bool substituted = encoder.hasError() || bytes.size() != 1 ||
                                     (c != u'?' && bytes[0] == '?') ||
                                     (c != 0x1A && bytes[0] == 0x1A);
            if (substituted)
                continue;
            ++encoded;
            QVERIFY2(cp1251::CodeOf(static_cast<char16_t>(c)) ==
                         static_cast<unsigned char>(bytes[0]),
                     qPrintable(QString::number(c, 16)));
        }
        QCOMPARE(encoded, 256);
    }
};

QTEST_APPLESS_MAIN(Cp1251AgainstQt)
#include "cp1251_qt_test.moc"
