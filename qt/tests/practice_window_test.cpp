// "Проверь себя" in the trace window, driven as a learner drives it: the
// toggle, the question's radio group and number fields, "Проверить",
// "Подсказка", the verdict and the score, against the core's practice. Every
// test gets a fresh main window, and with it a fresh trace window.
#include "board.h"
#include "boardwidget.h"
#include "cp1251.h"
#include "harness.h"
#include "main.h"
#include "practice.h"
#include "traceform.h"
#include "workfigure.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QtMath>

#include <memory>

class PracticeWindowTest : public WindowFixture
{
    Q_OBJECT

  private slots:
    void answerChecked_data();
    void answerChecked();
    void scoreAndHint();
    void refusedAnswerStaysOpen();
    void steppingBackAsksAgain();
    void aheadUnavailableWhilePractising();
    void figureGoToUnavailableWhilePractising();
    void keyboardOnly();
    void boardClickFillsPositions();
    void newTask();
    void namesForAScreenReader();

  private:
    // Step `shown` typed in the step field, over what it held, and Return.
    void goToStep(std::uint64_t shown)
    {
        QLineEdit* step = traced<QLineEdit>("edtStep");
        step->setFocus();
        step->selectAll();
        QTest::keyClicks(step, QString::number(shown));
        QTest::keyClick(step, Qt::Key_Return);
    }
    // The search, in the trace window with practice on, at step `shown`.
    void practiseAt(const QString& source, const QString& pattern, const char* buttonName,
                    std::uint64_t shown)
    {
        search(source, pattern, buttonName);
        QVERIFY(inTrace());
        press("btnPractice");
        QVERIFY(traced<QPushButton>("btnPractice")->isChecked());
        if (shown == 0) {
            press("btnFirst");
        } else if (shown != trace()->step()) {
            goToStep(shown);
        }
        QCOMPARE(trace()->step(), shown);
    }
    QRadioButton* actionButton(const QString& word) const
    {
        for (QRadioButton* button : traced<QGroupBox>("grpActions")->findChildren<QRadioButton*>())
            if (button->text() == word)
                return button;
        qFatal("no action %s", qPrintable(word));
    }
    // A click on the radio button's circle.
    void choose(const QString& word)
    {
        QRadioButton* button = actionButton(word);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        QVERIFY(button->isChecked());
    }
    // The action chosen by a click and the numbers typed, then "Проверить".
    void answer(const QString& word, const QStringList& numbers)
    {
        choose(word);
        for (int i = 0; i < numbers.size(); ++i) {
            QLineEdit* field =
                traced<QLineEdit>(QStringLiteral("edtNumber%1").arg(i).toLatin1().constData());
            field->setText(numbers[i]);
        }
        press("btnCheck");
    }
    int rowsShown() const { return traced<QTableWidget>("rows")->rowCount(); }
};

