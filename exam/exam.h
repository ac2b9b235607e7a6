#pragma once

// The exam: the test state and the walk through a ticket, from the first
// question to the verdict, over the window's controls. Grading, the report,
// the clock and the exam's rules live beside it (grading.h, report.h, clock.h,
// examrules.h), and so does what comes after a test (practice.h).

#include "bankvalidator.h"
#include "clock.h"
#include "examcontrols.h"
#include "practice.h"
#include "teststate.h"

#include <QObject>

#include <optional>

class Exam : public QObject
{
    Q_OBJECT

public:
    Exam(const ExamControls &controls, QObject *parent);

    TestState &state() { return m_state; }
    const TestState &state() const { return m_state; }
    const ExamControls &controls() const { return m_ui; }
    Practice &practice() { return m_practice; }

    // Takes the loaded bank.
    void setBank(QString bankText);
    // What in the bank would break a test, found when first asked for: the
    // window opens without waiting for it.
    const BankCheck &bankCheck();

    bool testRunning() const { return m_state.askedCount != 0; }

    // The Start/Answer button: begins a test, grades and shows the next
    // question, or ends the test after the twelfth. Throws BankError when the
    // ticket cannot be taken; nothing has changed then. In a drill it answers
    // the drill's question instead.
    void lbStartClick();

    // The ticket chooser shows another ticket.
    void ticketChanged();

    // Refreshes the countdown from the test's clock.
    void Timer1Timer();

    // Where the test's clock reads the time; the real clock unless a test says otherwise.
    void setClockSource(ClockSource source) { m_clock.setSource(std::move(source)); }

private:
    void FirstQuestionOfTicket();
    void BeginTest();
    void EndTest();
    void ShowAnswerCaptions(int n);
    void LayoutAnswers(int n);
    void AdvanceTest(int n);

    int shownTicket() const;

    TestState m_state;
    ExamControls m_ui;
    // An empty check until a bank is set, so a bank that failed to load adds
    // no problems of its own; after setBank, made when first asked for.
    std::optional<BankCheck> m_bankCheck = BankCheck();
    TestClock m_clock;
    Practice m_practice {m_ui};
};
