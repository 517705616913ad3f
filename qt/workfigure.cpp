/*
 * Draws how many comparisons each of three search methods made along a text, as one bar strip per
 * method on a common scale, and turns a click or Enter on a strip into a signal that names a step
 * of that method's trace. The figure holds the profiles and the scale, while a strip keeps just
 * its selected stretch and the current step's start and reads the rest through the figure. New
 * traces, their removal and a resize all end in layOutProfiles, which brings profiles, scale,
 * texts and selections into agreement. The current step comes in through showCurrent, and the
 * user's pick goes out through choose. Screen readers read and move the same selection through an
 * accessible slider.
 */
#include "workfigure.h"

#include "board.h"
#include "utf8.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// This order is the order of the strips on screen and of the busiest-stretch lines; the arrays are
// indexed by Index, not by place in this list.
constexpr metod::Method kMethods[] = {metod::Method::Simple, metod::Method::BoyerMoore,
                                      metod::Method::Kmp};
constexpr int kBorder = 1; // the strip's frame, inside which the stretches stand
const QColor kBar(0x3a, 0x5a, 0x8c);
const QColor kHere(0xb0, 0x00, 0x20);
const QColor kChosen(Qt::black);

// The enum's value is the slot in every three-element array here and the number in the object
// names, so the three methods must have the values 0 to 2.
std::size_t Index(metod::Method method)
{
    return static_cast<std::size_t>(method);
}

// A strip as a screen reader meets it: a slider named by its method, whose
// value is its selected stretch (1-based) and says it in words.
class AccessibleStrip : public QAccessibleWidget, public QAccessibleValueInterface
{
  public:
    explicit AccessibleStrip(StripWidget* strip) : QAccessibleWidget(strip, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast to the second base has to happen before the pointer becomes void*: the two
        // bases lie at different addresses in the object, and the caller turns the result straight
        // back into a value interface.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return Utf8(metod::MethodName(strip()->method()));
        // Value and description give the same words, which is why StripWidget::select announces a
        // change of both.
        case QAccessible::Value:
        case QAccessible::Description:
            return strip()->valueText();
        default:
            return QAccessibleWidget::text(t);
        }
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // The widget itself stays enabled while steps can't be reached, so its own state would not
        // tell; the figure's flag is added here.
        state.disabled = state.disabled || !strip()->goToAvailable();
        return state;
    }
    QVariant currentValue() const override
    {
        // With five stretches and selected() at 0 this gives 1; 0 is kept for a strip without
        // stretches.
        return qulonglong(strip()->stretches() == 0 ? 0 : strip()->selected() + 1);
    }
    void setCurrentValue(const QVariant& value) override
    {
        // A value that doesn't convert comes out as 0 and is ignored, which also keeps chosen - 1
        // from wrapping. A value past the end is left to select, which takes the last stretch.
        const qulonglong chosen = value.toULongLong();
        if (chosen >= 1)
            strip()->select(static_cast<std::size_t>(chosen - 1));
    }
    QVariant maximumValue() const override
    {
        // At least 1, so that the range doesn't end below its minimum when there are no stretches.
        return qulonglong(std::max<std::size_t>(strip()->stretches(), 1));
    }
    QVariant minimumValue() const override { return qulonglong(1); }
    QVariant minimumStepSize() const override { return qulonglong(1); }

  private:
    StripWidget* strip() const { return static_cast<StripWidget*>(widget()); }
};

// Qt offers each factory the object's class name; returning null leaves the object to the other
// factories and Qt's own interfaces.
QAccessibleInterface* StripFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("StripWidget") && object->isWidgetType())
        return new AccessibleStrip(static_cast<StripWidget*>(object));
    return nullptr;
}

} // namespace

