/*
 * Drives the trainer through whole tickets of 12 questions and checks what it shows at the end:
 * the report in the memo, the verdict in the headline, the reason for a failure and the clock. A
 * test starts with one press of the start button, and each further press hands in the current
 * answer; the twelfth brings up the report. Time moves only when a test calls tick(), which adds a
 * second and refreshes the clock, or passTime(), which lets time go by without a refresh. Most
 * checks are tables of rows around the limits of 10 right answers and 900 seconds.
 */
#include "report.h"
#include "trainer.h"

#include <QScrollBar>

namespace {

// Answers the whole ticket of standard questions, wrong at the given places,
// with the clock ticking `seconds` times before the last press.
void takeTicket(Trainer &trainer, const QList<int> &wrongPlaces, int seconds)
{
    // Opens the test. After a finished ticket the same press starts the next one, so this helper
    // can be called twice on one trainer.
    trainer.pressStart();
    for (int place = 1; place <= 12; ++place) {
        // The first box is the right answer of a standard question, so leaving it unticked makes
        // the mistake.
        if (!wrongPlaces.contains(place))
            trainer.clickBox(1);
        // The ticks come before the last press, since that press ends the test and fixes the time.
        // With 901 ticks the twelfth answer is therefore late.
        if (place == 12)
            for (int tick = 0; tick < seconds; ++tick)
                trainer.tick();
        // Hands in the answer for this place and moves on, or ends the test at place 12.
        trainer.pressStart();
    }
}

} // namespace

class TestReport : public QObject
{
    Q_OBJECT

private slots:
    void withoutMistakes();
    void withMistakes();
    void longTextsEndInAnEllipsis_data();
    void longTextsEndInAnEllipsis();
    void verdict_data();
    void verdict();
    void timeSpent_data();
    void timeSpent();
    void secondTestStartsAFreshClock();
    void clockTick_data();
    void clockTick();
    void clockCountsRealTime_data();
    void clockCountsRealTime();
    void reasonLine_data();
    void reasonLine();
};

