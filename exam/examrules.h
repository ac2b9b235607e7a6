#pragma once

// The exam's rules: what a test asks, how long it may take and what passes it.

#include "bankformat.h"

#include <QList>

// A ticket's test asks every question of the ticket, in bank order.
inline constexpr int QuestionsPerTest = QuestionsPerTicket;

inline constexpr int TestMinutes = 15;
inline constexpr int TestSeconds = 60 * TestMinutes;

// A test passes with at least this many right answers, given within the time.
inline constexpr int PassMark = 10;

// The bank numbers a ticket's test asks, in the order asked.
inline QList<int> ticketQuestions(int ticket)
{
    QList<int> numbers;
    for (int question = firstQuestionOf(ticket); question <= lastQuestionOf(ticket); ++question)
        numbers.append(question);
    return numbers;
}
