// The trace window, "Ход поиска": every step of the last search, as the
// core's board model gives it, beside the main window.
#pragma once

#include "board.h"
#include "ui_traceform.h"

#include <QTimer>
#include <QWidget>

#include <memory>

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
    const metod::Board* searchBoard() const { return board_.get(); }

  signals:
    // F6: the focus goes back to the main window.
    void returnRequested();

  private:
    void goTo(std::uint64_t to);
    void showStep(std::uint64_t to);
    void goToTyped();
    void markStep(const QString& reason);
    void stopPlaying();
    void btnPlayClick();
    void drawTable(const metod::TraceRow& row);
    void drawRows();
    void setStepButtons();

    std::unique_ptr<metod::Board> board_;
    std::uint64_t step_ = 0;
    QTimer playing_;
};
