#include "traceform.h"

#include "cells.h"
#include "practiceform.h"
#include "steppingbutton.h"
#include "tablebuildform.h"
#include "utf8.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidgetItem>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidgetItem>

#include <algorithm>

namespace {

// Steps a second, indexed by the current index of cmbPace, so its choices must stand in this
// order. The timer takes 1000 / pace: 1000, 500, 200 and 50 ms, with nothing lost to integer
// division.
constexpr int kPaces[] = {1, 2, 5, 20};
// An index into kPaces, not a pace: kPaces[2] is 5.
constexpr int kDefaultPace = 2; // 5 steps a second, as the page has it

std::size_t Index(metod::Method method)
{
    return static_cast<std::size_t>(method);
}

// The widest text of each of the rows' columns: the step's number, the
// longest action, the start and the positions as far as the texts reach, the
// outcome, and the counts.
using ColumnTexts = std::array<QString, 8>;

ColumnTexts WidestTexts(std::uint64_t rows, std::uint64_t n, std::uint64_t m,
                        std::uint64_t comparisons, std::uint64_t shifts)
{
    QString action;
    for (const metod::Action a :
         {metod::Action::Comparison, metod::Action::Shift, metod::Action::Restart,
          metod::Action::PatternEnd, metod::Action::Found, metod::Action::NotFound}) {
        metod::TraceRow row;
        row.action = a;
        const QString said = Utf8(metod::TraceFields(row)[1]);
        if (said.size() > action.size())
            action = said;
    }
    metod::TraceRow compared;
    compared.action = metod::Action::Comparison;
    compared.outcome = metod::Outcome::Different;
    return {QString::number(rows),        action,
            QString::number(n + 1),       QString::number(n),
            QString::number(m),           Utf8(metod::TraceFields(compared)[5]),
            QString::number(comparisons), QString::number(shifts)};
}

// The widest texts of a trace of up to 10^12 rows, over texts of up to two
// million characters: every row adds at most one comparison, and the pattern
// never moves past the text's end, so there are at most n shifts.
ColumnTexts WorstTexts()
{
    return WidestTexts(1'000'000'000'000, 1'999'999, 1'999'999, 1'000'000'000'000, 1'999'999);
}

// The header's font (its sections are never drawn bold: they do not mark
// the selection).
QFont HeaderFont(const QTableWidget* rows)
{
    return rows->horizontalHeader()->font();
}

// Each column as wide as its widest text or its header's longest word,
// whichever is wider; the header wraps between its words.
std::array<int, 8> ColumnWidths(const QTableWidget* rows, const ColumnTexts& widest)
{
    const QStyle* style = rows->style();
    const int cellPadding =
        2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, rows) + 1) + 1;
    const int headerPadding =
        2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, rows->horizontalHeader()) + 4;
    const QFontMetrics cells(rows->font());
    const QFontMetrics header(HeaderFont(rows));
    std::array<int, 8> widths{};
    for (std::size_t c = 0; c < widths.size(); ++c) {
        int word = 0;
        for (const QString& w : Utf8(metod::kTraceHeader[c]).split(u' '))
            word = std::max(word, header.horizontalAdvance(w));
        widths[c] =
            std::max(cells.horizontalAdvance(widest[c]) + cellPadding, word + headerPadding);
    }
    return widths;
}

// The header's height: its tallest title, wrapped between words at its
// column's width.
int HeaderHeight(const QTableWidget* rows, const std::array<int, 8>& widths)
{
    const int padding =
        2 * rows->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, rows->horizontalHeader());
    const QFontMetrics header(HeaderFont(rows));
    int height = 0;
    for (std::size_t c = 0; c < widths.size(); ++c)
        height = std::max(height, header
                                      .boundingRect(QRect(0, 0, widths[c] - padding, 1000),
                                                    Qt::AlignCenter | Qt::TextWordWrap,
                                                    Utf8(metod::kTraceHeader[c]))
                                      .height());
    return height + padding + 4;
}

} // namespace

