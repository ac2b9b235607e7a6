/*
 * Moves a session between four modes: between tests, testing, reviewing and drilling. Ticket,
 * marathon and hardest-question tests each check the bank first and then meet in begin(). From
 * there each press of startOrAnswer() grades one question, until endTest() stores the outcome, the
 * mistakes and the verdict. The review and the drill both work on that list of mistakes and go
 * back to BetweenTests when left. The bank's text is parsed on demand by bank(), so starting a
 * test may be the call that reads it.
 */
#include "session.h"

#include "bankerror.h"
#include "examrules.h"
#include "ticketreadiness.h"

#include <algorithm>
#include <numeric>

ExamSession::ExamSession(ClockSource clock)
    : m_clock(std::move(clock))
{ }

// Clears the refusal as well, so refuseBank() has to come after this call to have an effect.
// Dropping m_bank makes the next bank() parse the new text.
void ExamSession::setBankText(QString text)
{
    m_bankText = std::move(text);
    m_bankTextSet = true;
    m_bankRefusal.clear();
    m_bank.reset();
    m_headline = Headline::Welcome;
}

// The mode is neither checked nor changed here, so the caller must be between tests: a review left
// open would have no mistakes to step through.
void ExamSession::changeBank(QString text)
{
    setBankText(std::move(text));
    forgetTicketResults();
    m_ticket = 1;
    m_lastTest = {};
    m_reportShown = false;
    m_mistakes.clear();
    m_reviewAt = 0;
    m_drill = {};
}

// An empty text that was set still gives a non-null bank, which is why callers also ask hasBank().
// The pointer leads into m_bank and dies with the next setBankText().
const QuestionBank *ExamSession::bank()
{
    if (!m_bankTextSet)
        return nullptr;
    if (!m_bank)
        m_bank = readQuestions(m_bankText);
    return &*m_bank;
}

void ExamSession::stepTicket(int step)
{
    if (m_mode != Mode::BetweenTests)
        return;
    // At ticket 1 a step of -1 gives 0, which is bounded back to 1.
    m_ticket = qBound(1, m_ticket + step, TicketCount);
    m_headline = Headline::Ticket;
}

bool ExamSession::chooseRandomTicket()
{
    if (m_mode != Mode::BetweenTests)
        return false;
    // With no bank the null pointer gives every ticket a problem, so the list of others stays
    // empty and the result is false.
    const QuestionBank *questions = hasBank() ? bank() : nullptr;
    QList<int> others;
    for (int ticket = 1; ticket <= TicketCount; ++ticket) {
        if (ticket != m_ticket && ticketProblem(questions, ticket, m_bankRefusal).isEmpty())
            others << ticket;
    }
    if (others.isEmpty())
        return false;
    // One of the others, each as likely.
    m_ticket = others.at(int(m_random.bounded(int(others.size()))));
    m_headline = Headline::Ticket;
    return true;
}

// Being const, this never triggers the parse; it only consults a bank that bank() has already
// read.
QString ExamSession::ticketProblemIfRead(int ticket) const
{
    if (!m_bank)
        return {};
    return ticketProblem(hasBank() ? &*m_bank : nullptr, ticket, m_bankRefusal);
}

void ExamSession::startOrAnswer()
{
    switch (m_mode) {
    case Mode::BetweenTests:
    case Mode::Reviewing: startTest(); break;
    case Mode::Testing: answer(); break;
    case Mode::Drilling: drillAnswer(); break;
    }
}

void ExamSession::startTest()
{
    // A broken ticket never starts, so no test can get stuck on a bad key.
    const QuestionBank *questions = bank();
    // An empty bank text is passed on as null, so the candidate reads that no bank is loaded
    // rather than that the ticket's questions are missing.
    if (const QString problem = ticketProblem(hasBank() ? questions : nullptr, m_ticket, m_bankRefusal);
        !problem.isEmpty())
        throw BankError(problem);
    QList<Question> asked;
    // find() is dereferenced unchecked because ticketProblem() has just ruled out missing and
    // broken questions on this ticket.
    for (int number : ticketQuestions(m_ticket))
        asked.append(*questions->find(number));
    begin(TestKind::Ticket, std::move(asked));
}

int ExamSession::startMarathon()
{
    if (m_mode != Mode::BetweenTests)
        return 0;
    const QuestionBank *questions = bank();
    // This test must come before questions is used: bank() returns null while no text is set.
    if (!hasBank())
        throw BankError(ticketProblem(nullptr, m_ticket));
    if (questions->questions.isEmpty())
        throw BankError(QStringLiteral("В банке вопросов нет ни одного вопроса без ошибок: марафон начать нельзя."));
    begin(TestKind::Marathon, questions->questions);
    return int(questions->check.brokenQuestions.size());
}

int ExamSession::startHardest(const QList<int> &numbers)
{
    if (m_mode != Mode::BetweenTests)
        return 0;
    const QuestionBank *questions = bank();
    if (!hasBank())
        throw BankError(ticketProblem(nullptr, m_ticket));
    QList<Question> asked;
    // The caller's order is kept, and a number given twice is asked twice.
    for (int number : numbers)
        if (const Question *question = questions->find(number))
            asked.append(*question);
    if (asked.isEmpty())
        throw BankError(QStringLiteral("Трудных вопросов нет: журнал не знает ни одного вопроса этого банка, "
                                       "в котором была ошибка."));
    begin(TestKind::Hardest, asked);
    return int(asked.size());
}

