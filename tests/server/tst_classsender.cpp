// The trainer's sender against a real server: every answer there exactly
// once whatever happens to the server or the trainer, and a server that is
// wrong, refuses or never answers leaves the answers in the local queue with
// a Russian reason.

#include "answerqueue.h"
#include "classsender.h"
#include "classtexts.h"
#include "serverfixture.h"

#include <QSet>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

// Drives ClassSender against a live server and compares the ids it recorded with the rows found in
// taigus.answers. A typical test gives a sender its own queue file, records answers, lets the
// event loop run until waiting() reaches zero, then reads the table through the admin login. Other
// tests stop the server or spoil the login, and check the state, the reason and the count left in
// the file. Rows stay on the server between tests, so the order of the slots matters:
// sendsEachAnswerOnce expects anna to have no rows yet, while waitingAtCloseSentAtNextStart takes
// her earlier rows as a baseline.
Q_DECLARE_METATYPE(ClassSender::State)

namespace {

// Quick retries, so a restarted server is found again within the test.
constexpr SenderTiming Quick{100, 400};
// An upper limit only: the QTRY macros return as soon as their condition holds, so the full time
// is spent only by a failing check.
constexpr int Patience = 30000; // ms a confirmation may take

// Every call takes a new id, so the same number can be used in several tests without two answers
// sharing an id. The flag is false for each third number: 3, 6 and 9 give false, 1, 2 and 4 give
// true.
ClassAnswer answer(int number, const QString &test)
{
    return {newClassId(), test, QStringLiteral("bank-hash"), QStringLiteral("demo.tgq"),
            QStringLiteral("question-%1").arg(number), number, QStringLiteral("1010"), number % 3 != 0, 5,
            QDateTime::currentDateTimeUtc()};
}

// The login that should be accepted. Tests of a refusal or of a certificate build the pair by hand
// instead.
ServerLogin loginOf(const QString &person)
{
    return {server::conninfo(person), server::passwordOf(person)};
}

// The ids of the person's answers on the server, each as often as it is there.
QStringList serverAnswerIds(const QString &person)
{
    const server::Run run = server::psql(server::adminConninfo(), server::adminPassword(),
                                         QStringLiteral("SELECT id FROM taigus.answers WHERE candidate = '%1'"
                                                        " ORDER BY id")
                                             .arg(person));
    // A failed query only leaves a warning with psql's own error; the list is still made from
    // whatever output came, and the caller's comparison decides.
    if (run.status != 0)
        qWarning("%s", qPrintable(run.err));
    // The output ends with a newline, which would otherwise add an empty id at the end. No rows
    // give an empty list.
    QStringList ids = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return ids;
}

// Comparing two lists depends on their order, and the query returns ids ordered by id, not by when
// they were recorded. Sorting keeps duplicates, so a doubled id would still show as a difference.
QStringList sortedIds(const QList<ClassAnswer> &answers)
{
    QStringList ids;
    for (const ClassAnswer &a : answers)
        ids << a.id;
    ids.sort();
    return ids;
}

} // namespace

