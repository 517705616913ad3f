/*
 * Quizzes the user on a search's trace, step by step. showBoard starts a metod::Practice for a
 * board, at() moves it to a step, and ask() puts that step's question on the form. An accepted
 * answer in check() is followed by the answered signal with the step the practice then stands at,
 * and an at() with that same step keeps the verdict. One index serves actions_, actionOf_ and the
 * button group's ids, and numbers_ keeps the order of metod::FieldsOf. The board is held by
 * pointer, so it has to live until showBoard gets another or null.
 */
#include "practiceform.h"

#include "boardwidget.h"
#include "utf8.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QRandomGenerator>

#include <algorithm>
#include <array>

namespace {

// The text goes into the label, whose name a screen reader follows, and,
// where Qt can say so, into an announcement of its own.
void Announce(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Clearing a message only hides its label; nothing is announced for it.
    if (!text.isEmpty()) {
        QAccessibleAnnouncementEvent event(label, text);
        event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
        QAccessible::updateAccessibility(&event);
    }
#endif
}

} // namespace

PracticeForm::PracticeForm(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    actionGroup_ = new QButtonGroup(this);
    refusal->setStyleSheet(QStringLiteral("color: #b00020; font-weight: bold"));
    QFont bold = verdict->font();
    bold.setBold(true);
    verdict->setFont(bold);
    for (QLabel* label : {refusal, hint, verdict, score})
        label->hide();
    questionPart->hide();
    btnPractice->setEnabled(false);
    btnNewTask->setEnabled(false);

    connect(btnPractice, &QPushButton::toggled, this, &PracticeForm::btnPracticeToggled);
    connect(btnNewTask, &QPushButton::clicked, this, &PracticeForm::btnNewTaskClick);
    connect(btnCheck, &QPushButton::clicked, this, &PracticeForm::check);
    connect(btnHint, &QPushButton::clicked, this, &PracticeForm::showHint);
    // A change of choice is signalled for the button going off and for the one going on. Only the
    // latter rebuilds the fields, so unchecking the buttons in ask() does not.
    connect(actionGroup_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) {
            refuse(QString(), nullptr);
            showFields();
        }
        setRovingFocus();
    });
}

PracticeForm::~PracticeForm() = default;

void PracticeForm::placeInTabOrder(QWidget* after, QWidget* before)
{
    // Each call links one pair, so they run from front to back; setRovingFocus later puts the
    // actions and number fields between btnNewTask and btnCheck.
    setTabOrder(after, btnPractice);
    setTabOrder(btnPractice, btnNewTask);
    setTabOrder(btnNewTask, btnCheck);
    setTabOrder(btnCheck, btnHint);
    setTabOrder(btnHint, before);
}

void PracticeForm::showBoard(const metod::Board* board)
{
    board_ = board;
    // A new object for each board, so no answers are carried over, even when the method is the
    // same.
    practice_ = board ? std::make_unique<metod::Practice>(*board) : nullptr;
    btnPractice->setEnabled(board != nullptr);
    btnNewTask->setEnabled(board != nullptr);
    if (!board) {
        // If practice was on, this runs btnPracticeToggled(false), which hides the question and
        // emits practisingChanged.
        btnPractice->setChecked(false);
        return;
    }
    // The buttons are remade only for another method; haveActions_ forces it for the first board,
    // whatever method_ holds until then.
    if (!haveActions_ || board->method() != method_) {
        method_ = board->method();
        makeActionButtons();
    }
    for (QLabel* label : {hint, verdict})
        Announce(label, QString());
}

void PracticeForm::btnPracticeToggled(bool on)
{
    questionPart->setVisible(on);
    // Switching off leaves practice_ alone, so switching on again goes on with the same score.
    if (on && practice_) {
        for (QLabel* label : {hint, verdict})
            Announce(label, QString());
        ask();
    }
    emit practisingChanged(on);
}

