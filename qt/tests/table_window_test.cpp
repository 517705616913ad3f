// "Как строится таблица" in the trace window: the building of each method's
// table, stepped by its own buttons and keys, against the core's table
// trace, and the table filled in by hand and checked. Every test gets a fresh
// main window, and with it a fresh trace window.
#include "board.h"
#include "cp1251.h"
#include "harness.h"
#include "main.h"
#include "patternstrip.h"
#include "tablebuild.h"
#include "tablebuildform.h"
#include "traceform.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

class TableWindowTest : public WindowFixture
{
    Q_OBJECT

  private slots:
    void opensAtItsLastStep_data();
    void opensAtItsLastStep();
    void stepsAndKeys();
    void simpleSearchHasNone();
    void filledInAndChecked_data();
    void filledInAndChecked();
    void fillInByKeyboard();
    void namesForAScreenReader();

  private:
    // The search, in the trace window, "Как строится таблица" open.
    void searchAndOpen(const QString& source, const QString& pattern, const char* buttonName)
    {
        search(source, pattern, buttonName);
        QVERIFY(inTrace());
        QToolButton* open = traced<QToolButton>("btnTable");
        if (!open->isChecked())
            QTest::mouseClick(open, Qt::LeftButton);
        QVERIFY(open->isChecked());
    }
    const metod::TableTrace& table() const
    {
        return *trace()->findChild<TableBuildForm*>()->table();
    }
    std::uint64_t step() const { return trace()->findChild<TableBuildForm*>()->step(); }
};

namespace {

QStringList Entries(const std::vector<metod::BuiltEntry>& entries, bool marked)
{
    QStringList listed;
    for (const metod::BuiltEntry& e : entries)
        if (!marked || e.justSet)
            listed << QStringLiteral("%1 → %2").arg(
                Utf8(e.label), e.value ? QString::number(*e.value) : QStringLiteral("—"));
    return listed;
}

} // namespace

// Boyer-Moore on "abcab": all entries 5, then «a» 4, «b» 3, «c» 2 and «a»
// again 1, five steps. KMP on "абабв": entries 0 and 1, a comparison that
// fails and a fall-back before entry 3 = 1, then two that match before
// entries 2 and 3, nine steps with three comparisons.
void TableWindowTest::opensAtItsLastStep_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("stepLine");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("Boyer-Moore") << "abcab"
                                 << "btnMyr" << 5 << QStringLiteral("Шаг 5 из 5")
                                 << QStringList{"«a» → 1", "«b» → 3", "«c» → 2", "другие → 5"};
    QTest::newRow("KMP") << QStringLiteral("абабв") << "btnMoriss" << 9
                         << QStringLiteral("Шаг 9 из 9; сравнений: 3")
                         << QStringList{"j = 1 «а» → 0", "j = 2 «б» → 1", "j = 3 «а» → 1",
                                        "j = 4 «б» → 2", "j = 5 «в» → 3"};
}

void TableWindowTest::opensAtItsLastStep()
{
    QFETCH(QString, pattern);
    QFETCH(QString, buttonName);
    QFETCH(int, size);
    QFETCH(QString, stepLine);
    QFETCH(QStringList, entries);
    searchAndOpen(QStringLiteral("ааабабв") + pattern, pattern, buttonName.toLatin1().constData());
    QCOMPARE(step(), std::uint64_t(size));
    QCOMPARE(label("tableStepLine"), stepLine);
    const metod::BuildRow last = table().Row(table().size());
    QCOMPARE(label("tableSentence"), Utf8(table().Sentence(last)));
    const auto* list = traced<QListWidget>("builtTable");
    QStringList shown, marked;
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text();
    for (const QListWidgetItem* item : list->selectedItems())
        marked << item->text();
    QCOMPARE(shown, entries);
    QCOMPARE(marked, Entries(table().TableAfter(last), true));
    QCOMPARE(marked.size(), 1);
    QVERIFY(Unavailable(traced<QPushButton>("tblForward")));
    QVERIFY(Unavailable(traced<QPushButton>("tblLast")));
    QVERIFY(!Unavailable(traced<QPushButton>("tblFirst")));
    QVERIFY(!Unavailable(traced<QPushButton>("tblBack")));
    // The search's own steps are where a search puts them.
    QCOMPARE(trace()->step(), 1u);
}