TTraceForm::TTraceForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // At either end of the trace a stepping button stays enabled, so that it
    // keeps the focus, and is shown and announced as unavailable.
    DeclareSteppingButtons(this, {QStringLiteral("btnFirst"), QStringLiteral("btnBack"),
                                  QStringLiteral("btnForward"), QStringLiteral("btnLast")});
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
    rows->horizontalHeader()->setHighlightSections(false);
    rows->horizontalHeader()->setDefaultAlignment(
        Qt::Alignment(QFlag(Qt::AlignCenter | Qt::TextWordWrap)));
    rows->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    sizeColumns();
    // Compact rows, all seven in view.
    const int rowHeight = rows->fontMetrics().height() + 6;
    rows->verticalHeader()->setDefaultSectionSize(rowHeight);
    rows->setMinimumHeight(rows->horizontalHeader()->sizeHint().height() +
                           static_cast<int>(metod::kRowsShown) * rowHeight +
                           2 * rows->frameWidth() +
                           rows->horizontalScrollBar()->sizeHint().height());
    methodTable->setMaximumHeight(2 * (methodTable->fontMetrics().height() + 8) + 4);

    // The table's building above the search's steps, the practice below its
    // controls; in the tab order the table's building comes before the
    // search's controls, the practice between the pace and the rows.
    tableBuild_ = new TableBuildForm(this);
    layTrace->insertWidget(layTrace->indexOf(traceTitle) + 1, tableBuild_);
    tableBuild_->placeBefore(btnFirst);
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

    // The step keys, on the board and the stepping buttons; Ctrl+C and the
    // menu's "Копировать" on the rows.
    for (QWidget* stepping :
         std::initializer_list<QWidget*>{board, btnFirst, btnBack, btnForward, btnLast})
        stepping->installEventFilter(this);
    rows->installEventFilter(this);
    rows->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(rows, &QWidget::customContextMenuRequested, this, &TTraceForm::rowsContextMenu);

    // The figure's strips come after every other control, and a click or
    // Enter on one goes to a step of its method's trace.
    setTabOrder(rows, work->strip(metod::Method::Simple));
    connect(work, &WorkFigure::stepChosen, this, &TTraceForm::goToChosen);

    // Whatever takes the focus, by a key, a click or a screen reader, is
    // scrolled into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && content->isAncestorOf(now))
            scrollArea->ensureWidgetVisible(now);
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
    // The same texts keep their three traces; new ones make three anew.
    const bool same =
        boards_[0] && boards_[0]->source() == source && boards_[0]->pattern() == pattern;
    if (!same) {
        board_ = nullptr;
        for (auto& held : boards_)
            held.reset();
        work->showNoTraces();
        for (const metod::Method each :
             {metod::Method::Simple, metod::Method::BoyerMoore, metod::Method::Kmp})
            boards_[Index(each)] = std::make_unique<metod::Board>(each, source, pattern);
    }
    if (boards_[Index(method)]->size() == 0) {
        showNoSearch();
        return;
    }
    if (!same)
        work->showTraces({&boards_[0]->trace(), &boards_[1]->trace(), &boards_[2]->trace()});
    showMethod(method);
}

// The trace of `method` over the texts held, at its first step (step 0 while
// practising), its board from the text's first position. The practice and
// the table's building are told the board: the score starts anew.
void TTraceForm::showMethod(metod::Method method)
{
    board_ = boards_[Index(method)].get();
    practice_->showBoard(board_);
    tableBuild_->showBoard(board_);
    traceTitle->setText(Utf8(metod::MethodName(method)));
    for (QWidget* control : std::initializer_list<QWidget*>{btnFirst, btnBack, btnForward, btnLast,
                                                            edtStep, btnPlay, cmbPace, rows})
        control->setEnabled(true);
    markStep(QString());
    board->clear();
    sizeColumns();
    step_ = 0;
    showStep(firstStep());
}

// A strip's click or Enter: its method's trace, shown as its button would
// show it but with no report written, at `step` (0, where no step reaches
// the place chosen, is the trace's last step).
void TTraceForm::goToChosen(metod::Method method, std::uint64_t step)
{
    const metod::Board* chosen = boards_[Index(method)].get();
    // While practising no step ahead may be seen, in this trace or another.
    if (!chosen || chosen->size() == 0 || practising())
        return;
    stopPlaying();
    if (chosen != board_)
        showMethod(method);
    markStep(QString());
    goTo(step == 0 ? board_->size() : step);
}

// No search: an empty board, "Шаг 0 из 0", and the stepping controls
// disabled outright.
void TTraceForm::showNoSearch()
{
    stopPlaying();
    board_ = nullptr;
    practice_->showBoard(nullptr);
    tableBuild_->showBoard(nullptr);
    for (auto& held : boards_)
        held.reset();
    work->showNoTraces();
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
    sizeColumns();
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
    // Step 0, before the first, is the core's row of its own.
    const metod::TraceRow row = step_ > 0 ? board_->trace().Row(step_) : board_->BeforeFirst();
    const QString said = Utf8(board_->Sentence(row));
    stepOf->setText(QStringLiteral("Шаг %1 из %2").arg(step_).arg(board_->size()));
    comparisons->setText(QStringLiteral("Сравнений : %1").arg(row.comparisons));
    shifts->setText(QStringLiteral("Сдвигов : %1").arg(row.shifts));
    sentence->setText(said);
    board->showRow(board_, row);
    board->setAccessibleName(said);
    edtStep->setText(QString::number(step_));
    setStepButtons();
    drawTable(row);
    drawRows();
    work->showCurrent(board_->trace().method(), row.start);
    practice_->at(step_);
}

