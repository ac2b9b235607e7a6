// The trainer's controller on the class's real server: the line of answers
// that wait, the password asked once a run, a teacher known by the server.

#include "classkeeper.h"
#include "classtrainerfixture.h"
#include "prompt.h"

#include <QSignalSpy>

#include <memory>

namespace {

QList<Prompt> promptsOf(const QSignalSpy &spy, Prompt::Kind kind)
{
    QList<Prompt> prompts;
    for (const QList<QVariant> &call : spy)
        if (const Prompt prompt = call.at(0).value<Prompt>(); prompt.kind == kind)
            prompts << prompt;
    return prompts;
}

QStringList said(const QSignalSpy &spy)
{
    QStringList texts;
    for (const QList<QVariant> &call : spy)
        texts << call.at(0).toString();
    return texts;
}

} // namespace

Q_DECLARE_METATYPE(Prompt)

class ClassTrainerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<Prompt>();
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        m_bankPath = server::writeBank(m_dir);
        server::setUpClass();
    }

    void cleanup()
    {
        server::serverControl("start");
    }

    // A ticket answered while the server is reached, down, or refusing the
    // password: the line says so while answers wait and is gone once the
    // server has them, each once; the password is asked for once a run.
    void waitingLine_data()
    {
        QTest::addColumn<QString>("person");
        QTest::addColumn<bool>("serverDown");
        QTest::addColumn<bool>("wrongPassword");
        QTest::addColumn<QString>("line"); // while the ticket's answers wait
        QTest::newRow("reached") << "anna" << false << false << QString();
        QTest::newRow("down") << "bob" << true << false << "Сервер недоступен: ждут отправки 12 ответов";
        QTest::newRow("password refused") << "carol" << false << true
                                          << "Сервер не принял пароль: ждут отправки 12 ответов";
    }

    void waitingLine()
    {
        QFETCH(QString, person);
        QFETCH(bool, serverDown);
        QFETCH(bool, wrongPassword);
        QFETCH(QString, line);
        const auto before = server::serverAnswers(person);
        const int refusedBefore = server::failedLogins(person);
        qputenv("PGPASSWORD", wrongPassword ? QByteArray("not-the-password") : server::passwordOf(person).toUtf8());
        if (serverDown)
            QVERIFY(server::serverControl("stop"));

        TrainerController controller;
        controller.classroom().setQueuePath(m_dir.filePath(QStringLiteral("queue-%1.sqlite").arg(person)));
        controller.useServer(server::conninfo(person));
        QSignalSpy prompted(&controller, &TrainerController::prompted);
        QSignalSpy announced(&controller, &TrainerController::announced);
        controller.loadBank(m_bankPath);
        controller.start();
        QVERIFY(controller.classroom().connected());
        server::answerTicket(controller, 1);
        QCOMPARE(controller.session().testsEnded(), 1);

        if (!line.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(controller.serverStatusLine(), line, server::Patience);
            QVERIFY(said(announced).contains(line));
        }
        if (wrongPassword) {
            // More answers, and more refusals, ask no more.
            server::answerTicket(controller, 2);
            QTRY_COMPARE_WITH_TIMEOUT(controller.serverStatusLine(),
                                      QStringLiteral("Сервер не принял пароль: ждут отправки 24 ответа"),
                                      server::Patience);
            // The sender's one try and the question of the role: the same
            // password is not tried again for each answer.
            QCOMPARE(server::failedLogins(person) - refusedBefore, 2);
            const QList<Prompt> asked = promptsOf(prompted, Prompt::Kind::Password);
            QCOMPARE(asked.size(), 1);
            QVERIFY(asked.first().text.contains(server::conninfo(person)));
            controller.answerText(asked.first().id, server::passwordOf(person));
        } else {
            QVERIFY(promptsOf(prompted, Prompt::Kind::Password).isEmpty());
        }
        if (serverDown)
            QVERIFY(server::serverControl("start"));

        QTRY_COMPARE_WITH_TIMEOUT(controller.classroom().waiting(), 0, server::Patience);
        QCOMPARE(controller.serverStatusLine(), QString());
        if (!line.isEmpty())
            QVERIFY(said(announced).contains(QStringLiteral("Все ответы отправлены на сервер класса.")));
        const int given = wrongPassword ? 24 : 12;
        QCOMPARE(server::serverAnswers(person), qMakePair(before.first + given, before.second + given));
        QCOMPARE(promptsOf(prompted, Prompt::Kind::Password).size(), wrongPassword ? 1 : 0);
        // Every warning would be a prompt too: none was needed.
        QVERIFY(promptsOf(prompted, Prompt::Kind::Warning).isEmpty());
    }

    // The server says who teaches: only a teacher's «Статистика» opens
    // «Класс», and it shows the groups they teach.
    void teacherFromServer_data()
    {
        QTest::addColumn<QString>("person");
        QTest::addColumn<bool>("teacher");
        QTest::addColumn<bool>("downAtStart"); // known once the server is back
        QTest::newRow("teacher") << "olga" << true << false;
        QTest::newRow("teacher, the server down at the start") << "olga" << true << true;
        QTest::newRow("candidate") << "anna" << false << false;
    }

    void teacherFromServer()
    {
        QFETCH(QString, person);
        QFETCH(bool, teacher);
        QFETCH(bool, downAtStart);
        // Someone's answers for the report.
        {
            qputenv("PGPASSWORD", server::passwordOf(QStringLiteral("bob")).toUtf8());
            TrainerController bob;
            bob.classroom().setQueuePath(m_dir.filePath(QStringLiteral("queue-bob-2.sqlite")));
            bob.useServer(server::conninfo(QStringLiteral("bob")));
            bob.loadBank(m_bankPath);
            bob.start();
            server::answerTicket(bob, 2);
            QTRY_COMPARE_WITH_TIMEOUT(bob.classroom().waiting(), 0, server::Patience);
            qputenv("PGPASSWORD", server::passwordOf(person).toUtf8());
        }
        if (downAtStart)
            QVERIFY(server::serverControl("stop"));
        TrainerController controller;
        controller.classroom().setQueuePath(m_dir.filePath(QStringLiteral("queue-%1-role.sqlite").arg(person)));
        controller.useServer(server::conninfo(person));
        QSignalSpy prompted(&controller, &TrainerController::prompted);
        controller.loadBank(m_bankPath);
        controller.start();
        if (downAtStart) {
            // The role waits for the server, tried again and again meanwhile.
            QTest::qWait(1500);
            QVERIFY(!controller.classroom().roleKnown());
            QVERIFY(server::serverControl("start"));
        }
        QTRY_VERIFY_WITH_TIMEOUT(controller.classroom().roleKnown(), server::Patience);
        QCOMPARE(controller.classroom().teacher(), teacher);
        if (teacher) {
            server::answerTicket(controller, 1);
            QCOMPARE(controller.classroom().waiting(), 0);
        }

        // Only from «Статистика».
        const Screen between = controller.screen(); // the start, or a teacher's report
        controller.perform(Command::OpenClass);
        QCOMPARE(controller.screen(), between);
        controller.perform(Command::ToggleStatistics);
        controller.perform(Command::OpenClass);
        if (!teacher) {
            QCOMPARE(controller.screen(), Screen::Statistics);
            QCOMPARE(promptsOf(prompted, Prompt::Kind::Information).size(), 1);
            return;
        }
        QCOMPARE(controller.screen(), Screen::Class);
        QTRY_VERIFY_WITH_TIMEOUT(!controller.classroom().reading(), server::Patience);
        const ClassLink::Reading &reading = controller.classroom().lastReading();
        QCOMPARE(reading.problem, QString());
        QStringList names;
        for (const CandidateReport &candidate : reading.report.candidates)
            names << candidate.candidate;
        // olga teaches 9А: anna and bob, never carol of 9Б.
        QCOMPARE(names, QStringList({QStringLiteral("anna"), QStringLiteral("bob")}));
        QVERIFY2(reading.csv.contains(QStringLiteral("\"9А\",\"bob\",\"questions.tgq\",2,")), qPrintable(reading.csv));
        controller.perform(Command::CloseClass);
        QCOMPARE(controller.screen(), Screen::Statistics);
        controller.perform(Command::OpenClass);
        controller.perform(Command::ToggleStatistics);
        QCOMPARE(controller.screen(), between);
    }

private:
    QTemporaryDir m_dir;
    QString m_bankPath;
};

QTEST_GUILESS_MAIN(ClassTrainerTest)
#include "tst_classtrainer.moc"
