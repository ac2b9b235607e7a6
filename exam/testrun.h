#pragma once

#include "mistake.h"
#include "question.h"
#include "testoutcome.h"

// A test under way: the questions it asks in order, the ticks on the one
// asked now, and a result for each answered. It knows no clock: the time of
// each answer is handed in.
class TestRun
{
public:
    TestRun() = default;
    // answerOrders, where given, holds for each question the bank's answer
    // (from 0) shown at each place; its results carry it.
    explicit TestRun(QList<Question> questions, QList<QList<int>> answerOrders = {});

    int length() const { return int(m_questions.size()); }
    int place() const { return int(m_results.size()) + 1; } // of the question asked, from 1
    bool finished() const { return m_results.size() == m_questions.size(); }
    const Question &current() const { return m_questions[m_results.size()]; }
    const QList<bool> &ticks() const { return m_ticks; }

    // Answer k, from 1; numbers past the question's answers change nothing.
    void setTick(int k, bool ticked);
    void toggleTick(int k);

    // Grades the question asked against its key, at this many seconds into
    // the test, and moves on to the next.
    void answer(int elapsedSeconds);

    const QList<QuestionResult> &results() const { return m_results; }
    int rightCount() const { return m_right; }
    // The questions answered wrong so far, in the order asked.
    QList<Mistake> mistakes() const;

private:
    void ask();

    QList<Question> m_questions;
    QList<QList<int>> m_answerOrders;
    QList<QuestionResult> m_results;
    QList<bool> m_ticks;
    int m_right = 0;
    int m_answeredAt = 0; // seconds into the test of the last answer
};
