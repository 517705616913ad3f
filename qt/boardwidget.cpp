/*
 * Shows one row of a search trace as a grid of cells, fitting as many text columns as the widget's
 * width allows. A new row and a resize both go through layOut, which asks the board for a view of
 * that many columns and keeps it in view_; painting takes the cells' contents from there. Cell
 * sizes are not stored: they are worked out on each call from the font and the board. The board is
 * held by a bare pointer that sizing, layout and painting all follow, so it must stay alive until
 * another is shown or clear() is called.
 */
#include "boardwidget.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr int kMargin = 4;

// One character as the board shows it: a space made visible.
QString Shown(char16_t c)
{
    return QString(QChar(metod::Shown(c)));
}

QFont PositionFont(QFont font)
{
    // Seven tenths of the text's size, but at least 8: 15 pixels give 10. A font set in points
    // reports a pixel size of -1 and gets 9.
    font.setPixelSize(std::max(8, font.pixelSize() > 0 ? font.pixelSize() * 7 / 10 : 9));
    return font;
}

} // namespace

BoardWidget::BoardWidget(QWidget* parent) : QWidget(parent)
{
    QFont font = this->font();
    font.setPixelSize(15);
    setFont(font);
    // The height is fixed at the hint because the number of rows never changes; extra width
    // becomes more columns.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

QSize BoardWidget::sizeHint() const
{
    return {24 * cellWidth() + 2 * kMargin, kRows * rowHeight() + 2 * kMargin};
}

QSize BoardWidget::minimumSizeHint() const
{
    return {4 * cellWidth() + 2 * kMargin, kRows * rowHeight() + 2 * kMargin};
}

// Every column is as wide as the widest position number that the board can
// show, or a character if that is wider: a number always stands over its
// character, centred, whatever its type.
int BoardWidget::cellWidth() const
{
    // A pattern hanging past the text's end takes positions beyond it, hence the sum of both
    // lengths.
    const std::uint64_t widest = board_ ? board_->source().size() + board_->pattern().size() : 99;
    const QFontMetrics positions(PositionFont(font()));
    const QFontMetrics text(font());
    // One digit more than the number has leaves a gap between neighbours: a widest position of
    // 1005 is measured as five zeros.
    const int digits =
        positions.horizontalAdvance(QString(QString::number(widest).size() + 1, QLatin1Char('0')));
    return std::max({digits, text.horizontalAdvance(QStringLiteral("Ж")) + 6,
                     text.horizontalAdvance(QStringLiteral("\u2423")) + 6});
}

int BoardWidget::rowHeight() const
{
    return QFontMetrics(font()).height() + 6;
}

QRect BoardWidget::cellRect(Row row, int column) const
{
    const int width = cellWidth();
    const int height = rowHeight();
    // The row's enum value is its place from the top, so reordering Row reorders the board.
    return {kMargin + column * width, kMargin + row * height, width, height};
}

void BoardWidget::showRow(const metod::Board* board, const metod::TraceRow& row)
{
    // Boards are told apart by address, so this test has to come before board_ is overwritten.
    if (board != board_)
        shownFirst_ = 0;
    board_ = board;
    row_ = row;
    layOut();
}

void BoardWidget::clear()
{
    board_ = nullptr;
    view_ = {};
    shownFirst_ = 0;
    update();
}

void BoardWidget::layOut()
{
    if (!board_) {
        // With an empty view columns() is 0, and painting leaves only the background.
        view_ = {};
        update();
        return;
    }
    // A part column is dropped: 300 pixels with cells of 20 give 292 / 20 = 14. The floor of 4
    // matches minimumSizeHint.
    const int cells = std::max(4, (width() - 2 * kMargin) / cellWidth());
    view_ = board_->View(row_, static_cast<std::uint64_t>(cells), shownFirst_);
    // The first position shown is handed back to the next View call, which is how the window on
    // the text carries over from step to step.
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
    const QFont text = font();
    QFont bold = text;
    bold.setBold(true);
    const QFont positions = PositionFont(text);
    const QColor equal(0x1a, 0x7f, 0x37);
    const QColor differ(0xb0, 0x00, 0x20);
    const QColor patternFill(0xe4, 0xec, 0xf7);
    const int last = columns() - 1;
    for (int i = 0; i < columns(); ++i) {
        const metod::BoardColumn& column = view_.columns[static_cast<std::size_t>(i)];
        const bool compared = column.mark != metod::Mark::None;
        // Unmarked columns get the "differ" colour here too, but it is used only where a pair was
        // compared.
        const QColor frame = column.mark == metod::Mark::Equal ? equal : differ;

        painter.setPen(colours.color(QPalette::Text));
        if (column.inText) {
            painter.setFont(positions);
            painter.drawText(cellRect(Positions, i), Qt::AlignHCenter | Qt::AlignBottom,
                             QString::number(column.position));
        }

        // The text's row: hatched and dotted past its end.
        const QRect source = cellRect(Source, i).adjusted(1, 1, -1, -1);
        if (!column.inText) {
            painter.fillRect(source, QBrush(colours.color(QPalette::Mid), Qt::BDiagPattern));
            painter.setPen(QPen(colours.color(QPalette::Dark), 1, Qt::DotLine));
            // drawRect's outline reaches one pixel beyond the rectangle's width and height, so it
            // is shrunk to stay inside the cell.
            painter.drawRect(source.adjusted(0, 0, -1, -1));
        } else {
            if (column.chose)
                painter.fillRect(source, QColor(0xff, 0xe0, 0x66));
            painter.setPen(colours.color(QPalette::Text));
            painter.setFont(compared || column.chose ? bold : text);
            painter.drawText(source, Qt::AlignCenter, Shown(column.character));
            painter.setPen(QPen(colours.color(QPalette::Mid), 1));
            painter.drawLine(source.bottomLeft(), source.bottomRight());
        }

        if (compared) {
            painter.setPen(frame);
            painter.setFont(bold);
            painter.drawText(cellRect(Marks, i), Qt::AlignCenter,
                             column.mark == metod::Mark::Equal ? QStringLiteral("=")
                                                               : QStringLiteral("\u2260"));
        }

        // The pattern's row: hatched and dotted where it hangs past the end.
        const QRect pattern = cellRect(Pattern, i).adjusted(1, 1, -1, -1);
        if (column.inPattern) {
            // Fill, then hatching, then the character, so that the letter stays readable on top.
            painter.fillRect(pattern, patternFill);
            if (column.hanging) {
                painter.fillRect(pattern, QBrush(QColor(0x3a, 0x5a, 0x8c), Qt::BDiagPattern));
                painter.setPen(QPen(QColor(0x3a, 0x5a, 0x8c), 1, Qt::DotLine));
                painter.drawRect(pattern.adjusted(0, 0, -1, -1));
            }
            painter.setPen(Qt::black);
            painter.setFont(compared ? bold : text);
            painter.drawText(pattern, Qt::AlignCenter, Shown(column.patternCharacter));
            // The pattern goes on past the board's edge.
            painter.setPen(QPen(QColor(0x3a, 0x5a, 0x8c), 3));
            if (i == 0 && view_.cutBefore)
                painter.drawLine(pattern.topLeft(), pattern.bottomLeft());
            if (i == last && view_.cutAfter)
                painter.drawLine(pattern.topRight(), pattern.bottomRight());
        }

        // The compared pair: framed, besides its colour and weight.
        if (compared) {
            painter.setPen(
                QPen(frame, 2, column.mark == metod::Mark::Equal ? Qt::SolidLine : Qt::DashLine));
            // Both frames wait until the two rows are filled, as the fills would otherwise paint
            // over them.
            painter.drawRect(source.adjusted(1, 1, -1, -1));
            painter.drawRect(pattern.adjusted(1, 1, -1, -1));
        }
        // Drawn last on the same rectangle: where the chosen character is also the compared one,
        // this frame covers the pair's in the text row, and the pattern's cell keeps its own.
        if (column.chose) {
            painter.setPen(QPen(QColor(0x8a, 0x5a, 0x00), 2));
            painter.drawRect(source.adjusted(1, 1, -1, -1));
        }
    }
}
