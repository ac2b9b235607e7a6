/*
 * Asks questions one by one, with the number of results serving as the index of the current
 * question. answer() appends a result and then ask() lays out blank ticks for the next.
 */
#include "testrun.h"

#include "answermarks.h"

TestRun::TestRun(QList<Question> questions, QList<QList<int>> answerOrders)
    : m_questions(std::move(questions))
    , m_answerOrders(std::move(answerOrders))
{
    ask();
}

void TestRun::ask()
{
    // finished() is checked first because current() would index past the end after the last
    // question.
    m_ticks = finished() ? QList<bool>() : QList<bool>(current().answers.size(), false);
}

void TestRun::setTick(int k, bool ticked)
{
    if (k >= 1 && k <= m_ticks.size())
        m_ticks[k - 1] = ticked;
}

void TestRun::toggleTick(int k)
{
    if (k >= 1 && k <= m_ticks.size())
        m_ticks[k - 1] = !m_ticks[k - 1];
}

void TestRun::answer(int elapsedSeconds)
{
    if (finished())
        return;
    const bool right = answeredRight(current().key, m_ticks);
    m_right += right ? 1 : 0;
    // The times handed in count from the start, so answers at 30 and 50 seconds give the second
    // question 20.
    m_results.append(
        {current().number, m_ticks, right, elapsedSeconds - m_answeredAt, m_answerOrders.value(m_results.size())});
    m_answeredAt = elapsedSeconds;
    ask();
}

QList<Mistake> TestRun::mistakes() const
{
    QList<Mistake> wrong;
    for (qsizetype i = 0; i < m_results.size(); ++i)
        if (!m_results[i].right)
            wrong.append({int(i) + 1, m_questions[i], m_results[i].ticks, m_results[i].secondsSpent, m_results[i].answerOrder});
    return wrong;
}