void PracticeForm::btnNewTaskClick()
{
    const metod::Task task = metod::NewTask(QRandomGenerator::global()->generate64());
    // Switched on before the signal, so that practice is already on when the receiver acts on the
    // new task.
    if (!btnPractice->isChecked())
        btnPractice->setChecked(true);
    emit newTaskRequested(Utf8(task.source), Utf8(task.pattern));
}

void PracticeForm::at(std::uint64_t step)
{
    if (!practice_)
        return;
    // If an accepted answer has brought the practice to step 4, at(4) keeps the verdict on show,
    // while at(7) moves the practice and clears both verdict and hint.
    if (step == practice_->step() && practice_->answered() > 0) {
        // The step an answer moved to: its verdict stays.
        ask();
        return;
    }
    practice_->At(step);
    for (QLabel* label : {hint, verdict})
        Announce(label, QString());
    ask();
}

// The radio buttons of the method's actions, labelled with their words, in
// three columns.
void PracticeForm::makeActionButtons()
{
    // A deleted button leaves the group and the layout by itself, so the ids can start from 0
    // again.
    for (QRadioButton* button : actions_)
        delete button;
    actions_.clear();
    actionOf_ = metod::ActionsOf(method_);
    for (std::size_t i = 0; i < actionOf_.size(); ++i) {
        auto* button = new QRadioButton(Utf8(metod::ActionWord(actionOf_[i])), grpActions);
        button->setObjectName(QStringLiteral("radAction%1").arg(i));
        actionGroup_->addButton(button, static_cast<int>(i));
        button->installEventFilter(this);
        // Three to a row: the fifth button, i = 4, goes to row 1, column 1, counted from 0.
        layActions->addWidget(button, static_cast<int>(i / 3), static_cast<int>(i % 3));
        button->show();
        actions_.push_back(button);
    }
    haveActions_ = true;
}

// The open question: its prompt on the group, no action chosen, no fields;
// at the trace's end no question, and the score.
void PracticeForm::ask()
{
    refuse(QString(), nullptr);
    const std::optional<metod::Question> question = practice_->Asked();
    for (QWidget* part : std::initializer_list<QWidget*>{grpActions, btnCheck, btnHint})
        part->setVisible(question.has_value());
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
    // the choice is cleared.
    actionGroup_->setExclusive(false);
    for (QRadioButton* button : actions_)
        button->setChecked(false);
    actionGroup_->setExclusive(true);
    if (question)
        grpActions->setTitle(Utf8(question->prompt));
    for (QLineEdit* field : numbers_)
        field->clear();
    // With no action chosen this only removes the rows and returns before its own setRovingFocus,
    // hence the call after it.
    showFields();
    setRovingFocus();
    score->setText(Utf8(practice_->Score()));
    score->setVisible(practice_->answered() > 0 || !question);
}

std::optional<metod::Action> PracticeForm::chosen() const
{
    const int id = actionGroup_->checkedId();
    if (id < 0)
        return std::nullopt;
    return actionOf_[static_cast<std::size_t>(id)];
}

// The number fields the chosen action needs, each named by its label. A
// label two actions share keeps what was typed into it.
void PracticeForm::showFields()
{
    // The texts are saved first because removeRow deletes the fields along with their rows;
    // numbers_ is emptied right after, before anything can use the old pointers.
    QHash<QString, QString> typed;
    for (QLineEdit* field : numbers_)
        typed.insert(field->accessibleName(), field->text());
    while (layNumbers->rowCount() > 0)
        layNumbers->removeRow(0);
    numbers_.clear();
    const std::optional<metod::Action> action = chosen();
    if (!action || !practice_ || !practice_->Asked())
        return;
    int i = 0;
    // Entry i of FieldsOf has to become numbers_[i]: check() and boardClicked find a field by that
    // index.
    for (const metod::NumberField& number : metod::FieldsOf(method_, *action)) {
        const QString label = Utf8(number.label);
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("edtNumber%1").arg(i++));
        field->setAccessibleName(label);
        field->setMaxLength(24);
        field->setText(typed.value(label));
        auto* caption = new QLabel(label, this);
        caption->setBuddy(field);
        layNumbers->addRow(caption, field);
        // At once, not when the layout gets to it: the focus may go there next.
        caption->show();
        field->show();
        numbers_.push_back(field);
    }
    setRovingFocus();
}

