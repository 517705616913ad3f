// The trace window, "Ход поиска", driven from the main window as a user
// would: searches, clicks, keys, its menu item; its rows and board against
// the core. Every test gets a fresh main window, and with it a fresh trace
// window.
#include "board.h"
#include "cp1251.h"
#include "harness.h"
#include "main.h"
#include "traceform.h"
#include "workfigure.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

class TraceWindowTest : public WindowFixture
{
    Q_OBJECT

  private slots:
    void rowsAreTheCores_data();
    void rowsAreTheCores();
    void steppingKeepsTheFocus();
    void stepFieldGoesOnlyToAStep();
    void playEndsOnTheTickOfTheLastStep();
    void noSearchShowsNone_data();
    void noSearchShowsNone();
    void shownWithoutTakingTheFocus();
    void f6BothWaysAndEscape();
    void contextMenuItem();
    void tabOrder();
    void namesForAScreenReader();
    void boardLinesUp();
    void placedBesideOrWhereItCoversLeast();
    void millionCharacterWorstCase();
    void figureIsTheCoresProfile_data();
    void figureIsTheCoresProfile();
    void stripClickAndKeysGoToAStep();
    void anotherMethodsStripWritesNoReport();
    void stripsDrawnSharp();
    void rowsLastCellsInView_data();
    void rowsLastCellsInView();
    void copyRowsWithTheHeader();
    void stepKeys();
    void stepFieldInPlainDigits();
    void f6RaisesTheForm();
    void placedLeftOrMovedUp_data();
    void placedLeftOrMovedUp();
    void unavailableButtonIsGrey();
    void refusedStepStopsAPlay();
    void methodTableHiddenWithoutATable();
    void boardStartsAfreshAndHoldsStill();
    void boardColumnOneDigitWider();

  private:
    bool inForm()
    {
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); });
    }
    void typeStep(const QString& text)
    {
        QVERIFY(inTrace());
        QLineEdit* step = traced<QLineEdit>("edtStep");
        step->setFocus();
        step->selectAll();
        QTest::keyClick(step, Qt::Key_Backspace);
        QTest::keyClicks(step, text);
        QTest::keyClick(step, Qt::Key_Return);
    }
    QStringList currentRow() const
    {
        const QTableWidget* rows = traced<QTableWidget>("rows");
        const auto selected = rows->selectionModel()->selectedRows();
        if (selected.size() != 1)
            return {};
        QStringList fields;
        for (int c = 0; c < rows->columnCount(); ++c)
            fields << rows->item(selected[0].row(), c)->text();
        return fields;
    }

    WorkFigure* figure() const { return traced<WorkFigure>("work"); }
    StripWidget* strip(metod::Method method) const { return figure()->strip(method); }
    // The figure drawn at the strips' width, with the trace window open.
    bool figureShown()
    {
        return inTrace() && QTest::qWaitForWindowExposed(trace()) &&
               QTest::qWaitFor([this] { return strip(metod::Method::Simple)->width() > 64; });
    }
    void clickStretch(metod::Method method, std::size_t index)
    {
        StripWidget* at = strip(method);
        // A stretch is at least a pixel wide: its first whole pixel is in it.
        const QRectF stretch = at->stretchRect(index);
        QTest::mouseClick(at, Qt::LeftButton, {},
                          QPoint(qCeil(stretch.left()), qFloor(stretch.center().y())));
    }
    // The step a stretch of `method`'s strip goes to: the first that reaches
    // it, or the last where none does.
    std::uint64_t firstStepFrom(metod::Method method, std::size_t index) const;
};

namespace {

// The core's own fields for a row, in the order of the table's columns, so that they compare
// directly with currentRow().
QStringList Fields(const metod::TraceRow& row)
{
    QStringList fields;
    for (const std::string& field : metod::TraceFields(row))
        fields << Utf8(field);
    return fields;
}

constexpr metod::Method kMethods[] = {metod::Method::Simple, metod::Method::BoyerMoore,
                                      metod::Method::Kmp};

} // namespace

std::uint64_t TraceWindowTest::firstStepFrom(metod::Method method, std::size_t index) const
{
    const metod::Board board(method, Cp(form<QLineEdit>("edtStart")->text()),
                             Cp(form<QLineEdit>("edtPoisk")->text()));
    const std::uint64_t step =
        metod::FirstStepFrom(board.trace(), figure()->profile(method)[index].first);
    return step == 0 ? board.size() : step;
}

// One case for each method's kinds of rows: the simple search's alignment
// past n - m + 1, Boyer-Moore's "конец образца" and its shift at the match,
// KMP's chain of fall-backs and its restart.
void TraceWindowTest::rowsAreTheCores_data()
{
    // The method travels as an int, which needs no registration with Qt's meta types, and is cast
    // back in the test.
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("buttonName");
    QTest::newRow("simple") << int(metod::Method::Simple) << "xab"
                            << "abc"
                            << "btnProsto";
    QTest::newRow("Boyer-Moore") << int(metod::Method::BoyerMoore)
                                 << QStringLiteral("мама мыла раму") << QStringLiteral("раму")
                                 << "btnMyr";
    QTest::newRow("KMP") << int(metod::Method::Kmp) << "aaac"
                         << "aaab"
                         << "btnMoriss";
}

// Builds a second board from the same input and walks it alongside the window, one press of
// btnForward for each step. At each step the row, the sentence, the counts and the marked table
// entries must agree.
void TraceWindowTest::rowsAreTheCores()
{
    QFETCH(int, method);
    QFETCH(QString, source);
    QFETCH(QString, pattern);
    QFETCH(QString, buttonName);
    search(source, pattern, buttonName.toLatin1().constData());
    const metod::Board board(metod::Method(method), Cp(source), Cp(pattern));
    QCOMPARE(trace()->windowTitle(), QStringLiteral("Ход поиска"));
    QCOMPARE(label("traceTitle"), Utf8(std::string(metod::MethodName(metod::Method(method)))));
    const QTableWidget* rows = traced<QTableWidget>("rows");
    QStringList header;
    for (int c = 0; c < rows->columnCount(); ++c)
        header << rows->horizontalHeaderItem(c)->text();
    QCOMPARE(header, QStringList({"Шаг", "Действие", "Начало образца", "Позиция в строке",
                                  "Позиция в подстроке", "Итог", "Сравнений", "Сдвигов"}));
    for (std::uint64_t step = 1; step <= board.size(); ++step) {
        const metod::TraceRow row = board.trace().Row(step);
        QCOMPARE(label("stepOf"), QStringLiteral("Шаг %1 из %2").arg(step).arg(board.size()));
        QCOMPARE(currentRow(), Fields(row));
        QCOMPARE(label("sentence"), Utf8(board.Sentence(row)));
        QCOMPARE(label("comparisons"), QStringLiteral("Сравнений : %1").arg(row.comparisons));
        QCOMPARE(label("shifts"), QStringLiteral("Сдвигов : %1").arg(row.shifts));
        // The entry in use is the one marked.
        const auto* table = traced<QListWidget>("methodTable");
        // Both lists stay empty on a row that uses no entry, so a mark left over from the step
        // before also fails the comparison.
        QStringList marked;
        for (const QListWidgetItem* item : table->selectedItems())
            marked << item->text();
        QStringList used;
        // Not every row has a shift table, so it is tested before use. An entry for the other
        // characters is flagged apart from the listed ones and is added after them.
        if (const auto shifts = board.ShiftTable(row)) {
            for (const auto& e : shifts->entries)
                if (e.used)
                    used << QStringLiteral("«%1» → %2").arg(QChar(e.character)).arg(e.shift);
            if (shifts->otherUsed)
                used << QStringLiteral("другие → %1").arg(shifts->other);
        }
        for (const auto& e : board.FailureEntries(row))
            if (e.used)
                used << QStringLiteral("j = %1 «%2» → %3")
                            .arg(e.position)
                            .arg(QChar(e.character))
                            .arg(e.entry);
        QCOMPARE(marked, used);
        // Pressed after the last step too, where it moves nothing, so the last row is still the
        // current one when the loop ends.
        press("btnForward");
    }
    // The last row carries the report's numbers.
    const QStringList report = form<QPlainTextEdit>("mmoRez")->toPlainText().split(u'\n');
    const QStringList last = currentRow();
    if (last[1] == QStringLiteral("найдено")) {
        QCOMPARE(report[1], QStringLiteral("Сравнений : %1").arg(last[6]));
        QCOMPARE(report[2], QStringLiteral("Сдвигов : %1").arg(last[7]));
    } else {
        QCOMPARE(report[1], QStringLiteral("Подстрока не найдена"));
    }
}

