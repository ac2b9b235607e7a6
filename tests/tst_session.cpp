// The exam on its own, with no window and no QApplication: grading, a whole
// ticket with its results, report, review and drill, the verdict, the clock
// and what a screen reader is told.

#include "answermarks.h"
#include "bankbuilder.h"
#include "bankerror.h"
#include "examtexts.h"
#include "narration.h"
#include "report.h"
#include "reportcopy.h"
#include "session.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;

namespace {

// A session on a bank, with a clock the test moves by hand.
class Candidate
{
public:
    // The session reads the time through a lambda that holds this Candidate's address, so a
    // Candidate must not be copied or moved once built. The bank is set here, but no test begins
    // until startOrAnswer().
    explicit Candidate(const QString &bank)
        : session([this] { return now; })
    {
        session.setBankText(bank);
    }

    // Ticks exactly these answers of the question asked (from 1).
    void tick(const QList<int> &answers)
    {
        // A drill has its own current question, apart from that of the test, so the mode decides
        // whose answers are counted. Taking the wrong one would tick too few answers or go past
        // the last.
        const qsizetype n = session.mode() == ExamSession::Mode::Drilling
            ? session.drill().current().question.answers.size()
            : session.test().current().answers.size();
        // Each answer is set, ticked or not, so ticks left from an earlier call are cleared. An
        // empty list therefore unticks the whole question.
        for (int k = 1; k <= n; ++k)
            session.setTick(k, answers.contains(k));
    }

    // Answers every question of the chosen ticket: the first answer ticked
    // (right for standard questions) except at the places given, where none
    // is; each after this much time.
    void takeTicket(const QList<int> &wrongPlaces, std::chrono::seconds each = 0s)
    {
        // One method both starts a test and gives an answer. This first call starts it; the calls
        // in the loop answer, and the last of them takes the session out of Testing, which ends
        // the loop.
        session.startOrAnswer();
        while (session.mode() == ExamSession::Mode::Testing) {
            // Time moves before the answer is given, so it is charged to the question being asked:
            // with 10s, twelve questions take 120 seconds.
            now += each;
            tick(wrongPlaces.contains(session.test().place()) ? QList<int>() : QList<int> {1});
            session.startOrAnswer();
        }
    }

    // Declared before the session so that it already has its value when the session is built with
    // the clock that reads it. It starts at an hour and not at nought, so a session that took the
    // bare reading for the time spent would be 3600 seconds out.
    std::chrono::nanoseconds now = 1h;
    ExamSession session;
};

// Turns "101" into true, false, true, one flag for each character; a character other than '1'
// counts as false.
QList<bool> flags(const QString &written)
{
    QList<bool> list;
    for (QChar c : written)
        list << (c == u'1');
    return list;
}

} // namespace

// The slots share no state: the class has no fields, and each run builds its own session, so a row
// or a test can be run alone. Most build a Candidate and move its clock by hand, so nothing here
// waits for real time to pass.
class TestSession : public QObject
{
    Q_OBJECT

private slots:
    void grading_data();
    void grading();
    void wholeTicket();
    void verdict_data();
    void verdict();
    void reviewStopsAtEitherEnd();
    void drillAsksUntilRight();
    void ticketChoice();
    void brokenTicketNeverStarts_data();
    void brokenTicketNeverStarts();
    void clock_data();
    void clock();
    void narration();
    void randomTicketIsAnotherOne();
    void marathon_data();
    void marathon();
    void marathonNeedsQuestions();
    void shuffledAnswersKeepTheirKey();
    void timeOnDemand_data();
    void timeOnDemand();
    void reportCopy_data();
    void reportCopy();
    void hardestQuestions_data();
    void hardestQuestions();
    void hardestNeedsQuestions();
    void listenerHearsEachAnswerAndTest();
    void ticketHistory();
};

// Keys and ticks are written one character to an answer, '1' for right or ticked. A question
// counts as right only if the two agree in each place, so one tick too many fails it as surely as
// one too few.
void TestSession::grading_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("ticks");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("marks"); // R right ticked, M right missed, W wrong ticked, N neither

    QTest::newRow("exactly the key") << "101"
                                     << "101" << true << "RNR";
    QTest::newRow("one more") << "101"
                              << "111" << false << "RWR";
    QTest::newRow("one fewer") << "101"
                               << "100" << false << "RNM";
    QTest::newRow("none at all") << "101"
                                 << "000" << false << "MNM";
    // A key without a right answer is allowed, and leaving the question blank is then the right
    // response.
    QTest::newRow("no right answer, none ticked") << "00"
                                                  << "00" << true << "NN";
    QTest::newRow("no right answer, one ticked") << "00"
                                                 << "01" << false << "NW";
    QTest::newRow("all six right") << "111111"
                                   << "111111" << true << "RRRRRR";
}

void TestSession::grading()
{
    QFETCH(QString, key);
    QFETCH(QString, ticks);
    QFETCH(bool, right);
    QFETCH(QString, marks);

    QList<BankQuestion> questions = standardQuestions(12);
    // The first question gets as many answers as the row's key has characters, since a key must
    // have one mark for each answer. The other eleven stay, because ticket 1 needs twelve
    // questions to start.
    questions[0].answers = QStringList(key.size(), QStringLiteral("ответ"));
    // Splitting on an empty separator gives the single characters with an empty piece at either
    // end, which SkipEmptyParts drops: "101" becomes "1 0 1", the form the bank uses.
    questions[0].key = QStringList(key.split(QString(), Qt::SkipEmptyParts)).join(u' ');
    Candidate candidate(makeBank(questions));
    candidate.session.startOrAnswer();
    // The question starts with nothing ticked, so one toggle ticks an answer. Toggling the same
    // answer again would clear it.
    for (int k = 1; k <= ticks.size(); ++k)
        if (ticks[k - 1] == u'1')
            candidate.session.toggleTick(k);
    candidate.session.startOrAnswer();

    // Eleven questions are still to be asked, so the test is running and its results are read from
    // test(), not from lastTest().
    const TestRun &test = candidate.session.test();
    QCOMPARE(test.results().size(), 1);
    QCOMPARE(test.results()[0].question, 1);
    QCOMPARE(test.results()[0].ticks, flags(ticks));
    QCOMPARE(test.results()[0].right, right);
    QCOMPARE(test.rightCount(), right ? 1 : 0);
    QCOMPARE(test.mistakes().size(), right ? 0 : 1);

    QString shown;
    // The mark's numeric value picks the letter, so "RMWN" has to follow the order in which
    // AnswerMark declares its values. Reordering the enum without this string would break each row
    // that shows a moved mark.
    for (AnswerMark mark : markAnswers(flags(key), flags(ticks)))
        shown += QStringLiteral("RMWN").at(int(mark));
    QCOMPARE(shown, marks);
}

