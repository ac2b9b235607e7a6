#include "clock.h"

#include "teststate.h"

#include <QLabel>

QString TwoDigits(int value)
{
    return (value < 10 ? QStringLiteral("0") : QString()) + QString::number(value);
}

void Timer1Timer(TestState &state, QLabel &lbTime)
{
    state.secondsLeft -= 1;
    if (state.secondsLeft < 0) {
        state.minutesLeft -= 1;
        state.secondsLeft = 59;
    }
    if (state.minutesLeft < 0)
        lbTime.setText(QStringLiteral("Время истекло"));
    else
        lbTime.setText(TwoDigits(state.minutesLeft) + QStringLiteral(" : ") + TwoDigits(state.secondsLeft));
}