void TraceWindowTest::steppingKeepsTheFocus()
{
    search("aaac", "aaab", "btnMoriss");
    // The focused widget belongs to the active window, so the trace window must be active before
    // the focus checks below mean anything.
    QVERIFY(inTrace());
    QPushButton* back = traced<QPushButton>("btnBack");
    QPushButton* forward = traced<QPushButton>("btnForward");
    // At step 1, "Назад" and "В начало" cannot move: shown so, not disabled.
    QVERIFY(back->isEnabled());
    QVERIFY(Unavailable(back));
    QVERIFY(Unavailable(traced<QPushButton>("btnFirst")));
    QVERIFY(!Unavailable(forward));
    back->setFocus();
    press("btnBack");
    QCOMPARE(label("stepOf"), QStringLiteral("Шаг 1 из 13"));
    QCOMPARE(QApplication::focusWidget(), back);
    // Step 12 of 13 is the last from which btnForward can move. The first press below reaches 13
    // and the second must change neither the step nor the focus.
    typeStep("12");
    QVERIFY(!Unavailable(forward)); // at N - 1 it still moves
    forward->setFocus();
    press("btnForward");
    QCOMPARE(label("stepOf"), QStringLiteral("Шаг 13 из 13"));
    QVERIFY(Unavailable(forward));
    QVERIFY(Unavailable(traced<QPushButton>("btnLast")));
    press("btnForward");
    QCOMPARE(label("stepOf"), QStringLiteral("Шаг 13 из 13"));
    QCOMPARE(QApplication::focusWidget(), forward);
    press("btnFirst");
    QCOMPARE(currentRow()[0], QStringLiteral("1"));
    press("btnLast");
    QCOMPARE(currentRow().mid(0, 2), QStringList({"13", "не найдено"}));
    QVERIFY(!Unavailable(back));
}

void TraceWindowTest::stepFieldGoesOnlyToAStep()
{
    search("aaac", "aaab", "btnMoriss");
    QLineEdit* step = traced<QLineEdit>("edtStep");
    typeStep("9");
    // A shift compares nothing, so both positions and the outcome are blank, while the running
    // counts of comparisons and shifts are still given.
    QCOMPARE(currentRow(), QStringList({"9", "сдвиг", "4", "", "", "", "3", "3"}));
    QCOMPARE(QApplication::focusWidget(), step);
    // Not a number, empty, past the end, below the start, negative, and two number forms that are
    // not plain whole numbers. After each refusal the field is back at 9, so the next one starts
    // from the same state.
    for (const char* typed : {"abc", "", "999", "0", "-1", "1e3", "5.5"}) {
        typeStep(QString::fromLatin1(typed));
        QCOMPARE(label("stepOf"), QStringLiteral("Шаг 9 из 13"));
        QCOMPARE(step->text(), QStringLiteral("9"));
        // isVisibleTo asks whether the label is shown within its window, whatever the state of the
        // window itself.
        QVERIFY(traced<QLabel>("stepError")->isVisibleTo(trace()));
        QVERIFY(label("stepError").contains(QStringLiteral("от 1 до 13")));
        QCOMPARE(step->accessibleDescription(), label("stepError"));
    }
    // A move by button takes the error away without a new entry in the field.
    press("btnForward");
    QVERIFY(!traced<QLabel>("stepError")->isVisibleTo(trace()));
}

void TraceWindowTest::playEndsOnTheTickOfTheLastStep()
{
    search("aaac", "aaab", "btnMoriss");
    // One step before the end, so a single tick finishes the play.
    typeStep("12");
    traced<QComboBox>("cmbPace")->setCurrentIndex(0); // a step a second
    press("btnPlay");
    QCOMPARE(traced<QPushButton>("btnPlay")->text(), QStringLiteral("Остановить"));
    QTRY_COMPARE_WITH_TIMEOUT(label("stepOf"), QStringLiteral("Шаг 13 из 13"), 10000);
    // Compared at once, without waiting. If the play stopped only on a further tick, a second
    // later, the button would still say "Остановить" here.
    QCOMPARE(traced<QPushButton>("btnPlay")->text(), QStringLiteral("Воспроизвести"));
    // From the last step a play starts again at step 1.
    press("btnPlay");
    QCOMPARE(label("stepOf"), QStringLiteral("Шаг 1 из 13"));
    // The pace is changed during the play, which must go on. The 12 ticks from step 1 to 13 have
    // to fit into the 10 seconds allowed below; at a step a second they would take 12.
    traced<QComboBox>("cmbPace")->setCurrentIndex(3);
    QCOMPARE(traced<QPushButton>("btnPlay")->text(), QStringLiteral("Остановить"));
    QTRY_COMPARE_WITH_TIMEOUT(label("stepOf"), QStringLiteral("Шаг 13 из 13"), 10000);
}

void TraceWindowTest::noSearchShowsNone_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("buttonName");
    QTest::newRow("Clear") << "abc"
                           << "b"
                           << "btnClear";
    QTest::newRow("no pattern") << "abc" << QString() << "btnMyr";
    QTest::newRow("no source") << QString() << "abc"
                               << "btnMoriss";
    QTest::newRow("simple search's longer pattern") << "ab"
                                                    << "abc"
                                                    << "btnProsto";
}