// Its own four buttons, by click and by their keys; at step 8 of "абабв" the
// two compared characters, 2 and 4, framed and the border r = 2 names, 1
// and 3, underlined; the table before entry 5 is written.
void TableWindowTest::stepsAndKeys()
{
    searchAndOpen(QStringLiteral("абабабв"), QStringLiteral("абабв"), "btnMoriss");
    press("tblFirst");
    QCOMPARE(step(), 1u);
    QVERIFY(Unavailable(traced<QPushButton>("tblFirst")));
    QVERIFY(Unavailable(traced<QPushButton>("tblBack")));
    press("tblBack");
    QCOMPARE(step(), 1u);
    QPushButton* forward = traced<QPushButton>("tblForward");
    forward->setFocus();
    QTest::keyClick(forward, Qt::Key_Space);
    QCOMPARE(step(), 2u);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(forward, Qt::Key_Return);
    QCOMPARE(step(), 8u);
    QCOMPARE(QApplication::focusWidget(), forward);
    const metod::BuildRow row = table().Row(8);
    QCOMPARE(label("tableStepLine"), QStringLiteral("Шаг 8 из 9; сравнений: 3"));
    QCOMPARE(label("tableSentence"), Utf8(table().Sentence(row)));
    const auto& cells = traced<PatternStrip>("patternStrip")->cells();
    QList<std::uint32_t> framed, underlined;
    for (const metod::PatternCell& cell : cells) {
        if (cell.framed)
            framed << cell.position;
        if (cell.underlined)
            underlined << cell.position;
    }
    QCOMPARE(framed, QList<std::uint32_t>({2, 4}));
    QCOMPARE(underlined, QList<std::uint32_t>({1, 3}));
    QCOMPARE(Name(traced<PatternStrip>("patternStrip")), label("tableSentence"));
    const auto* list = traced<QListWidget>("builtTable");
    QCOMPARE(list->item(4)->text(), QStringLiteral("j = 5 «в» → —"));
    QVERIFY(list->selectedItems().isEmpty());
    press("tblLast");
    QCOMPARE(step(), 9u);
    QCOMPARE(QApplication::focusWidget(), traced<QPushButton>("tblLast"));
    QVERIFY(Unavailable(traced<QPushButton>("tblLast")));
    // A new search's table opens at its last step again.
    press("tblFirst");
    searchAndOpen(QStringLiteral("ааб"), QStringLiteral("аб"), "btnMoriss");
    QCOMPARE(step(), table().size());
}

void TableWindowTest::simpleSearchHasNone()
{
    searchAndOpen("abcabd", "abd", "btnProsto");
    QVERIFY(traced<QLabel>("noTable")->isVisible());
    QCOMPARE(label("noTable"), QStringLiteral("У простого поиска нет таблицы."));
    QVERIFY(!traced<QWidget>("stepsPart")->isVisible());
    // Closed, it says nothing.
    QTest::mouseClick(traced<QToolButton>("btnTable"), Qt::LeftButton);
    QVERIFY(!traced<QLabel>("noTable")->isVisible());
}

// Each field marked by its check; a wrong one offers the step that writes it
// last (for Boyer-Moore's «a», i = 4 overwrites i = 1's 4 with 1).
void TableWindowTest::filledInAndChecked_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<int>("wrong"); // -1: none
    QTest::addColumn<int>("setBy");
    QTest::addColumn<QString>("score");
    QTest::newRow("Boyer-Moore, right") << "abcab"
                                        << "btnMyr" << QStringList{"1", "3", "2", "5"} << -1 << 0
                                        << QStringLiteral("Верно: 4 из 4");
    QTest::newRow("Boyer-Moore, «a» as i = 1 left it")
        << "abcab"
        << "btnMyr" << QStringList{"4", "3", "2", "5"} << 0 << 5 << QStringLiteral("Верно: 3 из 4");
    QTest::newRow("KMP, right") << QStringLiteral("абабв") << "btnMoriss"
                                << QStringList{"0", "1", "1", "2", "3"} << -1 << 0
                                << QStringLiteral("Верно: 5 из 5");
    QTest::newRow("KMP, the last entry")
        << QStringLiteral("абабв") << "btnMoriss" << QStringList{"0", "1", "1", "2", "2"} << 4 << 9
        << QStringLiteral("Верно: 4 из 5");
    QTest::newRow("KMP, the third entry")
        << QStringLiteral("абабв") << "btnMoriss" << QStringList{"0", "1", "0", "2", "3"} << 2 << 5
        << QStringLiteral("Верно: 4 из 5");
}

