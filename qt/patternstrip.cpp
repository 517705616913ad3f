/*
 * Draws a pattern as a row of cells, with the positions on one line and the characters on the line
 * below. showCells replaces the whole content; the size hints, characterRect and the painting work
 * out their places anew from those cells and the font, so they agree without any stored geometry.
 */
#include "patternstrip.h"

#include "cells.h"

#include <QPainter>

#include <algorithm>

PatternStrip::PatternStrip(QWidget* parent) : QWidget(parent)
{
    SetUpCells(this);
}

// Every cell is as wide as the widest position shown, or a character if that
// is wider.
int PatternStrip::cellWidth() const
{
    // Only the last cell is measured, so positions have to ascend along the strip; an empty one is
    // sized for two digits.
    return CellWidth(font(), cells_.empty() ? 99 : cells_.back().position);
}

int PatternStrip::rowHeight() const
{
    return CellRowHeight(font());
}

QSize PatternStrip::sizeHint() const
{
    return {static_cast<int>(std::max<std::size_t>(cells_.size(), 8)) * cellWidth() +
                2 * kCellMargin,
            2 * rowHeight() + 2 * kCellMargin};
}

QSize PatternStrip::minimumSizeHint() const
{
    return {4 * cellWidth() + 2 * kCellMargin, 2 * rowHeight() + 2 * kCellMargin};
}

QRect PatternStrip::characterRect(int index) const
{
    return {kCellMargin + index * cellWidth(), kCellMargin + rowHeight(), cellWidth(), rowHeight()};
}

void PatternStrip::showCells(std::vector<metod::PatternCell> cells)
{
    cells_ = std::move(cells);
    // The preferred width depends on the cells, so the layout is told too; update() is still
    // needed, since an unchanged size brings no repaint.
    updateGeometry();
    update();
}

void PatternStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const CellFonts fonts(font());
    for (int i = 0; i < static_cast<int>(cells_.size()); ++i) {
        const metod::PatternCell& cell = cells_[static_cast<std::size_t>(i)];
        const QRect character = characterRect(i);
        DrawPosition(painter, palette(), fonts, character.translated(0, -rowHeight()),
                     cell.position);
        const QRect box = character.adjusted(1, 1, -1, -1);
        painter.fillRect(box, cell.framed ? kChosenFill : kPatternFill);
        DrawPatternCharacter(painter, fonts, box, cell.character, cell.framed);
        if (cell.framed)
            FrameChosen(painter, box);
        if (cell.underlined) {
            // The pen is three pixels wide, so the line is raised by one to stay inside the box.
            painter.setPen(QPen(kPatternInk, 3));
            painter.drawLine(box.bottomLeft() + QPoint(0, -1), box.bottomRight() + QPoint(0, -1));
        }
    }
}
