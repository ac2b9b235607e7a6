#pragma once

#include "question.h"
#include "testoutcome.h"

#include <QElapsedTimer>
#include <QList>

// A session of learning, untimed: «Повторение», the favourites, or one
// question found. Each answer is graded at once and stays on screen with its
// marks until next(); nothing of it counts as a test.
class LearningSession
{
public:
    enum class Kind { Review, Favourites, Found };

    void begin(Kind kind, QList<Question> questions);
    void end() { m_questions.clear(); }
    bool active() const { return !m_questions.isEmpty(); }
    Kind kind() const { return m_kind; }

    int length() const { return int(m_questions.size()); }
    int place() const { return m_place; } // from 1
    const Question &current() const { return m_questions.at(m_place - 1); }

    const QList<bool> &ticks() const { return m_ticks; }
    void setTick(int k, bool ticked);
    void toggleTick(int k);

    // Grades the question asked; the result is what the journal keeps.
    QuestionResult answer();
    bool answered() const { return m_answered; }
    bool answeredRight() const { return m_right; }
    // After answer(): the next question; false, and the session over, after the last.
    bool next();

    int answeredCount() const { return m_answeredCount; }
    int rightCount() const { return m_rightCount; }

private:
    void ask();

    Kind m_kind = Kind::Review;
    QList<Question> m_questions;
    int m_place = 0;
    QList<bool> m_ticks;
    bool m_answered = false;
    bool m_right = false;
    int m_answeredCount = 0;
    int m_rightCount = 0;
    QElapsedTimer m_shown;
};
