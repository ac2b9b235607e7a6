#pragma once

#include "examlistener.h"

#include <functional>

class JournalStore;
class JournalError;

// Writes into a journal what a session tells of, as it happens. A write that
// fails stops the recorder: the exam goes on, and the failure is handed on,
// once.
class JournalRecorder : public ExamListener
{
public:
    using FailureHandler = std::function<void(const JournalError &error)>;

    JournalRecorder(JournalStore &journal, FailureHandler failed);

    bool stopped() const { return m_stopped; }

    void questionAnswered(const ExamSession &session, const QuestionResult &result) override;
    void testEnded(const ExamSession &session, const TestOutcome &outcome) override;
    // Kept as learning: it counts in no test.
    void drillAnswered(const ExamSession &session, const QuestionResult &result) override;

private:
    void write(const std::function<void()> &record);

    JournalStore &m_journal;
    FailureHandler m_failed;
    bool m_stopped = false;
};
