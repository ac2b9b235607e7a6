// What a session's tests leave in a class's queue through ClassRecorder: each
// answer under its test's id with the question's identity and ticks, then the
// test itself. The sender points at a port where nothing listens, so all of
// it stays in the queue to be read back.

#include "answerqueue.h"
#include "bankbuilder.h"
#include "classrecorder.h"
#include "classsender.h"
#include "session.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

using namespace std::chrono_literals;

// Each row runs two whole tests of one session on a clock moved by hand, then opens the same queue
// file anew, so what is compared has been through the database.
class ClassRecorderTest : public QObject
{
    Q_OBJECT

private slots:
    void ticketsQueued_data()
    {
        // Places count from 1 to 12, so right is 12 minus the places listed. Two mistakes still
        // pass and three fail, which puts the rows on either side of the limit.
        QTest::addColumn<QList<int>>("wrongPlaces");
        QTest::addColumn<int>("right");
        QTest::addColumn<bool>("passed");
        QTest::newRow("passed") << QList<int>{2, 5} << 10 << true;
        QTest::newRow("failed") << QList<int>{1, 2, 12} << 9 << false;
    }

    void ticketsQueued()
    {
        QFETCH(QList<int>, wrongPlaces);
        QFETCH(int, right);
        QFETCH(bool, passed);

        QTemporaryDir dir;
        const QString queue = dir.filePath(QStringLiteral("queue.sqlite"));
        quint16 nobody = 0;
        {
            // With no port given, the system picks a free one. The server closes at the end of
            // this block, so the number stays known while nothing listens there.
            QTcpServer closed;
            closed.listen(QHostAddress::LocalHost);
            nobody = closed.serverPort();
        }
        // The session reads this variable through the lambda, so adding to it is all that moves
        // its clock.
        std::chrono::nanoseconds now = 1h;
        ExamSession session([&] { return now; });
        session.setBankText(makeBank(standardQuestions(24)));
        {
            // This block ends the recorder and the sender before the queue file is opened again
            // for reading.
            ClassSender sender(queue, {QStringLiteral("host=127.0.0.1 port=%1 dbname=taigus").arg(nobody), {}});
            ClassRecorder recorder(sender, QStringLiteral("hash"), QStringLiteral("bank.tgq"),
                                   [](int number) { return QStringLiteral("identity-%1").arg(number); });
            // The session keeps only a pointer to the recorder, which lives in this block, so the
            // listener is cleared before the block ends.
            session.setListener(&recorder);
            for (int run = 0; run < 2; ++run) {
                session.startOrAnswer();
                while (session.mode() == ExamSession::Mode::Testing) {
                    now += 10s;
                    const bool wrong = wrongPlaces.contains(session.test().place());
                    session.setTick(1, !wrong);
                    session.startOrAnswer();
                }
            }
            session.setListener(nullptr);
            // Two tests of twelve answers make 24; the two test records are not in this count.
            QCOMPARE(sender.waiting(), 24);
        }

        AnswerQueue read(queue);
        const QList<ClassAnswer> answers = read.waitingAnswers(100);
        const QList<ClassTest> tests = read.waitingTests(100);
        QCOMPARE(answers.size(), 24);
        QCOMPARE(tests.size(), 2);
        QVERIFY(tests[0].id != tests[1].id);
        for (int i = 0; i < answers.size(); ++i) {
            const ClassAnswer &a = answers[i];
            // Answers come back in the order given: i = 13 is place 2 of the second test,
            // tests[1].
            const int place = i % 12 + 1;
            const bool wrong = wrongPlaces.contains(place);
            QCOMPARE(a.test, tests[i / 12].id);
            QCOMPARE(a.number, place); // ticket 1 asks questions 1–12 in order
            QCOMPARE(a.question, QStringLiteral("identity-%1").arg(place));
            QCOMPARE(a.bank, QStringLiteral("hash"));
            // Only answer 1 is ever ticked, so the first character of the ticks tells a right
            // answer from a wrong one.
            QCOMPARE(a.ticks.left(1), wrong ? QStringLiteral("0") : QStringLiteral("1"));
            QCOMPARE(a.right, !wrong);
            QCOMPARE(a.seconds, 10);
        }
        for (const ClassTest &t : tests) {
            QCOMPARE(t.kind, QStringLiteral("ticket"));
            QCOMPARE(t.ticket, 1);
            QCOMPARE(t.length, 12);
            QCOMPARE(t.answered, 12);
            QCOMPARE(t.rightCount, right);
            QCOMPARE(t.passed, passed);
            QCOMPARE(t.bankName, QStringLiteral("bank.tgq"));
        }
    }
};

QTEST_GUILESS_MAIN(ClassRecorderTest)
#include "tst_classrecorder.moc"
