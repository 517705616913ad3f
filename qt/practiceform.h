// "Проверь себя": the toggle, "Новая задача" and, while practising, the
// question about the step after the one shown, as the core's practice asks
// it: a radio group of the method's actions, the number fields the chosen
// action needs, "Проверить" and "Подсказка", the verdict (announced) and the
// score. The trace window places it, tells it the board and the step shown,
// and shows the step an answer moves to.
#pragma once

#include "practice.h"
#include "ui_practiceform.h"

#include <QWidget>

#include <memory>
#include <vector>

class BoardWidget;
class QButtonGroup;
class QLineEdit;
class QRadioButton;

class PracticeForm : public QWidget, private Ui::PracticeForm
{
    Q_OBJECT

  public:
    explicit PracticeForm(QWidget* parent = nullptr);
    ~PracticeForm() override;

    // The trace on show, or none. Another board starts the score anew; while
    // it lives the board must outlive it.
    void showBoard(const metod::Board* board);
    // The step the window shows (0 before the first): the question is about
    // the next. A step other than the one an answer moved to asks again.
    void at(std::uint64_t step);
    // Puts the form's controls in the window's tab order between `after`
    // and `before`.
    void placeInTabOrder(QWidget* after, QWidget* before);
    // A click on a cell of the board's text or pattern, while practising,
    // fills the chosen action's field for a position there.
    void watchBoard(BoardWidget* board);
    bool practising() const { return btnPractice->isChecked(); }
    const metod::Practice* practice() const { return practice_.get(); }

    // The radio buttons of the open question and the number fields of the
    // chosen action, in order.
    const std::vector<QRadioButton*>& actionButtons() const { return actions_; }
    const std::vector<QLineEdit*>& numberFields() const { return numbers_; }

  signals:
    void practisingChanged(bool on);
    // An accepted answer: the window shows `step`, the step asked about.
    void answered(std::uint64_t step);
    // "Новая задача": a fresh source and pattern for the method on show.
    void newTaskRequested(const QString& source, const QString& pattern);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void btnPracticeToggled(bool on);
    void btnNewTaskClick();
    void check();
    void showHint();
    void ask();
    void makeActionButtons();
    void showFields();
    void setRovingFocus();
    void refuse(const QString& reason, QWidget* at);
    bool boardClicked(const QPoint& at);
    std::optional<metod::Action> chosen() const;

    const metod::Board* board_ = nullptr;
    BoardWidget* boardWidget_ = nullptr;
    std::unique_ptr<metod::Practice> practice_;
    QButtonGroup* actionGroup_ = nullptr;
    std::vector<QRadioButton*> actions_;
    std::vector<metod::Action> actionOf_;
    std::vector<QLineEdit*> numbers_;
    std::vector<QWidget*> numberRows_;
    metod::Method method_ = metod::Method::Simple;
    bool haveActions_ = false;
};
