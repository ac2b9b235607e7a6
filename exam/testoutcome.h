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
    // The bank's answer (from 0) shown at each place; empty when shown in the bank's order.
    QList<int> answerOrder;

    // The ticks against the bank's answers, whatever order they were shown in.
    QList<bool> ticksInBankOrder() const;
};

// A ticket's timed test, a marathon through the whole bank without a clock,
// or a timed test of the questions the journal finds missed most often.
enum class TestKind { Ticket, Marathon, Hardest };

// Whether the kind of test runs against the clock.
constexpr bool isTimed(TestKind kind)
{
    return kind != TestKind::Marathon;
}

struct TestOutcome
{
    TestKind kind = TestKind::Ticket;
    int ticket = 0; // of a ticket's test
    int length = 0; // questions the test was to ask; a marathon may stop before
    QList<QuestionResult> results; // in the order asked
    int secondsSpent = 0; // from the start to the last answer
    QDateTime ended; // the local date and time of the last answer, for a copy kept

    int rightCount() const;
    // The right answers that pass the test: the pass mark of a ticket, in
    // proportion for a shorter test of the hardest questions.
    int passMark() const;
    bool timeRanOut() const;
    // Enough right answers, given within the time.
    bool passed() const;
    // Why the test did not pass, in a sentence; empty if it passed.
    QString failReason() const;
};
