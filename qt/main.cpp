#include "main.h"

#include "cp1251.h"
#include "cp1251validator.h"
#include "keptinput.h"
#include "metod.h"
#include "traceform.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyleHints>

#include <algorithm>

namespace {

// The window's outer frame, in screen pixels, as designed.
constexpr QPoint kFramePosition(358, 159);
constexpr QSize kFrameSize(611, 521);

// Qt's line edit lays out and draws its whole text on every repaint, and a
// blinking caret repaints twice a second: with a pasted book in a field the
// idle program would keep a core busy. A field holding more characters than
// this shows a steady caret while it has the focus.
constexpr qsizetype kSteadyCaretLength = 10'000;

// The caret's blink as the platform set it, before any field changed it.
int platformFlashTime()
{
    static const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    return flashTime;
}

// The designed position along one axis, moved by the least amount that keeps
// [position, position + size) inside [low, low + extent); a frame larger than
// the area starts at its low end.
int PlaceOnAxis(int designed, int size, int low, int extent)
{
    return size >= extent ? low : std::clamp(designed, low, low + extent - size);
}

// The main window is announced to assistive technology as a window (a frame),
// not as a pane inside one.
QAccessibleInterface* AccessibleWindow(const QString& className, QObject* object)
{
    if (className == QLatin1String("TForm1") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

// Debian's fonts-wine ships a Tahoma that fontconfig does not list.
void loadTahoma()
{
    static const bool loaded = [] {
        const QString path = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
        return QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0;
    }();
    Q_UNUSED(loaded);
}

// A field's text as the code page's bytes (the field keeps no other characters).
std::string Encode(const QString& text)
{
    return cp1251::Encode(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                              static_cast<std::size_t>(text.size())));
}

// The lines of the result box as the searches' result list: every line is
// appended at the end, whatever the user typed into the box, and scrolled into
// view.
class ResultBoxLines : public metod::ResultList
{
  public:
    explicit ResultBoxLines(QPlainTextEdit* box) : box(box) {}

    void Add(std::string_view line) override
    {
        box->appendPlainText(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
        box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    }

  private:
    QPlainTextEdit* box;
};

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(AccessibleWindow);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    platformFlashTime(); // remembered before any field changes it
    loadTahoma();
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setStyleHint(QFont::SansSerif);
    tahoma.setPixelSize(11);
    setFont(tahoma);

    setupUi(this);
    lblStart->adjustSize();
    lblPoisk->adjustSize();
    // The client area never shrinks below the controls' right and bottom edges.
    const QRect controls = childrenRect();
    setMinimumSize(controls.right() + 1, controls.bottom() + 1);
    for (QLineEdit* field : {edtStart, edtPoisk}) {
        new KeptInput(field); // owned by the field
        field->setValidator(new Cp1251Validator(field));
        // The fields hold Windows-1251 text only: Cyrillic and Latin, which
        // read the same unshaped, and a long text is laid out far faster.
        QFont unshaped = field->font();
        unshaped.setStyleStrategy(QFont::PreferNoShaping);
        field->setFont(unshaped);
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this,
                [this] { updateCaretBlink(QApplication::focusWidget()); });
    }
    placeFrame(kFrameSize);
    mmoRez->setFocus();

    traceForm = new TTraceForm(this);
    connect(traceForm, &TTraceForm::returnRequested, this, [this] {
        raise();
        activateWindow();
        if (QWidget* had = focusWidget())
            had->setFocus(Qt::OtherFocusReason);
    });
    // "Новая задача": its texts go into the two fields and are searched as
    // the method's button searches them.
    connect(traceForm, &TTraceForm::newTaskRequested, this,
            [this](metod::Method method, const QString& source, const QString& pattern) {
                edtStart->setText(source);
                edtPoisk->setText(pattern);
                runSearch(method);
            });
    auto* toTrace = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(toTrace, &QShortcut::activated, this, &TForm1::openTrace);
    mmoRez->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mmoRez, &QWidget::customContextMenuRequested, this, &TForm1::mmoRezContextMenu);

    connect(btnProsto, &QPushButton::clicked, this, &TForm1::btnProstoClick);
    connect(btnMyr, &QPushButton::clicked, this, &TForm1::btnMyrClick);
    connect(btnMoriss, &QPushButton::clicked, this, &TForm1::btnMorissClick);
    connect(btnClear, &QPushButton::clicked, this, &TForm1::btnClearClick);
    connect(btnExit, &QPushButton::clicked, this, &TForm1::btnExitClick);
}

TForm1::~TForm1()
{
    QGuiApplication::styleHints()->setCursorFlashTime(platformFlashTime());
}

// A press runs the search command, then shows the trace of the same search
// at step 1.
void TForm1::runSearch(metod::Method method)
{
    ResultBoxLines lines(mmoRez);
    std::string source = Encode(edtStart->text());
    std::string pattern = Encode(edtPoisk->text());
    metod::RunSearch(metod::CountedSearch(method), source, pattern, lines);
    traceForm->showSearch(method, std::move(source), std::move(pattern));
    if (traceForm->hasSearch() && !traceForm->isVisible())
        showTraceBeside();
}

void TForm1::btnProstoClick()
{
    runSearch(metod::Method::Simple);
}
void TForm1::btnMyrClick()
{
    runSearch(metod::Method::BoyerMoore);
}
void TForm1::btnMorissClick()
{
    runSearch(metod::Method::Kmp);
}

void TForm1::btnClearClick()
{
    mmoRez->clear();
    edtStart->clear();
    edtPoisk->clear();
    traceForm->showNoSearch();
    edtStart->setFocus();
}