void TraceWindowTest::noSearchShowsNone()
{
    QFETCH(QString, source);
    QFETCH(QString, pattern);
    QFETCH(QString, buttonName);
    // A search with a result comes first, so that there is something to remove. Otherwise the
    // checks would pass on a window that had never been filled.
    search("abcabd", "abd", "btnMyr");
    QVERIFY(trace()->hasSearch());
    search(source, pattern, buttonName.toLatin1().constData());
    QVERIFY(!trace()->hasSearch());
    QCOMPARE(label("stepOf"), QStringLiteral("Шаг 0 из 0"));
    QCOMPARE(label("sentence"), QString());
    QCOMPARE(traced<BoardWidget>("board")->columns(), 0);
    QCOMPARE(traced<QTableWidget>("rows")->rowCount(), 0);
    // Without a search these are really disabled, unlike the buttons at the first or last step,
    // which only report themselves as unavailable.
    for (const char* name : {"btnFirst", "btnBack", "btnForward", "btnLast", "btnPlay"})
        QVERIFY2(!traced<QPushButton>(name)->isEnabled(), name);
    QVERIFY(!traced<QLineEdit>("edtStep")->isEnabled());
    // F6 does nothing without a search.
    const bool shown = trace()->isVisible();
    QTest::keyClick(form<QPlainTextEdit>("mmoRez"), Qt::Key_F6);
    QCOMPARE(trace()->isVisible(), shown);
    QCOMPARE(QApplication::activeWindow(), window.get());
}

void TraceWindowTest::shownWithoutTakingTheFocus()
{
    QWidget* button = form<QPushButton>("btnMoriss");
    button->setFocus();
    search("abcabd", "abd", "btnMoriss");
    QVERIFY(trace()->isVisible());
    // What tells the window manager to leave the focus where it was (neither
    // the offscreen platform nor a bare X server focuses a new window).
    QVERIFY(trace()->testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(QApplication::activeWindow(), window.get());
    QCOMPARE(QApplication::focusWidget(), button);
}

void TraceWindowTest::f6BothWaysAndEscape()
{
    QLineEdit* source = form<QLineEdit>("edtStart");
    search("abcabd", "abd", "btnMyr");
    source->setFocus();
    QTest::keyClick(source, Qt::Key_F6);
    QVERIFY(inTrace());
    QCOMPARE(QApplication::focusWidget(), traced<QPushButton>("btnForward"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QVERIFY(inForm());
    // The focus returns to the field it left, not to the form's first control.
    QCOMPARE(QApplication::focusWidget(), source);
    // Escape only hides it; F6 opens it again, with its step.
    QTest::keyClick(source, Qt::Key_F6);
    QVERIFY(inTrace());
    press("btnForward");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!trace()->isVisible());
    QVERIFY(trace()->hasSearch());
    // The form is activated explicitly, so the next F6 does not depend on which window the system
    // picks once the trace window is hidden.
    window->activateWindow();
    QVERIFY(inForm());
    QTest::keyClick(source, Qt::Key_F6);
    QVERIFY(inTrace());
    QVERIFY(trace()->isVisible());
    QCOMPARE(label("stepOf"), QStringLiteral("Шаг 2 из 8"));
    // Exit takes the trace window with the form.
    QTest::mouseClick(form<QPushButton>("btnExit"), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    QVERIFY(!trace()->isVisible());
}

void TraceWindowTest::contextMenuItem()
{
    QPlainTextEdit* box = form<QPlainTextEdit>("mmoRez");
    // sendEvent returns only when the event has been handled, so the menu must open without
    // blocking; it is then the active popup. The result is null if none has opened.
    auto openMenu = [&]() -> QMenu* {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(8, 8),
                                box->viewport()->mapToGlobal(QPoint(8, 8)));
        QApplication::sendEvent(box->viewport(), &event);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    };
    auto item = [](QMenu* menu) { return menu->findChild<QAction*>(QStringLiteral("actTrace")); };
    QMenu* menu = nullptr;
    // QTRY_VERIFY evaluates its expression again until it holds, so each attempt sends a new
    // request for the menu.
    QTRY_VERIFY((menu = openMenu()) != nullptr);
    QVERIFY(item(menu));
    QCOMPARE(item(menu)->text(), QStringLiteral("Ход поиска"));
    QVERIFY(!item(menu)->isEnabled());   // no search yet
    QVERIFY(menu->actions().size() > 3); // the box's standard items stay
    menu->close();
    search("abcabd", "abd", "btnMyr");
    // Hidden first, so that the window seen below is the menu item's doing and not the search's.
    trace()->hide();
    window->activateWindow();
    QVERIFY(inForm());
    QTRY_VERIFY((menu = openMenu()) != nullptr);
    QVERIFY(item(menu)->isEnabled());
    item(menu)->trigger();
    menu->close();
    QVERIFY(trace()->isVisible());
    QVERIFY(inTrace());
    QCOMPARE(QApplication::focusWidget(), traced<QPushButton>("btnForward"));
}

void TraceWindowTest::tabOrder()
{
    search("abcabd", "abd", "btnMyr");
    QVERIFY(inTrace());
    traced<QWidget>("btnTable")->setFocus();
    QStringList order{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 15; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    // The table's building, closed, before the search's controls; the
    // practice's toggles after the pace; the figure's strips and its
    // numbers' part after every other control.
    QCOMPARE(order,
             QStringList({"btnTable", "btnFirst", "btnBack", "btnForward", "btnLast", "edtStep",
                          "btnPlay", "cmbPace", "btnPractice", "btnNewTask", "rows", "strip0",
                          "strip1", "strip2", "numbersToggle", "btnTable"}));
}

void TraceWindowTest::namesForAScreenReader()
{
    search("abcabd", "abd", "btnMyr");
    const QList<std::pair<const char*, QString>> buttons = {
        {"btnFirst", "В начало"}, {"btnBack", "Назад"},         {"btnForward", "Вперёд"},
        {"btnLast", "В конец"},   {"btnPlay", "Воспроизвести"},
    };
    pressableButtons(buttons);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(Name(traced<QLineEdit>("edtStep")), QStringLiteral("Шаг"));
    // The pace's box says its value as its name, and its label as its label.
    const auto labels = QAccessible::queryAccessibleInterface(traced<QComboBox>("cmbPace"))
                            ->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels[0].first->text(QAccessible::Name), QStringLiteral("Темп"));
    QAccessibleInterface* rows =
        QAccessible::queryAccessibleInterface(traced<QTableWidget>("rows"));
    QCOMPARE(rows->text(QAccessible::Name), QStringLiteral("Ход поиска"));
    QCOMPARE(rows->role(), QAccessible::Table);
    QAccessibleTableInterface* table = rows->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->columnCount(), 8);
    QCOMPARE(table->columnDescription(0), QStringLiteral("Шаг"));
    QCOMPARE(table->selectedRows(), QList<int>({0}));
    press("btnForward");
    QCOMPARE(table->selectedRows(), QList<int>({1}));
    QCOMPARE(Name(traced<BoardWidget>("board")), label("sentence"));
    QVERIFY(Name(traced<BoardWidget>("board")).startsWith(QStringLiteral("Под последним")));
}

// Each position number stands centred over its character, and the pattern's
// characters stand under the text's at their alignment.
void TraceWindowTest::boardLinesUp()
{
    search(QStringLiteral("мама мыла раму"), QStringLiteral("раму"), "btnMyr");
    const BoardWidget* board = traced<BoardWidget>("board");
    const metod::BoardView& view = board->view();
    QVERIFY(board->columns() >= 14);
    const QFontMetrics text(board->font());
    for (int i = 0; i < board->columns(); ++i) {
        const QRect position = board->cellRect(BoardWidget::Positions, i);
        const QRect character = board->cellRect(BoardWidget::Source, i);
        const QRect pattern = board->cellRect(BoardWidget::Pattern, i);
        QCOMPARE(position.center().x(), character.center().x());
        QCOMPARE(pattern.left(), character.left());
        QCOMPARE(pattern.width(), character.width());
        QVERIFY(board->rect().contains(pattern));
        const auto& column = view.columns[static_cast<std::size_t>(i)];
        QCOMPARE(column.position, view.first + static_cast<std::uint64_t>(i));
        QVERIFY(text.horizontalAdvance(QString::number(column.position)) <= position.width());
    }
    // Step 1 compares «у» under the text's № 4, «а».
    const auto& compared = view.columns[4 - view.first];
    QCOMPARE(compared.mark, metod::Mark::Different);
    QCOMPARE(QChar(compared.character), QChar(u'а'));
    QCOMPARE(QChar(compared.patternCharacter), QChar(u'у'));
    // A long text: as many columns as the board holds, after any change of
    // its width.
    search(QString(200, u'а'), QStringLiteral("аб"), "btnProsto");
    const int narrow = board->columns();
    QVERIFY(narrow < 200);
    trace()->resize(trace()->width() + 300, trace()->height());
    QTRY_VERIFY(board->columns() > narrow);
    for (const int last : {board->columns() - 1}) {
        QVERIFY(board->rect().contains(board->cellRect(BoardWidget::Pattern, last)));
        // The next column would cross the right margin, as wide as the left.
        QVERIFY(board->cellRect(BoardWidget::Pattern, last + 1).right() >
                board->rect().right() - board->cellRect(BoardWidget::Positions, 0).left());
    }
}

// On a wide screen the window stands beside the form by itself, on the
// screen; on one with no room beside the form, it does not, and F6 opens it
// on the screen where it covers the least of the form.
void TraceWindowTest::placedBesideOrWhereItCoversLeast()
{
    const QRect area = window->screen()->availableGeometry();
    const QRect formFrame = window->frameGeometry();
    search("abcabd", "abd", "btnMyr");
    const bool room = area.right() - formFrame.right() >= trace()->frameGeometry().width() ||
                      formFrame.left() - area.left() >= trace()->frameGeometry().width();
    if (room) {
        QVERIFY(trace()->isVisible());
        QVERIFY(!trace()->frameGeometry().intersects(formFrame));
        QVERIFY(area.contains(trace()->frameGeometry()));
        QCOMPARE(trace()->frameGeometry().top(), formFrame.top());
    } else {
        QVERIFY(!trace()->isVisible());
        QVERIFY(inTrace());
        const QRect placed = trace()->frameGeometry();
        QVERIFY2(area.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(placed.x())
                                                       .arg(placed.y())
                                                       .arg(placed.width())
                                                       .arg(placed.height())));
        // No place on the screen covers less of the form.
        const auto covered = [&](const QRect& r) {
            const QRect both = r & formFrame;
            return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
        };
        for (int x = area.left(); x + placed.width() - 1 <= area.right(); x += 8)
            for (int y = area.top(); y + placed.height() - 1 <= area.bottom(); y += 8)
                QVERIFY(covered(QRect(QPoint(x, y), placed.size())) >= covered(placed));
    }
    // With the table's building open and practice on, the window keeps its
    // place and size, and what takes the focus in either part, or past them,
    // is scrolled into view.
    QVERIFY(inTrace());
    const QRect frame = trace()->frameGeometry();
    QTest::mouseClick(traced<QToolButton>("btnTable"), Qt::LeftButton);
    press("btnPractice");
    QVERIFY(traced<QWidget>("tblLast")->isVisible());
    QVERIFY(traced<QWidget>("btnCheck")->isVisible());
    QCOMPARE(trace()->frameGeometry(), frame);
    const QWidget* viewport = traced<QScrollArea>("scrollArea")->viewport();
    for (const char* name : {"tblFirst", "btnCheck", "numbersToggle", "btnTable"}) {
        QWidget* part = traced<QWidget>(name);
        part->setFocus(Qt::TabFocusReason);
        QVERIFY2(QTest::qWaitFor([&] {
                     return viewport->rect().contains(
                         QRect(part->mapTo(viewport, QPoint()), part->size()));
                 }),
                 name);
    }
}

