#include "main.h"

#include "cp1251.h"
#include "metod.h"

#include <QFile>
#include <QFontDatabase>
#include <QScrollBar>

namespace {

// The window's outer frame, in screen pixels, as designed.
constexpr QPoint kFramePosition(358, 159);
constexpr QSize kFrameSize(611, 521);

// Debian's fonts-wine ships a Tahoma that fontconfig does not list.
void loadTahoma()
{
    static const bool loaded = [] {
        const QString path = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
        return QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0;
    }();
    Q_UNUSED(loaded);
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
    Cp1251::instance(); // fail at start-up, not at the first click, without a converter
    loadTahoma();
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setStyleHint(QFont::SansSerif);
    tahoma.setPixelSize(11);
    setFont(tahoma);

    setupUi(this);
    lblStart->adjustSize();
    lblPoisk->adjustSize();
    for (QLineEdit* field : {edtStart, edtPoisk})
        field->setValidator(new Cp1251Validator(field));
    move(kFramePosition);
    mmoRez->setFocus();

    connect(btnProsto, &QPushButton::clicked, this, &TForm1::btnProstoClick);
    connect(btnMyr, &QPushButton::clicked, this, &TForm1::btnMyrClick);
    connect(btnMoriss, &QPushButton::clicked, this, &TForm1::btnMorissClick);
    connect(btnClear, &QPushButton::clicked, this, &TForm1::btnClearClick);
    connect(btnExit, &QPushButton::clicked, this, &TForm1::btnExitClick);
}

void TForm1::runSearch(metod::SearchMethod method)
{
    const Cp1251& codePage = Cp1251::instance();
    ResultBoxLines lines(mmoRez);
    metod::RunSearch(method, codePage.encode(edtStart->text()), codePage.encode(edtPoisk->text()),
                     lines);
}

void TForm1::btnProstoClick()
{
    runSearch(metod::SimpleSearch);
}
void TForm1::btnMyrClick()
{
    runSearch(metod::BoyerMooreSearch);
}
void TForm1::btnMorissClick()
{
    runSearch(metod::KmpSearch);
}

void TForm1::btnClearClick()
{
    mmoRez->clear();
    edtStart->clear();
    edtPoisk->clear();
    edtStart->setFocus();
}

void TForm1::btnExitClick()
{
    close();
}

// The designed size is the outer one. Where the window system reports a
// frame, the client area is what is left inside it, but never less than the
// controls need; without a frame the client area keeps the whole size. Done
// once, when the frame is first known, so that the user's own resizing stays.
void TForm1::fitOuterSize()
{
    if (outerSizeFitted)
        return;
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isNull())
        return;
    outerSizeFitted = true;
    const QRect controls = childrenRect();
    resize((kFrameSize - frame).expandedTo(QSize(controls.right() + 1, controls.bottom() + 1)));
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