void TestSession::wholeTicket()
{
    // Ticket 2 asks questions 13-24; questions 14 and 19 go wrong.
    const QList<BankQuestion> questions = standardQuestions(24);
    Candidate candidate(makeBank(questions));
    ExamSession &session = candidate.session;
    session.stepTicket(+1);
    // Places count within the test and not within the bank: places 2 and 7 of ticket 2 are
    // questions 12 + 2 = 14 and 12 + 7 = 19.
    candidate.takeTicket({2, 7}, 10s);

    QCOMPARE(session.mode(), ExamSession::Mode::BetweenTests);
    const TestOutcome &outcome = session.lastTest();
    QCOMPARE(outcome.ticket, 2);
    QCOMPARE(outcome.length, 12);
    QCOMPARE(outcome.results.size(), 12);
    for (int place = 1; place <= 12; ++place) {
        const QuestionResult &result = outcome.results[place - 1];
        QCOMPARE(result.question, 12 + place);
        QCOMPARE(result.right, place != 2 && place != 7);
        QCOMPARE(result.secondsSpent, 10);
    }
    QCOMPARE(outcome.secondsSpent, 120);
    // Twelve less two wrong is ten, the lowest count that passes, and 12 × 10 seconds is far
    // inside the time allowed.
    QCOMPARE(outcome.rightCount(), 10);
    QVERIFY(outcome.passed());
    QCOMPARE(session.headline(), ExamSession::Headline::Verdict);
    QCOMPARE(headlineText(session), QStringLiteral("Тест успешно пройден!"));
    // The result has three states: passed, failed, and no value for a ticket that was not
    // attempted, such as ticket 1 here.
    QCOMPARE(session.ticketPassed(2), std::optional<bool>(true));
    QCOMPARE(session.ticketPassed(1), std::nullopt);

    // The mistakes carry their place in the test and their question.
    QCOMPARE(session.mistakes().size(), 2);
    QCOMPARE(session.mistakes()[0].place, 2);
    QCOMPARE(session.mistakes()[0].question.number, 14);
    QCOMPARE(session.mistakes()[1].question.number, 19);
    // The number at the start of a mistake is its place in the test, and the wording follows it.
    // Below stands the right answer, not the one given: nothing was ticked at these places.
    QCOMPARE(reportText(outcome, session.mistakes()),
        QStringLiteral("Номер билета: 2\n\nЗатрачено времени: 02 : 00\n\nКоличество правильных ответов: 10\n\n"
                       "Допущены ошибки в вопросах:\n\n2. Вопрос 14\n\n   ▪ Ответ 14.1\n\n"
                       "7. Вопрос 19\n\n   ▪ Ответ 19.1"));

    // The review shows them in order, with the ticks they were given.
    session.openReview();
    QCOMPARE(session.mode(), ExamSession::Mode::Reviewing);
    // Question 14 has five answers, and an unanswered question is kept as five false flags, not as
    // an empty list.
    QCOMPARE(session.mistakes().at(session.reviewAt()).ticks, QList<bool>(5, false));
    session.stepReview(+1);
    QCOMPARE(session.mistakes().at(session.reviewAt()).question.wording, QStringLiteral("Вопрос 19"));

    // The drill asks both again; answered right, it ends on the report it came from.
    session.startDrill();
    QCOMPARE(session.mode(), ExamSession::Mode::Drilling);
    // A drilled question takes two presses: the first grades it and leaves it on show, the second
    // moves on. The second press after the last question is what ends the drill.
    for (int asked = 0; asked < 2; ++asked) {
        candidate.tick({1});
        session.startOrAnswer();
        QVERIFY(session.drill().answeredRight());
        session.startOrAnswer();
    }
    QCOMPARE(session.mode(), ExamSession::Mode::BetweenTests);
    QVERIFY(session.reportShown());
    QCOMPARE(session.headline(), ExamSession::Headline::Verdict);
    // Answering a mistake right in the drill does not strike it from the test's mistakes, so the
    // review can be opened again with both.
    QCOMPARE(session.mistakes().size(), 2);
    session.openReview();
    QCOMPARE(session.mode(), ExamSession::Mode::Reviewing);
}

// The seconds are those of the whole test, against a limit of 15 minutes: 900 still passes and 901
// does not. Time and right answers are judged apart, so a test can fail on both and the reason
// then names both.
void TestSession::verdict_data()
{
    QTest::addColumn<QList<int>>("wrong");
    QTest::addColumn<int>("seconds"); // the whole test
    QTest::addColumn<bool>("passed");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("spent");

    const QString tooFew = QStringLiteral("Причина: правильных ответов меньше 10.");
    QTest::newRow("12 right") << QList<int>() << 60 << true << QString() << "01 : 00";
    QTest::newRow("10 right, the pass mark") << QList<int> {1, 2} << 120 << true << QString() << "02 : 00";
    QTest::newRow("9 right") << QList<int> {1, 2, 3} << 120 << false << tooFew << "02 : 00";
    QTest::newRow("on the last second") << QList<int>() << 900 << true << QString() << "15 : 00";
    QTest::newRow("a second late") << QList<int>() << 901 << false
                                   << QStringLiteral("Причина: время истекло до последнего ответа.") << "15 : 01";
    QTest::newRow("late and too few") << QList<int> {1, 2, 3} << 1200 << false
                                      << QStringLiteral("Причина: время истекло, и правильных ответов меньше 10.")
                                      << "20 : 00";
    // Minutes are not carried into hours: 6000 seconds read as 100 minutes, in three digits.
    QTest::newRow("past 99 minutes") << QList<int>() << 6000 << false
                                     << QStringLiteral("Причина: время истекло до последнего ответа.") << "100 : 00";
}

void TestSession::verdict()
{
    QFETCH(QList<int>, wrong);
    QFETCH(int, seconds);
    QFETCH(bool, passed);
    QFETCH(QString, reason);
    QFETCH(QString, spent);

    Candidate candidate(makeBank(standardQuestions(12)));
    candidate.session.startOrAnswer();
    // All the time passes before the first answer. With 999ms added, the row of 900 seconds ends
    // at 900.999 and must still pass, so a fraction is dropped; rounding up would make it 901 and
    // fail it.
    candidate.now += std::chrono::seconds(seconds) + 999ms; // whole seconds count
    while (candidate.session.mode() == ExamSession::Mode::Testing) {
        candidate.tick(wrong.contains(candidate.session.test().place()) ? QList<int>() : QList<int> {1});
        candidate.session.startOrAnswer();
    }
    const TestOutcome &outcome = candidate.session.lastTest();
    QCOMPARE(outcome.passed(), passed);
    QCOMPARE(outcome.failReason(), reason);
    QCOMPARE(verdictText(outcome.passed()),
        passed ? QStringLiteral("Тест успешно пройден!") : QStringLiteral("Тест не пройден!"));
    // The report is split into lines: 0 names the ticket, 1 is blank, 2 holds the time. The
    // mistakes are left out of the call because the lines up to there do not need them.
    QCOMPARE(reportText(outcome, {}).split(u'\n').value(2), QStringLiteral("Затрачено времени: ") + spent);
}

void TestSession::reviewStopsAtEitherEnd()
{
    Candidate candidate(makeBank(standardQuestions(12)));
    ExamSession &session = candidate.session;
    candidate.takeTicket({3, 5, 9});
    session.openReview();
    // Each pair is a step and the place shown after it, with mistakes at 3, 5 and 9. A step past
    // either end stops there and does not wrap round, so +1 at 9 stays at 9 and -12 goes to 3.
    const QList<std::pair<int, int>> steps {{-1, 3}, {+1, 5}, {+1, 9}, {+1, 9}, {-12, 3}, {+12, 9}};
    for (const auto &[step, place] : steps) {
        session.stepReview(step);
        QCOMPARE(session.mistakes().at(session.reviewAt()).place, place);
    }
    // No test starts under it from the keys' road, but a press of Start does.
    session.closeReview();
    QCOMPARE(session.mode(), ExamSession::Mode::BetweenTests);
    // The review was closed on its last mistake, yet it opens again on the first: the position is
    // not kept from one opening to the next.
    session.toggleReview();
    QCOMPARE(session.reviewAt(), 0);
    session.startOrAnswer();
    QCOMPARE(session.mode(), ExamSession::Mode::Testing);
    // Starting a test drops the mistakes of the one before, so openReview() has nothing to show
    // during it and leaves the mode as it was.
    QVERIFY(session.mistakes().isEmpty());
    session.openReview();
    QCOMPARE(session.mode(), ExamSession::Mode::Testing);
}

