// The trace window, "Ход поиска": every step of the last search, as the
// core's board model gives it, beside the main window.
#pragma once

#include "board.h"
#include "ui_traceform.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

class PracticeForm;
class TableBuildForm;

class TTraceForm : public QWidget, private Ui::TTraceForm
{
    Q_OBJECT

  public:
    explicit TTraceForm(QWidget* parent = nullptr);
    ~TTraceForm() override;

    // Shows the search of `method` over the two texts (code-page bytes) at
    // step 1; a search with no rows shows no search.
    void showSearch(metod::Method method, std::string source, std::string pattern);
    void showNoSearch();
    bool hasSearch() const { return board_ != nullptr; }
    std::uint64_t step() const { return step_; }
    const metod::Board* searchBoard() const { return board_; }
    // The size that shows every control and all eight columns of the rows
    // of a trace of up to 10^12 rows, made to fit `area` with the frame's
    // `margins` around it (the window then scrolls).
    void fitInto(const QRect& area, QSize margins);
    // The selected rows, tab-separated after the header, as the command
    // line's trace prints them.
    QString selectedRowsText() const;
    // "Проверь себя" is on: no part may show a step past the current one.
    bool practising() const;

  signals:
    // F6: the focus goes back to the main window.
    void returnRequested();
    // "Новая задача": the two texts (UTF-8) to search with `method`.
    void newTaskRequested(metod::Method method, const QString& source, const QString& pattern);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showMethod(metod::Method method);
    void goToChosen(metod::Method method, std::uint64_t step);
    void sizeColumns();
    void copyRows();
    void rowsContextMenu(const QPoint& position);
    // A typed step may go past the current one while practising; a button's
    // may not.
    void goTo(std::uint64_t to, bool typed = false);
    // Step 0, before the first, is shown only while practising.
    std::uint64_t firstStep() const { return practising() ? 0 : 1; }
    void showStep(std::uint64_t to);
    void goToTyped();
    void markStep(const QString& reason);
    void stopPlaying();
    void btnPlayClick();
    void drawTable(const metod::TraceRow& row);
    void drawRows();
    void setStepButtons();

    // The three methods' boards of the last search's texts, in the buttons'
    // order; board_ is the one shown.
    std::array<std::unique_ptr<metod::Board>, 3> boards_;
    metod::Board* board_ = nullptr;
    std::uint64_t step_ = 0;
    QTimer playing_;
    PracticeForm* practice_ = nullptr;
    TableBuildForm* tableBuild_ = nullptr;
};