void TestReport::withoutMistakes()
{
    // Twelve questions fill exactly one ticket, hence number 1 in the report.
    Trainer trainer(makeBank(standardQuestions(12)));
    takeTicket(trainer, {}, 0);
    QCOMPARE(trainer.memo()->toPlainText(),
        QStringLiteral("Номер билета: 1\n\nЗатрачено времени: 00 : 00\n\nКоличество правильных ответов: 12"));
    // Without mistakes the report is three short lines and needs no scroll bar; with mistakes the
    // bar is always on.
    QCOMPARE(trainer.memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(trainer.text(QStringLiteral("lbLogo")), QStringLiteral("Тест успешно пройден!"));
    QCOMPARE(mistakesText(trainer.session().mistakes()), QString());
}

void TestReport::withMistakes()
{
    QList<BankQuestion> questions = standardQuestions(12);
    questions[2] = {QStringLiteral("Какие числа чётные?"),
        {QStringLiteral("два"), QStringLiteral("три"), QStringLiteral("четыре")}, QStringLiteral("1 0 1")};
    // A key without a right answer leaves nothing to list, so the report shows this wording with
    // no answers under it.
    questions[6] = {QStringLiteral("Верно ли, что снег чёрный?"), {QStringLiteral("да"), QStringLiteral("нет")},
        QStringLiteral("0 0")};
    Trainer trainer(makeBank(questions));
    // Place 7 has no right answer, so ticking its first box is the mistake.
    trainer.pressStart();
    // Place 3 is left unticked and place 7 ticked, so both are wrong. That leaves 10 right
    // answers, just enough to pass, and the report lists the right answers of question 3, not the
    // ones given.
    for (int place = 1; place <= 12; ++place) {
        if (place != 3)
            trainer.clickBox(1);
        trainer.pressStart();
    }

    QCOMPARE(trainer.memo()->toPlainText(),
        QStringLiteral("Номер билета: 1\n\n"
                       "Затрачено времени: 00 : 00\n\n"
                       "Количество правильных ответов: 10\n\n"
                       "Допущены ошибки в вопросах:\n\n"
                       "3. Какие числа чётные?\n\n"
                       "   ▪ два\n\n"
                       "   ▪ четыре\n\n"
                       "7. Верно ли, что снег чёрный?"));
    QCOMPARE(trainer.memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(trainer.text(QStringLiteral("lbLogo")), QStringLiteral("Тест успешно пройден!"));
    // A long report opens at its top, not at the end of the text put into it.
    QCOMPARE(trainer.memo()->verticalScrollBar()->value(), 0);
}

void TestReport::longTextsEndInAnEllipsis_data()
{
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<bool>("cut");
    // 5000 characters are the most shown whole. At 5001 the text is cut to 5000 and the ellipsis
    // is added after them.
    QTest::newRow("5000 characters, whole") << qsizetype(5000) << false;
    QTest::newRow("5001 characters, cut") << qsizetype(5001) << true;
    QTest::newRow("10 MB, cut") << qsizetype(10'000'000) << true;
}

void TestReport::longTextsEndInAnEllipsis()
{
    QFETCH(qsizetype, length);
    QFETCH(bool, cut);
    // The phrase has 15 characters. Dividing rounds down, so one more repeat makes the text long
    // enough to cut: 5000 / 15 + 1 is 334 repeats, or 5010 characters.
    const QString text = QStringLiteral("Длинный текст. ").repeated(int(length / 15 + 1)).first(length);
    QList<BankQuestion> questions = standardQuestions(12);
    questions[0].wording = text;
    // The first answer is the right one, so with place 1 wrong the report shows the long text
    // twice, as wording and as answer, and each is cut on its own.
    questions[0].answers[0] = text;
    Trainer trainer(makeBank(questions));
    trainer.closeMessages();
    takeTicket(trainer, {1}, 0);

    const QString shown = cut ? text.first(5000) + QStringLiteral("…") : text;
    QVERIFY(trainer.memo()->toPlainText().endsWith(
        QStringLiteral("Допущены ошибки в вопросах:\n\n1. ") + shown + QStringLiteral("\n\n   ▪ ") + shown));
    // The review still has the whole text.
    trainer.click(QStringLiteral("lbReview"));
    // QVERIFY prints only the expression on failure, not the ten million characters.
    QVERIFY(trainer.text(QStringLiteral("lbQuestion")) == text);
}

void TestReport::verdict_data()
{
    QTest::addColumn<QList<int>>("wrongPlaces");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("verdict");

    // Two wrong places leave 10 right, the least that passes; three leave 9. On the clock 900
    // seconds still pass and 901 do not, however many answers are right. Plain literals fit the
    // QString columns, as Qt Test reads them as UTF-8.
    QTest::newRow("10 right in time") << QList<int> {4, 9} << 120 << "Тест успешно пройден!";
    QTest::newRow("9 right in time") << QList<int> {1, 2, 3} << 120 << "Тест не пройден!";
    QTest::newRow("12 right in the last second") << QList<int> {} << 900 << "Тест успешно пройден!";
    QTest::newRow("12 right after the clock ran out") << QList<int> {} << 901 << "Тест не пройден!";
}

void TestReport::verdict()
{
    QFETCH(QList<int>, wrongPlaces);
    QFETCH(int, seconds);
    QFETCH(QString, verdict);

    Trainer trainer(makeBank(standardQuestions(12)));
    takeTicket(trainer, wrongPlaces, seconds);
    QCOMPARE(trainer.text(QStringLiteral("lbLogo")), verdict);
}

void TestReport::timeSpent_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("line");

    QTest::newRow("before the first tick") << 0 << "Затрачено времени: 00 : 00";
    QTest::newRow("one second") << 1 << "Затрачено времени: 00 : 01";
    QTest::newRow("a minute and a second") << 61 << "Затрачено времени: 01 : 01";
    // The clock counts down from 15:00 and the report counts up, so 13:00 left means 02:00 spent.
    QTest::newRow("13:00 on the clock") << 120 << "Затрачено времени: 02 : 00";
    QTest::newRow("ten minutes") << 600 << "Затрачено времени: 10 : 00";
    // Time goes on counting past the limit: 901 seconds are 15 minutes and 1 second.
    QTest::newRow("past the limit") << 901 << "Затрачено времени: 15 : 01";
}

void TestReport::timeSpent()
{
    QFETCH(int, seconds);
    QFETCH(QString, line);

    Trainer trainer(makeBank(standardQuestions(12)));
    takeTicket(trainer, {}, seconds);
    QCOMPARE(trainer.memo()->toPlainText().split(u'\n').value(2), line);
}

void TestReport::secondTestStartsAFreshClock()
{
    Trainer trainer(makeBank(standardQuestions(12)));
    // The 30 seconds of the first ticket must not show in the report of the second.
    takeTicket(trainer, {}, 30);
    takeTicket(trainer, {}, 0);
    QCOMPARE(trainer.memo()->toPlainText().split(u'\n').value(2), QStringLiteral("Затрачено времени: 00 : 00"));

    trainer.pressStart();
    // In a new test the clock label is empty until the first tick, which then shows 14:59 and not
    // 15:00.
    QCOMPARE(trainer.text(QStringLiteral("lbTime")), QString());
    trainer.tick();
    QCOMPARE(trainer.text(QStringLiteral("lbTime")), QStringLiteral("14 : 59"));
}

void TestReport::clockTick_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("shown");

    // Minutes and seconds give the reading before the tick, and shown the one after it. 00:00 is
    // still a reading; only the next tick says the time is up. The row with -1 minute starts 960
    // seconds into the test, when it is already over.
    QTest::newRow("the first tick") << 15 << 0 << "14 : 59";
    QTest::newRow("pads below ten") << 9 << 6 << "09 : 05";
    QTest::newRow("no pads") << 10 << 11 << "10 : 10";
    QTest::newRow("last second") << 0 << 1 << "00 : 00";
    QTest::newRow("runs out") << 0 << 0 << "Время истекло";
    QTest::newRow("keeps running out") << -1 << 0 << "Время истекло";
}

