/*
 * Keeps the questions in a queue whose first element is the one being asked. answer() grades it
 * and freezes its ticks, next() then removes or requeues it, and ask() resets the ticks and flags
 * for the new front.
 */
#include "drill.h"

#include "answermarks.h"

Drill::Drill(QList<Mistake> questions)
    : m_line(std::move(questions))
{
    ask();
}

void Drill::ask()
{
    m_answered = false;
    m_right = false;
    m_ticks = finished() ? QList<bool>() : QList<bool>(current().question.answers.size(), false);
}

void Drill::setTick(int k, bool ticked)
{
    // Answers are numbered from 1. Once the drill is finished m_ticks is empty, so the range check
    // turns down every number.
    if (!m_answered && k >= 1 && k <= m_ticks.size())
        m_ticks[k - 1] = ticked;
}

void Drill::toggleTick(int k)
{
    if (!m_answered && k >= 1 && k <= m_ticks.size())
        m_ticks[k - 1] = !m_ticks[k - 1];
}

void Drill::answer()
{
    if (finished() || m_answered)
        return;
    m_answered = true;
    // The leading colons pick the free function; without them the member of the same name would be
    // found.
    m_right = ::answeredRight(current().question.key, m_ticks);
}

void Drill::next()
{
    if (!m_answered)
        return;
    Mistake asked = m_line.takeFirst();
    if (!m_right)
        m_line.append(std::move(asked));
    ask();
}