void ExamSession::begin(TestKind kind, QList<Question> questions)
{
    // Without shuffling this stays empty, and each result then carries an empty order, which
    // stands for the bank's order.
    QList<QList<int>> answerOrders;
    if (m_shuffle) {
        for (Question &question : questions)
            answerOrders.append(shuffle(question));
    }
    m_kind = kind;
    m_test = TestRun(std::move(questions), std::move(answerOrders));
    m_mistakes.clear();
    m_clockReading.reset();
    // The clock starts only once the questions are shuffled and in place, so that work is not
    // charged to the candidate.
    m_clock.start();
    m_mode = Mode::Testing;
}

// Reorders the answers and their key together, so grading needs no knowledge of the shuffle. An
// order of [2, 0, 1] shows the bank's answer 2 first, then 0, then 1.
QList<int> ExamSession::shuffle(Question &question)
{
    QList<int> order(question.answers.size());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), m_random);
    // The loop overwrites question in place, so it has to read from an untouched copy.
    const Question bankOrder = question;
    for (qsizetype shown = 0; shown < order.size(); ++shown) {
        question.answers[shown] = bankOrder.answers[order[shown]];
        question.key[shown] = bankOrder.key[order[shown]];
    }
    return order;
}

void ExamSession::stopMarathon()
{
    if (m_mode == Mode::Testing && m_kind == TestKind::Marathon)
        endTest();
}

void ExamSession::answer()
{
    m_test.answer(m_clock.elapsedSeconds());
    // The listener hears of the last answer here before endTest() reports the end of the test.
    if (m_listener)
        m_listener->questionAnswered(*this, m_test.results().last());
    if (m_test.finished())
        endTest();
}

// Reached after the last answer or from stopMarathon(), where the results may be fewer than the
// length, or none.
void ExamSession::endTest()
{
    const int ticket = m_kind == TestKind::Ticket ? m_ticket : 0;
    m_lastTest = {m_kind, ticket, m_test.length(), m_test.results(), m_clock.elapsedSeconds(),
        QDateTime::currentDateTime()};
    ++m_testsEnded;
    m_mistakes = m_test.mistakes();
    // passed() reads m_lastTest, so the verdict can be taken only after the outcome is stored
    // above.
    if (m_kind == TestKind::Ticket)
        m_ticketPassed[m_ticket] = m_lastTest.passed();
    m_clockReading.reset();
    m_headline = Headline::Verdict;
    m_reportShown = true;
    // The mode changes before the listener is called, so the listener finds the session already
    // between tests.
    m_mode = Mode::BetweenTests;
    if (m_listener)
        m_listener->testEnded(*this, m_lastTest);
}

void ExamSession::setTick(int k, bool ticked)
{
    if (m_mode == Mode::Testing)
        m_test.setTick(k, ticked);
    else if (m_mode == Mode::Drilling)
        m_drill.setTick(k, ticked);
}

void ExamSession::toggleTick(int k)
{
    if (m_mode == Mode::Testing)
        m_test.toggleTick(k);
    else if (m_mode == Mode::Drilling)
        m_drill.toggleTick(k);
}

void ExamSession::refreshClock()
{
    if (m_mode == Mode::Testing && isTimed(m_kind))
        m_clockReading = m_clock.elapsedSeconds();
}

std::optional<bool> ExamSession::ticketPassed(int ticket) const
{
    // The order matters: a verdict from this run hides the one in the history.
    for (const QMap<int, bool> *verdicts : {&m_ticketPassed, &m_ticketHistory}) {
        if (const auto found = verdicts->constFind(ticket); found != verdicts->cend())
            return *found;
    }
    return std::nullopt;
}

void ExamSession::forgetTicketResults()
{
    m_ticketPassed.clear();
    m_ticketHistory.clear();
}

void ExamSession::openReview()
{
    if (m_mode != Mode::BetweenTests || m_mistakes.isEmpty())
        return;
    m_reviewAt = 0;
    m_mode = Mode::Reviewing;
}

void ExamSession::closeReview()
{
    if (m_mode == Mode::Reviewing)
        m_mode = Mode::BetweenTests;
}

void ExamSession::toggleReview()
{
    if (m_mode == Mode::Reviewing)
        closeReview();
    else
        openReview();
}

void ExamSession::stepReview(int step)
{
    // openReview() refuses an empty list, so the upper bound is at least 0. With three mistakes, a
    // step of 1 from position 2 stays at 2.
    if (m_mode == Mode::Reviewing)
        m_reviewAt = qBound(0, m_reviewAt + step, int(m_mistakes.size()) - 1);
}

void ExamSession::startDrill()
{
    if ((m_mode != Mode::BetweenTests && m_mode != Mode::Reviewing) || m_mistakes.isEmpty())
        return;
    m_drill = Drill(m_mistakes);
    m_mode = Mode::Drilling;
}

// Takes two presses per question: the first grades it and leaves the marks on show, the second
// moves on.
void ExamSession::drillAnswer()
{
    if (!m_drill.answered()) {
        m_drill.answer();
        const Mistake &asked = m_drill.current();
        // Drill answers are not timed, so the seconds are given as 0.
        if (m_listener)
            m_listener->drillAnswered(*this, {asked.question.number, m_drill.ticks(), m_drill.answeredRight(), 0,
                                                 asked.answerOrder});
        return;
    }
    m_drill.next();
    if (!m_drill.finished())
        return;
    // Every mistake is now answered right: back to the report it came from,
    // which can still be reviewed, printed and saved.
    m_mode = Mode::BetweenTests;
}

void ExamSession::leaveDrill()
{
    if (m_mode == Mode::Drilling)
        m_mode = Mode::BetweenTests;
}

void ExamSession::toggleDrill()
{
    if (m_mode == Mode::Drilling)
        leaveDrill();
    else
        startDrill();
}
