/*
 * Passes each session event to a list of listeners, in list order, and never deletes one. Putting
 * a listener in takes out its earlier entry first, so it is told once per event and adding it
 * again only moves it.
 */
#include "listenerfanout.h"

void ListenerFanOut::addFirst(ExamListener *listener)
{
    remove(listener);
    m_listeners.prepend(listener);
}

void ListenerFanOut::add(ExamListener *listener)
{
    remove(listener);
    m_listeners.append(listener);
}

void ListenerFanOut::remove(ExamListener *listener)
{
    m_listeners.removeAll(listener);
}

void ListenerFanOut::questionAnswered(const ExamSession &session, const QuestionResult &result)
{
    // A copy: a listener told may have another one removed.
    const QList<ExamListener *> listeners = m_listeners;
    // A listener removed during this round is still told from the copy, so it must outlive the
    // round.
    for (ExamListener *listener : listeners)
        listener->questionAnswered(session, result);
}

void ListenerFanOut::testEnded(const ExamSession &session, const TestOutcome &outcome)
{
    const QList<ExamListener *> listeners = m_listeners;
    for (ExamListener *listener : listeners)
        listener->testEnded(session, outcome);
}

void ListenerFanOut::drillAnswered(const ExamSession &session, const QuestionResult &result)
{
    const QList<ExamListener *> listeners = m_listeners;
    for (ExamListener *listener : listeners)
        listener->drillAnswered(session, result);
}
