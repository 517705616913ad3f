/*
 * Paints one step of a search trace as a grid of cells, a column per text position. showRow stores
 * the board and the row, layOut asks the board for the stretch of text that fits the width, and
 * paintEvent draws from that stored view alone. A resize runs layOut again for the same row. The
 * board is held by a plain pointer and not owned, so it has to stay alive until another is shown
 * or clear is called.
 */
#include "boardwidget.h"

#include "cells.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// One character as the board shows it: a space made visible.
QString Shown(char16_t c)
{
    return QString(QChar(metod::Shown(c)));
}

} // namespace

BoardWidget::BoardWidget(QWidget* parent) : QWidget(parent)
{
    SetUpCells(this);
}

QSize BoardWidget::sizeHint() const
{
    return {24 * cellWidth() + 2 * kCellMargin, kRows * rowHeight() + 2 * kCellMargin};
}

QSize BoardWidget::minimumSizeHint() const
{
    // Four columns, the same floor that layOut puts under the number of cells it asks for.
    return {4 * cellWidth() + 2 * kCellMargin, kRows * rowHeight() + 2 * kCellMargin};
}

// Every column is as wide as the widest position number that the board can
// show, or a character if that is wider.
int BoardWidget::cellWidth() const
{
    // The pattern can hang past the text's end, so the sum of both sizes bounds the numbers; 99
    // stands in while there is no board.
    return CellWidth(font(), board_ ? board_->source().size() + board_->pattern().size() : 99);
}

int BoardWidget::rowHeight() const
{
    return CellRowHeight(font());
}

QRect BoardWidget::cellRect(Row row, int column) const
{
    const int width = cellWidth();
    const int height = rowHeight();
    return {kCellMargin + column * width, kCellMargin + row * height, width, height};
}

void BoardWidget::showRow(const metod::Board* board, const metod::TraceRow& row)
{
    // Boards are compared by address, and before board_ is overwritten: the same board keeps its
    // window, another starts from 0.
    if (board != board_)
        shownFirst_ = 0;
    board_ = board;
    row_ = row;
    layOut();
}

void BoardWidget::clear()
{
    // row_ keeps its old value, which layOut does not read while board_ is null.
    board_ = nullptr;
    view_ = {};
    shownFirst_ = 0;
    update();
}

void BoardWidget::layOut()
{
    if (!board_) {
        view_ = {};
        update();
        return;
    }
    // Only whole columns count: with cells 20 wide, a width of 500 gives (500 - 8) / 20 = 24. The
    // floor of 4 also keeps a zero or negative result out of the unsigned cast below.
    const int cells = std::max(4, (width() - 2 * kCellMargin) / cellWidth());
    view_ = board_->View(row_, static_cast<std::uint64_t>(cells), shownFirst_);
    // The view's first position is handed back at the next layout, so the window carries over from
    // step to step.
    shownFirst_ = view_.first;
    update();
}

void BoardWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void BoardWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    const CellFonts fonts(font());
    const QColor equal(0x1a, 0x7f, 0x37);
    const QColor differ(0xb0, 0x00, 0x20);
    // With an empty view this is -1 and the loop does not run.
    const int last = columns() - 1;
    for (int i = 0; i < columns(); ++i) {
        const metod::BoardColumn& column = view_.columns[static_cast<std::size_t>(i)];
        const bool compared = column.mark != metod::Mark::None;
        const QColor frame = column.mark == metod::Mark::Equal ? equal : differ;

        if (column.inText)
            DrawPosition(painter, colours, fonts, cellRect(Positions, i), column.position);

        // The text's row: hatched and dotted past its end.
        const QRect source = cellRect(Source, i).adjusted(1, 1, -1, -1);
        if (!column.inText) {
            painter.fillRect(source, QBrush(colours.color(QPalette::Mid), Qt::BDiagPattern));
            painter.setPen(QPen(colours.color(QPalette::Dark), 1, Qt::DotLine));
            // A one-pixel outline reaches a pixel beyond the rectangle's width and height, hence
            // the smaller rectangle.
            painter.drawRect(source.adjusted(0, 0, -1, -1));
        } else {
            // The fill goes down before the character, which it would otherwise cover.
            if (column.chose)
                painter.fillRect(source, kChosenFill);
            painter.setPen(colours.color(QPalette::Text));
            painter.setFont(compared || column.chose ? fonts.bold : fonts.text);
            painter.drawText(source, Qt::AlignCenter, Shown(column.character));
            painter.setPen(QPen(colours.color(QPalette::Mid), 1));
            painter.drawLine(source.bottomLeft(), source.bottomRight());
        }

        if (compared) {
            painter.setPen(frame);
            painter.setFont(fonts.bold);
            painter.drawText(cellRect(Marks, i), Qt::AlignCenter,
                             column.mark == metod::Mark::Equal ? QStringLiteral("=")
                                                               : QStringLiteral("\u2260"));
        }

        // The pattern's row: hatched and dotted where it hangs past the end.
        const QRect pattern = cellRect(Pattern, i).adjusted(1, 1, -1, -1);
        if (column.inPattern) {
            painter.fillRect(pattern, kPatternFill);
            if (column.hanging) {
                painter.fillRect(pattern, QBrush(kPatternInk, Qt::BDiagPattern));
                painter.setPen(QPen(kPatternInk, 1, Qt::DotLine));
                painter.drawRect(pattern.adjusted(0, 0, -1, -1));
            }
            DrawPatternCharacter(painter, fonts, pattern, metod::Shown(column.patternCharacter),
                                 compared);
            // The pattern goes on past the board's edge.
            painter.setPen(QPen(kPatternInk, 3));
            // The thick edge is drawn only in the outermost columns, where the view says the
            // pattern is cut.
            if (i == 0 && view_.cutBefore)
                painter.drawLine(pattern.topLeft(), pattern.bottomLeft());
            if (i == last && view_.cutAfter)
                painter.drawLine(pattern.topRight(), pattern.bottomRight());
        }

        // The compared pair: framed, besides its colour and weight.
        if (compared) {
            painter.setPen(
                QPen(frame, 2, column.mark == metod::Mark::Equal ? Qt::SolidLine : Qt::DashLine));
            painter.drawRect(source.adjusted(1, 1, -1, -1));
            painter.drawRect(pattern.adjusted(1, 1, -1, -1));
        }
        // Drawn last, on the same rectangle as the comparison's frame: in a cell both compared and
        // chosen this frame covers the other, and the pattern's cell below still shows the result.
        if (column.chose)
            FrameChosen(painter, source);
    }
}
