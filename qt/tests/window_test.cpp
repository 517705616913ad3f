// Drives the real window as a user would: typing, Tab, Space and Enter,
// clicks and pastes. Every test gets a fresh window.
#include "cp1251validator.h"
#include "harness.h"
#include "keptinput.h"
#include "main.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>

#include <algorithm>
#include <memory>

class WindowTest : public WindowFixture
{
    Q_OBJECT

  private slots:
    void searchButtonsAccumulateReports();
    void missingInput_data();
    void missingInput();
    void clearEmptiesEverything_data();
    void clearEmptiesEverything();
    void tabOrderStartsInResultBox();
    void keysPressFocusedButton_data();
    void keysPressFocusedButton();
    void exitClosesWindow();
    void fieldsKeepOnlyWhatIsSearched_data();
    void fieldsKeepOnlyWhatIsSearched();
    void caretStaysAfterWhatIsKept();
    void patternFieldFiltersAPaste();
    void middleClickPasteKeepsWhatIsSearched();
    void validatorAcceptsWhatItKeeps_data();
    void validatorAcceptsWhatItKeeps();
    void inputMethodCommitKeepsCaret();
    void undoAfterADroppedCharacter_data();
    void undoAfterADroppedCharacter();
    void longPastedSource();
    void newestLineStaysInView();
    void layout_data();
    void layout();
    void placedInsideTheScreen_data();
    void placedInsideTheScreen();
    void neverSmallerThanTheControls();
    void accessibleNames_data();
    void accessibleNames();
    void announcedAsWindow();
    void idleFieldRepaintsOnlyWhenShort_data();
    void idleFieldRepaintsOnlyWhenShort();

  private:
    QLineEdit* field(const char* name) const { return form<QLineEdit>(name); }
    QPushButton* button(const char* name) const { return form<QPushButton>(name); }
    QPlainTextEdit* resultBox() const { return form<QPlainTextEdit>("mmoRez"); }
    QStringList resultLines() const { return resultBox()->toPlainText().split(u'\n'); }
    void paste(QWidget* target, const QString& text)
    {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    }
};

namespace {

// Types `text` key by key, as a keyboard would: one key event per character
// (a surrogate pair is one character). QTest::keyClicks takes Latin-1 only.
void type(QWidget* target, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text.mid(i, length),
                            Qt::NoModifier);
        i += length - 1;
    }
}

// A report as the result box shows it, its closing empty line included.
QStringList found(const QString& title, qint64 c, qint64 s, qint64 p)
{
    return {title, QStringLiteral("Сравнений : %1").arg(c), QStringLiteral("Сдвигов : %1").arg(s),
            QStringLiteral("Искомая подстрока начинается с %1 символа").arg(p), QString()};
}

const QString kSimple = QStringLiteral("Результат ПРОСТОГО ПОИСКА :");
const QString kBoyerMoore = QStringLiteral("Результат МЕТОДА БОЙЕРА-МУРА :");
const QString kKmp = QStringLiteral("Результат МЕТОДА КНУТТА-МОРИССА-ПРАТТА :");
const QString kMissing = QStringLiteral("не все данные введены");

} // namespace

// Counts and positions are in Windows-1251 characters, one per letter. The
// source goes on past the pattern, so that a field losing its last character
// would change the reports.
void WindowTest::searchButtonsAccumulateReports()
{
    type(resultBox(), QStringLiteral("заметка"));
    QTest::keyClick(resultBox(), Qt::Key_Home, Qt::ControlModifier);
    type(field("edtStart"), QStringLiteral("привет мир!"));
    type(field("edtPoisk"), QStringLiteral("мир"));
    for (const char* name : {"btnProsto", "btnMyr", "btnMoriss", "btnProsto"})
        QTest::mouseClick(button(name), Qt::LeftButton);

    QStringList expected{QStringLiteral("заметка")};
    expected << found(kSimple, 10, 7, 8) << found(kBoyerMoore, 7, 4, 8) << found(kKmp, 9, 7, 8)
             << found(kSimple, 10, 7, 8);
    QCOMPARE(resultLines(), expected);
    QCOMPARE(field("edtStart")->text(), QStringLiteral("привет мир!"));
    QCOMPARE(field("edtPoisk")->text(), QStringLiteral("мир"));
}

