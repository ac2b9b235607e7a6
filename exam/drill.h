#pragma once

#include "mistake.h"

// A drill over the questions answered wrong: each is asked until it is
// answered right. One answered wrong again goes to the back of the line.
class Drill
{
public:
    Drill() = default;
    explicit Drill(QList<Mistake> questions);

    bool finished() const { return m_line.isEmpty(); }
    // Questions still to be answered right, the one asked among them.
    int remaining() const { return int(m_line.size()); }
    const Mistake &current() const { return m_line.first(); }

    // The ticks on the question asked: the candidate's until answer(), then
    // those it was graded with.
    const QList<bool> &ticks() const { return m_ticks; }
    void setTick(int k, bool ticked);
    void toggleTick(int k);

    // Grades the question asked; it stays asked, with its ticks, until next().
    void answer();
    bool answered() const { return m_answered; }
    bool answeredRight() const { return m_right; }

    // After answer(): a right question leaves the line, a wrong one goes to its back.
    void next();

private:
    void ask();

    QList<Mistake> m_line;
    QList<bool> m_ticks;
    bool m_answered = false;
    bool m_right = false;
};
