// "Как строится таблица", a part that opens and closes: the building of the method's table, step by
// step, as the core's table trace gives it: the pattern with what the step looks at, the table
// after the step with the entry just set marked, the step's sentence and line, and its own four
// stepping buttons. It opens at its last step. "Заполнить самому" turns the finished table into
// fields, checked each by "Проверить", with a way to the step that sets a wrong entry. The trace
// window places it and tells it the board on show.
#pragma once

#include "tablebuild.h"
#include "ui_tablebuildform.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

class TableBuildForm : public QWidget, private Ui::TableBuildForm
{
    Q_OBJECT

  public:
    // The most fields "Заполнить самому" makes: a longer table is only
    // stepped through.
    static constexpr std::size_t kMostFields = 64;

    explicit TableBuildForm(QWidget* parent = nullptr);
    ~TableBuildForm() override;

    // The table of the board's method and pattern, at its last step; none
    // (hidden) for no board, said in words for the simple search.
    void showBoard(const metod::Board* board);
    const metod::TableTrace* table() const { return table_.get(); }
    std::uint64_t step() const { return step_; }
    void goTo(std::uint64_t step);
    // Puts the part's controls in the window's tab order just before
    // `before`.
    void placeBefore(QWidget* before);

    // "Заполнить самому"'s fields, in the finished table's order.
    const std::vector<QLineEdit*>& fillFields() const { return fields_; }

  private:
    void showOpen(std::optional<bool> any = std::nullopt);
    void showStep(std::uint64_t step);
    void setStepButtons();
    void btnFillInToggled(bool on);
    void makeFields();
    void checkFilled();

    std::unique_ptr<metod::TableTrace> table_;
    std::uint64_t step_ = 0;
    struct FieldRow
    {
        QLabel* caption;
        QLineEdit* field;
        QLabel* said;
        QPushButton* toStep;
        std::uint64_t setBy = 0; // the step its button goes to; 0 while it is right
    };
    std::vector<FieldRow> rows_;
    std::vector<QLineEdit*> fields_;
};