void TableWindowTest::filledInAndChecked()
{
    QFETCH(QString, pattern);
    QFETCH(QString, buttonName);
    QFETCH(QStringList, typed);
    QFETCH(int, wrong);
    QFETCH(int, setBy);
    QFETCH(QString, score);
    searchAndOpen(pattern, pattern, buttonName.toLatin1().constData());
    press("btnFillIn");
    const auto fields = trace()->findChild<TableBuildForm*>()->fillFields();
    QCOMPARE(int(fields.size()), typed.size());
    for (int i = 0; i < typed.size(); ++i)
        fields[std::size_t(i)]->setText(typed[i]);
    press("btnCheckTable");
    QCOMPARE(label("fillScore"), score);
    for (int i = 0; i < typed.size(); ++i) {
        const QString said = fields[std::size_t(i)]->accessibleDescription();
        QVERIFY2(said.startsWith(i == wrong ? QStringLiteral("Неверно") : QStringLiteral("Верно.")),
                 qPrintable(said));
        QPushButton* toStep =
            traced<QPushButton>(QStringLiteral("btnEntryStep%1").arg(i).toLatin1().constData());
        QCOMPARE(toStep->isVisible(), i == wrong);
    }
    if (wrong < 0)
        return;
    QPushButton* toStep =
        traced<QPushButton>(QStringLiteral("btnEntryStep%1").arg(wrong).toLatin1().constData());
    QCOMPARE(toStep->text(), QStringLiteral("Перейти к шагу %1").arg(setBy));
    press("tblFirst");
    QTest::mouseClick(toStep, Qt::LeftButton);
    QCOMPARE(step(), std::uint64_t(setBy));
    // Mended, it is right.
    fields[std::size_t(wrong)]->setText(
        QString::number(*table().Finished()[std::size_t(wrong)].value));
    press("btnCheckTable");
    QCOMPARE(label("fillScore"), QStringLiteral("Верно: %1 из %1").arg(typed.size()));
    QVERIFY(!toStep->isVisible());
}

// The fields by keyboard alone: opened, the first has the focus; Tab goes
// from field to field; Enter in one checks; a wrong one's button is next.
void TableWindowTest::fillInByKeyboard()
{
    searchAndOpen(QStringLiteral("абабв"), QStringLiteral("абабв"), "btnMoriss");
    QPushButton* fill = traced<QPushButton>("btnFillIn");
    fill->setFocus();
    QTest::keyClick(fill, Qt::Key_Space);
    QVERIFY(fill->isChecked());
    const auto fields = trace()->findChild<TableBuildForm*>()->fillFields();
    QCOMPARE(QApplication::focusWidget(), fields[0]);
    for (const char* value : {"0", "1", "1", "2", "9"}) {
        QTest::keyClicks(QApplication::focusWidget(), value);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), traced<QPushButton>("btnCheckTable"));
    fields[4]->setFocus();
    QTest::keyClick(fields[4], Qt::Key_Return);
    QCOMPARE(label("fillScore"), QStringLiteral("Верно: 4 из 5"));
    QTest::keyClick(fields[4], Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), traced<QPushButton>("btnEntryStep4"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(step(), 9u);
    // A pattern with more entries than fields can hold is only stepped
    // through.
    searchAndOpen(QString(int(TableBuildForm::kMostFields) + 1, u'а'),
                  QString(int(TableBuildForm::kMostFields) + 1, u'а'), "btnMoriss");
    QVERIFY(!traced<QPushButton>("btnFillIn")->isEnabled());
    QVERIFY(!traced<QPushButton>("btnFillIn")->accessibleDescription().isEmpty());
    QVERIFY(!traced<QWidget>("fillPart")->isVisible());
}

void TableWindowTest::namesForAScreenReader()
{
    searchAndOpen(QStringLiteral("абабв"), QStringLiteral("абабв"), "btnMoriss");
    QCOMPARE(Name(traced<QToolButton>("btnTable")), QStringLiteral("Как строится таблица"));
    const QList<std::pair<const char*, QString>> buttons = {{"tblFirst", "В начало"},
                                                            {"tblBack", "Назад"},
                                                            {"tblForward", "Вперёд"},
                                                            {"tblLast", "В конец"}};
    pressableButtons(buttons);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(Name(traced<QListWidget>("builtTable")), QStringLiteral("Таблица отказов"));
    press("btnFillIn");
    QStringList labels, names;
    for (const metod::BuiltEntry& entry : table().Finished())
        labels << Utf8(entry.label);
    for (QLineEdit* field : trace()->findChild<TableBuildForm*>()->fillFields())
        names << Name(field);
    QCOMPARE(names, labels);
}

QTEST_MAIN(TableWindowTest)
#include "table_window_test.moc"
