// The character cells that the board and the table's pattern strip draw: the
// font they are drawn in, a cell's size, its colours, and the painting of a
// position over its character and of a cell's character; and an entry of a
// table's list marked in the chosen cells' colour.
#pragma once

#include <QColor>
#include <QFont>

#include <cstdint>

class QListWidgetItem;
class QPainter;
class QPalette;
class QRect;
class QWidget;

constexpr int kCellMargin = 4; // around the cells, inside the widget

inline const QColor kPatternFill(0xe4, 0xec, 0xf7); // a cell of the pattern
inline const QColor kChosenFill(0xff, 0xe0, 0x66);  // a cell the step chose or uses
inline const QColor kChosenFrame(0x8a, 0x5a, 0x00); // its frame
inline const QColor kPatternInk(0x3a, 0x5a, 0x8c);  // the pattern's hatching and edges

// Gives a widget of cells its look: the characters' font, 15 pixels, a fixed
// height, the base colour behind.
void SetUpCells(QWidget* widget);

// The font of a position number, smaller than the characters' `font`.
QFont PositionFont(QFont font);

// The fonts a cell is drawn in, from the characters' font.
struct CellFonts
{
    explicit CellFonts(const QFont& font);

    QFont text;
    QFont bold;
    QFont positions;
};

// A cell is as wide as the widest position number up to `widest`, or a
// character if that is wider: a number always stands over its character,
// centred. Characters in `font`.
int CellWidth(const QFont& font, std::uint64_t widest);
int CellRowHeight(const QFont& font);

// Position `position`, in the text's colour, at the bottom of `cell`.
void DrawPosition(QPainter& painter, const QPalette& colours, const CellFonts& fonts,
                  const QRect& cell, std::uint64_t position);
// A pattern's character `shown`, black, centred in `box`, bold if `bold`.
void DrawPatternCharacter(QPainter& painter, const CellFonts& fonts, const QRect& box,
                          char16_t shown, bool bold);
// The frame of a chosen cell's `box`, inside it.
void FrameChosen(QPainter& painter, const QRect& box);

// An entry of a table's list that the step sets or uses: bold, black on the
// chosen cells' yellow, selected.
void MarkUsedEntry(QListWidgetItem* item);