// For each method a right and a wrong answer about the step after the one
// shown, on "abcabd" and "abd", from the traces: the simple search compares
// 1-1, 2-2, 3-3 (≠) and moves to 2; Boyer-Moore compares 3-3 (≠), moves by
// the entry of «c», 3, to 4, matches 6, 5, 4 and runs out of pattern; KMP
// compares 1-1, 2-2, 3-3 (≠), falls back to j = 1, compares 3-1 (≠), falls
// back to 0 and starts anew.
void PracticeWindowTest::answerChecked_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("entry"); // what a wrong shift's verdict names

    const int simple = int(metod::Method::Simple);
    const int bm = int(metod::Method::BoyerMoore);
    const int kmp = int(metod::Method::Kmp);
    QTest::newRow("simple, a comparison")
        << "btnProsto" << simple << 1 << "сравнение" << QStringList{"2", "2"} << true << QString();
    QTest::newRow("simple, its pattern position wrong")
        << "btnProsto" << simple << 1 << "сравнение" << QStringList{"2", "1"} << false << QString();
    QTest::newRow("simple, a shift")
        << "btnProsto" << simple << 3 << "сдвиг" << QStringList{"2"} << true << QString();
    QTest::newRow("simple, its start wrong")
        << "btnProsto" << simple << 3 << "сдвиг" << QStringList{"4"} << false << QString();
    QTest::newRow("Boyer-Moore, a shift")
        << "btnMyr" << bm << 1 << "сдвиг" << QStringList{"4"} << true << QString();
    QTest::newRow("Boyer-Moore, its start wrong")
        << "btnMyr" << bm << 1 << "сдвиг" << QStringList{"2"} << false
        << QStringLiteral("По таблице сдвигов «c» → 3.");
    QTest::newRow("Boyer-Moore, the pattern's end")
        << "btnMyr" << bm << 5 << "конец образца" << QStringList{} << true << QString();
    QTest::newRow("Boyer-Moore, its action wrong")
        << "btnMyr" << bm << 5 << "найдено" << QStringList{"4"} << false << QString();
    QTest::newRow("KMP, the first comparison")
        << "btnMoriss" << kmp << 0 << "сравнение" << QStringList{"1", "1"} << true << QString();
    QTest::newRow("KMP, a fall-back")
        << "btnMoriss" << kmp << 3 << "сдвиг" << QStringList{"1"} << true << QString();
    QTest::newRow("KMP, its j wrong") << "btnMoriss" << kmp << 3 << "сдвиг" << QStringList{"0"}
                                      << false << QStringLiteral("По таблице отказов j = 3 → 1.");
    QTest::newRow("KMP, a restart")
        << "btnMoriss" << kmp << 6 << "начало заново" << QStringList{} << true << QString();
    QTest::newRow("KMP, its action wrong")
        << "btnMoriss" << kmp << 6 << "сравнение" << QStringList{"4", "1"} << false << QString();
}

// The verdict says right or wrong with the step's sentence, the step asked
// about is shown with the rows up to it, and the next question is asked.
void PracticeWindowTest::answerChecked()
{
    QFETCH(QString, buttonName);
    QFETCH(int, method);
    QFETCH(int, shown);
    QFETCH(QString, action);
    QFETCH(QStringList, numbers);
    QFETCH(bool, right);
    QFETCH(QString, entry);
    practiseAt("abcabd", "abd", buttonName.toLatin1().constData(), std::uint64_t(shown));
    const metod::Board board(metod::Method(method), "abcabd", "abd");
    const std::uint64_t asked = std::uint64_t(shown) + 1;
    QCOMPARE(traced<QGroupBox>("grpActions")->title(),
             QStringLiteral("Что будет на шаге %1?").arg(asked));
    QCOMPARE(rowsShown(), shown);
    answer(action, numbers);
    const QString sentence = Utf8(board.Sentence(board.trace().Row(asked)));
    const QString said = label("verdict");
    QVERIFY2(said.startsWith((right ? QStringLiteral("Верно. ") : QStringLiteral("Неверно. ")) +
                             sentence),
             qPrintable(said));
    QVERIFY2(said.endsWith(entry), qPrintable(said));
    QCOMPARE(trace()->step(), asked);
    QCOMPARE(label("stepOf"), QStringLiteral("Шаг %1 из %2").arg(asked).arg(board.size()));
    QCOMPARE(rowsShown(), int(asked));
    QCOMPARE(label("score"), right ? QStringLiteral("Верно: 1 из 1 ответа. Подсказок: 0.")
                                   : QStringLiteral("Верно: 0 из 1 ответа. Подсказок: 0."));
    QCOMPARE(traced<QGroupBox>("grpActions")->title(),
             QStringLiteral("Что будет на шаге %1?").arg(asked + 1));
    // The next question starts with no action chosen and no fields.
    QVERIFY(!actionButton(QStringLiteral("сравнение"))->isChecked());
    QVERIFY(trace()->findChildren<QLineEdit*>(QRegularExpression("^edtNumber")).isEmpty());
}

