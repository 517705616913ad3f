/*
 * Steps through the building of a method's table and lets the user fill in the finished table.
 * showBoard drops everything of the previous board, then makes the new table trace and shows its
 * last step. Moves by hand pass through goTo, which checks the range, to showStep, which redraws
 * the strip, the sentence and the entries from the trace. The answer fields are made when filling
 * in is first switched on for a board; checkFilled matches them with the core's verdicts by
 * position, so their order must stay that of the finished table.
 */
#include "tablebuildform.h"

#include "cells.h"
#include "steppingbutton.h"
#include "utf8.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace {

// The entries of a table whose entries a finished table has: Boyer-Moore's at
// most one a code and "другие", KMP's one a pattern position.
std::size_t EntriesOf(const metod::TableTrace& table)
{
    // One entry for each pattern position, repeated characters included.
    if (table.method() == metod::Method::Kmp)
        return table.pattern().size();
    std::array<bool, 256> seen{};
    // Starts at 1 for the entry that stands for all other codes: "abcabd" has four distinct
    // characters, which gives 5.
    std::size_t distinct = 1;
    for (const char c : table.pattern())
        if (!std::exchange(seen[static_cast<unsigned char>(c)], true))
            ++distinct;
    return distinct;
}

} // namespace

TableBuildForm::TableBuildForm(QWidget* parent) : QWidget(parent)
{
    // Must come before setupUi, which creates these four buttons.
    DeclareSteppingButtons(this, {QStringLiteral("tblFirst"), QStringLiteral("tblBack"),
                                  QStringLiteral("tblForward"), QStringLiteral("tblLast")});
    setupUi(this);
    QFont heading = btnTable->font();
    heading.setBold(true);
    btnTable->setFont(heading);
    // By default a tool button takes the focus from Tab but not from a click; this allows both.
    btnTable->setFocusPolicy(Qt::StrongFocus);
    // Room for about two lines of entries: a font height of 16 gives 2 * 24 + 4 = 52 pixels.
    builtTable->setMaximumHeight(2 * (builtTable->fontMetrics().height() + 8) + 4);
    fillScroll->setMaximumHeight(6 * (fontMetrics().height() + 14));
    fillPart->hide();

    connect(tblFirst, &QPushButton::clicked, this, [this] { goTo(1); });
    // No check is needed here: goTo turns down 0 and anything past the last step.
    connect(tblBack, &QPushButton::clicked, this, [this] { goTo(step_ - 1); });
    connect(tblForward, &QPushButton::clicked, this, [this] { goTo(step_ + 1); });
    connect(tblLast, &QPushButton::clicked, this, [this] {
        if (table_)
            goTo(table_->size());
    });
    connect(btnTable, &QToolButton::toggled, this, [this](bool open) {
        btnTable->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        showOpen();
    });
    connect(btnFillIn, &QPushButton::toggled, this, &TableBuildForm::btnFillInToggled);
    connect(btnCheckTable, &QPushButton::clicked, this, &TableBuildForm::checkFilled);
    showBoard(nullptr);
}

TableBuildForm::~TableBuildForm() = default;

void TableBuildForm::placeBefore(QWidget* before)
{
    // Each widget goes in after the one before it, so that `before` ends up
    // after the last of them.
    QWidget* previous = before->previousInFocusChain();
    for (QWidget* control : std::initializer_list<QWidget*>{btnTable, tblFirst, tblBack, tblForward,
                                                            tblLast, btnFillIn, btnCheckTable}) {
        setTabOrder(previous, control);
        previous = control;
    }
}