void TestSession::drillAsksUntilRight()
{
    Candidate candidate(makeBank(standardQuestions(12)));
    ExamSession &session = candidate.session;
    candidate.takeTicket({2, 4});
    session.startDrill();
    // The reference stays good through the whole drill because the session changes its drill in
    // place. The queue goes from 2, 4 to 4, 2 after the wrong answer, and to 2 alone once question
    // 4 is answered right.
    const Drill &drill = session.drill();
    QCOMPARE(drill.remaining(), 2);
    QCOMPARE(drill.current().place, 2);

    // Wrong again: it keeps its marks until Enter, then goes to the back.
    candidate.tick({2});
    // This press only grades. A wrong answer keeps its question in the queue, so remaining() is
    // still 2 after the next press, though another question is then asked.
    session.startOrAnswer();
    QVERIFY(drill.answered());
    QVERIFY(!drill.answeredRight());
    QCOMPARE(drillAnswerNote(drill.answeredRight(), drill.current().question.hasRightAnswer()),
        QStringLiteral("✘ Неверно,\nвопрос вернётся"));
    session.toggleTick(1); // the answered question takes no more ticks
    // Question 2 has three answers, and the toggle of answer 1 left no trace: the ticks shown are
    // the ones that were graded.
    QCOMPARE(drill.ticks(), QList<bool>({false, true, false}));
    session.startOrAnswer();
    QCOMPARE(drill.current().place, 4);
    QCOMPARE(drill.remaining(), 2);
    // The next question starts clean, with as many flags as it has answers: five for question 4.
    QCOMPARE(drill.ticks(), QList<bool>(5, false));

    candidate.tick({1});
    session.startOrAnswer();
    QCOMPARE(
        drillAnswerNote(drill.answeredRight(), drill.current().question.hasRightAnswer()), QStringLiteral("✔ Верно!"));
    session.startOrAnswer();
    QCOMPARE(drill.current().place, 2);
    QCOMPARE(drill.remaining(), 1);

    // Left early, the mistakes stay for the report and another drill.
    session.leaveDrill();
    QCOMPARE(session.mode(), ExamSession::Mode::BetweenTests);
    QCOMPARE(session.mistakes().size(), 2);
    QVERIFY(session.reportShown());
    session.toggleDrill();
    // A new drill takes up the test's whole list of mistakes again, the one already answered right
    // among them.
    QCOMPARE(session.drill().remaining(), 2);
}

void TestSession::ticketChoice()
{
    Candidate candidate(makeBank(standardQuestions(12)));
    ExamSession &session = candidate.session;
    QCOMPARE(session.ticket(), 1);
    QCOMPARE(session.headline(), ExamSession::Headline::Welcome);
    // The ticket is already at its lowest, so the number stays, but the attempt to choose still
    // changes the headline from the welcome to the ticket's number.
    session.stepTicket(-1);
    QCOMPARE(session.ticket(), 1);
    QCOMPARE(headlineText(session), QStringLiteral("Номер билета: 1"));
    // Forty steps are more than the 29 from ticket 1 to 30, so the last ones must be held at 30;
    // wrapping round would end elsewhere.
    for (int step = 0; step < 40; ++step)
        session.stepTicket(+1);
    QCOMPARE(session.ticket(), 30);
    session.stepTicket(-29);

    // The ticket cannot change during a test, and is the one the test asked.
    session.startOrAnswer();
    // During a test the step is ignored without an error. Were it taken, the ticket shown would no
    // longer be the one being asked.
    session.stepTicket(+1);
    QCOMPARE(session.ticket(), 1);
    QCOMPARE(session.test().current().number, 1);
}

// A bank can be absent, read but empty, refused, or read with faults, and textSet tells the first
// two apart: only with it is setBankText() called. The message column holds the beginning of the
// text and not the whole of it.
void TestSession::brokenTicketNeverStarts_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<bool>("textSet");
    QTest::addColumn<QString>("refusal"); // why the bank file was refused; empty: it was not
    QTest::addColumn<QString>("message");

    QList<BankQuestion> broken = standardQuestions(12);
    broken[4].key = QStringLiteral("1 x");
    const QString noBank = QStringLiteral("Банк вопросов не загружен, поэтому тест начать нельзя.\n\n");
    const QString refusal
        = QStringLiteral("Файл «/a/questions.tgq» не прочитан: в строке 2, столбце 5 — нулевой байт.");
    QTest::newRow("no bank") << QString() << false << QString() << noBank + QStringLiteral("Положите файл");
    QTest::newRow("an empty bank file") << QString() << true << QString() << noBank + QStringLiteral("Положите файл");
    QTest::newRow("a refused bank file") << QString() << false << refusal << noBank + refusal;
    // Text set after a refusal replaces it: the complaint is now about the bank that was read,
    // whose 11 questions are one short of a ticket.
    QTest::newRow("a bank read after a refusal")
        << makeBank(standardQuestions(11)) << true << refusal << "В банке вопросов нет билета 1";
    // One unreadable key among the twelve stops the whole ticket. The marathon differs here: it
    // leaves such a question out and asks the rest.
    QTest::newRow("a broken key") << makeBank(broken) << true << QString() << "Билет 1 нельзя начать";
    QTest::newRow("too few questions") << makeBank(standardQuestions(11)) << true << QString()
                                       << "В банке вопросов нет билета 1";

    // One fault, and the refusal names it, not what follows from it.
    // Question 5 has six answers; its key is due on line 39.
    QList<BankQuestion> explained = standardQuestions(12);
    explained[4].explanation = QStringLiteral("Так.");
    const QString key5 = QStringLiteral("res=1 0 0 0 0 0\r\n");
    QString keyless = makeBank(explained);
    keyless.remove(keyless.indexOf(key5), key5.size());
    QTest::newRow("no key before the explanation")
        << keyless << true << QString()
        << "Билет 1 нельзя начать: в банке вопросов ошибка.\n\nСтрока 39: Вопрос 5: нет строки ключа «res=…» после "
           "ответов: она должна стоять перед строкой «exp=…»";
    QString capital = makeBank(explained);
    capital[capital.indexOf(key5)] = u'R';
    QTest::newRow("a key in capitals") << capital << true << QString()
                                       << "Билет 1 нельзя начать: в банке вопросов ошибка.\n\nСтрока 39: Вопрос 5: "
                                          "строка ключа должна начинаться с «res=», а начинается с «Res=»";
}

void TestSession::brokenTicketNeverStarts()
{
    QFETCH(QString, bank);
    QFETCH(bool, textSet);
    QFETCH(QString, refusal);
    QFETCH(QString, message);

    ExamSession session;
    // The refusal goes in before the text, the order that the row with both depends on.
    if (!refusal.isEmpty())
        session.refuseBank(refusal);
    if (textSet)
        session.setBankText(bank);
    try {
        // startOrAnswer() reports a bank it cannot use by throwing, before it changes the mode or
        // counts a test. The session is therefore still between tests when the error has been
        // caught.
        session.startOrAnswer();
        QFAIL("the ticket started");
    } catch (const BankError &error) {
        QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
    }
    QCOMPARE(session.mode(), ExamSession::Mode::BetweenTests);
    QCOMPARE(session.testsEnded(), 0);
}