// Answers and hints add up in the score, a hint taken twice for one question
// counting once; the trace's end asks nothing more and says the score.
void PracticeWindowTest::scoreAndHint()
{
    practiseAt("abcabd", "abd", "btnMyr", 5);
    const metod::Board board(metod::Method::BoyerMoore, "abcabd", "abd");
    press("btnHint");
    QCOMPARE(label("hint"), Utf8(metod::HintAt(board, 6)));
    QVERIFY(traced<QLabel>("hint")->isVisible());
    press("btnHint");
    QCOMPARE(label("score"), QStringLiteral("Верно: 0 из 0 ответов. Подсказок: 1."));
    answer(QStringLiteral("конец образца"), {});
    answer(QStringLiteral("сдвиг"), {"5"}); // 7 is right
    QCOMPARE(label("score"), QStringLiteral("Верно: 1 из 2 ответов. Подсказок: 1."));
    press("btnHint");
    answer(QStringLiteral("найдено"), {"4"});
    QCOMPARE(trace()->step(), board.size());
    QCOMPARE(label("score"),
             QStringLiteral("Трасса пройдена. Верно: 2 из 3 ответов. Подсказок: 2."));
    QVERIFY(!traced<QGroupBox>("grpActions")->isVisible());
    QVERIFY(!traced<QPushButton>("btnCheck")->isVisible());
}

// An answer with no action, or a field that holds no number it takes, is
// refused at its place: not counted, the question still open.
void PracticeWindowTest::refusedAnswerStaysOpen()
{
    practiseAt("abcabd", "abd", "btnMoriss", 3);
    press("btnCheck");
    QCOMPARE(label("refusal"), QStringLiteral("Выберите, что будет на шаге 4."));
    QCOMPARE(traced<QGroupBox>("grpActions")->accessibleDescription(), label("refusal"));
    answer(QStringLiteral("сдвиг"), {"-1"});
    QLineEdit* field = traced<QLineEdit>("edtNumber0");
    const metod::TypedNumber typed = metod::NumberTyped("-1", "j становится", 0);
    QVERIFY(!typed.refusal.empty());
    QCOMPARE(label("refusal"), Utf8(typed.refusal));
    QCOMPARE(field->accessibleDescription(), label("refusal"));
    QCOMPARE(QApplication::focusWidget(), field);
    QCOMPARE(trace()->step(), 3u);
    QVERIFY(!traced<QLabel>("score")->isVisible());
    QCOMPARE(traced<QGroupBox>("grpActions")->title(), QStringLiteral("Что будет на шаге 4?"));
    // Mended, it is taken.
    field->setText("1");
    press("btnCheck");
    QVERIFY(label("verdict").startsWith(QStringLiteral("Верно.")));
    QVERIFY(!traced<QLabel>("refusal")->isVisible());
}

// "Назад", "В начало" and the "Шаг" field work while practising, and each asks
// about the step after the one they go to; the verdict of the last answer
// goes with it.
void PracticeWindowTest::steppingBackAsksAgain()
{
    practiseAt("abcabd", "abd", "btnProsto", 3);
    answer(QStringLiteral("сдвиг"), {"2"});
    QCOMPARE(trace()->step(), 4u);
    press("btnBack");
    QCOMPARE(trace()->step(), 3u);
    QCOMPARE(traced<QGroupBox>("grpActions")->title(), QStringLiteral("Что будет на шаге 4?"));
    QVERIFY(label("verdict").isEmpty());
    QCOMPARE(rowsShown(), 3);
    press("btnFirst");
    QCOMPARE(trace()->step(), 0u);
    QCOMPARE(label("stepOf"), QStringLiteral("Шаг 0 из 12"));
    // Step 0 is the core's row before the first, with its own sentence.
    const metod::Board* board = trace()->searchBoard();
    QCOMPARE(label("sentence"), Utf8(board->Sentence(board->BeforeFirst())));
    QVERIFY(!label("sentence").isEmpty());
    QCOMPARE(traced<QGroupBox>("grpActions")->title(), QStringLiteral("Что будет на шаге 1?"));
    QCOMPARE(rowsShown(), 0);
    QVERIFY(Unavailable(traced<QPushButton>("btnFirst")));
    goToStep(8);
    QCOMPARE(trace()->step(), 8u);
    QCOMPARE(traced<QGroupBox>("grpActions")->title(), QStringLiteral("Что будет на шаге 9?"));
    // The score stays with the search.
    QCOMPARE(label("score"), QStringLiteral("Верно: 1 из 1 ответа. Подсказок: 0."));
}

