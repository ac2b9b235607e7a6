// The learning model with no window: FSRS-6's formulas against values worked
// out by hand from the published ones, a question's memory as answers come,
// the chance to pass against a count of every outcome, and the review's plan.

#include "examrules.h"
#include "fsrs.h"
#include "memorymodel.h"
#include "passchance.h"
#include "reviewplan.h"

#include <QTest>

#include <cmath>

using fsrs::Grade;

namespace {

constexpr double Tolerance = 1e-6;

const QDateTime Start(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);

qint64 at(double days)
{
    return Start.toMSecsSinceEpoch() + qint64(days * MsPerDay);
}

// A bank of `count` questions, each with `answers` answers.
MemoryModel bankModel(int count = 360, int answers = 3)
{
    return MemoryModel(QList<int>(count, answers));
}

} // namespace

class TestLearning : public QObject
{
    Q_OBJECT

private slots:
    void retrievability_data();
    void retrievability();
    void firstAnswer_data();
    void firstAnswer();
    void nextDifficulty_data();
    void nextDifficulty();
    void laterDayStability_data();
    void laterDayStability();
    void shortTermStability_data();
    void shortTermStability();
    void memoryAsAnswersCome_data();
    void memoryAsAnswersCome();
    void poissonBinomialAgainstEveryOutcome_data();
    void poissonBinomialAgainstEveryOutcome();
    void passChance();
    void chanceSetRightByTheCandidate();
    void reviewPlan_data();
    void reviewPlan();
};

void TestLearning::retrievability_data()
{
    QTest::addColumn<double>("days");
    QTest::addColumn<double>("stability");
    QTest::addColumn<double>("expected");
    QTest::newRow("at once") << 0.0 << 1.0 << 1.0;
    QTest::newRow("one stability on: 90 %") << 1.0 << 1.0 << 0.9;
    QTest::newRow("ten days at ten") << 10.0 << 10.0 << 0.9;
    QTest::newRow("a day after a first right") << 1.0 << 2.3065 << 0.9468474993825461;
    QTest::newRow("six stabilities on") << 30.0 << 5.0 << 0.742717453487897;
    QTest::newRow("a hundred on") << 100.0 << 1.0 << 0.4923224255829389;
    QTest::newRow("a clock set back counts as now") << -3.0 << 1.0 << 1.0;
}

void TestLearning::retrievability()
{
    QFETCH(double, days);
    QFETCH(double, stability);
    QFETCH(double, expected);
    QVERIFY(std::abs(fsrs::retrievability(days, stability) - expected) < Tolerance);
}

void TestLearning::firstAnswer_data()
{
    QTest::addColumn<Grade>("grade");
    QTest::addColumn<double>("stability");
    QTest::addColumn<double>("difficulty");
    QTest::newRow("wrong: Again") << Grade::Again << 0.212 << 6.4133;
    QTest::newRow("right: Good") << Grade::Good << 2.3065 << 2.118103970459015;
    // w4 - e^(3 w5) + 1 is below 1: clamped.
    QTest::newRow("Easy") << Grade::Easy << 8.2956 << 1.0;
}

void TestLearning::firstAnswer()
{
    QFETCH(Grade, grade);
    QFETCH(double, stability);
    QFETCH(double, difficulty);
    QVERIFY(std::abs(fsrs::initialStability(grade) - stability) < Tolerance);
    QVERIFY(std::abs(fsrs::initialDifficulty(grade) - difficulty) < Tolerance);
}

void TestLearning::nextDifficulty_data()
{
    QTest::addColumn<double>("difficulty");
    QTest::addColumn<Grade>("grade");
    QTest::addColumn<double>("expected");
    QTest::newRow("easy question, right") << 2.118103970459015 << Grade::Good << 2.1112142357853942;
    QTest::newRow("easy question, wrong") << 2.118103970459015 << Grade::Again << 7.394502741279718;
    QTest::newRow("hard question, wrong") << 6.4133 << Grade::Again << 8.806304468856837;
    QTest::newRow("hard question, right") << 6.4133 << Grade::Good << 6.402115069296838;
    QTest::newRow("the floor holds") << 1.0 << Grade::Good << 1.0;
    QTest::newRow("near the ceiling") << 10.0 << Grade::Again << 9.985228369296838;
}

void TestLearning::nextDifficulty()
{
    QFETCH(double, difficulty);
    QFETCH(Grade, grade);
    QFETCH(double, expected);
    QVERIFY(std::abs(fsrs::nextDifficulty(difficulty, grade) - expected) < Tolerance);
}

