// The pattern as the table's building draws it: each cell's position above
// its character, the cells the step compares or writes for framed, the border
// that KMP's r names underlined, as the core's table trace gives them.
#pragma once

#include "tablebuild.h"

#include <QWidget>

#include <vector>

class PatternStrip : public QWidget
{
    Q_OBJECT

  public:
    explicit PatternStrip(QWidget* parent = nullptr);

    void showCells(std::vector<metod::PatternCell> cells);
    const std::vector<metod::PatternCell>& cells() const { return cells_; }
    // The rectangle of cell `index`'s character, as it is drawn.
    QRect characterRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int cellWidth() const;
    int rowHeight() const;

    std::vector<metod::PatternCell> cells_;
};
