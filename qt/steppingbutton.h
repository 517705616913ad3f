// A stepping button ("В начало", "Назад", "Вперёд", "В конец") of a part that
// steps through a trace. One that cannot move stays enabled, so that it keeps
// the focus, and is shown and announced as unavailable: its text in the
// palette's disabled colour, its accessible state "unavailable", a state
// change told to screen readers. A press does nothing then.
#pragma once

class QPushButton;

// Makes `button` a stepping button: its accessible interface says
// "unavailable" while SetSteppingUnavailable holds it so.
void MakeStepping(QPushButton* button);
void SetSteppingUnavailable(QPushButton* button, bool unavailable);
bool SteppingUnavailable(const QPushButton* button);