void TestReport::clockTick()
{
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    QFETCH(QString, shown);

    Trainer trainer(makeBank(standardQuestions(12)));
    // Turns the reading into elapsed time. For 09:06 that is 900 - 546 = 354 seconds; the tick
    // makes 355, which leaves 545, or 09:05.
    trainer.pressStart();
    // The clock showed minutes : seconds before this tick.
    trainer.passTime(std::chrono::seconds(15 * 60 - (60 * minutes + seconds)));
    trainer.tick();
    QCOMPARE(trainer.text(QStringLiteral("lbTime")), shown);
    // The session counts elapsed seconds upwards, with no stop at the limit, and the tick accounts
    // for the + 1.
    QCOMPARE(trainer.session().clockReading(), 15 * 60 - (60 * minutes + seconds) + 1);
}

void TestReport::clockCountsRealTime_data()
{
    QTest::addColumn<int>("ticks"); // on time, one a second
    QTest::addColumn<int>("gap"); // seconds then passing without a tick
    QTest::addColumn<bool>("tickAfter"); // whether the timer fires once more before the last answer
    QTest::addColumn<QString>("shown"); // the clock before the last answer, if it refreshed
    QTest::addColumn<QString>("spent");
    QTest::addColumn<QString>("verdict");

    // Spent time is ticks plus gap, plus one for the tick after. Here 60 + 0 + 1 = 61 seconds, so
    // 839 are left, or 13:59.
    QTest::newRow("on time") << 60 << 0 << true << "13 : 59"
                             << "01 : 01"
                             << "Тест успешно пройден!";
    QTest::newRow("timer late by 20 s") << 20 << 20 << true << "14 : 19"
                                        << "00 : 41"
                                        << "Тест успешно пройден!";
    // A gap without ticks counts in full: 5 + 600 + 1 = 606 seconds spent and 294 left, or 04:54.
    QTest::newRow("suspended for 10 minutes") << 5 << 600 << true << "04 : 54"
                                              << "10 : 06"
                                              << "Тест успешно пройден!";
    QTest::newRow("suspended past the time") << 60 << 3600 << true << "Время истекло"
                                             << "61 : 01"
                                             << "Тест не пройден!";
    // No tick refreshes the clock after the gap, so its text is not checked. The verdict must
    // still see the 3660 seconds.
    QTest::newRow("answered on waking, before a tick") << 60 << 3600 << false << ""
                                                       << "61 : 00"
                                                       << "Тест не пройден!";
    QTest::newRow("stalled to the last second") << 0 << 900 << true << "Время истекло"
                                                << "15 : 01"
                                                << "Тест не пройден!";
    // Exactly 900 seconds are in time. The row above differs only by its tick, which makes 901 and
    // fails.
    QTest::newRow("stalled to the time, then answered") << 0 << 900 << false << ""
                                                        << "15 : 00"
                                                        << "Тест успешно пройден!";
}