void TestLearning::laterDayStability_data()
{
    QTest::addColumn<double>("difficulty");
    QTest::addColumn<double>("stability");
    QTest::addColumn<double>("recall");
    QTest::addColumn<double>("afterRight");
    QTest::addColumn<double>("afterWrong");
    QTest::newRow("three days after a first right")
        << 2.118103970459015 << 2.3065 << 0.8809479557659419 << 13.826903694354572 << 0.6368506992409603;
    QTest::newRow("due to the day") << 5.0 << 10.0 << 0.9 << 32.02672948198673 << 1.3919869729546932;
    QTest::newRow("long forgotten") << 8.0 << 1.0 << 0.5 << 10.536251569819752 << 0.5950436167103325;
}

void TestLearning::laterDayStability()
{
    QFETCH(double, difficulty);
    QFETCH(double, stability);
    QFETCH(double, recall);
    QFETCH(double, afterRight);
    QFETCH(double, afterWrong);
    QVERIFY(std::abs(fsrs::recallStability(difficulty, stability, recall, Grade::Good) - afterRight) < Tolerance);
    QVERIFY(std::abs(fsrs::forgetStability(difficulty, stability, recall) - afterWrong) < Tolerance);
}

void TestLearning::shortTermStability_data()
{
    QTest::addColumn<double>("stability");
    QTest::addColumn<Grade>("grade");
    QTest::addColumn<double>("expected");
    // For Good the increase is never below 1: a stable question keeps its stability.
    QTest::newRow("right again, stable") << 2.3065 << Grade::Good << 2.3065;
    QTest::newRow("right again, fresh") << 0.212 << Grade::Good << 0.24668918777567272;
    QTest::newRow("wrong the same day") << 2.3065 << Grade::Again << 0.7750839828558983;
    QTest::newRow("well known, wrong") << 50.0 << Grade::Again << 13.72320082911397;
}

void TestLearning::shortTermStability()
{
    QFETCH(double, stability);
    QFETCH(Grade, grade);
    QFETCH(double, expected);
    QVERIFY(std::abs(fsrs::shortTermStability(stability, grade) - expected) < Tolerance);
}

void TestLearning::memoryAsAnswersCome_data()
{
    QTest::addColumn<QList<double>>("days"); // of each answer, from the start
    QTest::addColumn<QList<bool>>("right");
    QTest::addColumn<QList<double>>("stability"); // after each
    QTest::addColumn<QList<double>>("difficulty");
    QTest::newRow("right, right on day 3, wrong on day 10, right an hour later")
        << QList<double> {0, 3, 10, 10 + 1.0 / 24} << QList<bool> {true, true, false, true}
        << QList<double> {2.3065, 13.826903694354572, 1.6145979400290669, 1.6438451729666652}
        << QList<double> {2.118103970459015, 2.1112142357853942, 7.392238132342694, 7.38007426350719};
    QTest::newRow("wrong first, right 23 hours later: the same day's formula")
        << QList<double> {0, 23.0 / 24} << QList<bool> {false, true} << QList<double> {0.212, 0.24668918777567272}
        << QList<double> {6.4133, 6.402115069296838};
}

void TestLearning::memoryAsAnswersCome()
{
    QFETCH(QList<double>, days);
    QFETCH(QList<bool>, right);
    QFETCH(QList<double>, stability);
    QFETCH(QList<double>, difficulty);

    MemoryModel model = bankModel();
    for (qsizetype i = 0; i < days.size(); ++i) {
        model.record(7, right[i], at(days[i]));
        const QuestionMemory &memory = model.memory(7);
        QVERIFY2(std::abs(memory.stability - stability[i]) < Tolerance, qPrintable(QString::number(i)));
        QVERIFY2(std::abs(memory.difficulty - difficulty[i]) < Tolerance, qPrintable(QString::number(i)));
        QCOMPARE(memory.answers, i + 1);
        QCOMPARE(memory.lastRight, right[i]);
        QCOMPARE(memory.lastAnsweredMs, at(days[i]));
        // Recall is 90 % one stability after the last answer, and due then.
        QVERIFY(std::abs(memory.retrievability(at(days[i] + stability[i])) - 0.9) < Tolerance);
        QVERIFY(std::abs(memory.dueAtMs() - at(days[i] + stability[i])) <= 1);
    }
    QCOMPARE(model.memory(7).firstRight, right[0]);
    QCOMPARE(model.memory(8).answered(), false);
    QCOMPARE(model.firstTries(), 1);
    // Outside the bank: nothing happens.
    model.record(0, true, at(0));
    model.record(361, true, at(0));
    QCOMPARE(model.firstTries(), 1);
}