bool TTraceForm::practising() const
{
    return practice_->practising();
}

// The columns sized to the trace's last row, or, with no trace, to one of
// 10^12 rows over texts of a million characters.
void TTraceForm::sizeColumns()
{
    ColumnTexts widest;
    if (board_) {
        const metod::TraceRow last = board_->trace().Row(board_->size());
        widest = WidestTexts(board_->size(), board_->source().size(), board_->pattern().size(),
                             last.comparisons, last.shifts);
    } else {
        widest = WorstTexts();
    }
    const std::array<int, 8> widths = ColumnWidths(rows, widest);
    for (int c = 0; c < 8; ++c)
        rows->setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
    rows->horizontalHeader()->setMinimumHeight(HeaderHeight(rows, widths));
}

void TTraceForm::fitInto(const QRect& area, QSize margins)
{
    const std::array<int, 8> widths = ColumnWidths(rows, WorstTexts());
    int table = 2 * rows->frameWidth();
    for (const int w : widths)
        table += w;
    const QMargins inside = layTrace->contentsMargins();
    const QSize content(
        std::max(this->content->sizeHint().width(), table + inside.left() + inside.right()),
        this->content->sizeHint().height());
    const QSize room = area.size() - margins;
    // Where the window cannot be as high as its content, it scrolls, and its
    // scroll bar takes room beside the content.
    const int scrollBar =
        content.height() > room.height() ? scrollArea->verticalScrollBar()->sizeHint().width() : 0;
    resize(std::min(content.width() + scrollBar, room.width()),
           std::min(content.height(), room.height()));
}

QString TTraceForm::selectedRowsText() const
{
    QStringList lines;
    QStringList header;
    for (std::string_view name : metod::kTraceHeader)
        header << Utf8(name);
    lines << header.join(u'\t');
    QList<int> chosen;
    for (const QModelIndex& index : rows->selectionModel()->selectedRows())
        chosen << index.row();
    std::sort(chosen.begin(), chosen.end());
    for (const int r : chosen) {
        QStringList fields;
        for (int c = 0; c < rows->columnCount(); ++c)
            fields << (rows->item(r, c) ? rows->item(r, c)->text() : QString());
        lines << fields.join(u'\t');
    }
    return lines.join(u'\n') + u'\n';
}

void TTraceForm::copyRows()
{
    if (rows->rowCount() > 0)
        QApplication::clipboard()->setText(selectedRowsText());
}

void TTraceForm::rowsContextMenu(const QPoint& position)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(QStringLiteral("Копировать"));
    copy->setObjectName(QStringLiteral("actCopy"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(rows->selectionModel()->hasSelection());
    connect(copy, &QAction::triggered, this, &TTraceForm::copyRows);
    menu->popup(rows->viewport()->mapToGlobal(position));
}

// Left and Right step back and forward, Home and End go to the ends, on the
// board and the stepping buttons; Ctrl+C on the rows copies them.
bool TTraceForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == rows) {
        if (key->matches(QKeySequence::Copy)) {
            copyRows();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (!board_ || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QWidget::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_Left:
        goTo(step_ - 1);
        return true;
    case Qt::Key_Right:
        goTo(step_ + 1);
        return true;
    case Qt::Key_Home:
        goTo(firstStep());
        return true;
    case Qt::Key_End:
        goTo(board_->size());
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void TTraceForm::setStepButtons()
{
    const bool first = step_ <= firstStep();
    // While practising the steps ahead are not to be seen.
    const bool last = !board_ || step_ >= board_->size() || practising();
    btnPlay->setEnabled(board_ && !practising());
    SetSteppingUnavailable(btnFirst, first);
    SetSteppingUnavailable(btnBack, first);
    SetSteppingUnavailable(btnForward, last);
    SetSteppingUnavailable(btnLast, last);
    work->setGoToAvailable(!practising());
}

void TTraceForm::drawTable(const metod::TraceRow& row)
{
    methodTable->clear();
    auto add = [this](const QString& text, bool used) {
        auto* item = new QListWidgetItem(text, methodTable);
        if (used) {
            MarkUsedEntry(item);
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

// An empty reason hides the message and clears the description, which is how a screen reader gets
// the refusal along with the field.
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
    // The step in plain digits, also where it was the one shown ("007").
    edtStep->setText(QString::number(step_));
}

// May be called at any time. The caption changes only together with the timer, so the two cannot
// disagree.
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
    // Step 1 then stays for a full interval before the first tick. In a trace of one step that
    // tick moves nothing and just ends the play.
    if (step_ == board_->size())
        showStep(1);
    btnPlay->setText(QStringLiteral("Остановить"));
    playing_.start(1000 / kPaces[cmbPace->currentIndex()]);
}