void WindowTest::missingInput_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("buttonName");
    for (const char* name : {"btnProsto", "btnMyr", "btnMoriss"}) {
        QTest::addRow("%s, both empty", name) << QString() << QString() << name;
        QTest::addRow("%s, no pattern", name) << QStringLiteral("abc") << QString() << name;
        QTest::addRow("%s, no source", name) << QString() << QStringLiteral("abc") << name;
    }
}

void WindowTest::missingInput()
{
    QFETCH(QString, source);
    QFETCH(QString, pattern);
    QFETCH(QString, buttonName);
    type(field("edtStart"), source);
    type(field("edtPoisk"), pattern);
    QTest::mouseClick(button(buttonName.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(resultBox()->toPlainText(), kMissing);
    QTest::mouseClick(button(buttonName.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(resultLines(), QStringList({kMissing, kMissing}));
    QCOMPARE(field("edtStart")->text(), source);
    QCOMPARE(field("edtPoisk")->text(), pattern);
}

void WindowTest::clearEmptiesEverything_data()
{
    QTest::addColumn<bool>("filled");
    QTest::newRow("after reports and typing") << true;
    QTest::newRow("already empty") << false;
}

void WindowTest::clearEmptiesEverything()
{
    QFETCH(bool, filled);
    if (filled) {
        type(field("edtStart"), QStringLiteral("abcabd"));
        type(field("edtPoisk"), QStringLiteral("abd"));
        QTest::mouseClick(button("btnProsto"), Qt::LeftButton);
        QTest::mouseClick(button("btnMyr"), Qt::LeftButton);
        type(resultBox(), QStringLiteral("своя строка"));
        QVERIFY(!resultBox()->toPlainText().isEmpty());
    }
    QTest::mouseClick(button("btnClear"), Qt::LeftButton);
    QCOMPARE(resultBox()->toPlainText(), QString());
    QCOMPARE(field("edtStart")->text(), QString());
    QCOMPARE(field("edtPoisk")->text(), QString());
    QCOMPARE(QApplication::focusWidget(), field("edtStart"));

    // The box starts over: the next report is its first line.
    type(field("edtStart"), QStringLiteral("ab"));
    type(field("edtPoisk"), QStringLiteral("ab"));
    QTest::mouseClick(button("btnMoriss"), Qt::LeftButton);
    QCOMPARE(resultLines(), found(kKmp, 1, 0, 1));
}

void WindowTest::tabOrderStartsInResultBox()
{
    QCOMPARE(QApplication::focusWidget(), resultBox());
    const QStringList order{"edtStart",  "edtPoisk", "btnProsto", "btnMyr",
                            "btnMoriss", "btnClear", "btnExit",   "mmoRez"};
    QStringList visited;
    for (int step = 0; step < order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, order);
    QCOMPARE(resultBox()->toPlainText(), QString()); // Tab moved on, it typed nothing
}

void WindowTest::keysPressFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void WindowTest::keysPressFocusedButton()
{
    QFETCH(int, key);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    type(QApplication::focusWidget(), QStringLiteral("abcabd"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    type(QApplication::focusWidget(), QStringLiteral("abd"));
    for (int step = 0; step < 2; ++step) // on to "Бауэр-Мур"
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button("btnMyr"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(resultLines(), found(kBoyerMoore, 5, 2, 4));
}

// The program ends when its last window closes, with no question asked.
void WindowTest::exitClosesWindow()
{
    type(field("edtStart"), QStringLiteral("abc"));
    QTest::mouseClick(button("btnExit"), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY(
        std::none_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); }));
}

void WindowTest::fieldsKeepOnlyWhatIsSearched_data()
{
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("kept");
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("typed CJK and emoji")
        << false << QStringLiteral("а中б") + emoji + QStringLiteral("в") << QStringLiteral("абв");
    QTest::newRow("pasted CJK and emoji")
        << true << QStringLiteral("а中б") + emoji + QStringLiteral("в") << QStringLiteral("абв");
    QTest::newRow("pasted line breaks")
        << true << QStringLiteral("мир\r\nи\nдом\r") << QStringLiteral("миридом");
    QTest::newRow("Windows-1251 punctuation kept")
        << true << QStringLiteral("«№ €—…»") << QStringLiteral("«№ €—…»");
    // U+0000 is the code page's byte 0, a character like any other.
    QTest::newRow("pasted NUL kept")
        << true << QStringView(u"а\0б", 3).toString() << QStringView(u"а\0б", 3).toString();
}

// What a field shows is what is searched: the source keeps only characters of
// Windows-1251, one byte each, so searching for the whole shown text finds it
// at once with one comparison per character.
void WindowTest::fieldsKeepOnlyWhatIsSearched()
{
    QFETCH(bool, pasted);
    QFETCH(QString, input);
    QFETCH(QString, kept);
    QLineEdit* source = field("edtStart");
    if (pasted)
        paste(source, input);
    else
        type(source, input);
    QCOMPARE(source->text(), kept);

    paste(field("edtPoisk"), kept);
    QTest::mouseClick(button("btnProsto"), Qt::LeftButton);
    QCOMPARE(resultLines(), found(kSimple, kept.size(), 0, 1));
}

// A dropped character typed in the middle of a field leaves the caret just
// after what was kept, where the next key goes.
void WindowTest::caretStaysAfterWhatIsKept()
{
    QLineEdit* source = field("edtStart");
    type(source, QStringLiteral("абгд"));
    source->setCursorPosition(2);
    type(source, QStringLiteral("в中"));
    QCOMPARE(source->cursorPosition(), 3);
    paste(source, QStringLiteral("\n!"));
    type(source, QStringLiteral("?"));
    QCOMPARE(source->text(), QStringLiteral("абв!?гд"));
}

// The pattern field is held to the same rule as the source field.
void WindowTest::patternFieldFiltersAPaste()
{
    QLineEdit* pattern = field("edtPoisk");
    paste(pattern, QStringLiteral("а中б\nв"));
    QCOMPARE(pattern->text(), QStringLiteral("абв"));
    QCOMPARE(pattern->cursorPosition(), 3);
}

void WindowTest::validatorAcceptsWhatItKeeps_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("keptPos");
    QTest::newRow("nothing dropped") << QStringLiteral("абв") << 1 << QStringLiteral("абв") << 1;
    QTest::newRow("dropped after the caret")
        << QStringLiteral("а中б") << 1 << QStringLiteral("аб") << 1;
    QTest::newRow("dropped before the caret")
        << QStringLiteral("а中б") << 3 << QStringLiteral("аб") << 2;
}

// The field takes every edit, less what it does not keep: a validator that
// refused one (Invalid) or held it back (Intermediate) would lose the rest.
void WindowTest::validatorAcceptsWhatItKeeps()
{
    QFETCH(QString, input);
    QFETCH(int, pos);
    QFETCH(QString, kept);
    QFETCH(int, keptPos);
    const Cp1251Validator validator;
    QCOMPARE(validator.validate(input, pos), QValidator::Acceptable);
    QCOMPARE(input, kept);
    QCOMPARE(pos, keptPos);
}

// An input method commits three characters and puts its caret after the
// first; the character dropped after the caret does not move it.
void WindowTest::inputMethodCommitKeepsCaret()
{
    QLineEdit* source = field("edtStart");
    source->setFocus();
    QInputMethodEvent commit(QString(), {{QInputMethodEvent::Selection, 1, 0, QVariant()}});
    commit.setCommitString(QStringLiteral("а中б"));
    QApplication::sendEvent(source, &commit);
    QCOMPARE(source->text(), QStringLiteral("аб"));
    QCOMPARE(source->cursorPosition(), 1);
}

void WindowTest::undoAfterADroppedCharacter_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("kept");
    for (const char* route : {"pasted", "pasted from the menu", "dropped", "composed"})
        QTest::newRow(route) << QString::fromLatin1(route) << QStringLiteral("ж\nз中")
                             << QStringLiteral("жз");
    QTest::newRow("typed") << QStringLiteral("typed") << QStringLiteral("ж中")
                           << QStringLiteral("ж");
}

// An edit from which something was dropped is undone and redone as the same
// edit of only what was kept: the input into the source field, the kept text
// into the pattern field, after the same typing, by the same route.
void WindowTest::undoAfterADroppedCharacter()
{
    QFETCH(QString, route);
    QFETCH(QString, input);
    QFETCH(QString, kept);
    auto edit = [&](QLineEdit* target, const QString& text) {
        target->setFocus();
        type(target, QStringLiteral("аб"));
        if (route == QLatin1String("pasted")) {
            paste(target, text);
        } else if (route == QLatin1String("pasted from the menu")) {
            QApplication::clipboard()->setText(text);
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(4, 4),
                                        target->mapToGlobal(QPoint(4, 4)));
            QApplication::sendEvent(target, &menuEvent);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            const QList<QAction*> actions = menu->actions();
            const auto pasteAction = std::find_if(actions.begin(), actions.end(), [](QAction* a) {
                return KeptInput::IsPasteAction(a);
            });
            QVERIFY(pasteAction != actions.end());
            (*pasteAction)->trigger();
            menu->close();
        } else if (route == QLatin1String("dropped")) {
            // A drag from elsewhere that enters, moves and drops at the end.
            QMimeData data;
            data.setText(text);
            const QPoint at(target->width() - 3, target->height() / 2);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &move);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
        } else if (route == QLatin1String("composed")) {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(target, &commit);
        } else {
            type(target, text);
        }
    };
    auto history = [](QLineEdit* target) {
        QStringList seen{target->text()};
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
        seen << target->text();
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        seen << target->text();
        return seen;
    };
    edit(field("edtStart"), input);
    edit(field("edtPoisk"), kept);
    const QStringList filtered = history(field("edtStart"));
    QCOMPARE(filtered, history(field("edtPoisk")));
    QCOMPARE(filtered.value(0), QStringLiteral("аб") + kept);
    QVERIFY(filtered.value(1) != filtered.value(0)); // undo undid something
}

void WindowTest::longPastedSource()
{
    const QString source = QString(999'997, u'а') + QStringLiteral("мир");
    paste(field("edtStart"), source);
    QCOMPARE(field("edtStart")->text().size(), 1'000'000);
    type(field("edtPoisk"), QStringLiteral("мир"));
    for (const char* name : {"btnProsto", "btnMyr", "btnMoriss"})
        QTest::mouseClick(button(name), Qt::LeftButton);
    const QStringList lines = resultLines();
    const QString position = QStringLiteral("Искомая подстрока начинается с 999998 символа");
    QCOMPARE(lines.size(), 15);
    QCOMPARE(lines.value(0), kSimple);
    QCOMPARE(lines.value(1), QStringLiteral("Сравнений : 1000000"));
    QCOMPARE(lines.value(3), position);
    QCOMPARE(lines.value(5), kBoyerMoore);
    QCOMPARE(lines.value(8), position);
    QCOMPARE(lines.value(10), kKmp);
    QCOMPARE(lines.value(11), QStringLiteral("Сравнений : 999999"));
    QCOMPARE(lines.value(13), position);
}

void WindowTest::newestLineStaysInView()
{
    type(field("edtStart"), QStringLiteral("abc"));
    type(field("edtPoisk"), QStringLiteral("x"));
    for (int run = 0; run < 60; ++run)
        QTest::mouseClick(button("btnProsto"), Qt::LeftButton);
    QPlainTextEdit* box = resultBox();
    QVERIFY(box->verticalScrollBar()->maximum() > 0);
    // The user goes back to the first report; the next one brings the view down.
    QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(box->verticalScrollBar()->value(), 0);
    QTest::mouseClick(button("btnMyr"), Qt::LeftButton);
    QTextCursor end(box->document());
    end.movePosition(QTextCursor::End);
    QVERIFY(box->viewport()->rect().contains(box->cursorRect(end)));
}

void WindowTest::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::newRow("mmoRez") << "mmoRez" << QRect(16, 24, 297, 449) << QString();
    QTest::newRow("edtStart") << "edtStart" << QRect(328, 64, 241, 21) << QString();
    QTest::newRow("edtPoisk") << "edtPoisk" << QRect(328, 128, 241, 21) << QString();
    QTest::newRow("btnProsto") << "btnProsto" << QRect(384, 176, 129, 49) << "Простой поиск";
    QTest::newRow("btnMyr") << "btnMyr" << QRect(384, 248, 129, 49) << "Бауэр-Мур";
    QTest::newRow("btnMoriss") << "btnMoriss" << QRect(384, 320, 129, 49) << "Кнут-Морис-Пратт";
    QTest::newRow("btnClear") << "btnClear" << QRect(320, 416, 113, 41) << "Очистить";
    QTest::newRow("btnExit") << "btnExit" << QRect(480, 416, 105, 41) << "Выход";
    // labels keep their place and take the size of their text
    QTest::newRow("lblStart") << "lblStart" << QRect(328, 40, 0, 0) << "Ведите исходную строку:";
    QTest::newRow("lblPoisk") << "lblPoisk" << QRect(328, 104, 0, 0) << "Ведите искомую подстроку:";
}

void WindowTest::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QCOMPARE(window->windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(window->frameGeometry(), QRect(358, 159, 611, 521));
    QCOMPARE(window->font().pixelSize(), 11);

    QWidget* widget = form<QWidget>(name.toLatin1().constData());
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->pos(), geometry.topLeft());
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(caption));
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        return;
    }
    QCOMPARE(widget->geometry(), geometry);
    if (auto* push = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(push->text(), caption);
        QVERIFY(push->fontMetrics().horizontalAdvance(caption) < push->width());
    }
    // Resizing the window moves nothing.
    window->resize(900, 700);
    QCOMPARE(widget->geometry(), geometry);
}

