#pragma once

#include "mistakereview.h"

// A drill over the questions answered wrong: each is asked until it is
// answered right. One answered wrong again goes to the back of the line.
class Drill
{
public:
    Drill() = default;
    explicit Drill(QList<GradedQuestion> questions);

    bool finished() const { return m_line.isEmpty(); }
    // Questions still to be answered right, the one asked among them.
    int remaining() const { return int(m_line.size()); }
    const GradedQuestion &current() const { return m_line.first(); }

    // Grades the question asked; it stays asked, with these ticks, until next().
    bool answer(const QList<int> &ticks);
    bool answered() const { return m_answered; }
    const QList<int> &ticks() const { return m_ticks; }

    // After answer(): a right question leaves the line, a wrong one goes to its back.
    void next();

private:
    QList<GradedQuestion> m_line;
    QList<int> m_ticks;
    bool m_answered = false;
    bool m_right = false;
};
