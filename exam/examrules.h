#pragma once

// The exam's rules: what a test asks, how long it may take and what passes it.

#include "bankvalidator.h"

#include <QString>

// A test asks every question of one ticket, in order.
inline constexpr int QuestionsPerTest = QuestionsPerTicket;

inline constexpr int TestMinutes = 15;
inline constexpr int TestSeconds = 60 * TestMinutes;

// A test passes with at least this many right answers, given within the time.
inline constexpr int PassMark = 10;

// The question counter beside the test: "3 из 12".
inline QString questionCounterText(int place)
{
    return QString::number(place) + QStringLiteral(" из ") + QString::number(QuestionsPerTest);
}
