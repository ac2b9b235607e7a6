/*
 * Walks through a list of questions: begin() asks the first, answer() grades and counts it, next()
 * moves on. The list also tells whether a session is on, so end() only empties it, and the counts
 * and kind stay readable for the closing summary.
 */
#include "learningsession.h"

#include "answermarks.h"

void LearningSession::begin(Kind kind, QList<Question> questions)
{
    m_kind = kind;
    m_questions = std::move(questions);
    m_place = 1;
    m_answeredCount = 0;
    m_rightCount = 0;
    ask();
}

void LearningSession::ask()
{
    m_answered = false;
    m_right = false;
    m_ticks = active() ? QList<bool>(current().answers.size(), false) : QList<bool>();
    m_shown.start();
}

// k counts from 1. Once the question is answered the ticks are frozen, so the screen shows what
// was graded.
void LearningSession::setTick(int k, bool ticked)
{
    if (active() && !m_answered && k >= 1 && k <= m_ticks.size())
        m_ticks[k - 1] = ticked;
}

void LearningSession::toggleTick(int k)
{
    if (active() && !m_answered && k >= 1 && k <= m_ticks.size())
        m_ticks[k - 1] = !m_ticks[k - 1];
}

// Needs an active session, and one call per question, as each call adds to the counts.
QuestionResult LearningSession::answer()
{
    m_answered = true;
    m_right = ::answeredRight(current().key, m_ticks);
    ++m_answeredCount;
    m_rightCount += m_right ? 1 : 0;
    return {current().number, m_ticks, m_right, int(m_shown.elapsed() / 1000), {}};
}

bool LearningSession::next()
{
    // An unanswered question cannot be passed over: it stays, and true says the session goes on.
    if (!m_answered)
        return true;
    if (m_place == length()) {
        end();
        return false;
    }
    ++m_place;
    ask();
    return true;
}
