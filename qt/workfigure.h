// "Где идёт работа": each method's comparisons along the text, one strip a
// method on one scale, drawn from the core's profile and figure. A strip is a
// way to move: a place on it is a place in the text, and a click or Enter
// asks for the first step that reaches it, in that method's trace.
#pragma once

#include "figure.h"

#include <QGroupBox>

#include <array>
#include <memory>

class QLabel;
class QTableWidget;
class QToolButton;
class StripWidget;

class WorkFigure : public QGroupBox
{
    Q_OBJECT

  public:
    static constexpr int kBarHeight = 64; // device-independent pixels

    explicit WorkFigure(QWidget* parent = nullptr);

    // The three methods' traces of one search, in the buttons' order; a
    // trace may have no rows. They must outlive the figure's use of them.
    void showTraces(const std::array<const metod::Trace*, 3>& traces);
    void showNoTraces();
    // The method on the trace window and its current step's start (0 for
    // none): that strip marks it, and its selection follows it.
    void showCurrent(metod::Method method, std::uint64_t start);
    // Whether a click or Enter on a strip goes to a step. While it does not,
    // the strips still select their stretches and say their numbers, and are
    // announced as unavailable, the hint drawn in the disabled colour.
    void setGoToAvailable(bool available);
    bool goToAvailable() const { return goToAvailable_; }

    const std::vector<metod::Stretch>& profile(metod::Method method) const;
    const metod::FigureScale& scale() const { return *scale_; }
    StripWidget* strip(metod::Method method) const;

  signals:
    // A click or Enter on a strip: the method's trace, at `step`.
    void stepChosen(metod::Method method, std::uint64_t step);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    friend class StripWidget;
    void choose(metod::Method method, std::size_t index);
    void layOutProfiles();
    void drawNumbers();
    bool hasTraces() const { return traces_[0] != nullptr; }

    std::array<const metod::Trace*, 3> traces_{};
    std::array<std::vector<metod::Stretch>, 3> profiles_;
    std::uint64_t wanted_ = 0;
    bool goToAvailable_ = true;
    QLabel* hint_;
    std::unique_ptr<metod::FigureScale> scale_;
    std::array<QLabel*, 3> labels_{};
    std::array<StripWidget*, 3> strips_{};
    QLabel* caption_;
    QToolButton* numbersToggle_;
    QWidget* numbers_;
    std::array<QLabel*, 3> busiest_{};
    QTableWidget* numbersTable_;
};

// One method's strip: a bar a stretch, the selected stretch framed, and, on
// the method shown, the current step's place marked. Announced as a slider
// whose value is its selected stretch.
class StripWidget : public QWidget
{
    Q_OBJECT

  public:
    StripWidget(WorkFigure* figure, metod::Method method);

    metod::Method method() const { return method_; }
    // The selected stretch, 0-based.
    std::size_t selected() const { return selected_; }
    std::size_t stretches() const;
    QString valueText() const;
    // The stretch under x, in the widget's coordinates.
    std::size_t stretchAtX(qreal x) const;
    // Where stretch `index` is drawn, in the widget's coordinates.
    QRectF stretchRect(std::size_t index) const;
    void select(std::size_t index);
    // Whether a click or Enter here goes to a step.
    bool goToAvailable() const { return figure_->goToAvailable(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    friend class WorkFigure;
    const std::vector<metod::Stretch>& profile() const { return figure_->profile(method_); }
    bool here(std::size_t index) const;

    WorkFigure* figure_;
    metod::Method method_;
    std::size_t selected_ = 0;
    std::uint64_t start_ = 0; // the current step's start, on the method shown
};