// The tests share one temporary directory, which holds the queue files and the foreign
// certificate, and two local ports prepared by the constructor. Each test makes its own senders.
class ClassSenderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        server::setUpClass();
        // A CA the server's certificate is not from.
        QProcess openssl;
        // Progress messages of the key generation are dropped; the exit code alone tells whether
        // it worked.
        openssl.setStandardErrorFile(QProcess::nullDevice());
        // Makes a self-signed certificate valid for one day. Without -nodes openssl would ask for
        // a passphrase and the run would wait for it. Only other.crt is used afterwards, as a root
        // that did not sign the server's certificate.
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                                    QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                                    QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                                    QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
                                    QStringLiteral("-keyout"), m_dir.filePath(QStringLiteral("other.key")),
                                    QStringLiteral("-out"), m_dir.filePath(QStringLiteral("other.crt"))});
        // Also false when openssl could not be started at all, so the exit code is read only after
        // a real run.
        QVERIFY(openssl.waitForFinished());
        QCOMPARE(openssl.exitCode(), 0);
    }

    // Qt Test calls this after each test function and after each data row, also when a check has
    // returned early.
    void cleanup()
    {
        // A failed test may leave the server stopped; the next needs it.
        server::serverControl("start");
    }

    void sendsEachAnswerOnce()
    {
        ClassSender sender(queuePath("once"), loginOf(QStringLiteral("anna")), nullptr, Quick);
        // The spy is attached before the first answer is recorded, so a signal that comes early is
        // still counted.
        QSignalSpy allSent(&sender, &ClassSender::allSent);
        const QString test = newClassId();
        QList<ClassAnswer> sent;
        for (int i = 1; i <= 60; ++i) {
            sent << answer(i, test);
            sender.recordAnswer(sent.last());
        }
        // Carries the same test id as the sixty answers. The ticket 3, the 10 right and the true
        // given here are what the query below reads back as 3|10|t.
        sender.recordTest({test, QStringLiteral("bank-hash"), QStringLiteral("demo.tgq"), QStringLiteral("ticket"), 3,
                           12, 12, 10, 300, true, QDateTime::currentDateTimeUtc()});
        QTRY_COMPARE_WITH_TIMEOUT(sender.waiting(), 0, Patience);
        QTRY_VERIFY_WITH_TIMEOUT(!allSent.isEmpty(), Patience);
        QCOMPARE(sender.state(), ClassSender::State::Online);
        QCOMPARE(sender.problem(), QString());
        QCOMPARE(serverAnswerIds(QStringLiteral("anna")), sortedIds(sent));
        const server::Run tests = server::psql(server::adminConninfo(), server::adminPassword(),
                                               QStringLiteral("SELECT ticket, right_count, passed FROM taigus.tests"
                                                              " WHERE id = '%1'")
                                                   .arg(test));
        QCOMPARE(tests.out.trimmed(), QStringLiteral("3|10|t"));
        // A second AnswerQueue opened on the same file shows that the answers are marked as sent
        // on disk, not only in the sender's own count.
        QCOMPARE(AnswerQueue(queuePath("once")).waitingAnswerCount(), 0);
    }

    // The server killed as a crash would while answers flow, and started
    // again: the answers given meanwhile wait, and then each is there once.
    void serverStoppedMidway()
    {
        const QString bob = QStringLiteral("bob");
        ClassSender sender(queuePath("restart"), loginOf(bob), nullptr, Quick);
        const QString test = newClassId();
        QList<ClassAnswer> sent;
        for (int i = 1; i <= 30; ++i) {
            sent << answer(i, test);
            sender.recordAnswer(sent.last());
        }
        // Stopped while those may be on their way, half sent or committed
        // and not yet marked.
        QTRY_VERIFY_WITH_TIMEOUT(sender.waiting() < 30, Patience);
        // The condition before this line means at least one of the thirty was confirmed, so the
        // stop falls after sending has begun.
        QVERIFY(server::serverControl("stop"));
        // Given while the server is down: each press returns at once.
        for (int i = 31; i <= 70; ++i) {
            sent << answer(i, test);
            sender.recordAnswer(sent.last());
        }
        QTRY_COMPARE_WITH_TIMEOUT(sender.state(), ClassSender::State::Unreachable, Patience);
        // The forty answers given after the stop cannot have been confirmed. Some of the first
        // thirty may wait too: if 10 had got through, 20 + 40 = 60 would wait, so only the lower
        // bound is fixed.
        QVERIFY(sender.waiting() >= 40);
        QVERIFY(senderStatusLine(sender.state(), sender.waiting())
                    .startsWith(QStringLiteral("Сервер недоступен: ждут отправки ")));
        QVERIFY2(sender.problem().startsWith(QStringLiteral("Сервер недоступен")), qPrintable(sender.problem()));

        QVERIFY(server::serverControl("start"));
        // New answers join the backlog while the sender is finding the server again, so old and
        // new ones go out together.
        for (int i = 71; i <= 80; ++i) {
            sent << answer(i, test);
            sender.recordAnswer(sent.last());
        }
        QTRY_COMPARE_WITH_TIMEOUT(sender.waiting(), 0, Patience);
        QTRY_COMPARE_WITH_TIMEOUT(sender.state(), ClassSender::State::Online, Patience);
        QCOMPARE(senderStatusLine(sender.state(), sender.waiting()), QString());
        // Eighty ids in all, 30 + 40 + 10. An answer lost at the stop would be absent here, and
        // one stored twice would appear twice.
        QCOMPARE(serverAnswerIds(bob), sortedIds(sent));
    }

    // A trainer that stopped after the server's commit and before it marked
    // the answers sends them again; the server keeps its one copy.
    void sentAgainAfterACrashBeforeTheMark()
    {
        const QString carol = QStringLiteral("carol");
        const QString path = queuePath("again");
        QList<ClassAnswer> sent;
        {
            // The block destroys the first sender before the queue file is changed behind its
            // back.
            ClassSender sender(path, loginOf(carol), nullptr, Quick);
            for (int i = 1; i <= 25; ++i) {
                sent << answer(i, newClassId());
                sender.recordAnswer(sent.last());
            }
            QTRY_COMPARE_WITH_TIMEOUT(sender.waiting(), 0, Patience);
        }
        {
            // A separately named connection, held in its own block: removeDatabase must come after
            // the last QSqlDatabase and QSqlQuery using that name are gone, or Qt warns that the
            // connection is still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("unmark"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            // Puts the file into the state a crash would leave: the server has all 25 rows, yet
            // the queue counts none of them as sent.
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("UPDATE answers SET sent = 0")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("unmark"));

        ClassSender again(path, loginOf(carol), nullptr, Quick);
        // Checked before the event loop runs again, so the count has to come from the file at
        // construction.
        QCOMPARE(again.waiting(), 25);
        QTRY_COMPARE_WITH_TIMEOUT(again.waiting(), 0, Patience);
        // The second sending must leave 25 rows, not 50.
        QCOMPARE(serverAnswerIds(carol), sortedIds(sent));
    }

    // Closed with answers waiting, the trainer sends them at its next start.
    void waitingAtCloseSentAtNextStart()
    {
        const QString anna = QStringLiteral("anna");
        const QString path = queuePath("close");
        // Read while the server is still up, because anna already has rows from earlier tests and
        // the query could not run after the stop.
        const QStringList before = serverAnswerIds(anna);
        QList<ClassAnswer> sent;
        QVERIFY(server::serverControl("stop"));
        {
            ClassSender sender(path, loginOf(anna), nullptr, Quick);
            for (int i = 1; i <= 12; ++i) {
                sent << answer(i, newClassId());
                sender.recordAnswer(sent.last());
            }
            QTRY_COMPARE_WITH_TIMEOUT(sender.state(), ClassSender::State::Unreachable, Patience);
            QCOMPARE(sender.waiting(), 12);
        }
        // The sender is destroyed by now, so this counts what really stayed in the file.
        QCOMPARE(AnswerQueue(path).waitingAnswerCount(), 12);
        QVERIFY(server::serverControl("start"));
        ClassSender next(path, loginOf(anna), nullptr, Quick);
        QCOMPARE(next.waiting(), 12);
        QTRY_COMPARE_WITH_TIMEOUT(next.waiting(), 0, Patience);
        // Two sorted lists joined end to end are not sorted as a whole, so the result is sorted
        // again to match the query's order.
        QStringList expected = before + sortedIds(sent);
        expected.sort();
        QCOMPARE(serverAnswerIds(anna), expected);
    }

    // Each row is one way of failing. The problem is compared by its beginning only, since the
    // rest may carry details of the particular error, while the status line for three waiting
    // answers is compared whole.
    void serverNotReached_data()
    {
        QTest::addColumn<QString>("conninfo");
        QTest::addColumn<QString>("password");
        QTest::addColumn<ClassSender::State>("state");
        QTest::addColumn<QString>("problemStart");
        QTest::addColumn<QString>("line");

        const QString anna = QStringLiteral("anna");
        const QString cert = server::env("TAIGUS_PG_CERT");
        const QString other = m_dir.filePath(QStringLiteral("other.crt"));
        using S = ClassSender::State;
        QTest::newRow("wrong password") << server::conninfo(anna) << QStringLiteral("not-annas")
                                        << S::PasswordRefused << QStringLiteral("Сервер не принял имя или пароль")
                                        << QStringLiteral("Сервер не принял пароль: ждут отправки 3 ответа");
        QTest::newRow("no password") << server::conninfo(anna) << QString() << S::PasswordRefused
                                     << QStringLiteral("Сервер не принял имя или пароль")
                                     << QStringLiteral("Сервер не принял пароль: ждут отправки 3 ответа");
        // The connection is the verified one except for the root: other.crt did not sign the
        // server's certificate, so the check of trust fails.
        QTest::newRow("certificate of another authority")
            << server::tcpConninfo(anna, QStringLiteral("sslmode=verify-full sslrootcert=") + other)
            << server::passwordOf(anna) << S::Unreachable << QStringLiteral("Сертификат сервера не принят")
            << QStringLiteral("Сервер недоступен: ждут отправки 3 ответа");
        // Here the root is right and only the name differs. With verify-full libpq compares the
        // certificate with the host value, and class.invalid is not the name it was reached by
        // before.
        QTest::newRow("certificate of another name")
            << server::tcpConninfo(anna, QStringLiteral("sslmode=verify-full sslrootcert=") + cert)
                   .replace(QStringLiteral("host=localhost"), QStringLiteral("host=class.invalid"))
            << server::passwordOf(anna) << S::Unreachable << QStringLiteral("Сертификат сервера не принят")
            << QStringLiteral("Сервер недоступен: ждут отправки 3 ответа");
        // Something listens on this port but never speaks the database protocol, so only
        // connect_timeout, two seconds, ends the try.
        QTest::newRow("never answers") << QStringLiteral("host=127.0.0.1 port=%1 dbname=taigus user=anna"
                                                         " connect_timeout=2")
                                              .arg(m_silent.serverPort())
                                       << server::passwordOf(anna) << S::Unreachable
                                       << QStringLiteral("Сервер не ответил за отведённое время")
                                       << QStringLiteral("Сервер недоступен: ждут отправки 3 ответа");
        // The port was free when the constructor gave it up, so the connection is refused at once
        // instead of timing out.
        QTest::newRow("nobody there") << QStringLiteral("host=127.0.0.1 port=%1 dbname=taigus user=anna").arg(m_closedPort)
                                      << server::passwordOf(anna) << S::Unreachable
                                      << QStringLiteral("Сервер недоступен")
                                      << QStringLiteral("Сервер недоступен: ждут отправки 3 ответа");
    }

    void serverNotReached()
    {
        QFETCH(QString, conninfo);
        QFETCH(QString, password);
        QFETCH(ClassSender::State, state);
        QFETCH(QString, problemStart);
        QFETCH(QString, line);

        // The row's name becomes the file name, so every row starts with an empty queue of its
        // own.
        const QString path = queuePath(QTest::currentDataTag());
        {
            ClassSender sender(path, {conninfo, password}, nullptr, Quick);
            for (int i = 1; i <= 3; ++i)
                sender.recordAnswer(answer(i, newClassId()));
            // Waits for the first try to end in any way. Waiting for the expected state instead
            // would spend the whole Patience on a wrong outcome and hide which state came.
            QTRY_VERIFY_WITH_TIMEOUT(sender.state() != ClassSender::State::Connecting, Patience);
            QCOMPARE(sender.state(), state);
            QVERIFY2(sender.problem().startsWith(problemStart), qPrintable(sender.problem()));
            QCOMPARE(sender.waiting(), 3);
            QCOMPARE(senderStatusLine(sender.state(), sender.waiting()), line);
        }
        // Read after the sender is gone: a failed connection must neither drop the three answers
        // nor mark them as sent.
        QCOMPARE(AnswerQueue(path).waitingAnswerCount(), 3);
    }

    // A wrong password is not tried again by itself; the one typed next is.
    void passwordGivenAfterARefusal()
    {
        const QString anna = QStringLiteral("anna");
        ClassSender sender(queuePath("password"), {server::conninfo(anna), QStringLiteral("wrong")}, nullptr, Quick);
        sender.recordAnswer(answer(1, newClassId()));
        QTRY_COMPARE_WITH_TIMEOUT(sender.state(), ClassSender::State::PasswordRefused, Patience);
        // The baseline is taken once the refusal is known; what counts is that the number stays
        // the same during the wait.
        const int failed = server::failedLogins(anna);
        QVERIFY(failed > 0);
        // Several retries' time at the quickest pace: the server sees no
        // other try with the wrong password.
        QTest::qWait(5 * Quick.lastRetryMs);
        QCOMPARE(server::failedLogins(anna), failed);
        QCOMPARE(sender.waiting(), 1);
        // The waiting answer is not recorded again: the new password alone must set the sender
        // going.
        sender.setPassword(server::passwordOf(anna));
        QTRY_COMPARE_WITH_TIMEOUT(sender.waiting(), 0, Patience);
        QCOMPARE(sender.state(), ClassSender::State::Online);
    }

    // The same server, rightly checked, is reached: the refusals above are
    // the certificate's, not the connection's.
    void verifiedCertificateAccepted()
    {
        const QString anna = QStringLiteral("anna");
        // Differs from the two certificate rows only in having both the right root and the right
        // host name.
        ClassSender sender(queuePath("verified"),
                           {server::tcpConninfo(anna, QStringLiteral("sslmode=verify-full sslrootcert=")
                                                          + server::env("TAIGUS_PG_CERT")),
                            server::passwordOf(anna)},
                           nullptr, Quick);
        sender.recordAnswer(answer(1, newClassId()));
        QTRY_COMPARE_WITH_TIMEOUT(sender.waiting(), 0, Patience);
        QCOMPARE(sender.state(), ClassSender::State::Online);
    }

    // The Russian wording follows the number: 1 and 21 take the singular, 2 and 3 the form for a
    // few, 5 and 11 the form for many. Eleven ends in 1 but is not singular, so a rule looking at
    // the last digit alone would fail. The line is empty when nothing waits, and also in Online
    // and Connecting, whatever the count.
    void statusLine_data()
    {
        QTest::addColumn<ClassSender::State>("state");
        QTest::addColumn<int>("waiting");
        QTest::addColumn<QString>("line");
        using S = ClassSender::State;
        QTest::newRow("one") << S::Unreachable << 1 << QStringLiteral("Сервер недоступен: ждёт отправки 1 ответ");
        QTest::newRow("two") << S::Unreachable << 2 << QStringLiteral("Сервер недоступен: ждут отправки 2 ответа");
        QTest::newRow("five") << S::Unreachable << 5 << QStringLiteral("Сервер недоступен: ждут отправки 5 ответов");
        QTest::newRow("eleven") << S::Unreachable << 11
                                << QStringLiteral("Сервер недоступен: ждут отправки 11 ответов");
        QTest::newRow("twenty-one") << S::Unreachable << 21
                                    << QStringLiteral("Сервер недоступен: ждёт отправки 21 ответ");
        QTest::newRow("refused") << S::Refused << 3 << QStringLiteral("Сервер отказал: ждут отправки 3 ответа");
        QTest::newRow("password refused") << S::PasswordRefused << 2
                                          << QStringLiteral("Сервер не принял пароль: ждут отправки 2 ответа");
        QTest::newRow("nothing waits") << S::Unreachable << 0 << QString();
        QTest::newRow("on their way") << S::Online << 5 << QString();
        QTest::newRow("first try") << S::Connecting << 5 << QString();
    }

    void statusLine()
    {
        QFETCH(ClassSender::State, state);
        QFETCH(int, waiting);
        QFETCH(QString, line);
        QCOMPARE(senderStatusLine(state, waiting), line);
    }