void TestLearning::poissonBinomialAgainstEveryOutcome_data()
{
    QTest::addColumn<QList<double>>("chances");
    QTest::newRow("all alike") << QList<double>(QuestionsPerTest, 0.8);
    QTest::newRow("all different") << QList<double> {0.99, 0.95, 0.9, 0.85, 0.8, 0.7, 0.6, 0.5, 0.4, 0.33, 0.25, 0.1};
    QTest::newRow("some certain, some hopeless") << QList<double> {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0.5, 0.5};
    QTest::newRow("all known") << QList<double>(QuestionsPerTest, 1.0);
    QTest::newRow("all guessed") << QList<double>(QuestionsPerTest, 1.0 / 3);
}

void TestLearning::poissonBinomialAgainstEveryOutcome()
{
    QFETCH(QList<double>, chances);
    QCOMPARE(chances.size(), QuestionsPerTest);
    // Every one of the 4,096 outcomes, by its chance, into its count right.
    QList<double> exactly(QuestionsPerTest + 1, 0.0);
    for (int outcome = 0; outcome < 1 << QuestionsPerTest; ++outcome) {
        double chance = 1.0;
        int right = 0;
        for (int q = 0; q < QuestionsPerTest; ++q) {
            const bool isRight = outcome >> q & 1;
            chance *= isRight ? chances[q] : 1.0 - chances[q];
            right += isRight;
        }
        exactly[right] += chance;
    }
    for (int least = 0; least <= QuestionsPerTest + 1; ++least) {
        double tail = 0.0;
        for (int k = least; k <= QuestionsPerTest; ++k)
            tail += exactly[k];
        QVERIFY2(std::abs(chanceOfAtLeast(chances, least) - tail) < 1e-12, qPrintable(QString::number(least)));
    }
}

void TestLearning::passChance()
{
    MemoryModel model = bankModel();
    // Nothing answered: every question at the prior, which is a guess's chance.
    const double guess = 1.0 / 3;
    QVERIFY(std::abs(model.priorChance(1) - guess) < Tolerance);
    QVERIFY(
        std::abs(ticketPassChance(model, 1, at(1)) - chanceOfAtLeast(QList<double>(12, guess), PassMark)) < Tolerance);

    // Ticket 1 answered right, ticket 2 wrong, the day before.
    for (int q = 1; q <= 24; ++q)
        model.record(q, q <= 12, at(0));
    // First tries: 12 of 24 right, shrunk toward a guess by 6.
    const double prior = (12 + 6 * guess) / (24 + 6);
    QVERIFY(std::abs(model.priorChance(100) - prior) < Tolerance);

    const qint64 exam = at(0) + ChanceAheadMs;
    const double recall = fsrs::retrievability(1.0, fsrs::initialStability(Grade::Good));
    QVERIFY(std::abs(model.chanceRight(1, exam) - (recall + (1 - recall) * guess)) < Tolerance);
    const double well = ticketPassChance(model, 1, exam);
    const double badly = ticketPassChance(model, 2, exam);
    const double unseen = ticketPassChance(model, 3, exam);
    QVERIFY2(well > 0.8, qPrintable(QString::number(well)));
    // FSRS-6 keeps much of a question seen wrong a day ago (its right
    // answers were shown): far below the known ticket, far above the unseen.
    QVERIFY2(badly < well - 0.2, qPrintable(QString::number(badly)));
    QVERIFY2(unseen < 0.05, qPrintable(QString::number(unseen)));
    // A week later the first ticket is less sure.
    QVERIFY(ticketPassChance(model, 1, at(7)) < well);

    QVERIFY(std::abs(examPassChance(model, {1, 2, 3}, exam) - (well + badly + unseen) / 3) < Tolerance);
    QCOMPARE(examPassChance(model, {}, exam), 0.0);
    // A ticket past the bank's end has questions that cannot be answered.
    QCOMPARE(ticketPassChance(bankModel(20), 2, exam), 0.0);
}