WorkFigure::WorkFigure(QWidget* parent) : QGroupBox(parent)
{
    // A static local, so the factory is installed once for the process, however many figures are
    // built.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(StripFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setTitle(Utf8(metod::kFigureTitle));
    auto* layout = new QVBoxLayout(this);
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("workScale"));
    caption_->setWordWrap(true);
    layout->addWidget(caption_);
    for (const metod::Method method : kMethods) {
        QLabel* label = new QLabel(this);
        label->setObjectName(QStringLiteral("stripLabel%1").arg(Index(method)));
        label->setWordWrap(true);
        StripWidget* strip = new StripWidget(this, method);
        strip->setObjectName(QStringLiteral("strip%1").arg(Index(method)));
        label->setBuddy(strip);
        layout->addWidget(label);
        layout->addWidget(strip);
        labels_[Index(method)] = label;
        strips_[Index(method)] = strip;
    }
    hint_ = new QLabel(Utf8(metod::kFigureHint), this);
    hint_->setObjectName(QStringLiteral("workHint"));
    hint_->setWordWrap(true);
    layout->addWidget(hint_);

    // The numbers, in a part that opens on demand and is drawn only while open.
    numbersToggle_ = new QToolButton(this);
    numbersToggle_->setObjectName(QStringLiteral("numbersToggle"));
    numbersToggle_->setText(Utf8(metod::kNumbersTitle));
    numbersToggle_->setCheckable(true);
    numbersToggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    numbersToggle_->setArrowType(Qt::RightArrow);
    numbersToggle_->setAutoRaise(true);
    numbersToggle_->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(numbersToggle_);
    numbers_ = new QWidget(this);
    numbers_->setObjectName(QStringLiteral("numbers"));
    auto* numbersLayout = new QVBoxLayout(numbers_);
    numbersLayout->setContentsMargins(0, 0, 0, 0);
    for (const metod::Method method : kMethods) {
        busiest_[Index(method)] = new QLabel(numbers_);
        busiest_[Index(method)]->setObjectName(QStringLiteral("busiest%1").arg(Index(method)));
        busiest_[Index(method)]->setWordWrap(true);
        numbersLayout->addWidget(busiest_[Index(method)]);
    }
    numbersTable_ = new QTableWidget(numbers_);
    numbersTable_->setObjectName(QStringLiteral("numbersTable"));
    numbersTable_->setAccessibleName(Utf8(metod::kNumbersCaption));
    numbersTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    numbersTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab then leaves the table for the next widget instead of stepping through its cells.
    numbersTable_->setTabKeyNavigation(false);
    numbersTable_->verticalHeader()->hide();
    const std::vector<std::string> header = metod::NumbersHeader();
    numbersTable_->setColumnCount(static_cast<int>(header.size()));
    QStringList names;
    for (const std::string& name : header)
        names << Utf8(name);
    numbersTable_->setHorizontalHeaderLabels(names);
    numbersTable_->horizontalHeader()->setDefaultAlignment(
        Qt::Alignment(QFlag(Qt::AlignCenter | Qt::TextWordWrap)));
    numbersTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    numbersTable_->setMinimumHeight(12 * numbersTable_->fontMetrics().height());
    numbersLayout->addWidget(numbersTable_);
    numbers_->hide();
    layout->addWidget(numbers_);
    connect(numbersToggle_, &QToolButton::toggled, this, [this](bool open) {
        numbersToggle_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        // Drawn before it is shown: layOutProfiles skips the numbers while they are hidden, so the
        // table may still hold those of an earlier search or width.
        if (open)
            drawNumbers();
        numbers_->setVisible(open);
    });
    // Must come last, since it reaches every label and strip made above. It also makes the first
    // scale_, which scale() dereferences without a check.
    showNoTraces();
}

// All three pointers must be set, because hasTraces looks at the first one alone and
// layOutProfiles then reads the other two.
void WorkFigure::showTraces(const std::array<const metod::Trace*, 3>& traces)
{
    traces_ = traces;
    // Forgets the last stretch count; otherwise an unchanged width would make layOutProfiles keep
    // the previous search's profiles.
    wanted_ = 0;
    for (StripWidget* strip : strips_) {
        strip->selected_ = 0;
        strip->start_ = 0;
    }
    setEnabled(true);
    layOutProfiles();
}

void WorkFigure::showNoTraces()
{
    traces_ = {};
    // Emptied by hand, because layOutProfiles leaves the profiles as they are when there are no
    // traces.
    for (auto& profile : profiles_)
        profile.clear();
    wanted_ = 0;
    for (StripWidget* strip : strips_) {
        strip->selected_ = 0;
        strip->start_ = 0;
    }
    layOutProfiles();
    setEnabled(false);
}

// A strip's start_ is nonzero only while its method is the one shown, so it also tells which strip
// is being left. Going from Simple to Kmp puts Simple's selection back to 0, while a BoyerMoore
// strip that wasn't shown keeps the stretch chosen on it.
void WorkFigure::showCurrent(metod::Method method, std::uint64_t start)
{
    for (StripWidget* strip : strips_) {
        const bool shown = strip->method() == method;
        if (!shown && strip->start_ != 0) {
            // Another method came on the window: its strip starts afresh.
            strip->selected_ = 0;
        }
        strip->start_ = shown ? start : 0;
        if (shown && start > 0)
            strip->select(metod::StretchAt(profile(method), start));
        strip->update();
    }
}

const std::vector<metod::Stretch>& WorkFigure::profile(metod::Method method) const
{
    return profiles_[Index(method)];
}

