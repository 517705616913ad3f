/*
 * Measures and paints character cells, so that widgets showing them agree on size and look.
 * CellWidth and CellFonts both take the number font from PositionFont, so the width measured
 * belongs to the font drawn.
 */
#include "cells.h"

#include <QListWidgetItem>
#include <QPainter>
#include <QWidget>

#include <algorithm>

void SetUpCells(QWidget* widget)
{
    QFont font = widget->font();
    font.setPixelSize(15);
    widget->setFont(font);
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    widget->setAutoFillBackground(true);
    widget->setBackgroundRole(QPalette::Base);
}

QFont PositionFont(QFont font)
{
    // Seven tenths of the characters' size, at least 8: 15 pixels give 10. A font sized in points
    // reports a pixel size of -1 and gets 9.
    font.setPixelSize(std::max(8, font.pixelSize() > 0 ? font.pixelSize() * 7 / 10 : 9));
    return font;
}

CellFonts::CellFonts(const QFont& font) : text(font), bold(font), positions(PositionFont(font))
{
    bold.setBold(true);
}

int CellWidth(const QFont& font, std::uint64_t widest)
{
    const QFontMetrics positions(PositionFont(font));
    const QFontMetrics text(font);
    // One digit more than the number has, as space between neighbours: 99 is measured as "000".
    const int digits =
        positions.horizontalAdvance(QString(QString::number(widest).size() + 1, QLatin1Char('0')));
    return std::max({digits, text.horizontalAdvance(QStringLiteral("Ж")) + 6,
                     text.horizontalAdvance(QStringLiteral("\u2423")) + 6});
}

int CellRowHeight(const QFont& font)
{
    return QFontMetrics(font).height() + 6;
}

void DrawPosition(QPainter& painter, const QPalette& colours, const CellFonts& fonts,
                  const QRect& cell, std::uint64_t position)
{
    painter.setPen(colours.color(QPalette::Text));
    painter.setFont(fonts.positions);
    painter.drawText(cell, Qt::AlignHCenter | Qt::AlignBottom, QString::number(position));
}

void DrawPatternCharacter(QPainter& painter, const CellFonts& fonts, const QRect& box,
                          char16_t shown, bool bold)
{
    // Black instead of the palette's text colour, because the pattern's fill is a fixed light
    // colour that does not follow the theme.
    painter.setPen(Qt::black);
    painter.setFont(bold ? fonts.bold : fonts.text);
    painter.drawText(box, Qt::AlignCenter, QString(QChar(shown)));
}

void FrameChosen(QPainter& painter, const QRect& box)
{
    painter.setPen(QPen(kChosenFrame, 2));
    // Moved in by one pixel, so the two-pixel stroke stays within the box.
    painter.drawRect(box.adjusted(1, 1, -1, -1));
}

void MarkUsedEntry(QListWidgetItem* item)
{
    // The item must already belong to a list, whose font is the base for the bold one.
    QFont bold = item->listWidget()->font();
    bold.setBold(true);
    item->setFont(bold);
    item->setBackground(kChosenFill);
    item->setForeground(Qt::black);
    item->setSelected(true);
}