void WindowTest::placedInsideTheScreen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QPoint>("frame");
    // 1600 x 1200: the designed place fits
    QTest::newRow("desktop") << "desktop" << QPoint(358, 159);
    // 800 x 600 logical: moved by the least amount that keeps it inside
    QTest::newRow("scaled 2x") << "scaled" << QPoint(800 - 611, 600 - 521);
    // 500 x 400, smaller than the frame: the top-left corner
    QTest::newRow("smaller than the frame") << "small" << QPoint(0, 0);
}

// Each screen of tests/screens/ runs the row named for it.
void WindowTest::placedInsideTheScreen()
{
    QFETCH(QString, screen);
    QFETCH(QPoint, frame);
    if (window->screen()->name() != screen)
        QSKIP("a row for another screen");
    QCOMPARE(window->frameGeometry(), QRect(frame, QSize(611, 521)));
}

// The right and bottom edges of the client area are those of "Выход" and of
// the result box.
void WindowTest::neverSmallerThanTheControls()
{
    const QSize controls(480 + 105, 24 + 449);
    QCOMPARE(window->minimumSize(), controls);
    window->resize(300, 200);
    QCOMPARE(window->size(), controls);
}

void WindowTest::accessibleNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("announced");
    QTest::addColumn<QString>("labelledBy");
    QTest::newRow("edtStart") << "edtStart"
                              << "Ведите исходную строку:"
                              << "lblStart";
    QTest::newRow("edtPoisk") << "edtPoisk"
                              << "Ведите искомую подстроку:"
                              << "lblPoisk";
    QTest::newRow("mmoRez") << "mmoRez"
                            << "Результаты поиска" << QString();
}