void TForm1::btnExitClick()
{
    close();
}

// The designed size is the outer one. Where the window system reports a
// frame, the client area is what is left inside it, but never less than the
// controls need (the minimum size); without a frame the client area keeps the
// whole size. Done once, when the frame is first known, so that the user's own
// resizing stays.
void TForm1::fitOuterSize()
{
    if (outerSizeFitted)
        return;
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isNull())
        return;
    outerSizeFitted = true;
    resize(kFrameSize - frame);
    placeFrame(frameGeometry().size());
}

// The frame goes to its designed place where the screen's available area
// holds it there; otherwise it moves by the least amount that keeps it inside
// (on a scaled screen the area, in logical pixels, is smaller than the
// designed place assumes). A frame larger than the area goes to its top-left
// corner. Placed before the window is first shown, the position is the
// frame's even while the window system has drawn none yet.
void TForm1::placeFrame(QSize outer)
{
    const QRect area = screen()->availableGeometry();
    move(PlaceOnAxis(kFramePosition.x(), outer.width(), area.x(), area.width()),
         PlaceOnAxis(kFramePosition.y(), outer.height(), area.y(), area.height()));
}

// The trace window's frame where it would stand: its frame's margins are the
// form's until the window system has framed it.
static QRect TraceFrameAt(const QWidget* form, const QWidget* trace, QPoint topLeft)
{
    const QSize margins = trace->isVisible() || trace->testAttribute(Qt::WA_WState_Created)
                              ? trace->frameGeometry().size() - trace->size()
                              : form->frameGeometry().size() - form->size();
    return {topLeft, trace->size() + margins};
}

// Before the trace window is first shown, and each time it is shown again,
// it takes the size that shows all it holds, within the screen's area.
void TForm1::fitTrace()
{
    const QSize margins = TraceFrameAt(this, traceForm, QPoint()).size() - traceForm->size();
    traceForm->fitInto(screen()->availableGeometry(), margins);
}

void TForm1::showTraceBeside()
{
    fitTrace();
    const QRect area = screen()->availableGeometry();
    const QRect form = frameGeometry();
    const QRect right = TraceFrameAt(this, traceForm, QPoint(form.right() + 1, form.top()));
    const QRect left = TraceFrameAt(this, traceForm, QPoint(form.left(), form.top()))
                           .translated(-right.width(), 0);
    for (QRect beside : {right, left}) {
        // Up or down as little as keeps it on the screen.
        beside.moveTop(PlaceOnAxis(beside.top(), beside.height(), area.top(), area.height()));
        if (area.contains(beside)) {
            traceForm->move(beside.topLeft());
            traceForm->show();
            return;
        }
    }
}

// F6 and the result box's "Ход поиска": the trace window, shown where it
// stands or, hidden, where on the screen its frame covers the least of the
// form's, and the focus on "Вперёд".
void TForm1::openTrace()
{
    if (!traceForm->hasSearch())
        return;
    if (!traceForm->isVisible()) {
        fitTrace();
        const QRect area = screen()->availableGeometry();
        const QRect form = frameGeometry();
        const QSize size = TraceFrameAt(this, traceForm, QPoint()).size();
        const int xs[] = {form.right() + 1, form.left() - size.width(), area.left(),
                          area.right() + 1 - size.width(), form.left()};
        const int ys[] = {form.top(), form.bottom() + 1, form.top() - size.height(), area.top(),
                          area.bottom() + 1 - size.height()};
        QRect best;
        qint64 least = -1;
        for (const int x : xs) {
            for (const int y : ys) {
                const QRect at(QPoint(PlaceOnAxis(x, size.width(), area.left(), area.width()),
                                      PlaceOnAxis(y, size.height(), area.top(), area.height())),
                               size);
                const QRect covered = at & form;
                const qint64 overlap =
                    covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
                if (least < 0 || overlap < least) {
                    least = overlap;
                    best = at;
                }
            }
        }
        traceForm->move(best.topLeft());
        traceForm->show();
    }
    traceForm->activateWindow();
    traceForm->raise();
    traceForm->findChild<QWidget*>(QStringLiteral("btnForward"))->setFocus(Qt::OtherFocusReason);
}

// The box's own menu, with "Ход поиска" after its standard items.
void TForm1::mmoRezContextMenu(const QPoint& position)
{
    QMenu* menu = mmoRez->createStandardContextMenu(position);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    QAction* trace = menu->addAction(QStringLiteral("Ход поиска"));
    trace->setObjectName(QStringLiteral("actTrace"));
    trace->setEnabled(traceForm->hasSearch());
    connect(trace, &QAction::triggered, this, &TForm1::openTrace);
    menu->popup(mmoRez->viewport()->mapToGlobal(position));
}

// Exit and closing the form end the program: the trace window goes too.
void TForm1::closeEvent(QCloseEvent* event)
{
    traceForm->close();
    QWidget::closeEvent(event);
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    fitOuterSize();
}

void TForm1::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    fitOuterSize();
}

// Seen before the field itself takes the focus, so that its caret starts
// blinking, or not, as its length asks.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        updateCaretBlink(static_cast<QWidget*>(watched));
    else if (event->type() == QEvent::FocusOut)
        updateCaretBlink(nullptr);
    return QWidget::eventFilter(watched, event);
}

void TForm1::updateCaretBlink(const QWidget* focused)
{
    const bool steady = (focused == edtStart || focused == edtPoisk) &&
                        static_cast<const QLineEdit*>(focused)->text().size() > kSteadyCaretLength;
    QGuiApplication::styleHints()->setCursorFlashTime(steady ? 0 : platformFlashTime());
}