// Tab enters the radio group once, at its checked button (the first where
// none is); the arrows go between its buttons.
void PracticeForm::setRovingFocus()
{
    QAbstractButton* current = actionGroup_->checkedButton();
    if (!current && !actions_.empty())
        current = actions_.front();
    QWidget* previous = btnNewTask;
    for (QRadioButton* button : actions_) {
        // ClickFocus takes a button out of the Tab chain but still lets the mouse and setFocus
        // reach it.
        button->setFocusPolicy(button == current ? Qt::StrongFocus : Qt::ClickFocus);
        setTabOrder(previous, button);
        previous = button;
    }
    for (QLineEdit* field : numbers_) {
        setTabOrder(previous, field);
        previous = field;
    }
    // Closes the chain again behind whatever was inserted; with no actions and no fields it links
    // btnNewTask straight to btnCheck.
    setTabOrder(previous, btnCheck);
    setTabOrder(btnCheck, btnHint);
}

void PracticeForm::refuse(const QString& reason, QWidget* at)
{
    refusal->setText(reason);
    refusal->setVisible(!reason.isEmpty());
    // A null `at` matches no field, so refuse(QString(), nullptr) wipes the reason from every
    // field and from the group.
    for (QLineEdit* field : numbers_)
        field->setAccessibleDescription(field == at ? reason : QString());
    grpActions->setAccessibleDescription(at == grpActions ? reason : QString());
    if (at) {
        QWidget* focus = at;
        // For the group the focus goes to a button in it: the checked one, or the first, which
        // requires that the buttons have been made.
        if (at == grpActions)
            focus = actionGroup_->checkedButton() ? actionGroup_->checkedButton()
                                                  : static_cast<QWidget*>(actions_.front());
        focus->setFocus(Qt::OtherFocusReason);
        Announce(refusal, reason);
    }
}

// A refused answer is said at its field and leaves the question open; an
// accepted one is counted, said and shown.
void PracticeForm::check()
{
    if (!practice_ || !practice_->Asked())
        return;
    // The action may be missing and the numbers are passed as typed; judging both is left to
    // Practice::Check.
    metod::Answer answer{chosen(), {}};
    for (QLineEdit* field : numbers_)
        answer.numbers.push_back(field->text().toStdString());
    const metod::Verdict verdict = practice_->Check(answer);
    if (!verdict.accepted) {
        // A refusal that names no existing field is shown at the action group.
        QWidget* at = grpActions;
        if (verdict.field >= 0 && static_cast<std::size_t>(verdict.field) < numbers_.size())
            at = numbers_[static_cast<std::size_t>(verdict.field)];
        refuse(Utf8(verdict.refusal), at);
        return;
    }
    hint->hide();
    Announce(this->verdict, Utf8(verdict.said));
    // A receiver of the signal may call at(), and ask() then deletes the number fields. The
    // QPointer turns null if the focused one goes, which the test below relies on.
    const QPointer<QWidget> focused = focusWidget();
    emit answered(practice_->step());
    // The focus stays in the form: on the next question's radio group, or
    // at the trace's end on the toggle.
    if (!focused || !focused->isVisible()) {
        if (practice_->Asked() && !actions_.empty())
            actions_.front()->setFocus(Qt::OtherFocusReason);
        else
            btnPractice->setFocus(Qt::OtherFocusReason);
    }
}

void PracticeForm::showHint()
{
    if (!practice_ || !practice_->Asked())
        return;
    Announce(hint, Utf8(practice_->Hint()));
    // Read after Hint(), so that the score shown takes in whatever the hint changed.
    score->setText(Utf8(practice_->Score()));
    score->show();
}

