// A stepping button ("В начало", "Назад", "Вперёд", "В конец") of a part that
// steps through a trace. One that cannot move stays enabled, so that it keeps
// the focus, and is shown and announced as unavailable: its text in the
// palette's disabled colour, its accessible state "unavailable", a state
// change told to screen readers. A press does nothing then.
#pragma once

#include <QStringList>

class QPushButton;
class QWidget;

// Makes the buttons named `names` among `owner`'s descendants stepping
// buttons: their accessible interfaces say "unavailable" while
// SetSteppingUnavailable holds them so. Called before the buttons are made,
// since a button's accessible interface may be made with it.
void DeclareSteppingButtons(QWidget* owner, const QStringList& names);
void SetSteppingUnavailable(QPushButton* button, bool unavailable);
bool SteppingUnavailable(const QPushButton* button);