StripWidget* WorkFigure::strip(metod::Method method) const
{
    return strips_[Index(method)];
}

void WorkFigure::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    layOutProfiles();
}

// The profiles at the strips' width, in device-independent pixels (the
// stretches change only where that number does), and the scale, labels and
// numbers drawn from them.
void WorkFigure::layOutProfiles()
{
    // The strips share one layout column, so the first one's width serves for all: 302 pixels
    // leave 300 inside the frame. The floor at 0 matters because a width below 2 would turn
    // negative and become a huge number in the unsigned cast.
    const std::uint64_t wanted = metod::StretchesFor(
        static_cast<std::uint64_t>(std::max(0, strips_[0]->width() - 2 * kBorder)));
    // Profiles are recomputed just when the stretch count changes; a resize that keeps the count
    // still refreshes the scale, the labels and the selections below.
    if (hasTraces() && wanted != wanted_) {
        wanted_ = wanted;
        for (const metod::Method method : kMethods)
            profiles_[Index(method)] = traces_[Index(method)]->size() == 0
                                           ? std::vector<metod::Stretch>()
                                           : metod::Profile(*traces_[Index(method)], wanted);
    }
    std::array<const std::vector<metod::Stretch>*, 3> all{};
    for (const metod::Method method : kMethods)
        all[Index(method)] = &profiles_[Index(method)];
    // One scale over all three profiles, so that equal bar heights mean equal comparisons
    // whichever strip they stand on.
    scale_ = std::make_unique<metod::FigureScale>(all, kBarHeight);
    caption_->setText(hasTraces() ? Utf8(scale_->Caption()) : QString());
    for (const metod::Method method : kMethods) {
        const std::size_t i = Index(method);
        labels_[i]->setText(hasTraces() ? Utf8(metod::StripLabel(method, profiles_[i]))
                                        : Utf8(metod::MethodName(method)));
        StripWidget* strip = strips_[i];
        // Keeps the selection inside the new profile: 70 with 40 stretches left becomes 39, and
        // with none it becomes 0, as the floor of 1 stops 0 - 1 from wrapping.
        strip->selected_ =
            std::min(strip->selected_, std::max<std::size_t>(profiles_[i].size(), 1) - 1);
        // On the strip with the current step the selection is found again from the text position,
        // since the same index means another place once the stretch count differs.
        if (strip->start_ > 0)
            strip->selected_ = metod::StretchAt(profiles_[i], strip->start_);
        strip->update();
    }
    if (numbers_->isVisible())
        drawNumbers();
}

