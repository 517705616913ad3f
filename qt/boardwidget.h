// The board of the trace window: the text around the alignment with each
// character's position, the "=" or "≠" of the pair compared, and the pattern
// at its alignment, drawn from the core's board model, one column per text
// position.
#pragma once

#include "board.h"

#include <QWidget>

class BoardWidget : public QWidget
{
    Q_OBJECT

  public:
    enum Row { Positions, Source, Marks, Pattern, kRows };

    explicit BoardWidget(QWidget* parent = nullptr);

    // Shows row `row` of `board`'s trace; nullptr shows no search. The
    // window on the text is kept from the step shown before, while the board
    // is the same; a new board starts at its first position.
    void showRow(const metod::Board* board, const metod::TraceRow& row);
    void clear();

    // The rectangle of a cell, in the widget's coordinates, as it is drawn.
    QRect cellRect(Row row, int column) const;
    const metod::BoardView& view() const { return view_; }
    int columns() const { return static_cast<int>(view_.columns.size()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void layOut();
    int cellWidth() const;
    int rowHeight() const;

    const metod::Board* board_ = nullptr;
    metod::TraceRow row_;
    metod::BoardView view_;
    std::uint64_t shownFirst_ = 0;
};
