/*
 * Lets a push button stay enabled yet look and sound unavailable. The owner widget holds its
 * stepping buttons' names in one dynamic property, and each button holds its own unavailable flag
 * in another. The accessibility factory reads the first to pick its interface, which reads the
 * second whenever its state is asked for. Clicks are not blocked here, so the slot behind a button
 * must ignore them itself.
 */
#include "steppingbutton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPushButton>
#include <QStyle>

namespace {

const char* const kStepping = "steppingButtons";
const char* const kUnavailable = "steppingUnavailable";

class SteppingAccessible : public QAccessibleWidget
{
  public:
    explicit SteppingAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        // The cast holds because the factory makes this interface for push buttons alone.
        if (t == QAccessible::Name)
            return static_cast<QPushButton*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Added to the widget's own state, so a button that is really disabled still says so.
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

QAccessibleInterface* SteppingFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String("QPushButton") || object->objectName().isEmpty())
        return nullptr;
    // The owner may be any ancestor, not just the parent; with none found, null leaves the button
    // to Qt's other factories.
    for (const QObject* owner = object->parent(); owner; owner = owner->parent())
        if (owner->property(kStepping).toStringList().contains(object->objectName()))
            return new SteppingAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void DeclareSteppingButtons(QWidget* owner, const QStringList& names)
{
    // A static's initialiser runs once, so several owners share one installed factory.
    static const bool installed = [] {
        QAccessible::installFactory(SteppingFactory);
        return true;
    }();
    Q_UNUSED(installed);
    owner->setProperty(kStepping, names);
}

void SetSteppingUnavailable(QPushButton* button, bool unavailable)
{
    // An unset property reads as false, so a first call with false changes nothing and announces
    // nothing.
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
    // The event names the flag that changed, not its value; listeners read that from state(), so
    // the property is set first.
    changed.disabled = true;
    QAccessibleStateChangeEvent event(button, changed);
    QAccessible::updateAccessibility(&event);
}

bool SteppingUnavailable(const QPushButton* button)
{
    return button->property(kUnavailable).toBool();
}