void TestReport::clockCountsRealTime()
{
    QFETCH(int, ticks);
    QFETCH(int, gap);
    QFETCH(bool, tickAfter);
    QFETCH(QString, shown);
    QFETCH(QString, spent);
    QFETCH(QString, verdict);

    Trainer trainer(makeBank(standardQuestions(12)));
    trainer.pressStart();
    for (int place = 1; place <= 12; ++place) {
        trainer.clickBox(1);
        // Time passes only at the last place, between ticking the box and handing in the answer,
        // so the first eleven answers take none.
        if (place == 12) {
            for (int tick = 0; tick < ticks; ++tick)
                trainer.tick();
            trainer.passTime(std::chrono::seconds(gap));
            if (tickAfter)
                trainer.tick();
            if (!shown.isEmpty())
                QCOMPARE(trainer.text(QStringLiteral("lbTime")), shown);
        }
        trainer.pressStart();
    }
    QCOMPARE(trainer.memo()->toPlainText().split(u'\n').value(2), QStringLiteral("Затрачено времени: ") + spent);
    QCOMPARE(trainer.text(QStringLiteral("lbLogo")), verdict);
}

void TestReport::reasonLine_data()
{
    QTest::addColumn<QList<int>>("wrongPlaces");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("reason"); // empty: no reason line

    // Sits on both limits at once, 10 right answers and 900 seconds, and passes, so no reason is
    // given.
    QTest::newRow("passed") << QList<int> {4, 9} << 900 << "";
    QTest::newRow("fewer than 10 right") << QList<int> {1, 2, 3} << 120 << "Причина: правильных ответов меньше 10.";
    QTest::newRow("time ran out") << QList<int> {} << 901 << "Причина: время истекло до последнего ответа.";
    // Three wrong places leave 9 right and 1200 seconds are over the limit, so one line names both
    // causes.
    QTest::newRow("both") << QList<int> {5, 6, 7} << 1200 << "Причина: время истекло, и правильных ответов меньше 10.";
}

void TestReport::reasonLine()
{
    QFETCH(QList<int>, wrongPlaces);
    QFETCH(int, seconds);
    QFETCH(QString, reason);

    // Two tickets' worth of questions, unlike the single ticket in the other tests.
    Trainer trainer(makeBank(standardQuestions(24)));
    takeTicket(trainer, wrongPlaces, seconds);
    auto *line = trainer.control<QLabel>(QStringLiteral("lbReason"));
    // The label is hidden after a pass, not merely left empty.
    QCOMPARE(line->isVisible(), !reason.isEmpty());
    if (!reason.isEmpty())
        QCOMPARE(line->text(), reason);
    // A line of its own: the report keeps its text.
    QVERIFY(!trainer.memo()->toPlainText().contains(QStringLiteral("Причина")));
    // Both rectangles are relative to the parent widget, so the check holds as long as the label
    // and the memo share one.
    QVERIFY(!line->geometry().intersects(trainer.memo()->geometry()));

    // Shown again after the review, which covers the headline for a while.
    QTest::keyClick(&trainer.form(), Qt::Key_F3);
    QTest::keyClick(&trainer.form(), Qt::Key_F3);
    QCOMPARE(line->isVisible(), !reason.isEmpty());

    // Gone once the headline no longer shows the verdict it explains, for good.
    trainer.click(QStringLiteral("lbLeft"));
    QVERIFY(!line->isVisible());
    // Opening and closing the review brought the line back before; after lbLeft the same two
    // presses must not.
    QTest::keyClick(&trainer.form(), Qt::Key_F3);
    QTest::keyClick(&trainer.form(), Qt::Key_F3);
    QVERIFY(!line->isVisible());
}

// Widgets are shown and take key presses here, so a full QApplication is needed.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