// The reading is the time spent, and the text is the time left of 900 seconds: after 355 there are
// 545, which is 9 minutes and 5 seconds.
void TestSession::clock_data()
{
    QTest::addColumn<int>("elapsed"); // whole seconds at the refresh
    QTest::addColumn<QString>("left");

    QTest::newRow("the first second") << 1 << "14 : 59";
    QTest::newRow("pads below ten") << 355 << "09 : 05";
    QTest::newRow("the last second") << 900 << "00 : 00";
}

void TestSession::clock()
{
    QFETCH(int, elapsed);
    QFETCH(QString, left);

    Candidate candidate(makeBank(standardQuestions(12)));
    ExamSession &session = candidate.session;
    session.refreshClock();
    // Without a test a refresh leaves the reading empty. Starting a test does not fill it either:
    // only a refresh during the test does.
    QCOMPARE(session.clockReading(), std::nullopt); // no test, no clock
    session.startOrAnswer();
    QCOMPARE(session.clockReading(), std::nullopt); // not refreshed yet
    // The clock counts time passed, however late its refresh comes.
    candidate.now += std::chrono::seconds(elapsed) + 500ms;
    session.refreshClock();
    QCOMPARE(session.clockReading(), elapsed);
    // clockText() takes the seconds left, so the caller does the subtraction from the 15 minutes.
    QCOMPARE(clockText(15 * 60 - elapsed), left);
}

// update() compares the session with what was last said and returns only what is new, so the test
// calls it after each change, and again with no change to see that it stays silent.
void TestSession::narration()
{
    QList<BankQuestion> questions = standardQuestions(12);
    questions[0].wording = QStringLiteral("Сколько будет 2 + 2?");
    Candidate candidate(makeBank(questions));
    ExamSession &session = candidate.session;
    Narration narration;
    QCOMPARE(narration.update(session), QStringList());

    session.startOrAnswer();
    QCOMPARE(
        narration.update(session), QStringList {QStringLiteral("Вопрос 1 из 12. Сколько будет 2 + 2? Ответов: 2.")});
    QCOMPARE(narration.update(session), QStringList()); // said once
    candidate.tick({2});
    // A tick is not announced here: the list is empty although the session has changed.
    QCOMPARE(narration.update(session), QStringList());

    // The clock is said at its marks only, the latest of those passed at once.
    const QList<std::pair<std::chrono::seconds, QStringList>> clock {{60s, {}},
        {10min, {QStringLiteral("Осталось 5 минут.")}}, {30s, {}}, {150s, {QStringLiteral("Осталась 1 минута.")}},
        {60s, {}}, {5s, {QStringLiteral("Время истекло.")}}};
    for (const auto &[passing, said] : clock) {
        candidate.now += passing;
        session.refreshClock();
        QCOMPARE(narration.update(session), said);
    }
    QVERIFY(narration.clockWarning());

    // Update is not called while the remaining questions are answered, so none of them is read out
    // afterwards: the narration speaks of the state it finds, not of each step on the way.
    while (session.mode() == ExamSession::Mode::Testing)
        session.startOrAnswer();
    // No answer was right: question 1 had its wrong second answer ticked and the others had none.
    // The clock stood at 905 seconds, hence 15 : 05.
    QCOMPARE(narration.update(session),
        QStringList {QStringLiteral("Тест не пройден! Номер билета: 1. Затрачено времени: 15 : 05. "
                                    "Количество правильных ответов: 0.")});
    QVERIFY(!narration.clockWarning());

    // The review says the mistake it shows, with its wording and answers.
    session.openReview();
    // The step comes before update(), so the first mistake is passed over and only the second is
    // said. It is question 2, since all twelve were wrong.
    session.stepReview(+1);
    QCOMPARE(narration.update(session), QStringList {QStringLiteral("Вопрос 2 из 12. Вопрос 2. Ответов: 3.")});
}

void TestSession::randomTicketIsAnotherOne()
{
    Candidate candidate(makeBank(standardQuestions(TicketCount * QuestionsPerTicket)));
    ExamSession &session = candidate.session;
    // A fixed seed makes the draws the same on each run, so the check below that all 30 tickets
    // turned up cannot fail by chance.
    session.seedRandom(7);
    QSet<int> seen;
    for (int draw = 0; draw < 600; ++draw) {
        const int before = session.ticket();
        session.chooseRandomTicket();
        // A draw leaves out the ticket already chosen, so each press visibly changes the number.
        QVERIFY(session.ticket() != before);
        QVERIFY(session.ticket() >= 1 && session.ticket() <= 30);
        seen << session.ticket();
    }
    QCOMPARE(seen.size(), 30);
    QCOMPARE(session.headline(), ExamSession::Headline::Ticket);

    // Not during a test: the ticket asked stays the one shown.
    while (session.ticket() != 1)
        session.stepTicket(-1);
    session.startOrAnswer();
    session.chooseRandomTicket();
    QCOMPARE(session.ticket(), 1);
}

// The row's number is how many questions are answered before the stop. Nought checks a marathon
// that ends with no result, and 24 one that ends by itself.
void TestSession::marathon_data()
{
    QTest::addColumn<int>("answered"); // before it stops; all 24 sound ones for a whole marathon
    QTest::newRow("stopped half-way") << 10;
    QTest::newRow("stopped at once") << 0;
    QTest::newRow("to the last question") << 24;
}