// What a screen reader announces for each text box, and which label it names.
void WindowTest::accessibleNames()
{
    QFETCH(QString, name);
    QFETCH(QString, announced);
    QFETCH(QString, labelledBy);
    QAccessibleInterface* box =
        QAccessible::queryAccessibleInterface(form<QWidget>(name.toLatin1().constData()));
    QVERIFY(box);
    QCOMPARE(box->role(), QAccessible::EditableText);
    QCOMPARE(box->text(QAccessible::Name), announced);
    const auto labels = box->relations(QAccessible::Label);
    if (labelledBy.isEmpty()) {
        QVERIFY(labels.isEmpty());
    } else {
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->object(), form<QLabel>(labelledBy.toLatin1().constData()));
    }
    // The labels still show no mnemonic.
    for (QLabel* label : window->findChildren<QLabel*>())
        QVERIFY(!label->text().contains(u'&'));
}

void WindowTest::announcedAsWindow()
{
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window.get());
    QVERIFY(top);
    QCOMPARE(top->role(), QAccessible::Window);
    QCOMPARE(top->text(QAccessible::Name), QStringLiteral("Form1"));
    QCOMPARE(top->childCount(), 10);
}

void WindowTest::idleFieldRepaintsOnlyWhenShort_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("blinks");
    QTest::newRow("a word") << 5 << true;
    QTest::newRow("10,000 characters") << 10'000 << true;
    QTest::newRow("10,001 characters") << 10'001 << false;
    QTest::newRow("a pasted book") << 300'000 << false;
}

