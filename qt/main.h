// The main window: the two fields, the result box and the five buttons.
#pragma once

#include "metod.h"
#include "ui_main.h"

#include <QWidget>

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
    void runSearch(metod::SearchMethod method);

    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void fitOuterSize();
    void placeFrame(QSize outer);
    void updateCaretBlink(const QWidget* focused);

    bool outerSizeFitted = false;
};
