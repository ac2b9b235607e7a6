#pragma once

// What a test leaves behind: a result per question answered, the time it
// took, and the verdict drawn from them.

#include <QDateTime>
#include <QList>
#include <QString>

struct QuestionResult
{
    int question = 0; // its number in the bank
    QList<bool> ticks; // the candidate's final ticks, one per answer as shown
    bool right = false;
    int secondsSpent = 0; // from the question shown to its answer
};

// A ticket's timed test, or a marathon through the whole bank without a clock.
enum class TestKind { Ticket, Marathon };

struct TestOutcome
{
    TestKind kind = TestKind::Ticket;
    int ticket = 0; // of a ticket's test
    int length = 0; // questions the test was to ask; a marathon may stop before
    QList<QuestionResult> results; // in the order asked
    int secondsSpent = 0; // from the start to the last answer
    QDateTime ended; // the local date and time of the last answer, for a copy kept

    int rightCount() const;
    bool timeRanOut() const;
    // Enough right answers, given within the time.
    bool passed() const;
    // Why the test did not pass, in a sentence; empty if it passed.
    QString failReason() const;
};
