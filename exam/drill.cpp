#include "drill.h"

Drill::Drill(QList<GradedQuestion> questions)
    : m_line(std::move(questions))
{ }

bool Drill::answer(const QList<int> &ticks)
{
    m_ticks = ticks;
    m_answered = true;
    m_right = answeredRight(current().key, ticks);
    return m_right;
}

void Drill::next()
{
    if (!m_answered)
        return;
    GradedQuestion asked = m_line.takeFirst();
    if (!m_right)
        m_line.append(std::move(asked));
    m_answered = false;
    m_ticks.clear();
}