void TableBuildForm::showBoard(const metod::Board* board)
{
    // Done while the old table is still there: if the button was on, its toggled slot runs now and
    // hides the fields. The next switch on then finds no rows and makes new ones.
    btnFillIn->setChecked(false);
    for (const FieldRow& row : rows_)
        for (QWidget* part :
             std::initializer_list<QWidget*>{row.caption, row.field, row.said, row.toStep})
            delete part;
    rows_.clear();
    fields_.clear();
    fillScore->clear();
    table_.reset();
    step_ = 0;
    setVisible(board != nullptr);
    if (!board)
        return;
    auto table = std::make_unique<metod::TableTrace>(board->method(), board->pattern());
    const bool any = table->size() > 0;
    // The answer is passed in because table_ is still null here; without it showOpen would say
    // that the method has no table.
    showOpen(any);
    if (!any)
        return;
    table_ = std::move(table);
    // The table's title, as the search's own table box names it.
    const auto named = board->Table(board->trace().Row(board->size()));
    builtTable->setAccessibleName(named ? Utf8(named->title) : btnTable->text());
    // With the limit at 64, a KMP pattern of 64 characters can still be filled in and one of 65
    // cannot.
    const bool fits = EntriesOf(*table_) <= kMostFields;
    btnFillIn->setEnabled(fits);
    const QString why = fits ? QString()
                             : QStringLiteral("В таблице больше %1 записей: её можно только "
                                              "пройти по шагам.")
                                   .arg(kMostFields);
    btnFillIn->setToolTip(why);
    btnFillIn->setAccessibleDescription(why);
    showStep(table_->size());
}

// Open, the part shows the table's steps, or says that the method has none.
void TableBuildForm::showOpen(std::optional<bool> any)
{
    // A caller's value wins over table_; the toggle handler passes none and goes by the table
    // held.
    const bool steps = any ? *any : table_ != nullptr;
    noTable->setVisible(btnTable->isChecked() && !steps);
    stepsPart->setVisible(btnTable->isChecked() && steps);
}

// A step by hand: nothing happens past either end.
void TableBuildForm::goTo(std::uint64_t to)
{
    // The step already shown is skipped too, so the list is not rebuilt for nothing.
    if (table_ && to >= 1 && to <= table_->size() && to != step_)
        showStep(to);
}

void TableBuildForm::showStep(std::uint64_t to)
{
    // Needs a table and a step from 1 to its size; goTo checks this, and showBoard passes the size
    // of a table that is not empty.
    step_ = to;
    const metod::BuildRow row = table_->Row(step_);
    const QString said = Utf8(table_->Sentence(row));
    patternStrip->showCells(table_->Cells(row));
    patternStrip->setAccessibleName(said);
    tableSentence->setText(said);
    tableStepLine->setText(Utf8(table_->StepLine(row)));
    builtTable->clear();
    for (const metod::BuiltEntry& entry : table_->TableAfter(row)) {
        // Constructed with the list as its parent, the item is appended to it and owned by it. An
        // entry with no value yet shows a dash.
        auto* item =
            new QListWidgetItem(QStringLiteral("%1 → %2").arg(
                                    Utf8(entry.label), entry.value ? QString::number(*entry.value)
                                                                   : QStringLiteral("—")),
                                builtTable);
        if (entry.justSet) {
            MarkUsedEntry(item);
        }
    }
    setStepButtons();
}

void TableBuildForm::setStepButtons()
{
    // For a table of 5 steps, step 1 makes the first two buttons unavailable, step 5 the last two,
    // and step 3 none.
    const bool first = step_ <= 1;
    const bool last = !table_ || step_ >= table_->size();
    SetSteppingUnavailable(tblFirst, first);
    SetSteppingUnavailable(tblBack, first);
    SetSteppingUnavailable(tblForward, last);
    SetSteppingUnavailable(tblLast, last);
}

void TableBuildForm::btnFillInToggled(bool on)
{
    // Fields are made once a board, so switching off and on again keeps what was typed and what
    // the check said.
    if (on && rows_.empty())
        makeFields();
    fillPart->setVisible(on);
    if (on && !fields_.empty())
        fields_.front()->setFocus(Qt::OtherFocusReason);
}

