#include "traceform.h"

#include "practiceform.h"
#include "tablebuildform.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidgetItem>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidgetItem>

#include <algorithm>

namespace {

constexpr int kPaces[] = {1, 2, 5, 20};
constexpr int kDefaultPace = 2; // 5 steps a second, as the page has it

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A stepping button that cannot move, at either end of the trace, stays
// enabled, so that it keeps the focus, and is shown and announced as
// unavailable: its text in the palette's disabled colour, its accessible
// state "unavailable". A press does nothing then.
const char* const kUnavailable = "unavailable";

class SteppingButton : public QAccessibleWidget
{
  public:
    explicit SteppingButton(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<QPushButton*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.disabled = state.disabled || widget()->property(kUnavailable).toBool();
        return state;
    }
    QStringList actionNames() const override
    {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == pressAction())
            static_cast<QPushButton*>(widget())->click();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* SteppingButtonFactory(const QString& className, QObject* object)
{
    static const QStringList stepping = {QStringLiteral("btnFirst"), QStringLiteral("btnBack"),
                                         QStringLiteral("btnForward"), QStringLiteral("btnLast")};
    if (className == QLatin1String("QPushButton") && object->parent() &&
        object->parent()->inherits("TTraceForm") && stepping.contains(object->objectName()))
        return new SteppingButton(static_cast<QWidget*>(object));
    return nullptr;
}

void SetUnavailable(QPushButton* button, bool unavailable)
{
    if (button->property(kUnavailable).toBool() == unavailable)
        return;
    button->setProperty(kUnavailable, unavailable);
    QPalette colours = button->palette();
    const QPalette standard = button->style()->standardPalette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        colours.setColor(group, QPalette::ButtonText,
                         unavailable ? standard.color(QPalette::Disabled, QPalette::ButtonText)
                                     : standard.color(group, QPalette::ButtonText));
    button->setPalette(colours);
    QAccessible::State changed;
    changed.disabled = true;
    QAccessibleStateChangeEvent event(button, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace

TTraceForm::TTraceForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(SteppingButtonFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setupUi(this);
    // Shown beside the main window by a search, it leaves the focus there.
    setAttribute(Qt::WA_ShowWithoutActivating);

    QFont heading = traceTitle->font();
    heading.setBold(true);
    traceTitle->setFont(heading);
    methodTableTitle->setFont(heading);
    stepError->setStyleSheet(QStringLiteral("color: #b00020; font-weight: bold"));
    // Twelve digits: a step of a million-character worst case.
    edtStep->setFixedWidth(edtStep->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 13 + 12);
    cmbPace->setCurrentIndex(kDefaultPace);
    methodTable->setAccessibleName(QString());

    rows->setColumnCount(static_cast<int>(metod::kTraceHeader.size()));
    QStringList header;
    for (std::string_view name : metod::kTraceHeader)
        header << Utf8(name);
    rows->setHorizontalHeaderLabels(header);
    rows->verticalHeader()->hide();
    rows->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Compact rows, all seven in view.
    const int rowHeight = rows->fontMetrics().height() + 6;
    rows->verticalHeader()->setDefaultSectionSize(rowHeight);
    rows->setMinimumHeight(rows->horizontalHeader()->sizeHint().height() +
                           static_cast<int>(metod::kRowsShown) * rowHeight +
                           2 * rows->frameWidth() +
                           rows->horizontalScrollBar()->sizeHint().height());
    methodTable->setMaximumHeight(2 * (methodTable->fontMetrics().height() + 8) + 4);

    // The table's building above the search's steps, the practice below its
    // controls; in the tab order the practice comes between the pace and
    // the rows.
    tableBuild_ = new TableBuildForm(this);
    layTrace->insertWidget(layTrace->indexOf(traceTitle) + 1, tableBuild_);
    practice_ = new PracticeForm(this);
    layTrace->insertWidget(layTrace->indexOf(stepError), practice_);
    practice_->placeInTabOrder(cmbPace, rows);
    practice_->watchBoard(board);
    connect(practice_, &PracticeForm::practisingChanged, this, [this](bool on) {
        stopPlaying();
        if (board_)
            showStep(on ? step_ : std::max<std::uint64_t>(step_, 1));
    });
    connect(practice_, &PracticeForm::answered, this, [this](std::uint64_t to) {
        markStep(QString());
        showStep(to);
    });
    connect(practice_, &PracticeForm::newTaskRequested, this,
            [this](const QString& source, const QString& pattern) {
                if (board_)
                    emit newTaskRequested(board_->method(), source, pattern);
            });

    connect(btnFirst, &QPushButton::clicked, this, [this] { goTo(firstStep()); });
    connect(btnBack, &QPushButton::clicked, this, [this] { goTo(step_ - 1); });
    connect(btnForward, &QPushButton::clicked, this, [this] { goTo(step_ + 1); });
    connect(btnLast, &QPushButton::clicked, this, [this] {
        if (board_)
            goTo(board_->size());
    });
    connect(edtStep, &QLineEdit::returnPressed, this, &TTraceForm::goToTyped);
    connect(btnPlay, &QPushButton::clicked, this, &TTraceForm::btnPlayClick);
    connect(cmbPace, &QComboBox::currentIndexChanged, this, [this] {
        if (playing_.isActive())
            playing_.setInterval(1000 / kPaces[cmbPace->currentIndex()]);
    });
    connect(&playing_, &QTimer::timeout, this, [this] {
        if (board_ && step_ < board_->size())
            showStep(step_ + 1);
        if (!board_ || step_ >= board_->size())
            stopPlaying();
    });

    auto* hide = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(hide, &QShortcut::activated, this, &QWidget::close);
    auto* back = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(back, &QShortcut::activated, this, &TTraceForm::returnRequested);

    showNoSearch();
}

TTraceForm::~TTraceForm() = default;

void TTraceForm::showSearch(metod::Method method, std::string source, std::string pattern)
{
    stopPlaying();
    auto opened = std::make_unique<metod::Board>(method, std::move(source), std::move(pattern));
    if (opened->size() == 0) {
        showNoSearch();
        return;
    }
    board_ = std::move(opened);
    practice_->showBoard(board_.get());
    tableBuild_->showBoard(board_.get());
    traceTitle->setText(Utf8(metod::MethodName(method)));
    for (QWidget* control : std::initializer_list<QWidget*>{btnFirst, btnBack, btnForward, btnLast,
                                                            edtStep, btnPlay, cmbPace, rows})
        control->setEnabled(true);
    markStep(QString());
    step_ = 0;
    showStep(firstStep());
}

// No search: an empty board, "Шаг 0 из 0", and the stepping controls
// disabled outright.
void TTraceForm::showNoSearch()
{
    stopPlaying();
    board_.reset();
    practice_->showBoard(nullptr);
    tableBuild_->showBoard(nullptr);
    step_ = 0;
    traceTitle->clear();
    board->clear();
    board->setAccessibleName(QString());
    sentence->clear();
    stepOf->setText(QStringLiteral("Шаг 0 из 0"));
    comparisons->clear();
    shifts->clear();
    edtStep->clear();
    markStep(QString());
    methodTableTitle->clear();
    methodTable->clear();
    methodTable->hide();
    rows->setRowCount(0);
    for (QWidget* control : std::initializer_list<QWidget*>{btnFirst, btnBack, btnForward, btnLast,
                                                            edtStep, btnPlay, cmbPace, rows})
        control->setEnabled(false);
}

// A step by hand: any play stops, and nothing happens past either end.
void TTraceForm::goTo(std::uint64_t to, bool typed)
{
    stopPlaying();
    if (!typed && practising() && to > step_)
        return;
    if (board_ && to >= firstStep() && to <= board_->size() && to != step_) {
        markStep(QString());
        showStep(to);
    }
}

void TTraceForm::showStep(std::uint64_t to)
{
    step_ = to;
    // Before the first step: the texts alone, the pattern at position 1.
    const metod::TraceRow row =
        step_ > 0 ? board_->trace().Row(step_) : metod::TraceRow{.start = 1};
    const QString said = step_ > 0 ? Utf8(board_->Sentence(row)) : QString();
    stepOf->setText(QStringLiteral("Шаг %1 из %2").arg(step_).arg(board_->size()));
    comparisons->setText(QStringLiteral("Сравнений : %1").arg(row.comparisons));
    shifts->setText(QStringLiteral("Сдвигов : %1").arg(row.shifts));
    sentence->setText(said);
    board->showRow(board_.get(), row);
    board->setAccessibleName(said);
    edtStep->setText(QString::number(step_));
    setStepButtons();
    drawTable(row);
    drawRows();
    practice_->at(step_);
}

bool TTraceForm::practising() const
{
    return practice_->practising();
}

void TTraceForm::setStepButtons()
{
    const bool first = step_ <= firstStep();
    // While practising the steps ahead are not to be seen.
    const bool last = !board_ || step_ >= board_->size() || practising();
    btnPlay->setEnabled(board_ && !practising());
    SetUnavailable(btnFirst, first);
    SetUnavailable(btnBack, first);
    SetUnavailable(btnForward, last);
    SetUnavailable(btnLast, last);
}

void TTraceForm::drawTable(const metod::TraceRow& row)
{
    methodTable->clear();
    auto add = [this](const QString& text, bool used) {
        auto* item = new QListWidgetItem(text, methodTable);
        if (used) {
            QFont bold = methodTable->font();
            bold.setBold(true);
            item->setFont(bold);
            item->setBackground(QColor(0xff, 0xe0, 0x66));
            item->setForeground(Qt::black);
            item->setSelected(true);
        }
    };
    if (const auto table = board_->Table(row)) {
        methodTableTitle->setText(Utf8(table->title));
        for (const metod::TableEntry& entry : table->entries)
            add(QStringLiteral("%1 → %2").arg(Utf8(entry.label)).arg(entry.value), entry.used);
    } else {
        methodTableTitle->clear();
    }
    methodTable->setVisible(methodTable->count() > 0);
    methodTable->setAccessibleName(methodTableTitle->text());
}

// The rows around the current step, the current one selected; while
// practising none past it.
void TTraceForm::drawRows()
{
    const std::uint64_t size = practising() ? step_ : board_->size();
    if (size == 0) {
        rows->setRowCount(0);
        return;
    }
    const std::uint64_t from = metod::FirstRowShown(step_, size);
    metod::TraceCursor cursor(board_->trace());
    cursor.GoTo(from);
    rows->setRowCount(static_cast<int>(std::min(metod::kRowsShown, size - from + 1)));
    int current = 0;
    for (int r = 0; r < rows->rowCount(); ++r) {
        const auto fields = metod::TraceFields(cursor.Row());
        for (int c = 0; c < static_cast<int>(fields.size()); ++c)
            rows->setItem(r, c, new QTableWidgetItem(Utf8(fields[static_cast<std::size_t>(c)])));
        if (cursor.step() == step_)
            current = r;
        cursor.Next();
    }
    rows->selectRow(current);
    rows->setCurrentCell(current, 0);
}

void TTraceForm::markStep(const QString& reason)
{
    stepError->setText(reason);
    stepError->setVisible(!reason.isEmpty());
    edtStep->setAccessibleDescription(reason);
}

// A value that names no step leaves the window where it was, shows its step
// again and says why.
void TTraceForm::goToTyped()
{
    if (!board_)
        return;
    const metod::TypedStep named = metod::StepTyped(edtStep->text().toStdString(), board_->size());
    if (named.step == 0) {
        stopPlaying();
        edtStep->setText(QString::number(step_));
        markStep(Utf8(named.refusal));
        return;
    }
    markStep(QString());
    goTo(named.step, true);
}

void TTraceForm::stopPlaying()
{
    if (playing_.isActive()) {
        playing_.stop();
        btnPlay->setText(QStringLiteral("Воспроизвести"));
    }
}

// Plays the steps at the chosen pace until the tick that shows the last one,
// or until stopped; at the last step a play starts again from step 1.
void TTraceForm::btnPlayClick()
{
    if (playing_.isActive()) {
        stopPlaying();
        return;
    }
    if (!board_)
        return;
    markStep(QString());
    if (step_ == board_->size())
        showStep(1);
    btnPlay->setText(QStringLiteral("Остановить"));
    playing_.start(1000 / kPaces[cmbPace->currentIndex()]);
}