// While practising the steps ahead cannot be seen: "Вперёд" and "В конец" do
// nothing and are unavailable, play is off, the rows stop at the step shown.
// Turned off, the window is as before at the step reached.
void PracticeWindowTest::aheadUnavailableWhilePractising()
{
    practiseAt("abcabd", "abd", "btnMoriss", 4);
    for (const char* name : {"btnForward", "btnLast"}) {
        QVERIFY2(Unavailable(traced<QPushButton>(name)), name);
        press(name);
        QCOMPARE(trace()->step(), 4u);
    }
    QVERIFY(!traced<QPushButton>("btnPlay")->isEnabled());
    QCOMPARE(rowsShown(), 4);
    // The step keys on the board: none goes ahead; Home goes to step 0.
    auto* onBoard = traced<BoardWidget>("board");
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_End}) {
        QTest::keyClick(onBoard, key);
        QCOMPARE(trace()->step(), 4u);
    }
    QTest::keyClick(onBoard, Qt::Key_Home);
    QCOMPARE(trace()->step(), 0u);
    QTest::keyClick(onBoard, Qt::Key_Right);
    QCOMPARE(trace()->step(), 0u);
    goToStep(4);
    QCOMPARE(trace()->step(), 4u);
    press("btnPractice");
    QVERIFY(!traced<QGroupBox>("grpActions")->isVisible());
    QCOMPARE(trace()->step(), 4u);
    QVERIFY(!Unavailable(traced<QPushButton>("btnForward")));
    QVERIFY(traced<QPushButton>("btnPlay")->isEnabled());
    QCOMPARE(rowsShown(), 7);
    press("btnForward");
    QCOMPARE(trace()->step(), 5u);
    // Off from before the first step, it shows step 1.
    press("btnPractice");
    press("btnFirst");
    QCOMPARE(trace()->step(), 0u);
    press("btnPractice");
    QCOMPARE(trace()->step(), 1u);
    QCOMPARE(label("stepOf"), QStringLiteral("Шаг 1 из 11"));
}

// While practising neither a click nor Enter on a strip goes to a step, on
// the method shown or another; the strips are announced as unavailable and
// still select their stretches. Turned off, a click goes there again.
void PracticeWindowTest::figureGoToUnavailableWhilePractising()
{
    const QString text = QStringLiteral("abracadabra ").repeated(40) + QStringLiteral("abd");
    practiseAt(text, "abd", "btnMoriss", 4);
    QVERIFY(QTest::qWaitForWindowExposed(trace()));
    auto* figure = traced<WorkFigure>("work");
    QVERIFY(
        QTest::qWaitFor([figure] { return figure->strip(metod::Method::Simple)->width() > 64; }));
    const QString report = form<QPlainTextEdit>("mmoRez")->toPlainText();
    const auto clickEnd = [](StripWidget* at) {
        const QRectF last = at->stretchRect(at->stretches() - 1);
        QTest::mouseClick(at, Qt::LeftButton, {},
                          QPoint(qCeil(last.left()), qFloor(last.center().y())));
    };
    for (const metod::Method method : {metod::Method::Kmp, metod::Method::Simple}) {
        StripWidget* at = figure->strip(method);
        QVERIFY(Unavailable(at));
        clickEnd(at);
        QCOMPARE(trace()->step(), 4u);
        QCOMPARE(trace()->searchBoard()->method(), metod::Method::Kmp);
        QTest::keyClick(at, Qt::Key_End);
        QCOMPARE(at->selected(), at->stretches() - 1);
        QTest::keyClick(at, Qt::Key_Return);
        QCOMPARE(trace()->step(), 4u);
        QCOMPARE(trace()->searchBoard()->method(), metod::Method::Kmp);
    }
    QCOMPARE(traced<QGroupBox>("grpActions")->title(), QStringLiteral("Что будет на шаге 5?"));
    QCOMPARE(rowsShown(), 4);
    press("btnPractice");
    StripWidget* own = figure->strip(metod::Method::Kmp);
    QVERIFY(!Unavailable(own));
    clickEnd(own);
    QVERIFY(trace()->step() > 4u);
    QCOMPARE(form<QPlainTextEdit>("mmoRez")->toPlainText(), report);
}

