/*
 * Passes a session's answers and finished tests to the store, each through write(), which runs the
 * store's call and catches a JournalError. After the first one, later events return without
 * reaching the store.
 */
#include "journalrecorder.h"

#include "journalerror.h"
#include "journalstore.h"
#include "session.h"

JournalRecorder::JournalRecorder(JournalStore &journal, FailureHandler failed)
    : m_journal(journal)
    , m_failed(std::move(failed))
{ }

void JournalRecorder::questionAnswered(const ExamSession &session, const QuestionResult &result)
{
    write([&] { m_journal.recordAnswer(session.testKind(), session.ticket(), session.test().length(), result); });
}

void JournalRecorder::testEnded(const ExamSession &, const TestOutcome &outcome)
{
    write([&] { m_journal.recordTest(outcome); });
}

void JournalRecorder::drillAnswered(const ExamSession &, const QuestionResult &result)
{
    write([&] { m_journal.recordLearningAnswer(result); });
}

void JournalRecorder::write(const std::function<void()> &record)
{
    if (m_stopped)
        return;
    try {
        record();
    } catch (const JournalError &error) {
        // Set before the handler runs, so a write made from within it is already dropped.
        m_stopped = true;
        if (m_failed)
            m_failed(error);
    }
}