// A million characters: the periodic worst case of the simple search.
void TraceWindowTest::millionCharacterWorstCase()
{
    const qint64 n = 1'000'000, m = 500'000;
    search(QString(n - 1, u'а') + u'б', QString(m - 1, u'а') + u'б', "btnProsto");
    // The number of alignments, 500,001. The pattern fits only the last of them, where its final
    // «б» meets the text's.
    const qint64 p = n - m + 1;
    // Each of the 500,000 failing alignments matches m - 1 letters and differs at the last, which
    // gives m comparison rows and one shift row. The final alignment gives m comparison rows and
    // the row for the match.
    const qint64 rows = (p - 1) * (m + 1) + m + 1;
    QCOMPARE(rows, 250'001'000'001);
    QCOMPARE(label("stepOf"), QStringLiteral("Шаг 1 из 250001000001"));
    // Step 4,294,967,301, which does not fit in 32 bits. Cut to 32 bits it would become step 5.
    typeStep(QString::number((qint64(1) << 32) + 5));
    QCOMPARE(currentRow()[0], QString::number((qint64(1) << 32) + 5));
    press("btnLast");
    // In all p * m = 250,000,500,000 comparisons and p - 1 = 500,000 shifts, since the first
    // alignment needs no shift.
    QCOMPARE(currentRow(), QStringList({QString::number(rows), "найдено", QString::number(p), "",
                                        "", "", QString::number(p * m), QString::number(p - 1)}));
    const QStringList report = form<QPlainTextEdit>("mmoRez")->toPlainText().split(u'\n');
    QCOMPARE(report[1], QStringLiteral("Сравнений : %1").arg(p * m));
    QCOMPARE(report[2], QStringLiteral("Сдвигов : %1").arg(p - 1));
    QCOMPARE(report[3], QStringLiteral("Искомая подстрока начинается с %1 символа").arg(p));
}

// Each strip's stretches, scale, label, name and value, and the numbers'
// table, are the core's, at the strip's width.
void TraceWindowTest::figureIsTheCoresProfile_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("buttonName");
    QTest::newRow("Boyer-Moore, fewer characters than pixels")
        << QStringLiteral("мама мыла раму") << QStringLiteral("раму") << "btnMyr";
    QTest::newRow("KMP, a long text")
        << QString(3000, u'a') + QStringLiteral("ab") << QStringLiteral("aab") << "btnMoriss";
    QTest::newRow("simple, its pattern longer than the text") << "ab"
                                                              << "abc"
                                                              << "btnMyr";
    QTest::newRow("simple, periodic")
        << QString(700, u'a') + u'b' << QString(40, u'a') + u'b' << "btnProsto";
}

