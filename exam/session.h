#pragma once

// The exam as the candidate lives it, with no window: the bank's questions,
// the ticket chosen, the test under way with its ticks and its one clock,
// what the last test left (results, verdict, mistakes), the review of those
// mistakes and the drill on them. The window turns keys and clicks into calls
// on a session and draws what it holds; tests drive it directly.

#include "clock.h"
#include "drill.h"
#include "examlistener.h"
#include "questionbank.h"
#include "testoutcome.h"
#include "testrun.h"

#include <QMap>
#include <QRandomGenerator>

#include <optional>

class ExamSession
{
public:
    enum class Mode { BetweenTests, Testing, Reviewing, Drilling };
    // What the headline says between tests.
    enum class Headline { None, Welcome, Ticket, Verdict };

    explicit ExamSession(ClockSource clock = bootTime);
    void setClockSource(ClockSource source) { m_clock.setSource(std::move(source)); }
    // Who is told of each answer and each test's end; none when null.
    void setListener(ExamListener *listener) { m_listener = listener; }

    // The bank's text; it is read into questions when first needed, so the
    // window opens without waiting for it. The headline then welcomes.
    void setBankText(QString text);
    // The questions, read now if not yet; null while no bank text is set.
    const QuestionBank *bank();
    // A bank text is set, and holds something to read.
    bool hasBank() const { return !m_bankText.isEmpty(); }
    const QString &bankText() const { return m_bankText; }
    // The bank file is there but could not be read: why, located. A start
    // then gives this reason instead of asking for a file.
    void refuseBank(QString reason) { m_bankRefusal = std::move(reason); }
    // Between tests: another bank in place of this one. What the last test
    // left and how each ticket went belong to the old bank and are forgotten;
    // the chooser starts again at ticket 1.
    void changeBank(QString text);

    Mode mode() const { return m_mode; }
    Headline headline() const { return m_headline; }

    int ticket() const { return m_ticket; }
    // Between tests: steps the ticket within 1 ... TicketCount and names it
    // in the headline, even at either end.
    void stepTicket(int step);
    // Between tests: shows a ticket chosen at random among those that can
    // start, never the one shown, as the arrows would. False, and nothing
    // changed, when no other ticket can start.
    bool chooseRandomTicket();
    // Why the ticket cannot start (ticketreadiness.h), once the bank has been
    // read into questions; empty while it has not, and for a ticket that can.
    QString ticketProblemIfRead(int ticket) const;

    // Between tests: starts a marathon, every sound question of the bank in
    // bank order, without a clock. Returns how many broken questions it
    // leaves out; throws BankError when it would ask none.
    int startMarathon();
    // Ends the marathon under way with the answers given so far.
    void stopMarathon();

    // Between tests: starts a timed test of these questions (the hardest the
    // journal knows of), in this order, graded as a ticket's test is. Numbers
    // that are not sound questions of the bank are left out. Returns how many
    // it asks; throws BankError when it would ask none.
    int startHardest(const QList<int> &numbers);

    // Each question's answers are shown in a new random order; grading, the
    // report, the review and the drill all speak of them in that order.
    void setShuffleAnswers(bool shuffle) { m_shuffle = shuffle; }
    bool shuffleAnswers() const { return m_shuffle; }
    // The same seed gives the same tickets and orders, for tests.
    void seedRandom(quint32 seed) { m_random.seed(seed); }

    // The Start/Answer press. Between tests (and from the review) it starts
    // the chosen ticket's test, throwing BankError with the reason when the
    // ticket cannot be taken (nothing has changed then); in a test it answers
    // the question asked and after the last ends the test; in the drill it
    // answers, or goes on after the marks.
    void startOrAnswer();

    // The test under way; its state is kept after it ends until the next.
    const TestRun &test() const { return m_test; }
    TestKind testKind() const { return m_kind; }
    // Ticks or unticks answer k (from 1) of the question asked in the test or
    // the drill; elsewhere, or past its answers, nothing changes.
    void setTick(int k, bool ticked);
    void toggleTick(int k);

    // The countdown's refresh, once a second in a ticket's test.
    void refreshClock();
    // Seconds into the test as the countdown last showed them; none between
    // tests, in a marathon and before a test's first refresh.
    std::optional<int> clockReading() const { return m_clockReading; }

    // The last test; testsEnded() counts them, so a change is easy to see.
    const TestOutcome &lastTest() const { return m_lastTest; }
    int testsEnded() const { return m_testsEnded; }
    // Whether the last test's report is on show between tests.
    bool reportShown() const { return m_reportShown; }
    // The last test's mistakes, until the next test.
    const QList<Mistake> &mistakes() const { return m_mistakes; }
    // How the ticket's last test went, if it was taken: since the program
    // started, else as the history given says.
    std::optional<bool> ticketPassed(int ticket) const;
    // How each ticket's last test went before this run (the journal's record).
    void setTicketHistory(QMap<int, bool> lastVerdicts) { m_ticketHistory = std::move(lastVerdicts); }
    // Forgets how every ticket went, in this run and before it.
    void forgetTicketResults();

    // The review of the mistakes: the one shown, from 0.
    int reviewAt() const { return m_reviewAt; }
    void openReview();
    // Back to the report.
    void closeReview();
    void toggleReview();
    // Steps through the mistakes, stopping at either end.
    void stepReview(int step);

    const Drill &drill() const { return m_drill; }
    void startDrill();
    // Back to the report, the mistakes kept.
    void leaveDrill();
    void toggleDrill();

private:
    void startTest();
    void begin(TestKind kind, QList<Question> questions);
    QList<int> shuffle(Question &question);
    void answer();
    void endTest();
    void drillAnswer();

    QString m_bankText;
    bool m_bankTextSet = false;
    QString m_bankRefusal;
    std::optional<QuestionBank> m_bank;
    Mode m_mode = Mode::BetweenTests;
    Headline m_headline = Headline::None;
    int m_ticket = 1;

    ExamListener *m_listener = nullptr;
    TestClock m_clock;
    std::optional<int> m_clockReading;
    TestKind m_kind = TestKind::Ticket;
    TestRun m_test;
    bool m_shuffle = false;
    QRandomGenerator m_random {QRandomGenerator::securelySeeded()};

    TestOutcome m_lastTest;
    int m_testsEnded = 0;
    bool m_reportShown = false;
    QList<Mistake> m_mistakes;
    QMap<int, bool> m_ticketPassed; // memory only: since the program started
    QMap<int, bool> m_ticketHistory;

    int m_reviewAt = 0;
    Drill m_drill;
};