public:
    // Both ports are set here because the data function puts them into its rows before any sender
    // exists.
    ClassSenderTest()
    {
        // Listens and never accepts, so a client's handshake waits forever.
        m_silent.listen(QHostAddress::LocalHost);
        // The system picks a free port. The server is destroyed when the constructor returns, so
        // the number is kept while nobody listens there.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        m_closedPort = closed.serverPort();
    }

private:
    // The same name always gives the same file, which lets a test reopen its queue. Two tests must
    // therefore not share a name, or the second would find the first one's answers. Spaces become
    // hyphens: "never answers" gives never-answers.sqlite.
    QString queuePath(const char *name) const
    {
        return m_dir.filePath(QString::fromUtf8(name).replace(QLatin1Char(' '), QLatin1Char('-'))
                              + QStringLiteral(".sqlite"));
    }

    // Deleted with everything in it when the test object goes, so no queue outlives the run.
    QTemporaryDir m_dir;
    // A member, not a local, because it must go on listening until the row that connects to it has
    // run.
    QTcpServer m_silent;
    quint16 m_closedPort = 0;
};

// Gives the tests a core application with an event loop, which timers and the QTRY macros need,
// without a display.
QTEST_GUILESS_MAIN(ClassSenderTest)
#include "tst_classsender.moc"
