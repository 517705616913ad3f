#include "patternstrip.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int kMargin = 4;

QFont PositionFont(QFont font)
{
    font.setPixelSize(std::max(8, font.pixelSize() > 0 ? font.pixelSize() * 7 / 10 : 9));
    return font;
}

} // namespace

PatternStrip::PatternStrip(QWidget* parent) : QWidget(parent)
{
    QFont font = this->font();
    font.setPixelSize(15);
    setFont(font);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

// Every cell is as wide as the widest position shown, or a character if that
// is wider.
int PatternStrip::cellWidth() const
{
    const std::uint32_t widest = cells_.empty() ? 99 : cells_.back().position;
    const QFontMetrics positions(PositionFont(font()));
    const QFontMetrics text(font());
    return std::max(
        {positions.horizontalAdvance(QString(QString::number(widest).size() + 1, QLatin1Char('0'))),
         text.horizontalAdvance(QStringLiteral("Ж")) + 6,
         text.horizontalAdvance(QStringLiteral("\u2423")) + 6});
}

int PatternStrip::rowHeight() const
{
    return QFontMetrics(font()).height() + 6;
}

QSize PatternStrip::sizeHint() const
{
    return {static_cast<int>(std::max<std::size_t>(cells_.size(), 8)) * cellWidth() + 2 * kMargin,
            2 * rowHeight() + 2 * kMargin};
}

QSize PatternStrip::minimumSizeHint() const
{
    return {4 * cellWidth() + 2 * kMargin, 2 * rowHeight() + 2 * kMargin};
}

QRect PatternStrip::characterRect(int index) const
{
    return {kMargin + index * cellWidth(), kMargin + rowHeight(), cellWidth(), rowHeight()};
}

void PatternStrip::showCells(std::vector<metod::PatternCell> cells)
{
    cells_ = std::move(cells);
    updateGeometry();
    update();
}

void PatternStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    const QFont text = font();
    QFont bold = text;
    bold.setBold(true);
    const QFont positions = PositionFont(text);
    const QColor patternFill(0xe4, 0xec, 0xf7);
    const QColor frame(0x8a, 0x5a, 0x00);
    const QColor border(0x3a, 0x5a, 0x8c);
    for (int i = 0; i < static_cast<int>(cells_.size()); ++i) {
        const metod::PatternCell& cell = cells_[static_cast<std::size_t>(i)];
        const QRect character = characterRect(i);
        painter.setPen(colours.color(QPalette::Text));
        painter.setFont(positions);
        painter.drawText(character.translated(0, -rowHeight()), Qt::AlignHCenter | Qt::AlignBottom,
                         QString::number(cell.position));
        const QRect box = character.adjusted(1, 1, -1, -1);
        painter.fillRect(box, cell.framed ? QColor(0xff, 0xe0, 0x66) : patternFill);
        painter.setPen(Qt::black);
        painter.setFont(cell.framed ? bold : text);
        painter.drawText(box, Qt::AlignCenter, QString(QChar(cell.character)));
        if (cell.framed) {
            painter.setPen(QPen(frame, 2));
            painter.drawRect(box.adjusted(1, 1, -1, -1));
        }
        if (cell.underlined) {
            painter.setPen(QPen(border, 3));
            painter.drawLine(box.bottomLeft() + QPoint(0, -1), box.bottomRight() + QPoint(0, -1));
        }
    }
}
