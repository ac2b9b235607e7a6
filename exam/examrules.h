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

// A test of fewer questions passes with the same share of them right, rounded up.
constexpr int passMarkFor(int questions)
{
    return questions >= QuestionsPerTest ? PassMark : (PassMark * questions + QuestionsPerTest - 1) / QuestionsPerTest;
}

// The test of the hardest questions asks as many as a ticket, or what there is.
inline constexpr int HardestQuestionCount = QuestionsPerTest;

// The bank numbers a ticket's test asks, in the order asked.
inline QList<int> ticketQuestions(int ticket)
{
    QList<int> numbers;
    for (int question = firstQuestionOf(ticket); question <= lastQuestionOf(ticket); ++question)
        numbers.append(question);
    return numbers;
}