// Each method's busiest stretch, and each stretch's positions with every
// method's comparisons and shifts there.
void WorkFigure::drawNumbers()
{
    for (const metod::Method method : kMethods)
        busiest_[Index(method)]->setText(
            hasTraces() ? Utf8(metod::BusiestText(method, profile(method))) : QString());
    // As many rows as the longest profile has; a method whose trace had no rows has an empty
    // profile and shows zeros.
    std::size_t stretches = 0;
    for (const auto& p : profiles_)
        stretches = std::max(stretches, p.size());
    numbersTable_->setRowCount(static_cast<int>(stretches));
    for (std::size_t r = 0; r < stretches; ++r) {
        // Some profile has row r, because r stays below the longest one's size, so the pointer is
        // set before it is read.
        const metod::Stretch* any = nullptr;
        for (const auto& p : profiles_)
            if (r < p.size())
                any = &p[r];
        // Two positions, then a pair for each method: index 1 fills cells 4 and 5, index 2 fills
        // cells 6 and 7.
        std::array<std::uint64_t, 8> cells{any->first, any->last};
        for (const metod::Method method : kMethods) {
            const auto& p = profile(method);
            cells[2 + 2 * Index(method)] = r < p.size() ? p[r].comparisons : 0;
            cells[3 + 2 * Index(method)] = r < p.size() ? p[r].shifts : 0;
        }
        for (int c = 0; c < 8; ++c) {
            auto* item = new QTableWidgetItem(QString::number(cells[static_cast<std::size_t>(c)]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one that stood in the cell, so
            // a redraw leaves nothing behind.
            numbersTable_->setItem(static_cast<int>(r), c, item);
        }
    }
}

void WorkFigure::setGoToAvailable(bool available)
{
    if (available == goToAvailable_)
        return;
    // Set before the events go out, because a screen reader answering them reads this flag through
    // AccessibleStrip::state.
    goToAvailable_ = available;
    hint_->setEnabled(available);
    for (StripWidget* strip : strips_) {
        QAccessible::State changed;
        // In a state change event this marks which state changed, not its new value, so it is true
        // in both directions.
        changed.disabled = true;
        QAccessibleStateChangeEvent event(strip, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void WorkFigure::choose(metod::Method method, std::size_t index)
{
    const auto& p = profile(method);
    // An index inside the profile also means that there are traces, as showNoTraces empties the
    // profiles; the dereference below rests on this.
    if (!goToAvailable_ || index >= p.size())
        return;
    // The selection moves before the signal, so a receiver that calls showCurrent finds the strip
    // already at the chosen stretch.
    strip(method)->select(index);
    emit stepChosen(method, metod::FirstStepFrom(*traces_[Index(method)], p[index].first));
}

StripWidget::StripWidget(WorkFigure* figure, metod::Method method)
    : QWidget(figure), figure_(figure), method_(method)
{
    setFocusPolicy(Qt::StrongFocus);
    // The height stays at sizeHint, the bar height plus the frame (64 + 2), and just the width
    // follows the window.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

QSize StripWidget::sizeHint() const
{
    return {300 + 2 * kBorder, WorkFigure::kBarHeight + 2 * kBorder};
}

QSize StripWidget::minimumSizeHint() const
{
    return {64, WorkFigure::kBarHeight + 2 * kBorder};
}

std::size_t StripWidget::stretches() const
{
    return profile().size();
}

bool StripWidget::here(std::size_t index) const
{
    // A start of 0 means that no step is marked on this strip.
    return start_ > 0 && !profile().empty() && metod::StretchAt(profile(), start_) == index;
}

QString StripWidget::valueText() const
{
    return Utf8(metod::StretchValue(profile(), selected_, here(selected_)));
}

// The single way to move a selection with an announcement. The index is clamped, so callers may
// pass one past the end, and an unchanged selection returns early, so repeated calls don't make a
// screen reader repeat itself. Code that assigns selected_ directly announces nothing.
void StripWidget::select(std::size_t index)
{
    if (profile().empty())
        return;
    index = std::min(index, profile().size() - 1);
    if (index == selected_)
        return;
    selected_ = index;
    update();
    QAccessibleValueChangeEvent event(this, qulonglong(selected_ + 1));
    QAccessible::updateAccessibility(&event);
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
}

// Stretch i spans the device pixels [round(i W / s), round((i + 1) W / s))
// of the W inside the frame, so that every edge falls on a device pixel at
// any scale.
QRectF StripWidget::stretchRect(std::size_t index) const
{
    // Counting at least one stretch avoids a division by zero on an empty strip.
    const std::size_t count = std::max<std::size_t>(stretches(), 1);
    const qreal ratio = devicePixelRatioF();
    const qreal inner = std::round((width() - 2 * kBorder) * ratio);
    // The right edge of one stretch and the left edge of the next come from the same expression,
    // so neighbours neither overlap nor leave a hole. With 100 device pixels and 3 stretches the
    // edges are 0, 33, 67 and 100.
    const qreal left = std::round(static_cast<qreal>(index) * inner / static_cast<qreal>(count));
    const qreal right =
        std::round(static_cast<qreal>(index + 1) * inner / static_cast<qreal>(count));
    return {kBorder + left / ratio, static_cast<qreal>(kBorder), (right - left) / ratio,
            static_cast<qreal>(WorkFigure::kBarHeight)};
}

// The stretch drawn at x: the one whose device pixels hold it.
std::size_t StripWidget::stretchAtX(qreal x) const
{
    const std::size_t count = stretches();
    if (count == 0)
        return 0;
    const qreal centre = x;
    const qreal inner = width() - 2 * kBorder;
    // A first guess by proportion; an x on the frame or outside the strip is clamped to the
    // nearest end.
    const qreal at = std::clamp<qreal>((centre - kBorder) / inner, 0, 1);
    std::size_t index =
        std::min(count - 1, static_cast<std::size_t>(at * static_cast<qreal>(count)));
    // Rounded edges can put the guess one off, so it is corrected against the drawn rectangles. At
    // 102 pixels wide with 3 stretches and scale 1, x = 34.2 gives 0.332 * 3 = 0.996, so stretch
    // 0, but stretch 1 is drawn from 34 and is the answer.
    while (index > 0 && stretchRect(index).left() > centre)
        --index;
    while (index + 1 < count && stretchRect(index + 1).left() <= centre)
        ++index;
    return index;
}

void StripWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    // In device pixels, whole ones, so that nothing is blended at any scale.
    painter.scale(1 / ratio, 1 / ratio);
    const auto device = [ratio](const QRectF& r) {
        // The second corner of a QRect is its last pixel, hence the - 1: a rectangle from 1 to 34
        // covers pixels 1 to 33.
        return QRect(QPoint(qRound(r.left() * ratio), qRound(r.top() * ratio)),
                     QPoint(qRound(r.right() * ratio) - 1, qRound(r.bottom() * ratio) - 1));
    };
    const QRect all(0, 0, qRound(width() * ratio), qRound(height() * ratio));
    // Without a pen a rectangle fills exactly its own pixels. The frame is the first fill's rim,
    // left visible by the second.
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Mid));
    painter.drawRect(all);
    painter.setBrush(palette().color(QPalette::Base));
    const int border = qRound(kBorder * ratio);
    painter.drawRect(all.adjusted(border, border, -border, -border));
    const auto& stretches = profile();
    const metod::FigureScale& scale = figure_->scale();
    const int bottom = qRound((kBorder + WorkFigure::kBarHeight) * ratio);
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        const QRect slice = device(stretchRect(i));
        // A stretch with few comparisons beside a tall one could round to nothing, so any nonzero
        // count gets one pixel and just a true zero stays blank.
        const int height = static_cast<int>(
            std::max<qreal>(std::round(scale.Height(stretches[i].comparisons) * ratio),
                            stretches[i].comparisons > 0 ? 1 : 0));
        // A gap of a device pixel between slices wider than three pixels.
        const int gap = slice.width() > qRound(3 * ratio) ? qRound(ratio) : 0;
        if (height > 0)
            painter.fillRect(
                QRect(slice.left(), bottom - height, std::max(slice.width() - gap, 1), height),
                kBar);
    }
    if (stretches.empty())
        return;
    // The current step's place, on the strip of the method shown.
    if (start_ > 0) {
        // Painted after the bars and before the selection's frame, so the mark shows over a bar
        // and the frame stays whole.
        const QRect at = device(stretchRect(metod::StretchAt(stretches, start_)));
        const int line = qRound(2 * ratio);
        painter.fillRect(QRect(at.center().x() - line / 2 + 1, at.top(), line, at.height()), kHere);
    }
    // The selected stretch, framed; at least as wide as the frame's two sides.
    QRect chosen = device(stretchRect(selected_));
    const int line = qRound(2 * ratio);
    // At scale 1 the sides are 2 pixels each, so 5 is the least width that leaves a pixel of the
    // strip visible between them.
    if (chosen.width() < 2 * line + 1)
        chosen.setWidth(2 * line + 1);
    // Widening grows to the right and could run over the strip's frame at the last stretches; the
    // whole rectangle is then moved left.
    if (chosen.right() > all.right() - border)
        chosen.moveRight(all.right() - border);
    painter.fillRect(QRect(chosen.left(), chosen.top(), chosen.width(), line), kChosen);
    painter.fillRect(QRect(chosen.left(), chosen.bottom() - line + 1, chosen.width(), line),
                     kChosen);
    painter.fillRect(QRect(chosen.left(), chosen.top(), line, chosen.height()), kChosen);
    painter.fillRect(QRect(chosen.right() - line + 1, chosen.top(), line, chosen.height()),
                     kChosen);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), qRound(ratio)));
        painter.setBrush(Qt::NoBrush);
        // Qt draws an outline's right and bottom edges one pixel beyond the rectangle, so it is
        // made one smaller to stay inside the widget.
        painter.drawRect(all.adjusted(0, 0, -1, -1));
    }
}

// Left and Right (and Down and Up) move the selected stretch, Home and End
// go to the ends, Enter goes to it as a click would.
void StripWidget::keyPressEvent(QKeyEvent* event)
{
    const std::size_t count = stretches();
    // Ctrl and Alt combinations go to the base class, which leaves them unaccepted so that they
    // can reach the parent widgets.
    if (count == 0 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        // The index is unsigned: 0 - 1 would wrap and select would clamp it to the last stretch,
        // so the left end is checked here. The right end needs no check, as select clamps it.
        select(selected_ > 0 ? selected_ - 1 : 0);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        select(selected_ + 1);
        break;
    case Qt::Key_Home:
        select(0);
        break;
    case Qt::Key_End:
        select(count - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        figure_->choose(method_, selected_);
        break;
    default:
        QWidget::keyPressEvent(event);
        // Leaves before accept, so a key the strip doesn't use travels on.
        return;
    }
    event->accept();
}

void StripWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || stretches() == 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // The stretch comes from the drawn rectangles, so a click picks the bar under the pointer;
    // choose decides whether it leads to a step.
    figure_->choose(method_, stretchAtX(event->position().x()));
}
