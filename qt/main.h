// The main window: the two fields, the result box and the five buttons.
#pragma once

#include "metod.h"
#include "trace.h"
#include "ui_main.h"

#include <QWidget>

class TTraceForm;

class TForm1 : public QWidget, private Ui::TForm1
{
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

  private:
    void btnProstoClick();
    void btnMyrClick();
    void btnMorissClick();
    void btnClearClick();
    void btnExitClick();
    void runSearch(metod::Method method);
    // The trace window: shown beside the form by a search where the screen
    // has room, opened by F6 or the result box's menu where it covers the
    // form least.
    void showTraceBeside();
    void fitTrace();
    void openTrace();
    void mmoRezContextMenu(const QPoint& position);

    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void fitOuterSize();
    void placeFrame(QSize outer);
    void updateCaretBlink(const QWidget* focused);

    bool outerSizeFitted = false;
    TTraceForm* traceForm = nullptr; // a window of its own, owned by the form
};