// Tab enters the radio group once, the arrows choose within it, Tab reaches
// the chosen action's fields, Enter checks; F6 still goes to the form.
void PracticeWindowTest::keyboardOnly()
{
    practiseAt("abcabd", "abd", "btnMyr", 1);
    QPushButton* newTask = traced<QPushButton>("btnNewTask");
    newTask->setFocus();
    QTest::keyClick(newTask, Qt::Key_Tab);
    QRadioButton* first = actionButton(QStringLiteral("сравнение"));
    QCOMPARE(QApplication::focusWidget(), first);
    QTest::keyClick(first, Qt::Key_Right);
    QRadioButton* shift = actionButton(QStringLiteral("сдвиг"));
    QCOMPARE(QApplication::focusWidget(), shift);
    QVERIFY(shift->isChecked());
    QTest::keyClick(shift, Qt::Key_Tab);
    QLineEdit* start = traced<QLineEdit>("edtNumber0");
    QCOMPARE(QApplication::focusWidget(), start);
    QTest::keyClicks(start, "4");
    QTest::keyClick(start, Qt::Key_Return);
    QVERIFY(label("verdict").startsWith(QStringLiteral("Верно.")));
    QCOMPARE(trace()->step(), 2u);
    // The focus stays in the form, on the next question.
    QCOMPARE(QApplication::focusWidget(), first);
    QTest::keyClick(first, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), traced<QPushButton>("btnCheck"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), traced<QPushButton>("btnHint"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!label("hint").isEmpty());
    // Enter on a radio button checks too: here the answer is refused, with no
    // number given.
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Space);
    QTest::keyClick(first, Qt::Key_Return);
    QVERIFY(!label("refusal").isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));
}

// A click on the board's text or pattern fills the chosen action's position
// fields: at step 2 of Boyer-Moore on "abcabd" and "abd" the pattern stands
// at 4, and step 3 compares text position 6 with pattern position 3.
void PracticeWindowTest::boardClickFillsPositions()
{
    practiseAt("abcabd", "abd", "btnMyr", 2);
    BoardWidget* board = traced<BoardWidget>("board");
    const int column = int(6 - board->view().first);
    choose(QStringLiteral("сравнение"));
    QTest::mouseClick(board, Qt::LeftButton, {},
                      board->cellRect(BoardWidget::Source, column).center());
    QCOMPARE(traced<QLineEdit>("edtNumber0")->text(), QStringLiteral("6"));
    QTest::mouseClick(board, Qt::LeftButton, {},
                      board->cellRect(BoardWidget::Pattern, column).center());
    QCOMPARE(traced<QLineEdit>("edtNumber1")->text(), QStringLiteral("3"));
    press("btnCheck");
    QVERIFY(label("verdict").startsWith(QStringLiteral("Верно.")));
    // "сдвиг" takes a text cell as the pattern's start.
    choose(QStringLiteral("сдвиг"));
    QTest::mouseClick(board, Qt::LeftButton, {},
                      board->cellRect(BoardWidget::Source, int(5 - board->view().first)).center());
    QCOMPARE(traced<QLineEdit>("edtNumber0")->text(), QStringLiteral("5"));
}