void PracticeForm::watchBoard(BoardWidget* board)
{
    boardWidget_ = board;
    board->installEventFilter(this);
}

// A text cell gives its position to "Позиция в строке" or, where the action
// asks for none, "Начало образца"; a pattern cell its pattern position to
// "Позиция в подстроке" or "j становится".
bool PracticeForm::boardClicked(const QPoint& at)
{
    if (!practising() || !practice_ || !practice_->Asked() || !chosen())
        return false;
    const metod::BoardView& view = boardWidget_->view();
    // The position in the text where the pattern stands at this step; step 0 has no row, so it
    // counts as 1.
    const std::uint64_t start =
        practice_->step() > 0 ? board_->trace().Row(practice_->step()).start : 1;
    for (int i = 0; i < boardWidget_->columns(); ++i) {
        const metod::BoardColumn& column = view.columns[static_cast<std::size_t>(i)];
        std::uint64_t position = 0;
        std::array<metod::Number, 2> takers{};
        if (column.inText && boardWidget_->cellRect(BoardWidget::Source, i).contains(at)) {
            position = column.position;
            takers = {metod::Number::SourcePosition, metod::Number::Start};
        } else if (column.inPattern &&
                   boardWidget_->cellRect(BoardWidget::Pattern, i).contains(at)) {
            // The column's text position becomes one within the pattern, counted from 1: with
            // start 5, column position 7 gives 7 - 5 + 1 = 3.
            position = column.position - start + 1;
            takers = {metod::Number::PatternPosition, metod::Number::JBecomes};
        } else {
            continue;
        }
        const std::vector<metod::NumberField> fields = metod::FieldsOf(method_, *chosen());
        // The takers are tried in order and the first one the action has a field for gets the
        // number, replacing what was typed there.
        for (const metod::Number taker : takers)
            for (std::size_t f = 0; f < fields.size() && f < numbers_.size(); ++f)
                if (fields[f].number == taker) {
                    numbers_[f]->setText(QString::number(position));
                    return true;
                }
        // The clicked cell has been found, so the other columns are not tried even though no field
        // wanted its number.
        return false;
    }
    return false;
}

// The arrows choose the next action or the one before, round the group, as
// a radio group's do.
bool PracticeForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == boardWidget_ && event->type() == QEvent::MouseButtonPress) {
        const auto* click = static_cast<QMouseEvent*>(event);
        if (click->button() == Qt::LeftButton)
            boardClicked(click->position().toPoint());
        // The press is not consumed: the board still handles it itself, whether or not a field
        // took the number.
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    int by = 0;
    if (key == Qt::Key_Right || key == Qt::Key_Down)
        by = 1;
    else if (key == Qt::Key_Left || key == Qt::Key_Up)
        by = -1;
    const auto at = std::find(actions_.begin(), actions_.end(), watched);
    if (by == 0 || at == actions_.end())
        return QWidget::eventFilter(watched, event);
    const int count = static_cast<int>(actions_.size());
    // Adding count keeps the sum from going negative: of five actions, Left from the first gives
    // (0 - 1 + 5) % 5 = 4, and Right from the last gives (4 + 1 + 5) % 5 = 0.
    QRadioButton* next =
        actions_[static_cast<std::size_t>((int(at - actions_.begin()) + by + count) % count)];
    // Checking comes first: through idToggled it builds the action's fields and makes this button
    // the group's Tab stop.
    next->setChecked(true);
    next->setFocus(Qt::TabFocusReason);
    // Consumed, so that the radio button's own arrow handling does not move the choice a second
    // time.
    return true;
}

void PracticeForm::keyPressEvent(QKeyEvent* event)
{
    // Keys that a focused child leaves unhandled come up to the form, so Enter in a number field
    // checks the answer as btnCheck does.
    if (practising() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        check();
        return;
    }
    QWidget::keyPressEvent(event);
}
