#pragma once

#include <QString>

class QLabel;
struct TestState;

// One tick of the countdown: counts the clock down by a second and shows it,
// or "Время истекло" once the minutes are below zero. The test goes on.
void Timer1Timer(TestState &state, QLabel &lbTime);

// Two digits, with a leading zero below ten.
QString TwoDigits(int value);
