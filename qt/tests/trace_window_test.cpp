// The trace window, "Ход поиска", driven from the main window as a user
// would: searches, clicks, keys, its menu item; its rows and board against
// the core. Every test gets a fresh main window, and with it a fresh trace
// window.
#include "board.h"
#include "cp1251.h"
#include "main.h"
#include "traceform.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

#include <memory>

class TraceWindowTest : public QObject
{
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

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

  private:
    template <typename T> T* control(QWidget* in, const char* name) const
    {
        T* found = in->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    template <typename T> T* form(const char* name) const { return control<T>(window.get(), name); }
    template <typename T> T* traced(const char* name) const { return control<T>(trace(), name); }
    TTraceForm* trace() const { return window->findChild<TTraceForm*>(); }
    QString label(const char* name) const { return traced<QLabel>(name)->text(); }
    void search(const QString& source, const QString& pattern, const char* buttonName)
    {
        form<QLineEdit>("edtStart")->setText(source);
        form<QLineEdit>("edtPoisk")->setText(pattern);
        QTest::mouseClick(form<QPushButton>(buttonName), Qt::LeftButton);
    }
    void press(const char* name) { QTest::mouseClick(traced<QPushButton>(name), Qt::LeftButton); }
    // The trace window made the active one, as F6 in the form makes it.
    bool inTrace()
    {
        if (QApplication::activeWindow() != trace())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == trace(); });
    }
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

    std::unique_ptr<TForm1> window;
};

namespace {

QString Utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string Cp(const QString& text)
{
    return cp1251::Encode(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                              static_cast<std::size_t>(text.size())));
}

QStringList Fields(const metod::TraceRow& row)
{
    QStringList fields;
    for (const std::string& field : metod::TraceFields(row))
        fields << Utf8(field);
    return fields;
}

bool Unavailable(QWidget* button)
{
    return QAccessible::queryAccessibleInterface(button)->state().disabled;
}

} // namespace

void TraceWindowTest::init()
{
    window = std::make_unique<TForm1>();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void TraceWindowTest::cleanup()
{
    window.reset();
}

// One case for each method's kinds of rows: the simple search's alignment
// past n - m + 1, Boyer-Moore's "конец образца" and its shift at the match,
// KMP's chain of fall-backs and its restart.
void TraceWindowTest::rowsAreTheCores_data()
{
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
        QStringList marked;
        for (const QListWidgetItem* item : table->selectedItems())
            marked << item->text();
        QStringList used;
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
    QCOMPARE(currentRow(), QStringList({"9", "сдвиг", "4", "", "", "", "3", "3"}));
    QCOMPARE(QApplication::focusWidget(), step);
    for (const char* typed : {"abc", "", "999", "0", "-1", "1e3", "5.5"}) {
        typeStep(QString::fromLatin1(typed));
        QCOMPARE(label("stepOf"), QStringLiteral("Шаг 9 из 13"));
        QCOMPARE(step->text(), QStringLiteral("9"));
        QVERIFY(traced<QLabel>("stepError")->isVisibleTo(trace()));
        QVERIFY(label("stepError").contains(QStringLiteral("от 1 до 13")));
        QCOMPARE(step->accessibleDescription(), label("stepError"));
    }
    press("btnForward");
    QVERIFY(!traced<QLabel>("stepError")->isVisibleTo(trace()));
}

void TraceWindowTest::playEndsOnTheTickOfTheLastStep()
{
    search("aaac", "aaab", "btnMoriss");
    typeStep("12");
    traced<QComboBox>("cmbPace")->setCurrentIndex(0); // a step a second
    press("btnPlay");
    QCOMPARE(traced<QPushButton>("btnPlay")->text(), QStringLiteral("Остановить"));
    QTRY_COMPARE_WITH_TIMEOUT(label("stepOf"), QStringLiteral("Шаг 13 из 13"), 10000);
    QCOMPARE(traced<QPushButton>("btnPlay")->text(), QStringLiteral("Воспроизвести"));
    // From the last step a play starts again at step 1.
    press("btnPlay");
    QCOMPARE(label("stepOf"), QStringLiteral("Шаг 1 из 13"));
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
    search("abcabd", "abd", "btnMyr");
    QVERIFY(trace()->hasSearch());
    search(source, pattern, buttonName.toLatin1().constData());
    QVERIFY(!trace()->hasSearch());
    QCOMPARE(label("stepOf"), QStringLiteral("Шаг 0 из 0"));
    QCOMPARE(label("sentence"), QString());
    QCOMPARE(traced<BoardWidget>("board")->columns(), 0);
    QCOMPARE(traced<QTableWidget>("rows")->rowCount(), 0);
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
    QCOMPARE(QApplication::focusWidget(), source);
    // Escape only hides it; F6 opens it again, with its step.
    QTest::keyClick(source, Qt::Key_F6);
    QVERIFY(inTrace());
    press("btnForward");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!trace()->isVisible());
    QVERIFY(trace()->hasSearch());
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
    auto openMenu = [&]() -> QMenu* {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(8, 8),
                                box->viewport()->mapToGlobal(QPoint(8, 8)));
        QApplication::sendEvent(box->viewport(), &event);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    };
    auto item = [](QMenu* menu) { return menu->findChild<QAction*>(QStringLiteral("actTrace")); };
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = openMenu()) != nullptr);
    QVERIFY(item(menu));
    QCOMPARE(item(menu)->text(), QStringLiteral("Ход поиска"));
    QVERIFY(!item(menu)->isEnabled());   // no search yet
    QVERIFY(menu->actions().size() > 3); // the box's standard items stay
    menu->close();
    search("abcabd", "abd", "btnMyr");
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
    traced<QPushButton>("btnFirst")->setFocus();
    QStringList order{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 11; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    // The practice's toggles after the pace; the table's building, closed,
    // before the search's controls.
    QCOMPARE(order,
             QStringList({"btnFirst", "btnBack", "btnForward", "btnLast", "edtStep", "btnPlay",
                          "cmbPace", "btnPractice", "btnNewTask", "rows", "btnTable", "btnFirst"}));
}

