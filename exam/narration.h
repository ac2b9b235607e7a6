#pragma once

#include <QString>
#include <QStringList>

#include "session.h"

// What a screen reader is told unasked as the exam goes on: each question as
// it is asked, the verdict with the report's head as a test ends, and the
// clock at five minutes, one minute and time out, never every second.
class Narration
{
public:
    // Looks at the session after anything that may have changed it; returns
    // what is to be said now, in order.
    QStringList update(const ExamSession &session);

    // From the last minute on the clock is drawn as a warning.
    bool clockWarning() const { return m_clock >= ClockLevel::OneMinute; }

    // What is said when the candidate asks: the time left and the question's
    // place during a test ("Осталось 12 минут 5 секунд. Вопрос 3 из 12."),
    // that no clock runs elsewhere. Changes nothing said unasked.
    static QString timeAndPlace(const ExamSession &session);

    // A question as it is asked: its place, its wording, its picture and how many answers.
    static QString questionSaid(int place, int length, const Question &question);

private:
    enum class ClockLevel { Plenty, FiveMinutes, OneMinute, Over };

    QString sceneChange(const ExamSession &session);
    QString clockChange(const ExamSession &session);

    // What the candidate looks at: a change of it is said.
    struct Scene
    {
        ExamSession::Mode mode = ExamSession::Mode::BetweenTests;
        int testsEnded = 0;
        int place = 0; // the question asked, the mistake reviewed or drilled
        int remaining = 0;
        bool answered = false;
        bool operator==(const Scene &) const = default;
    };

    Scene m_scene;
    ClockLevel m_clock = ClockLevel::Plenty;
};