// One field a finished entry, named by its label; beside it what its check
// said and, for a wrong one, the way to the step that sets it.
void TableBuildForm::makeFields()
{
    // The tab order is chained row by row: from the switch to the first field, its step button,
    // the next field and so on, ending at the check button.
    QWidget* previous = btnFillIn;
    int r = 0;
    for (const metod::BuiltEntry& entry : table_->Finished()) {
        FieldRow row;
        const QString label = Utf8(entry.label);
        row.field = new QLineEdit(fillBox);
        row.field->setObjectName(QStringLiteral("edtEntry%1").arg(r));
        row.field->setAccessibleName(label);
        row.field->setMaxLength(12);
        row.caption = new QLabel(label, fillBox);
        row.caption->setBuddy(row.field);
        row.said = new QLabel(fillBox);
        row.toStep = new QPushButton(fillBox);
        row.toStep->setObjectName(QStringLiteral("btnEntryStep%1").arg(r));
        row.toStep->setAutoDefault(true);
        // Hidden until a check finds the entry wrong and knows the step that sets it.
        row.toStep->hide();
        layFill->addWidget(row.caption, r, 0);
        layFill->addWidget(row.field, r, 1);
        layFill->addWidget(row.said, r, 2);
        layFill->addWidget(row.toStep, r, 3);
        setTabOrder(previous, row.field);
        setTabOrder(row.field, row.toStep);
        previous = row.toStep;
        connect(row.field, &QLineEdit::returnPressed, this, &TableBuildForm::checkFilled);
        // The slot keeps an index, not a pointer or reference to the row, since rows_ may move its
        // elements as it grows. It reads setBy at the click, so it follows the latest check.
        const std::size_t index = rows_.size();
        connect(row.toStep, &QPushButton::clicked, this, [this, index] {
            if (index < rows_.size() && rows_[index].setBy > 0)
                goTo(rows_[index].setBy);
        });
        rows_.push_back(row);
        fields_.push_back(row.field);
        ++r;
    }
    layFill->setColumnStretch(2, 1);
    // Up to four rows in view, the others scrolled to.
    const int shown = std::min(r, 4);
    // The smaller of the whole box and the rows in view, plus the frame on both sides. With fields
    // 24 high and a spacing of 6, ten entries ask for 4 * 30 = 120 pixels, margins and frame
    // aside.
    fillScroll->setMinimumHeight(
        std::min(fillBox->sizeHint().height(),
                 shown * (rows_.front().field->sizeHint().height() + layFill->spacing()) +
                     layFill->contentsMargins().top() + layFill->contentsMargins().bottom()) +
        2 * fillScroll->frameWidth());
    setTabOrder(previous, btnCheckTable);
}

void TableBuildForm::checkFilled()
{
    if (!table_ || rows_.empty())
        return;
    // Every field is sent, empty ones too, so that index i means the same entry in typed, in the
    // verdicts and in rows_.
    std::vector<std::string> typed;
    for (const FieldRow& row : rows_)
        typed.push_back(row.field->text().toStdString());
    const metod::FilledTable filled = table_->Check(typed);
    for (std::size_t i = 0; i < rows_.size() && i < filled.entries.size(); ++i) {
        const metod::FilledEntry& entry = filled.entries[i];
        const FieldRow& row = rows_[i];
        const QString said = Utf8(entry.said);
        row.said->setText(said);
        row.said->setStyleSheet(entry.right ? QStringLiteral("color: #1a7f37")
                                            : QStringLiteral("color: #b00020; font-weight: bold"));
        // The verdict also goes on the field itself, so a screen reader can give it with the field
        // and not only from the label beside it.
        row.field->setAccessibleDescription(said);
        row.field->setStyleSheet(entry.right ? QString()
                                             : QStringLiteral("border: 2px solid #b00020"));
        // A right entry, or a wrong one with no step named, gets no button. Its setBy goes back to
        // 0, which clears the step left by an earlier check.
        const bool offer = !entry.right && entry.setBy > 0;
        row.toStep->setVisible(offer);
        rows_[i].setBy = offer ? entry.setBy : 0;
        if (offer)
            row.toStep->setText(QStringLiteral("Перейти к шагу %1").arg(entry.setBy));
    }
    fillScore->setText(Utf8(filled.score));
}
