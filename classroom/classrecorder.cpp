/*
 * Turns session events into ClassAnswer and ClassTest records and passes them to the sender.
 * m_test ties the answers of one test to its closing record: the first answer makes the id, the
 * end of the test uses and clears it. Both events go through write(), which turns the first
 * ClassError into a lasting stop.
 */
#include "classrecorder.h"

#include "classerror.h"
#include "classsender.h"
#include "recordwords.h"
#include "session.h"

ClassRecorder::ClassRecorder(ClassSender &sender, QString bankHash, QString bankName, QuestionIdentity identity,
                             FailureHandler failed)
    : m_sender(sender)
    , m_bankHash(std::move(bankHash))
    , m_bankName(std::move(bankName))
    , m_identity(std::move(identity))
    , m_failed(std::move(failed))
{ }

void ClassRecorder::questionAnswered(const ExamSession &, const QuestionResult &result)
{
    if (m_test.isEmpty())
        m_test = newClassId();
    write([&] {
        m_sender.recordAnswer({newClassId(), m_test, m_bankHash, m_bankName, m_identity(result.question),
                               result.question, flagsText(result.ticksInBankOrder()), result.right,
                               result.secondsSpent, QDateTime::currentDateTimeUtc()});
    });
}

void ClassRecorder::testEnded(const ExamSession &, const TestOutcome &outcome)
{
    const QString test = m_test.isEmpty() ? newClassId() : m_test;
    // Cleared outside write(), so the next test gets a new id even when nothing can be recorded.
    m_test.clear();
    write([&] {
        m_sender.recordTest({test, m_bankHash, m_bankName, kindName(outcome.kind),
                             outcome.kind == TestKind::Ticket ? outcome.ticket : 0, outcome.length,
                             int(outcome.results.size()), outcome.rightCount(), outcome.secondsSpent,
                             outcome.passed(), QDateTime::currentDateTimeUtc()});
    });
}

void ClassRecorder::write(const std::function<void()> &record)
{
    if (m_stopped)
        return;
    try {
        record();
    } catch (const ClassError &error) {
        // Set before the handler is called, so anything it causes to be recorded is already
        // ignored.
        m_stopped = true;
        if (m_failed)
            m_failed(error);
    }
}