void TraceWindowTest::namesForAScreenReader()
{
    search("abcabd", "abd", "btnMyr");
    auto name = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    const QList<std::pair<const char*, QString>> buttons = {
        {"btnFirst", "В начало"}, {"btnBack", "Назад"},         {"btnForward", "Вперёд"},
        {"btnLast", "В конец"},   {"btnPlay", "Воспроизвести"},
    };
    for (const auto& [id, caption] : buttons) {
        QAccessibleInterface* button =
            QAccessible::queryAccessibleInterface(traced<QPushButton>(id));
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), caption);
        QVERIFY(button->actionInterface());
        QVERIFY(button->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
    }
    QCOMPARE(name(traced<QLineEdit>("edtStep")), QStringLiteral("Шаг"));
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
    QCOMPARE(name(traced<BoardWidget>("board")), label("sentence"));
    QVERIFY(name(traced<BoardWidget>("board")).startsWith(QStringLiteral("Под последним")));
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
        QVERIFY(!board->rect().contains(board->cellRect(BoardWidget::Pattern, last + 1)));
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
        return;
    }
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

// A million characters: the periodic worst case of the simple search.
void TraceWindowTest::millionCharacterWorstCase()
{
    const qint64 n = 1'000'000, m = 500'000;
    search(QString(n - 1, u'а') + u'б', QString(m - 1, u'а') + u'б', "btnProsto");
    const qint64 p = n - m + 1;
    const qint64 rows = (p - 1) * (m + 1) + m + 1;
    QCOMPARE(rows, 250'001'000'001);
    QCOMPARE(label("stepOf"), QStringLiteral("Шаг 1 из 250001000001"));
    typeStep(QString::number((qint64(1) << 32) + 5));
    QCOMPARE(currentRow()[0], QString::number((qint64(1) << 32) + 5));
    press("btnLast");
    QCOMPARE(currentRow(), QStringList({QString::number(rows), "найдено", QString::number(p), "",
                                        "", "", QString::number(p * m), QString::number(p - 1)}));
    const QStringList report = form<QPlainTextEdit>("mmoRez")->toPlainText().split(u'\n');
    QCOMPARE(report[1], QStringLiteral("Сравнений : %1").arg(p * m));
    QCOMPARE(report[2], QStringLiteral("Сдвигов : %1").arg(p - 1));
    QCOMPARE(report[3], QStringLiteral("Искомая подстрока начинается с %1 символа").arg(p));
}

QTEST_MAIN(TraceWindowTest)
#include "trace_window_test.moc"