// A focused field repaints for its caret's blink; one holding a long text
// keeps a steady caret and does not repaint while nothing happens. Moving
// the focus on gives the rest of the window its blinking caret back.
void WindowTest::idleFieldRepaintsOnlyWhenShort()
{
    QFETCH(int, length);
    QFETCH(bool, blinks);
    const int platformBlink = QGuiApplication::styleHints()->cursorFlashTime();
    QVERIFY(platformBlink > 0);

    struct PaintCounter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    QLineEdit* source = field("edtStart");
    QTest::keyClick(resultBox(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), source);
    paste(source, QString(length, u'я'));
    QTest::qWait(100);
    source->installEventFilter(&counter);
    QTest::qWait(platformBlink + platformBlink / 5);
    source->removeEventFilter(&counter);
    QCOMPARE(counter.paints > 0, blinks);

    QTest::keyClick(source, Qt::Key_Tab);
    QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), platformBlink);
}

// X11's middle-click paste of the selection goes through no key and no
// paste command: the validator is what holds it to the rule. Only where the
// platform has a selection (xcb, as ctest runs this under Xvfb).
void WindowTest::middleClickPasteKeepsWhatIsSearched()
{
    if (!QApplication::clipboard()->supportsSelection())
        QSKIP("this platform has no selection to paste with the middle button");
    QLineEdit* pattern = field("edtPoisk");
    QApplication::clipboard()->setText(QStringLiteral("а中б"), QClipboard::Selection);
    QTRY_COMPARE(QApplication::clipboard()->text(QClipboard::Selection), QStringLiteral("а中б"));
    QTest::mouseClick(pattern, Qt::MiddleButton, Qt::NoModifier, pattern->rect().center());
    QTRY_COMPARE(pattern->text(), QStringLiteral("аб"));
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