void TraceWindowTest::figureIsTheCoresProfile()
{
    QFETCH(QString, source);
    QFETCH(QString, pattern);
    QFETCH(QString, buttonName);
    search(source, pattern, buttonName.toLatin1().constData());
    QVERIFY(figureShown());
    QCOMPARE(figure()->title(), QStringLiteral("Где идёт работа"));
    QCOMPARE(Accessible(figure(), QAccessible::Name), QStringLiteral("Где идёт работа"));
    const std::uint64_t wanted =
        metod::StretchesFor(static_cast<std::uint64_t>(strip(metod::Method::Simple)->width() - 2));
    std::vector<std::unique_ptr<metod::Board>> boards;
    std::vector<std::vector<metod::Stretch>> profiles;
    for (const metod::Method method : kMethods) {
        boards.push_back(std::make_unique<metod::Board>(method, Cp(source), Cp(pattern)));
        profiles.push_back(boards.back()->size() == 0
                               ? std::vector<metod::Stretch>()
                               : metod::Profile(boards.back()->trace(), wanted));
    }
    const std::array<const std::vector<metod::Stretch>*, 3> all = {&profiles[0], &profiles[1],
                                                                   &profiles[2]};
    const metod::FigureScale scale(all, WorkFigure::kBarHeight);
    QCOMPARE(label("workScale"), Utf8(scale.Caption()));
    QCOMPARE(figure()->scale().linear(), scale.linear());
    QTableWidget* numbers = traced<QTableWidget>("numbersTable");
    QVERIFY(!numbers->isVisibleTo(trace()));
    traced<QToolButton>("numbersToggle")->click();
    QVERIFY(numbers->isVisibleTo(trace()));
    QCOMPARE(numbers->accessibleName(), QStringLiteral("Сравнения и сдвиги по отрезкам текста"));
    QStringList header;
    for (int c = 0; c < numbers->columnCount(); ++c)
        header << numbers->horizontalHeaderItem(c)->text();
    QCOMPARE(header, QStringList({"С", "По", "Простой поиск: сравнений", "Простой поиск: сдвигов",
                                  "Бауэр-Мур: сравнений", "Бауэр-Мур: сдвигов",
                                  "Кнут-Морис-Пратт: сравнений", "Кнут-Морис-Пратт: сдвигов"}));
    std::size_t rows = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const metod::Method method = kMethods[i];
        const auto& profile = profiles[i];
        rows = std::max(rows, profile.size());
        QVERIFY(profile.size() <= static_cast<std::size_t>(Cp(source).size()));
        QCOMPARE(figure()->profile(method), profile);
        QCOMPARE(label(qPrintable(QStringLiteral("stripLabel%1").arg(i))),
                 Utf8(metod::StripLabel(method, profile)));
        QCOMPARE(label(qPrintable(QStringLiteral("busiest%1").arg(i))),
                 Utf8(metod::BusiestText(method, profile)));
        StripWidget* at = strip(method);
        QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(at);
        QCOMPARE(slider->role(), QAccessible::Slider);
        QCOMPARE(slider->text(QAccessible::Name), Utf8(std::string(metod::MethodName(method))));
        const std::size_t selected = at->selected();
        // The shown method's strip says where the current step is.
        const std::uint64_t start =
            trace()->hasSearch() && trace()->searchBoard()->trace().method() == method
                ? trace()->searchBoard()->trace().Row(trace()->step()).start
                : 0;
        const bool here =
            start > 0 && !profile.empty() && metod::StretchAt(profile, start) == selected;
        QCOMPARE(slider->text(QAccessible::Value),
                 Utf8(metod::StretchValue(profile, selected, here)));
        QAccessibleValueInterface* value = slider->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->maximumValue().toULongLong(), std::max<qulonglong>(profile.size(), 1));
        QCOMPARE(value->currentValue().toULongLong(), profile.empty() ? 0 : selected + 1);
        for (std::size_t r = 0; r < profile.size(); ++r) {
            QCOMPARE(numbers->item(int(r), 0)->text(), QString::number(profile[r].first));
            QCOMPARE(numbers->item(int(r), 1)->text(), QString::number(profile[r].last));
            QCOMPARE(numbers->item(int(r), 2 + 2 * int(i))->text(),
                     QString::number(profile[r].comparisons));
            QCOMPARE(numbers->item(int(r), 3 + 2 * int(i))->text(),
                     QString::number(profile[r].shifts));
        }
    }
    QCOMPARE(numbers->rowCount(), int(rows));
    // A text of three characters a pixel: three a stretch, as many stretches
    // as the strip has pixels.
    search(QString(3 * int(wanted), u'a'), QStringLiteral("ab"), "btnMoriss");
    QCOMPARE(figure()->profile(metod::Method::Kmp).size(), std::size_t(wanted));
    QCOMPARE(figure()->profile(metod::Method::Kmp)[0].last, std::uint64_t{3});
    // The numbers are reached by keyboard, after the strips.
    QWidget* last = strip(metod::Method::Kmp);
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), traced<QWidget>("numbersToggle"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), numbers);
}

// A click on a stretch of the shown method's strip goes to the first step
// that reaches it; the keys move the strip's selection, Enter goes there.
void TraceWindowTest::stripClickAndKeysGoToAStep()
{
    // Longer than the strip is wide: a stretch holds several characters.
    const QString text = QStringLiteral("abracadabra ").repeated(150) + QStringLiteral("abd");
    for (const auto& [method, button] : {std::pair{metod::Method::Simple, "btnProsto"},
                                         std::pair{metod::Method::BoyerMoore, "btnMyr"},
                                         std::pair{metod::Method::Kmp, "btnMoriss"}}) {
        search(text, QStringLiteral("abd"), button);
        QVERIFY(figureShown());
        StripWidget* at = strip(method);
        const std::size_t count = figure()->profile(method).size();
        QVERIFY(count > 10);
        QVERIFY(figure()->profile(method)[3].last > figure()->profile(method)[3].first);
        for (const std::size_t index : {count / 2, count - 1, std::size_t{3}}) {
            clickStretch(method, index);
            QCOMPARE(trace()->step(), firstStepFrom(method, index));
            QCOMPARE(at->selected(),
                     metod::StretchAt(figure()->profile(method),
                                      trace()->searchBoard()->trace().Row(trace()->step()).start));
        }
        QCOMPARE(QApplication::focusWidget(), at);
        QAccessibleValueInterface* value =
            QAccessible::queryAccessibleInterface(at)->valueInterface();
        QTest::keyClick(at, Qt::Key_Home);
        QCOMPARE(at->selected(), std::size_t{0});
        QCOMPARE(value->currentValue().toULongLong(), 1u);
        QTest::keyClick(at, Qt::Key_Left);
        QCOMPARE(at->selected(), std::size_t{0});
        QTest::keyClick(at, Qt::Key_Right);
        QTest::keyClick(at, Qt::Key_Right);
        QCOMPARE(at->selected(), std::size_t{2});
        QCOMPARE(Accessible(at, QAccessible::Value),
                 Utf8(metod::StretchValue(figure()->profile(method), 2, false)));
        QTest::keyClick(at, Qt::Key_Return);
        QCOMPARE(trace()->step(), firstStepFrom(method, 2));
        QTest::keyClick(at, Qt::Key_End);
        QCOMPARE(at->selected(), count - 1);
        QCOMPARE(value->currentValue().toULongLong(), qulonglong(count));
        QTest::keyClick(at, Qt::Key_Right);
        QCOMPARE(at->selected(), count - 1);
        QTest::keyClick(at, Qt::Key_Enter);
        QCOMPARE(trace()->step(), firstStepFrom(method, count - 1));
        // The value says where the current step is.
        QVERIFY(Accessible(at, QAccessible::Value).endsWith(QStringLiteral("; здесь текущий шаг")));
    }
}

