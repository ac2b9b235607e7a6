#pragma once

#include "examlistener.h"

#include <QString>

#include <functional>

class ClassSender;
class ClassError;

// Hands a sender what a session tells of, as it happens: each answer with the
// question's identity, each test at its end, under ids made here. A queue
// that cannot be written stops the recorder; the exam goes on, and the
// failure is handed on, once.
class ClassRecorder : public ExamListener
{
public:
    // The identity of the bank's question of that number (bank/questionidentity.h).
    using QuestionIdentity = std::function<QString(int number)>;
    using FailureHandler = std::function<void(const ClassError &error)>;

    ClassRecorder(ClassSender &sender, QString bankHash, QString bankName, QuestionIdentity identity,
                  FailureHandler failed = {});

    bool stopped() const { return m_stopped; }

    void questionAnswered(const ExamSession &session, const QuestionResult &result) override;
    void testEnded(const ExamSession &session, const TestOutcome &outcome) override;

private:
    void write(const std::function<void()> &record);

    ClassSender &m_sender;
    QString m_bankHash;
    QString m_bankName;
    QuestionIdentity m_identity;
    FailureHandler m_failed;
    QString m_test; // the id of the test under way; empty between tests
    bool m_stopped = false;
};