// "Новая задача" puts a fresh task into the form's two fields, searches it
// with the method on show, with one report, and asks about step 1.
void PracticeWindowTest::newTask()
{
    search("abcabd", "abd", "btnMoriss");
    QVERIFY(inTrace());
    const int reports = form<QPlainTextEdit>("mmoRez")->toPlainText().count(u'\n');
    press("btnNewTask");
    QVERIFY(traced<QPushButton>("btnPractice")->isChecked());
    const QString source = form<QLineEdit>("edtStart")->text();
    const QString pattern = form<QLineEdit>("edtPoisk")->text();
    QVERIFY2(source.size() >= 12 && source.size() <= 30, qPrintable(source));
    QVERIFY2(pattern.size() >= 2 && pattern.size() <= 6, qPrintable(pattern));
    const QString text = form<QPlainTextEdit>("mmoRez")->toPlainText();
    QVERIFY(text.count(u'\n') > reports);
    QCOMPARE(text.count(QStringLiteral("МЕТОДА")), 2); // the first search's and the task's
    QCOMPARE(label("traceTitle"), Utf8(metod::MethodName(metod::Method::Kmp)));
    const metod::Board board(metod::Method::Kmp, Cp(source), Cp(pattern));
    QCOMPARE(trace()->searchBoard()->source(), board.source());
    QCOMPARE(trace()->step(), 0u);
    QCOMPARE(traced<QGroupBox>("grpActions")->title(), QStringLiteral("Что будет на шаге 1?"));
    QCOMPARE(rowsShown(), 0);
    // A new search starts the score anew.
    answer(QStringLiteral("сравнение"), {"1", "1"});
    QVERIFY(label("score").contains(QStringLiteral(" из 1 ответа.")));
    press("btnNewTask");
    QVERIFY(!traced<QLabel>("score")->isVisible());
    answer(QStringLiteral("сравнение"), {"1", "1"});
    QVERIFY2(label("score").contains(QStringLiteral(" из 1 ответа.")), qPrintable(label("score")));
}

// The radio buttons are named by their action words, the number fields by
// their labels, and the verdict's text is its name.
void PracticeWindowTest::namesForAScreenReader()
{
    practiseAt("abcabd", "abd", "btnMoriss", 1);
    QStringList words;
    for (const metod::Action a : metod::ActionsOf(metod::Method::Kmp))
        words << Utf8(metod::ActionWord(a));
    QStringList named;
    for (QRadioButton* button : traced<QGroupBox>("grpActions")->findChildren<QRadioButton*>()) {
        QCOMPARE(QAccessible::queryAccessibleInterface(button)->role(), QAccessible::RadioButton);
        named << Name(button);
    }
    QCOMPARE(named, words);
    for (const metod::Action a : metod::ActionsOf(metod::Method::Kmp)) {
        choose(Utf8(metod::ActionWord(a)));
        QStringList labels, names;
        for (const metod::NumberField& field : metod::FieldsOf(metod::Method::Kmp, a))
            labels << Utf8(field.label);
        for (int i = 0; i < labels.size(); ++i)
            names << Name(
                traced<QLineEdit>(QStringLiteral("edtNumber%1").arg(i).toLatin1().constData()));
        QCOMPARE(names, labels);
    }
    answer(QStringLiteral("сравнение"), {"2", "2"});
    QCOMPARE(Name(traced<QLabel>("verdict")), label("verdict"));
    QCOMPARE(Name(traced<QPushButton>("btnPractice")), QStringLiteral("Проверь себя"));
    QVERIFY(QAccessible::queryAccessibleInterface(traced<QPushButton>("btnPractice"))
                ->state()
                .checkable);
}

QTEST_MAIN(PracticeWindowTest)
#include "practice_window_test.moc"
