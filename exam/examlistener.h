#pragma once

class ExamSession;
struct QuestionResult;
struct TestOutcome;

// Told by a session of what the exam leaves behind, as it happens: each
// question of a test as it is graded, each test as it ends. The session is
// already in its new state when it tells, and a listener must not change it.
class ExamListener
{
public:
    virtual ~ExamListener() = default;

    // The result is the last of session.test().results().
    virtual void questionAnswered(const ExamSession &session, const QuestionResult &result) = 0;
    // The outcome is session.lastTest().
    virtual void testEnded(const ExamSession &session, const TestOutcome &outcome) = 0;
    // A question of the drill as it is graded: learning, not a test's.
    virtual void drillAnswered(const ExamSession &, const QuestionResult &) { }
};