void TestLearning::chanceSetRightByTheCandidate()
{
    // Two candidates answer alike the first time, then one keeps forgetting
    // what the model says they recall, and the other keeps recalling.
    MemoryModel forgetful = bankModel();
    MemoryModel retentive = bankModel();
    for (int q = 1; q <= 120; ++q) {
        forgetful.record(q, true, at(0));
        retentive.record(q, true, at(0));
    }
    // Read where the repeats' own forecasts fell, a little after them.
    const qint64 later = at(1.1);
    QCOMPARE(forgetful.chanceRight(200, later), forgetful.priorChance(200));
    // No answer after a first yet: the model's chance stands.
    QVERIFY(std::abs(forgetful.chanceRight(1, later) - forgetful.modelChance(1, later)) < Tolerance);
    for (int q = 1; q <= 100; ++q) {
        forgetful.record(q, false, at(1 + q / 1000.0));
        retentive.record(q, true, at(1 + q / 1000.0));
    }
    const double model = forgetful.modelChance(110, later);
    QCOMPARE(retentive.modelChance(110, later), model);
    QVERIFY2(forgetful.chanceRight(110, later) < model - 0.5,
        qPrintable(QString::number(forgetful.chanceRight(110, later))));
    QVERIFY2(retentive.chanceRight(110, later) > model, qPrintable(QString::number(retentive.chanceRight(110, later))));
    QVERIFY(retentive.chanceRight(110, later) <= 1.0);
    // Ticket 10 is answered alike by both, once: only the setting right differs.
    QVERIFY(ticketPassChance(forgetful, 10, later) < ticketPassChance(retentive, 10, later));
}

void TestLearning::reviewPlan_data()
{
    QTest::addColumn<QList<int>>("questions"); // answered, in order, one an hour from the start
    QTest::addColumn<QList<bool>>("right");
    QTest::addColumn<double>("nowDays"); // from the start
    QTest::addColumn<int>("newPerDay");
    QTest::addColumn<QList<int>>("missed");
    QTest::addColumn<QList<int>>("due");
    QTest::addColumn<QList<int>>("fresh");
    QTest::addColumn<double>("nextDueDays"); // -1: none

    QTest::newRow("a new candidate: the day's new ones")
        << QList<int>() << QList<bool>() << 0.0 << 3 << QList<int>() << QList<int>() << QList<int> {1, 2, 3} << -1.0;
    // Wrong, later right: no longer missed. Missed last first.
    QTest::newRow("missed ones, the latest first")
        << QList<int> {4, 5, 6, 6} << QList<bool> {false, false, false, true} << 0.25 << 0 << QList<int> {5, 4}
        << QList<int>() << QList<int>() << -1.0;
    // Answered right at 9:00 and 10:00 three days ago: due after 2.3065
    // days, the earlier one lower; none new today, so three new ones.
    QTest::newRow("due ones, the lowest first; today's new ones counted")
        << QList<int> {1, 2} << QList<bool> {true, true} << 3.0 << 3 << QList<int>() << QList<int> {1, 2}
        << QList<int> {3, 4, 5} << -1.0;
    QTest::newRow("new ones answered today use up the day")
        << QList<int> {1, 2} << QList<bool> {true, true} << 0.5 << 2 << QList<int>() << QList<int>() << QList<int>()
        << 15.0 / 24; // tomorrow's midnight: the day started at 9:00
    QTest::newRow("nothing due, no new ones: the earliest due")
        << QList<int> {1, 2} << QList<bool> {true, true} << 1.0 << 0 << QList<int>() << QList<int>() << QList<int>()
        << 2.3065;
}

void TestLearning::reviewPlan()
{
    QFETCH(QList<int>, questions);
    QFETCH(QList<bool>, right);
    QFETCH(double, nowDays);
    QFETCH(int, newPerDay);
    QFETCH(QList<int>, missed);
    QFETCH(QList<int>, due);
    QFETCH(QList<int>, fresh);
    QFETCH(double, nextDueDays);

    MemoryModel model = bankModel(24);
    for (qsizetype i = 0; i < questions.size(); ++i)
        model.record(questions[i], right[i], at(i / 24.0));
    QList<int> askable;
    for (int q = 1; q <= 24; ++q)
        askable << q;
    const ReviewPlan plan
        = ::reviewPlan(model, askable, QDateTime::fromMSecsSinceEpoch(at(nowDays), Qt::UTC), newPerDay);
    QCOMPARE(plan.missed, missed);
    QCOMPARE(plan.due, due);
    QCOMPARE(plan.fresh, fresh);
    QCOMPARE(plan.questions(), missed + due + fresh);
    QCOMPARE(plan.nextDueMs.has_value(), nextDueDays >= 0);
    if (plan.nextDueMs)
        QVERIFY2(std::abs(*plan.nextDueMs - at(nextDueDays)) <= 1, qPrintable(QString::number(*plan.nextDueMs)));
    // Only what can be asked is planned.
    const ReviewPlan none = ::reviewPlan(model, {}, QDateTime::fromMSecsSinceEpoch(at(nowDays), Qt::UTC));
    QVERIFY(none.isEmpty());
}

QTEST_APPLESS_MAIN(TestLearning)

#include "tst_learning.moc"
