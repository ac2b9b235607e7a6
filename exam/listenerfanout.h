#pragma once

#include "examlistener.h"

#include <QList>

// One session heard by several listeners (the class's queue, the journal, the
// memory model),
// each told in turn, in their order here.
class ListenerFanOut : public ExamListener
{
public:
    // Heard before every other: the one whose record must be taken first.
    void addFirst(ExamListener *listener);
    void add(ExamListener *listener);
    void remove(ExamListener *listener);

    void questionAnswered(const ExamSession &session, const QuestionResult &result) override;
    void testEnded(const ExamSession &session, const TestOutcome &outcome) override;
    void drillAnswered(const ExamSession &session, const QuestionResult &result) override;

private:
    QList<ExamListener *> m_listeners;
};