// Another method's strip shows that method's trace at the place chosen, as
// its button would, and writes no report.
void TraceWindowTest::anotherMethodsStripWritesNoReport()
{
    search(QString(300, u'a') + QStringLiteral("ab"), QStringLiteral("aab"), "btnMyr");
    QVERIFY(figureShown());
    const QString report = form<QPlainTextEdit>("mmoRez")->toPlainText();
    for (const metod::Method method :
         {metod::Method::Kmp, metod::Method::Simple, metod::Method::BoyerMoore}) {
        const std::size_t index = figure()->profile(method).size() / 3;
        clickStretch(method, index);
        QCOMPARE(label("traceTitle"), Utf8(std::string(metod::MethodName(method))));
        QCOMPARE(trace()->searchBoard()->trace().method(), method);
        QCOMPARE(trace()->step(), firstStepFrom(method, index));
        QCOMPARE(currentRow()[0], QString::number(trace()->step()));
        QCOMPARE(form<QPlainTextEdit>("mmoRez")->toPlainText(), report);
    }
    // By keyboard too.
    StripWidget* simple = strip(metod::Method::Simple);
    simple->setFocus();
    QTest::keyClick(simple, Qt::Key_End);
    const std::size_t chosen = simple->selected();
    QCOMPARE(chosen, figure()->profile(metod::Method::Simple).size() - 1);
    QTest::keyClick(simple, Qt::Key_Return);
    QCOMPARE(trace()->searchBoard()->trace().method(), metod::Method::Simple);
    QCOMPARE(trace()->step(), firstStepFrom(metod::Method::Simple, chosen));
    QCOMPARE(form<QPlainTextEdit>("mmoRez")->toPlainText(), report);
}

// Every pixel of a strip is one of its few colours, at 1x and at 2x: no edge
// is blended, and every label fits its width.
void TraceWindowTest::stripsDrawnSharp()
{
    search(QStringLiteral("abcab").repeated(333), QStringLiteral("cabd"), "btnMyr");
    QVERIFY(figureShown());
    for (const metod::Method method : kMethods) {
        StripWidget* at = strip(method);
        const QImage image = at->grab().toImage();
        QCOMPARE(image.devicePixelRatio(), at->devicePixelRatioF());
        QCOMPARE(image.width(), qRound(at->width() * at->devicePixelRatioF()));
        const QPalette colours = at->palette();
        const QSet<QRgb> allowed = {
            colours.color(QPalette::Base).rgb(),      colours.color(QPalette::Mid).rgb(),
            colours.color(QPalette::Highlight).rgb(), QColor(0x3a, 0x5a, 0x8c).rgb(),
            QColor(0xb0, 0x00, 0x20).rgb(),           QColor(Qt::black).rgb()};
        QSet<QRgb> seen;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                seen.insert(image.pixel(x, y));
        QVERIFY2(
            (seen - allowed).isEmpty(),
            qPrintable(QStringLiteral("%1 colours not the strip's").arg((seen - allowed).size())));
        QVERIFY(seen.contains(QColor(0x3a, 0x5a, 0x8c).rgb()));
        const QLabel* strip = traced<QLabel>(
            qPrintable(QStringLiteral("stripLabel%1").arg(static_cast<int>(method))));
        QVERIFY(strip->heightForWidth(strip->width()) <= strip->height());
    }
}

// The last row's every cell is wholly in view, in the window's default size,
// however many digits its numbers have and whatever its action.
void TraceWindowTest::rowsLastCellsInView_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("buttonName");
    QTest::newRow("KMP's restarts")
        << QStringLiteral("abcxabcxabce") << QStringLiteral("abcd") << "btnMoriss";
    QTest::newRow("Boyer-Moore's end of pattern")
        << QStringLiteral("мама мыла раму") << QStringLiteral("раму") << "btnMyr";
    QTest::newRow("a million characters")
        << QString(999'999, u'а') + u'б' << QString(499'999, u'а') + u'б' << "btnProsto";
}

void TraceWindowTest::rowsLastCellsInView()
{
    QFETCH(QString, source);
    QFETCH(QString, pattern);
    QFETCH(QString, buttonName);
    search(source, pattern, buttonName.toLatin1().constData());
    QVERIFY(inTrace());
    QVERIFY(QTest::qWaitForWindowExposed(trace()));
    press("btnLast");
    QTableWidget* rows = traced<QTableWidget>("rows");
    QVERIFY(QTest::qWaitFor([&] { return rows->viewport()->width() > 0; }));
    // The window is as the screen lets it be, all of it within its area.
    QVERIFY(trace()->screen()->availableGeometry().contains(trace()->frameGeometry()));
    const int last = rows->rowCount() - 1;
    const QFontMetrics metrics(rows->font());
    // The style's margin each side of a cell's text.
    const int margins =
        2 * (rows->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, rows) + 1);
    for (int c = 0; c < rows->columnCount(); ++c) {
        const QRect cell = rows->visualRect(rows->model()->index(last, c));
        QVERIFY2(rows->viewport()->rect().contains(cell), qPrintable(QString::number(c)));
        const QRect inWindow(rows->viewport()->mapTo(trace(), cell.topLeft()), cell.size());
        QVERIFY2(trace()->rect().contains(inWindow), qPrintable(QString::number(c)));
        // Its text not cut.
        QVERIFY2(metrics.horizontalAdvance(rows->item(last, c)->text()) + margins <= cell.width(),
                 qPrintable(rows->item(last, c)->text()));
        // The header wraps between its words, and shows all its lines.
        const QString name = rows->horizontalHeaderItem(c)->text();
        const QRect wrapped = rows->horizontalHeader()->fontMetrics().boundingRect(
            QRect(0, 0, rows->columnWidth(c) - 8, 1000), Qt::AlignCenter | Qt::TextWordWrap, name);
        QVERIFY2(wrapped.height() <= rows->horizontalHeader()->height(), qPrintable(name));
    }
}