void TestSession::marathon()
{
    QFETCH(int, answered);

    // 25 questions, question 4 broken: the marathon asks the other 24 in bank order.
    QList<BankQuestion> questions = standardQuestions(25);
    questions[3].key = QStringLiteral("1 x");
    Candidate candidate(makeBank(questions));
    ExamSession &session = candidate.session;
    // startMarathon() returns how many questions were left out, here the broken one.
    // startHardest() returns the opposite, how many are asked, so the two results must not be read
    // alike.
    QCOMPARE(session.startMarathon(), 1);
    QCOMPARE(session.mode(), ExamSession::Mode::Testing);
    QCOMPARE(session.testKind(), TestKind::Marathon);
    QCOMPARE(session.test().length(), 24);

    // Untimed: the clock is never shown, however long it takes.
    candidate.now += 20min;
    session.refreshClock();
    QCOMPARE(session.clockReading(), std::nullopt);

    QList<int> asked;
    for (int place = 1; place <= answered; ++place) {
        asked << session.test().current().number;
        // Wrong at every fifth.
        candidate.tick(place % 5 == 0 ? QList<int>() : QList<int> {1});
        session.startOrAnswer();
    }
    // After the 24th answer the marathon is already over. Only the shorter rows still have one to
    // stop.
    if (answered < 24) {
        QCOMPARE(session.mode(), ExamSession::Mode::Testing);
        session.stopMarathon();
    }
    QCOMPARE(session.mode(), ExamSession::Mode::BetweenTests);
    const QList<int> inOrder {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
    QCOMPARE(asked, inOrder.first(answered));

    const TestOutcome &outcome = session.lastTest();
    QCOMPARE(outcome.kind, TestKind::Marathon);
    QCOMPARE(outcome.results.size(), answered);
    // Each fifth answer is wrong, and whole division counts them: of 10 answers two are wrong and
    // 8 right, of 24 four are wrong and 20 right.
    QCOMPARE(outcome.rightCount(), answered - answered / 5);
    QCOMPARE(headlineText(session), QStringLiteral("Марафон завершён"));
    QCOMPARE(outcome.failReason(), QString());
    QCOMPARE(session.ticketPassed(1), std::nullopt); // a marathon is no ticket's attempt

    // The report's usual form, headed by the marathon; its mistakes by their bank numbers.
    const QStringList report = reportText(outcome, session.mistakes()).split(u'\n');
    QCOMPARE(report.value(0), QStringLiteral("Марафон: отвечено вопросов — %1 из 24").arg(answered));
    QCOMPARE(report.value(2), QStringLiteral("Затрачено времени: 20 : 00"));
    QCOMPARE(report.value(4), QStringLiteral("Количество правильных ответов: %1").arg(answered - answered / 5));
    QCOMPARE(session.mistakes().size(), answered / 5);
    if (answered >= 10) {
        // The questions asked are 1, 2, 3, 5, 6, so the fifth is number 6 and the tenth number 11.
        // A marathon's mistakes bear these bank numbers, not their places. Four lines lie between
        // mistakes: the wording, a blank, the right answer, a blank.
        QCOMPARE(report.value(8), QStringLiteral("6. Вопрос 6")); // the fifth asked
        QCOMPARE(report.value(12), QStringLiteral("11. Вопрос 11"));
        // Review and drill work after it.
        session.openReview();
        QCOMPARE(session.mistakes().at(session.reviewAt()).question.number, 6);
        session.startDrill();
        QCOMPARE(session.drill().remaining(), answered / 5);
    }
}

void TestSession::marathonNeedsQuestions()
{
    ExamSession empty;
    // Throws when no bank was set, as a ticket does.
    QVERIFY_THROWS_EXCEPTION(BankError, empty.startMarathon());
    QList<BankQuestion> questions = standardQuestions(2);
    // Two ways for a key to be broken: one mark for a question of two answers, and no marks at
    // all. With both questions left out there is nothing to ask, and the start is refused; a
    // marathon of length nought would have no current question.
    questions[0].key = QStringLiteral("1");
    questions[1].key = QString();
    Candidate allBroken(makeBank(questions));
    try {
        allBroken.session.startMarathon();
        QFAIL("a marathon started with no question to ask");
    } catch (const BankError &error) {
        QVERIFY2(error.message().contains(QStringLiteral("марафон")), qPrintable(error.message()));
    }
    QCOMPARE(allBroken.session.mode(), ExamSession::Mode::BetweenTests);
}

void TestSession::shuffledAnswersKeepTheirKey()
{
    // One question of four answers, the third right.
    const BankQuestion question {QStringLiteral("Который?"),
        {QStringLiteral("один"), QStringLiteral("два"), QStringLiteral("три"), QStringLiteral("четыре")},
        QStringLiteral("0 0 1 0")};
    // A bank of one question is too small for a ticket but enough for a marathon, so the marathon
    // is what shuffles it here.
    Candidate candidate(makeBank({question}));
    ExamSession &session = candidate.session;
    session.seedRandom(12345);
    session.setShuffleAnswers(true);

    // Where each answer was shown, counted over many shuffles.
    QHash<QString, QSet<int>> places;
    // Each start shuffles anew. Over the rounds each answer must turn up in each of the four
    // positions, and in each round the key must mark the position where «три» landed: a key left
    // in the bank's order would go on marking the third.
    for (int round = 0; round < 3000; ++round) {
        session.startMarathon();
        // A reference is enough within the round, because it is not used after the marathon stops.
        const Question &shown = session.test().current();
        QCOMPARE(shown.answers.size(), 4);
        for (int k = 0; k < 4; ++k) {
            places[shown.answers[k]] << k;
            QCOMPARE(shown.key[k], shown.answers[k] == QStringLiteral("три"));
        }
        session.stopMarathon();
    }
    for (const QString &answer : question.answers)
        QCOMPARE(places.value(answer).size(), 4);

    // Grading, the report, the review and the drill speak of the order shown.
    session.startMarathon();
    // A copy, because the single answer below ends the marathon, and the order shown is still
    // needed for comparison after that.
    const Question shown = session.test().current();
    const int right = int(shown.answers.indexOf(QStringLiteral("три"))) + 1;
    // Picks an answer sure to be wrong: the first, unless the shuffle put the right one there, and
    // then the second.
    const int wrong = right == 1 ? 2 : 1;
    candidate.tick({wrong});
    session.startOrAnswer();
    const Mistake &mistake = session.mistakes().at(0);
    QCOMPARE(mistake.question.answers, shown.answers);
    QCOMPARE(mistake.ticks, QList<bool>({wrong == 1, wrong == 2, wrong == 3, wrong == 4}));
    QVERIFY(reportText(session.lastTest(), session.mistakes()).endsWith(QStringLiteral("   ▪ три")));
    // The position counts from 1 for ticks and from 0 in the list. The right answer was not
    // ticked, so its mark is a miss and not a mistake of ticking.
    QCOMPARE(markAnswers(mistake.question.key, mistake.ticks).at(right - 1), AnswerMark::RightMissed);
    session.startDrill();
    // The same number is right in the drill as in the test, so the drill must not shuffle the
    // answers again.
    candidate.tick({right});
    session.startOrAnswer();
    QVERIFY(session.drill().answeredRight());

    // Off, the bank's order.
    session.leaveDrill();
    session.setShuffleAnswers(false);
    session.startMarathon();
    QCOMPARE(session.test().current().answers, question.answers);
}

// A value of -1 stands for a step not taken: no test started, or no clock refresh yet. In that
// second case the full 15 minutes are said.
void TestSession::timeOnDemand_data()
{
    QTest::addColumn<int>("answered"); // questions answered before the time passes; -1: no test
    QTest::addColumn<int>("elapsed"); // seconds at the clock's last refresh; -1: none yet
    QTest::addColumn<QString>("said");

    QTest::newRow("before a test") << -1 << -1 << "Тест не идёт: время не отсчитывается.";
    QTest::newRow("before the clock's first refresh") << 0 << -1 << "Осталось 15 минут. Вопрос 1 из 12.";
    // After 175 of 900 seconds 725 are left, which is 12 minutes 5 seconds, and two questions
    // answered put the third on show.
    QTest::newRow("minutes and seconds") << 2 << 175 << "Осталось 12 минут 5 секунд. Вопрос 3 из 12.";
    // Parts of nought are left out: whole minutes are said without seconds, and under a minute
    // only seconds are said. The words agree with the number as Russian needs: 1 and 21 take the
    // singular, 2 the form «минуты», 5 and 11 «минут».
    QTest::newRow("eleven minutes, whole") << 0 << 240 << "Осталось 11 минут. Вопрос 1 из 12.";
    QTest::newRow("one minute one second") << 0 << 839 << "Осталась 1 минута 1 секунда. Вопрос 1 из 12.";
    QTest::newRow("two minutes two seconds") << 0 << 778 << "Осталось 2 минуты 2 секунды. Вопрос 1 из 12.";
    QTest::newRow("seconds only") << 11 << 855 << "Осталось 45 секунд. Вопрос 12 из 12.";
    QTest::newRow("twenty-one seconds") << 0 << 879 << "Осталась 21 секунда. Вопрос 1 из 12.";
    // At 900 seconds the time is up to the second but not yet over, so nought seconds are said;
    // only 901 counts as run out, as in the verdict.
    QTest::newRow("the last second") << 0 << 900 << "Осталось 0 секунд. Вопрос 1 из 12.";
    QTest::newRow("time out") << 5 << 901 << "Время истекло. Вопрос 6 из 12.";
}

void TestSession::timeOnDemand()
{
    QFETCH(int, answered);
    QFETCH(int, elapsed);
    QFETCH(QString, said);

    Candidate candidate(makeBank(standardQuestions(12)));
    ExamSession &session = candidate.session;
    Narration narration;
    if (answered >= 0)
        session.startOrAnswer();
    // Each call here answers without a tick. Whether the answers are right does not matter, only
    // the place they lead to.
    for (int place = 1; place <= answered; ++place)
        session.startOrAnswer();
    if (elapsed >= 0) {
        candidate.now += std::chrono::seconds(elapsed);
        session.refreshClock();
    }
    narration.update(session); // the question asked, said unasked
    QCOMPARE(Narration::timeAndPlace(session), said);
    // Asking says nothing more unasked, and keeps the clock's marks to come.
    QCOMPARE(narration.update(session), QStringList());
    // Brings the clock to exactly 600 seconds, where 5 minutes are left: a row at 175 gets 425
    // more. The max() keeps the -1 of a clock not yet refreshed from adding a second. Rows already
    // past that point are skipped, since their mark went by in the update above.
    if (answered >= 0 && elapsed < 10 * 60) {
        candidate.now += std::chrono::seconds(10 * 60 - std::max(elapsed, 0));
        session.refreshClock();
        QCOMPARE(narration.update(session), QStringList {QStringLiteral("Осталось 5 минут.")});
    }
}

// The copy adds to the report on screen a heading, the numbers in the bank, and a second list with
// each answer of the mistaken questions and its mark. The last two columns part the text at the
// verdict, because the heading changes with the name while the rest does not.
void TestSession::reportCopy_data()
{
    QTest::addColumn<QList<int>>("wrongPlaces");
    QTest::addColumn<QList<int>>("wrongTicks"); // the answers ticked at those places
    QTest::addColumn<QString>("name"); // the candidate's, as entered
    QTest::addColumn<QString>("heading"); // the copy's lines before its verdict
    QTest::addColumn<QString>("afterTheDate"); // the copy past its heading

    const QString heading = QStringLiteral("Банк вопросов: экзамен.tgq\nДата и время: 15.12.2026 14:03\n\n");
    // Questions 14 and 19 have 5 answers, 21 has 2; 14 has an explanation.
    QTest::newRow("failed, with mistakes")
        << QList<int> {2, 7, 9} << QList<int>() << QString() << heading
        << "Тест не пройден!\nПричина: правильных ответов меньше 10.\n\nНомер билета: 2\n\n"
           "Затрачено времени: 02 : 00\n\nКоличество правильных ответов: 9\n\nДопущены ошибки в вопросах:\n\n"
           "2. (№ 14 в банке) Вопрос 14\n\n   ▪ Ответ 14.1\n\n7. (№ 19 в банке) Вопрос 19\n\n   ▪ Ответ 19.1\n\n"
           "9. (№ 21 в банке) Вопрос 21\n\n   ▪ Ответ 21.1\n\n"
           "Ответы в вопросах с ошибками:\n\n"
           "2. (№ 14 в банке) Вопрос 14\n   ○ пропущен — Ответ 14.1\n   – неверный — Ответ 14.2\n"
           "   – неверный — Ответ 14.3\n   – неверный — Ответ 14.4\n   – неверный — Ответ 14.5\n"
           "Пояснение: Верен только первый.\n\n"
           "7. (№ 19 в банке) Вопрос 19\n   ○ пропущен — Ответ 19.1\n   – неверный — Ответ 19.2\n"
           "   – неверный — Ответ 19.3\n   – неверный — Ответ 19.4\n   – неверный — Ответ 19.5\n\n"
           "9. (№ 21 в банке) Вопрос 21\n   ○ пропущен — Ответ 21.1\n   – неверный — Ответ 21.2";
    // Answer 1 is right and ticked, 3 is wrong and ticked, so the question counts as a mistake
    // although its right answer was found. The name's outer spaces go and its line break becomes
    // one space, which keeps it on its single line.
    QTest::newRow("a right answer and a wrong one ticked, named")
        << QList<int> {2} << QList<int> {1, 3} << QStringLiteral("  Иванов\nИван ")
        << QStringLiteral("Кандидат: Иванов Иван\n") + heading
        << "Тест успешно пройден!\n\nНомер билета: 2\n\nЗатрачено времени: 02 : 00\n\n"
           "Количество правильных ответов: 11\n\nДопущены ошибки в вопросах:\n\n"
           "2. (№ 14 в банке) Вопрос 14\n\n   ▪ Ответ 14.1\n\n"
           "Ответы в вопросах с ошибками:\n\n"
           "2. (№ 14 в банке) Вопрос 14\n   ✔ верно — Ответ 14.1\n   – неверный — Ответ 14.2\n"
           "   ✘ лишний — Ответ 14.3\n   – неверный — Ответ 14.4\n   – неверный — Ответ 14.5\n"
           "Пояснение: Верен только первый.";
    // A name of nothing but spaces counts as none, so no line for the candidate is written.
    // Without mistakes the copy ends at the count of right answers, with no empty lists after it.
    QTest::newRow("passed, no mistakes, a name of spaces")
        << QList<int>() << QList<int>() << QStringLiteral("   ") << heading
        << "Тест успешно пройден!\n\nНомер билета: 2\n\nЗатрачено времени: 02 : 00\n\n"
           "Количество правильных ответов: 12";
}

void TestSession::reportCopy()
{
    QFETCH(QList<int>, wrongPlaces);
    QFETCH(QList<int>, wrongTicks);
    QFETCH(QString, name);
    QFETCH(QString, heading);
    QFETCH(QString, afterTheDate);

    QList<BankQuestion> questions = standardQuestions(24);
    // Index 13 is question 14, the second of ticket 2. Its explanation is printed only when the
    // question was answered wrong, so the last row does not show it.
    questions[13].explanation = QStringLiteral("Верен только первый.");
    Candidate candidate(makeBank(questions));
    ExamSession &session = candidate.session;
    session.stepTicket(+1);
    // The end of a test is stamped by the real clock and not by the one moved by hand, so the
    // stamp can only be held between two readings taken around the test.
    const QDateTime before = QDateTime::currentDateTime();
    session.startOrAnswer();
    while (session.mode() == ExamSession::Mode::Testing) {
        candidate.now += 10s;
        candidate.tick(wrongPlaces.contains(session.test().place()) ? wrongTicks : QList<int> {1});
        session.startOrAnswer();
    }
    // A copy, because the time of its end is replaced below by a fixed one so that the text can be
    // compared in full.
    TestOutcome outcome = session.lastTest();
    // Stamped as the last answer was given, on the wall clock.
    QVERIFY(outcome.ended >= before.addSecs(-1) && outcome.ended <= QDateTime::currentDateTime());

    // The 59 seconds are cut off and not rounded: both the heading and the file name say 14:03,
    // not 14:04.
    outcome.ended = QDateTime(QDate(2026, 12, 15), QTime(14, 3, 59));
    const QString copy = reportCopyText(QStringLiteral("экзамен.tgq"), outcome, session.mistakes(), name);
    QCOMPARE(copy, QStringLiteral("Тайгус 2012 — отчёт о тесте\n") + heading + afterTheDate);
    // The report as shown is in the copy, but for the numbers in the bank,
    // before the answers given.
    QString shown = copy;
    shown.remove(QRegularExpression(QStringLiteral("\\(№ \\d+ в банке\\) ")));
    // With no mistakes the second list is missing, indexOf() gives -1 and nothing is cut.
    if (const qsizetype answers = shown.indexOf(QStringLiteral("\n\nОтветы в вопросах с ошибками:")); answers >= 0)
        shown.truncate(answers);
    // The line break put before the report makes sure that it begins on a line of its own in the
    // copy and not in the middle of one.
    QVERIFY(shown.endsWith(u'\n' + reportText(outcome, session.mistakes())));

    const QString fileName = reportCopyFileName(outcome);
    QCOMPARE(fileName, QStringLiteral("Отчёт — билет 2 — 2026-12-15 14-03.pdf"));
    // The other kinds of test are named for what they were, not for a ticket.
    TestOutcome other = outcome;
    other.kind = TestKind::Marathon;
    QCOMPARE(reportCopyFileName(other), QStringLiteral("Отчёт — марафон — 2026-12-15 14-03.pdf"));
    other.kind = TestKind::Hardest;
    QCOMPARE(reportCopyFileName(other), QStringLiteral("Отчёт — трудные вопросы — 2026-12-15 14-03.pdf"));
    QCOMPARE(reportCopyTitle(other), QStringLiteral("Отчёт о тесте — трудные вопросы"));
    // These are the characters Windows does not allow in a file name, which is why the time has a
    // hyphen where the heading has a colon.
    for (const QChar refused : QStringLiteral("/\\:*?\"<>|"))
        QVERIFY2(!fileName.contains(refused), qPrintable(fileName));
}

void TestSession::hardestQuestions_data()
{
    QTest::addColumn<QList<int>>("numbers"); // as the journal lists them
    QTest::addColumn<QList<int>>("asked");
    QTest::addColumn<QList<int>>("wrongPlaces");
    QTest::addColumn<int>("seconds"); // the whole test
    QTest::addColumn<bool>("passed");
    QTest::addColumn<QString>("reason");

    // The numbers are out of order on purpose to the check: the test must ask them as listed, not
    // sorted by number as a marathon does.
    const QList<int> twelve {40, 7, 300, 12, 13, 1, 2, 3, 99, 100, 250, 360};
    QTest::newRow("twelve, two wrong") << twelve << twelve << QList<int> {1, 12} << 60 << true << QString();
    QTest::newRow("twelve, three wrong") << twelve << twelve << QList<int> {1, 2, 3} << 60 << false
                                         << QStringLiteral("Причина: правильных ответов меньше 10.");
    QTest::newRow("twelve, too late") << twelve << twelve << QList<int>() << 901 << false
                                      << QStringLiteral("Причина: время истекло до последнего ответа.");
    // Fewer: the same share of them right passes, rounded up (5 of 6, 3 of 3).
    const QList<int> six {5, 6, 7, 8, 9, 10};
    QTest::newRow("six, one wrong") << six << six << QList<int> {6} << 60 << true << QString();
    // Ten of twelve taken of six questions is five, so four right answers fail, and the reason
    // names five, not ten.
    QTest::newRow("six, two wrong") << six << six << QList<int> {1, 6} << 60 << false
                                    << QStringLiteral("Причина: правильных ответов меньше 5.");
    QTest::newRow("three, one wrong") << QList<int> {3, 2, 1} << QList<int> {3, 2, 1} << QList<int> {2} << 60 << false
                                      << QStringLiteral("Причина: правильных ответов меньше 3.");
    // Question 4 is broken and 400 is not in the bank: both left out.
    QTest::newRow("broken and absent left out")
        << QList<int> {4, 11, 400, 12} << QList<int> {11, 12} << QList<int>() << 60 << true << QString();
}

void TestSession::hardestQuestions()
{
    QFETCH(QList<int>, numbers);
    QFETCH(QList<int>, asked);
    QFETCH(QList<int>, wrongPlaces);
    QFETCH(int, seconds);
    QFETCH(bool, passed);
    QFETCH(QString, reason);

    QList<BankQuestion> questions = standardQuestions(360);
    questions[3].key = QStringLiteral("1 x");
    Candidate candidate(makeBank(questions));
    ExamSession &session = candidate.session;
    // Chooses ticket 5, so that the check further down can tell that its mark was not touched by
    // this test.
    session.stepTicket(+4);
    QCOMPARE(session.startHardest(numbers), asked.size());
    QCOMPARE(session.testKind(), TestKind::Hardest);
    QCOMPARE(session.test().length(), asked.size());

    // Timed as a ticket is.
    candidate.now += std::chrono::seconds(seconds);
    session.refreshClock();
    // Unlike a marathon, this test has a clock, and the 15 minutes are the same however few
    // questions are asked.
    QCOMPARE(session.clockReading(), seconds);

    QList<int> seen;
    while (session.mode() == ExamSession::Mode::Testing) {
        seen << session.test().current().number;
        candidate.tick(wrongPlaces.contains(session.test().place()) ? QList<int>() : QList<int> {1});
        session.startOrAnswer();
    }
    QCOMPARE(seen, asked);
    const TestOutcome &outcome = session.lastTest();
    QCOMPARE(outcome.kind, TestKind::Hardest);
    // Ticket 0 means that the outcome belongs to no ticket, although one is chosen in the session.
    QCOMPARE(outcome.ticket, 0);
    QCOMPARE(outcome.passed(), passed);
    QCOMPARE(outcome.failReason(), reason);
    QCOMPARE(headlineText(session), verdictText(passed));
    // No ticket's attempt: the chosen ticket's mark is untouched.
    QCOMPARE(session.ticketPassed(5), std::nullopt);

    // Reported as a ticket is, its mistakes by their place in the test.
    const QStringList report = reportText(outcome, session.mistakes()).split(u'\n');
    QCOMPARE(report.value(0), QStringLiteral("Трудные вопросы из журнала: %1").arg(asked.size()));
    QCOMPARE(session.mistakes().size(), wrongPlaces.size());
    if (!wrongPlaces.isEmpty()) {
        // The label is the place in the test and the wording belongs to the question asked there:
        // with place 6 wrong in the row of six, the line is "6. Вопрос 10". A marathon would put
        // the bank number in front.
        QCOMPARE(report.value(8), QStringLiteral("%1. Вопрос %2").arg(wrongPlaces[0]).arg(asked[wrongPlaces[0] - 1]));
        session.openReview();
        QCOMPARE(session.mistakes().at(session.reviewAt()).place, wrongPlaces[0]);
        session.startDrill();
        QCOMPARE(session.drill().remaining(), wrongPlaces.size());
    }
}

void TestSession::hardestNeedsQuestions()
{
    ExamSession empty;
    QVERIFY_THROWS_EXCEPTION(BankError, empty.startHardest({1}));
    Candidate candidate(makeBank(standardQuestions(12)));
    try {
        // Neither number is in a bank of 12, so both are left out and the start throws, leaving
        // the mode unchanged.
        candidate.session.startHardest({13, 14});
        QFAIL("a test of the hardest questions started with none in the bank");
    } catch (const BankError &error) {
        QVERIFY2(error.message().startsWith(QStringLiteral("Трудных вопросов нет")), qPrintable(error.message()));
    }
    QCOMPARE(candidate.session.mode(), ExamSession::Mode::BetweenTests);
    // Not during another test.
    candidate.session.startOrAnswer();
    // While a test runs, the call asks nothing and returns 0 without throwing, and the running
    // ticket keeps its kind.
    QCOMPARE(candidate.session.startHardest({1}), 0);
    QCOMPARE(candidate.session.testKind(), TestKind::Ticket);
}

namespace {

// What a listener heard, and what the session held as it heard it.
class Heard : public ExamListener
{
public:
    // Holds copies of what the session said at the moment of the call, since its kind and ticket
    // can change later and the results belong to the session's test.
    struct Answer
    {
        TestKind kind;
        int ticket;
        int question;
        QList<bool> ticks;
        QList<bool> inBankOrder;
        bool right;
        int secondsSpent;
        bool lastOfTest; // the session's test holds it as its last result
    };
    QList<Answer> answers;
    QList<TestOutcome> ended;

    void questionAnswered(const ExamSession &session, const QuestionResult &result) override
    {
        // Comparing addresses shows that the result handed over is the very one stored last in the
        // test, so an answer is recorded before the listener is told of it.
        answers.append({session.testKind(), session.ticket(), result.question, result.ticks, result.ticksInBankOrder(),
            result.right, result.secondsSpent, &session.test().results().last() == &result});
    }
    void testEnded(const ExamSession &session, const TestOutcome &outcome) override
    {
        // The session has already left the test and stored the outcome when this is called, so a
        // listener may ask it for lastTest(). A failed check returns before the append, and the
        // count of ended tests then comes out short as well.
        QVERIFY(&session.lastTest() == &outcome);
        QCOMPARE(session.mode(), ExamSession::Mode::BetweenTests);
        ended.append(outcome);
    }
};

} // namespace

void TestSession::listenerHearsEachAnswerAndTest()
{
    // Question 2 has four answers, the third right.
    QList<BankQuestion> questions = standardQuestions(24);
    questions[1] = {QStringLiteral("Который?"),
        {QStringLiteral("один"), QStringLiteral("два"), QStringLiteral("три"), QStringLiteral("четыре")},
        QStringLiteral("0 0 1 0")};
    Candidate candidate(makeBank(questions));
    ExamSession &session = candidate.session;
    Heard heard;
    // The session keeps only the address of an object on this stack frame and does not own it, so
    // the object must live for as long as it is set.
    session.setListener(&heard);

    // A ticket with shuffled answers: ticks are heard as shown and in the bank's order.
    session.seedRandom(5);
    session.setShuffleAnswers(true);
    session.startOrAnswer();
    candidate.now += 7s;
    session.startOrAnswer(); // question 1, nothing ticked
    // Copied before the answer, because the session moves on to the next question with it.
    const Question shown = session.test().current();
    const int three = int(shown.answers.indexOf(QStringLiteral("три")));
    const int four = int(shown.answers.indexOf(QStringLiteral("четыре")));
    // The right answer and a wrong one are ticked together, which makes the question wrong and
    // gives two ticks to follow back through the shuffle.
    candidate.tick({three + 1, four + 1});
    candidate.now += 3s;
    session.startOrAnswer();
    QCOMPARE(heard.answers.size(), 2);
    QCOMPARE(heard.answers[0].question, 1);
    QCOMPARE(heard.answers[0].secondsSpent, 7);
    QCOMPARE(heard.answers[0].kind, TestKind::Ticket);
    QCOMPARE(heard.answers[0].ticket, 1);
    QVERIFY(heard.answers[0].lastOfTest);
    const Heard::Answer &second = heard.answers[1];
    QCOMPARE(second.question, 2);
    QVERIFY(!second.right);
    QCOMPARE(second.secondsSpent, 3);
    QCOMPARE(second.ticks.count(true), 2);
    QVERIFY(second.ticks[three] && second.ticks[four]);
    // Whatever positions the shuffle gave them, «три» and «четыре» are third and fourth in the
    // bank, so the ticks put back in its order stand at those two places.
    QCOMPARE(second.inBankOrder, QList<bool>({false, false, true, true}));
    while (session.mode() == ExamSession::Mode::Testing)
        session.startOrAnswer();
    QCOMPARE(heard.answers.size(), 12);
    QCOMPARE(heard.ended.size(), 1);
    QCOMPARE(heard.ended[0].results.size(), 12);

    // The drill is practice: nothing is heard of it.
    session.startDrill();
    while (session.mode() == ExamSession::Mode::Drilling) {
        // The key read here is that of the order shown, so it is right under the shuffle too. The
        // reference is used only up to the first press; the second press moves the drill on.
        const QList<bool> &key = session.drill().current().question.key;
        for (int k = 1; k <= key.size(); ++k)
            session.setTick(k, key[k - 1]);
        session.startOrAnswer();
        session.startOrAnswer();
    }
    QCOMPARE(heard.answers.size(), 12);

    // A marathon stopped at once ends with no answer; one stopped later with those given.
    session.setShuffleAnswers(false);
    session.startMarathon();
    session.stopMarathon();
    QCOMPARE(heard.ended.size(), 2);
    QCOMPARE(heard.ended[1].kind, TestKind::Marathon);
    // Stopping counts as an end even with nothing answered: the listener gets an outcome with an
    // empty list of results.
    QVERIFY(heard.ended[1].results.isEmpty());
    session.startMarathon();
    session.startOrAnswer();
    QCOMPARE(heard.answers.last().kind, TestKind::Marathon);
    QCOMPARE(heard.answers.last().inBankOrder, heard.answers.last().ticks); // unshuffled: the same
    session.stopMarathon();
    QCOMPARE(heard.ended.size(), 3);

    // Without a listener nothing is told, and nothing breaks.
    session.setListener(nullptr);
    // The first call starts a ticket and the second answers its first question. The count stays at
    // 13: twelve from the first ticket and one from the marathon.
    session.startOrAnswer();
    session.startOrAnswer();
    QCOMPARE(heard.answers.size(), 13);
}

void TestSession::ticketHistory()
{
    Candidate candidate(makeBank(standardQuestions(24)));
    ExamSession &session = candidate.session;
    // From earlier runs: ticket 1 passed, ticket 2 failed.
    session.setTicketHistory({{1, true}, {2, false}});
    QCOMPARE(session.ticketPassed(1), std::optional<bool>(true));
    QCOMPARE(session.ticketPassed(2), std::optional<bool>(false));
    QCOMPARE(session.ticketPassed(3), std::nullopt);

    // This run's attempt counts over the history.
    candidate.takeTicket({1, 2, 3});
    QCOMPARE(session.ticketPassed(1), std::optional<bool>(false));
    // Setting the history again replaces it whole: ticket 2 is not in the new one and loses its
    // mark. Ticket 1 stays failed, because its attempt in this run still comes first.
    session.setTicketHistory({{1, true}, {3, true}});
    QCOMPARE(session.ticketPassed(1), std::optional<bool>(false));
    QCOMPARE(session.ticketPassed(2), std::nullopt);
    QCOMPARE(session.ticketPassed(3), std::optional<bool>(true));

    // Clears both sources, the history and this run's attempts. Clearing the attempts alone would
    // let the history's pass for ticket 1 show again.
    session.forgetTicketResults();
    for (int ticket = 1; ticket <= 3; ++ticket)
        QCOMPARE(session.ticketPassed(ticket), std::nullopt);
}

// Defines main() for this file, so it has to be built as a program apart from other tests that
// define their own.
QTEST_APPLESS_MAIN(TestSession)
#include "tst_session.moc"