// Ctrl+C and "Копировать" copy the selected rows as the command line's
// trace prints them: tab-separated, after the header; Ctrl+A selects them all.
void TraceWindowTest::copyRowsWithTheHeader()
{
    search(QStringLiteral("abcabd"), QStringLiteral("abd"), "btnMyr");
    QVERIFY(inTrace());
    press("btnLast");
    QTableWidget* rows = traced<QTableWidget>("rows");
    const metod::Board board(metod::Method::BoyerMoore, "abcabd", "abd");
    auto tsv = [&](std::uint64_t from, std::uint64_t to) {
        QString text = QStringLiteral("Шаг\tДействие\tНачало образца\tПозиция в строке\t"
                                      "Позиция в подстроке\tИтог\tСравнений\tСдвигов\n");
        for (std::uint64_t step = from; step <= to; ++step)
            text += Fields(board.trace().Row(step)).join(u'\t') + u'\n';
        return text;
    };
    rows->setFocus();
    QApplication::clipboard()->clear();
    QTest::keyClick(rows, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), tsv(8, 8));
    QTest::keyClick(rows, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(rows, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), tsv(2, 8));
    // The menu's item, on the row selected.
    press("btnFirst");
    QApplication::clipboard()->clear();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(8, 8),
                            rows->viewport()->mapToGlobal(QPoint(8, 8)));
    QApplication::sendEvent(rows->viewport(), &event);
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
    QAction* copy = menu->findChild<QAction*>(QStringLiteral("actCopy"));
    QVERIFY(copy);
    QCOMPARE(copy->text(), QStringLiteral("Копировать"));
    copy->trigger();
    menu->close();
    QCOMPARE(QApplication::clipboard()->text(), tsv(1, 1));
}

// Left and Right step, Home and End go to the ends, on the board and the
// stepping buttons, which say so; in the rows the keys keep their meaning.
void TraceWindowTest::stepKeys()
{
    search("aaac", "aaab", "btnMoriss");
    QVERIFY(inTrace());
    QVERIFY(traced<QLabel>("keysHint")->isVisibleTo(trace()));
    QVERIFY(label("keysHint").contains(QStringLiteral("Home")));
    const QList<std::pair<const char*, QString>> described = {
        {"btnFirst", "Home"}, {"btnBack", "←"}, {"btnForward", "→"}, {"btnLast", "End"}};
    for (const auto& [name, key] : described)
        QVERIFY2(Accessible(traced<QPushButton>(name), QAccessible::Description).contains(key),
                 name);
    QWidget* board = traced<BoardWidget>("board");
    QTest::mouseClick(board, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), board);
    for (QWidget* on : {board, static_cast<QWidget*>(traced<QPushButton>("btnBack")),
                        static_cast<QWidget*>(traced<QPushButton>("btnForward")),
                        static_cast<QWidget*>(traced<QPushButton>("btnFirst")),
                        static_cast<QWidget*>(traced<QPushButton>("btnLast"))}) {
        on->setFocus();
        press("btnFirst");
        on->setFocus();
        QTest::keyClick(on, Qt::Key_Right);
        QTest::keyClick(on, Qt::Key_Right);
        QCOMPARE(label("stepOf"), QStringLiteral("Шаг 3 из 13"));
        QTest::keyClick(on, Qt::Key_Left);
        QCOMPARE(label("stepOf"), QStringLiteral("Шаг 2 из 13"));
        QTest::keyClick(on, Qt::Key_End);
        QCOMPARE(label("stepOf"), QStringLiteral("Шаг 13 из 13"));
        QTest::keyClick(on, Qt::Key_Right);
        QCOMPARE(label("stepOf"), QStringLiteral("Шаг 13 из 13"));
        QTest::keyClick(on, Qt::Key_Home);
        QCOMPARE(label("stepOf"), QStringLiteral("Шаг 1 из 13"));
        QCOMPARE(QApplication::focusWidget(), on);
    }
    QTableWidget* rows = traced<QTableWidget>("rows");
    rows->setFocus();
    QTest::keyClick(rows, Qt::Key_Right);
    QTest::keyClick(rows, Qt::Key_End);
    QCOMPARE(label("stepOf"), QStringLiteral("Шаг 1 из 13"));
}

// After a go-to the field shows the step in plain digits, also where it was
// the step shown.
void TraceWindowTest::stepFieldInPlainDigits()
{
    search("aaac", "aaab", "btnMoriss");
    for (const auto& [typed, shown] : {std::pair{"007", "7"}, std::pair{"007", "7"},
                                       std::pair{"0012", "12"}, std::pair{"12", "12"}}) {
        typeStep(QString::fromLatin1(typed));
        QCOMPARE(label("stepOf"), QStringLiteral("Шаг %1 из 13").arg(QString::fromLatin1(shown)));
        QCOMPARE(traced<QLineEdit>("edtStep")->text(), QString::fromLatin1(shown));
    }
}

// F6 from the trace window, standing over the form, raises the form with the
// focus: the screen then shows the form where the two overlap. In a real X
// session only, where windows overlap on a screen.
void TraceWindowTest::f6RaisesTheForm()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("only where windows overlap on a real screen");
    search("abcabd", "abd", "btnMyr");
    QVERIFY(inTrace());
    QVERIFY(QTest::qWaitForWindowExposed(trace()));
    const QRect form = window->geometry();
    trace()->move(form.topLeft() + QPoint(40, 40));
    trace()->raise();
    const QRect overlap = QRect(form.topLeft() + QPoint(60, 60), QSize(200, 150)) & form;
    auto shown = [&] {
        return window->screen()
            ->grabWindow(0, overlap.x(), overlap.y(), overlap.width(), overlap.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    auto own = [&] {
        return window->grab(QRect(overlap.topLeft() - form.topLeft(), overlap.size()))
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    QVERIFY(QTest::qWaitFor([&] { return shown() != own(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QVERIFY(inForm());
    QVERIFY(QTest::qWaitFor([&] { return shown() == own(); }));
}

// Where the form's right has no room the window stands on its left; where
// it would go past the screen's bottom it is moved up as far as keeps it on.
void TraceWindowTest::placedLeftOrMovedUp_data()
{
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("low");
    QTest::newRow("left") << false << false;
    QTest::newRow("moved up") << true << true;
    QTest::newRow("left and moved up") << false << true;
}

void TraceWindowTest::placedLeftOrMovedUp()
{
    QFETCH(bool, right);
    QFETCH(bool, low);
    const QRect area = window->screen()->availableGeometry();
    const QSize frame = window->frameGeometry().size();
    window->move(right ? area.left() : area.right() + 1 - frame.width(),
                 low ? area.bottom() + 1 - frame.height() : area.top());
    QTRY_COMPARE(window->frameGeometry().top(),
                 low ? area.bottom() + 1 - frame.height() : area.top());
    const QRect formFrame = window->frameGeometry();
    search("abcabd", "abd", "btnMyr");
    QVERIFY(trace()->isVisible());
    const QRect placed = trace()->frameGeometry();
    QVERIFY(area.contains(placed));
    QVERIFY(!placed.intersects(formFrame));
    if (right)
        QCOMPARE(placed.left(), formFrame.right() + 1);
    else
        QCOMPARE(placed.right(), formFrame.left() - 1);
    if (low)
        QCOMPARE(placed.bottom(), area.bottom());
    else
        QCOMPARE(placed.top(), formFrame.top());
}

// A stepping button that can no longer move is drawn in the disabled
// colour, in an active window and an inactive one; one that can again is
// drawn as before. (That it tells screen readers is checked over AT-SPI.)
void TraceWindowTest::unavailableButtonIsGrey()
{
    search("aaac", "aaab", "btnMoriss");
    const QPalette standard = traced<QPushButton>("btnBack")->style()->standardPalette();
    const QColor grey = standard.color(QPalette::Disabled, QPalette::ButtonText);
    QVERIFY(grey != standard.color(QPalette::Active, QPalette::ButtonText));
    auto colours = [&](const char* name) {
        const QPalette palette = traced<QPushButton>(name)->palette();
        return std::pair{palette.color(QPalette::Active, QPalette::ButtonText),
                         palette.color(QPalette::Inactive, QPalette::ButtonText)};
    };
    const auto greyed = std::pair{grey, grey};
    const auto plain = std::pair{standard.color(QPalette::Active, QPalette::ButtonText),
                                 standard.color(QPalette::Inactive, QPalette::ButtonText)};
    for (const auto& [pressed, first, last] :
         {std::tuple{"btnFirst", greyed, plain}, std::tuple{"btnLast", plain, greyed},
          std::tuple{"btnBack", plain, plain}, std::tuple{"btnFirst", greyed, plain}}) {
        press(pressed);
        QCOMPARE(colours("btnFirst"), first);
        QCOMPARE(colours("btnBack"), first);
        QCOMPARE(colours("btnForward"), last);
        QCOMPARE(colours("btnLast"), last);
    }
}

// A value the field refuses stops a play, as a step by hand does.
void TraceWindowTest::refusedStepStopsAPlay()
{
    search("aaac", "aaab", "btnMoriss");
    traced<QComboBox>("cmbPace")->setCurrentIndex(0);
    for (const char* typed : {"abc", "", "99"}) {
        press("btnPlay");
        QCOMPARE(traced<QPushButton>("btnPlay")->text(), QStringLiteral("Остановить"));
        typeStep(QString::fromLatin1(typed));
        QVERIFY(traced<QLabel>("stepError")->isVisibleTo(trace()));
        QCOMPARE(traced<QPushButton>("btnPlay")->text(), QStringLiteral("Воспроизвести"));
    }
}

// The method's table, and its title, only where the method has one.
void TraceWindowTest::methodTableHiddenWithoutATable()
{
    for (const auto& [button, shown] :
         {std::pair{"btnMyr", true}, std::pair{"btnProsto", false}, std::pair{"btnMoriss", true},
          std::pair{"btnProsto", false}}) {
        search("abcabd", "abd", button);
        QCOMPARE(traced<QListWidget>("methodTable")->isVisibleTo(trace()), shown);
        QCOMPARE(label("methodTableTitle").isEmpty(), !shown);
    }
}

// A new search's board starts as a new board does, whatever the last one
// showed; between steps it holds still as the core's board model says, from
// the window it showed. Boyer-Moore with a pattern wider than the board
// compares right to left from its last character, so that where the board
// stood matters.
void TraceWindowTest::boardStartsAfreshAndHoldsStill()
{
    const QString text = QString(300, u'a');
    const QString pattern = u'b' + QString(59, u'a');
    search(text, pattern, "btnMyr");
    // The board at its width on the screen (a resize keeps its window).
    QVERIFY(inTrace());
    QVERIFY(QTest::qWaitForWindowExposed(trace()));
    search(text, pattern, "btnMyr");
    const BoardWidget* board = traced<BoardWidget>("board");
    const auto cells = static_cast<std::uint64_t>(board->columns());
    QVERIFY(cells < 60);
    const metod::Board model(metod::Method::BoyerMoore, Cp(text), Cp(pattern));
    const metod::TraceRow first = model.trace().Row(1);
    const std::uint64_t fresh = model.View(first, cells, 0).first;
    // Walking the steps: each window as the model gives it from the one
    // before; some step's window would hold step 1 elsewhere than a new board.
    std::uint64_t shown = board->view().first;
    QCOMPARE(shown, fresh);
    std::uint64_t stale = 0;
    bool held = false;
    bool moved = false;
    for (std::uint64_t step = 2; step <= std::min<std::uint64_t>(model.size(), 200); ++step) {
        press("btnForward");
        const metod::BoardView expected = model.View(model.trace().Row(step), cells, shown);
        QCOMPARE(board->view().first, expected.first);
        held = held || expected.first == shown;
        moved = moved || expected.first != shown;
        shown = expected.first;
        if (stale == 0 && model.View(first, cells, shown).first != fresh)
            stale = step;
    }
    QVERIFY(held && moved);
    QVERIFY(stale != 0);
    typeStep(QString::number(stale));
    QVERIFY(model.View(first, cells, board->view().first).first != fresh);
    // The same texts again, and by another method: a new board each time.
    for (const auto& [method, button] : {std::pair{metod::Method::BoyerMoore, "btnMyr"},
                                         std::pair{metod::Method::Simple, "btnProsto"},
                                         std::pair{metod::Method::BoyerMoore, "btnMyr"}}) {
        search(text, pattern, button);
        const metod::Board again(method, Cp(text), Cp(pattern));
        QCOMPARE(board->view().first, again.View(again.trace().Row(1), cells, 0).first);
    }
}

// A column is one digit wider than the widest position the board can show,
// the text's length and the pattern's together.
void TraceWindowTest::boardColumnOneDigitWider()
{
    for (const int n : {9, 99'990, 999'990}) {
        search(QString(n, u'a'), QStringLiteral("aaaaaaaaab"), "btnMoriss");
        const BoardWidget* board = traced<BoardWidget>("board");
        QFont positions = board->font();
        positions.setPixelSize(std::max(8, positions.pixelSize() * 7 / 10));
        const int digits = QString::number(n + 10).size();
        const QFontMetrics metrics(positions);
        const int width = board->cellRect(BoardWidget::Positions, 0).width();
        QVERIFY2(width >= metrics.horizontalAdvance(QString(digits + 1, u'0')),
                 qPrintable(QString::number(n)));
        // No wider than a character's cell needs, or that digit.
        QVERIFY(width <= std::max({metrics.horizontalAdvance(QString(digits + 1, u'0')),
                                   QFontMetrics(board->font()).horizontalAdvance(u'Ж') + 6,
                                   QFontMetrics(board->font()).horizontalAdvance(u'\u2423') + 6}));
    }
}

// QTEST_MAIN creates the QApplication that widgets need. The moc file is included after the class
// because Q_OBJECT is used in a source file, and the generated code needs the full declaration.
QTEST_MAIN(TraceWindowTest)
#include "trace_window_test.moc"
