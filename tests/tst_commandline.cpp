// The taigus program's arguments, run as a user would run it.

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Qt logs each accessible name as the widget is shown: the way to see, from
// outside, that the window greeted (bank loaded) or showed a message box.
const QString WindowLog = QStringLiteral("qt.accessibility.cache.debug=true");
const QString Greeting = QStringLiteral("Добро пожаловать!");

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void terminalAnswers_data();
    void terminalAnswers();
    void window_data();
    void window();
};

void TestCommandLine::terminalAnswers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("stdoutHas");
    QTest::addColumn<QString>("stderrHas");

    const QString version = QStringLiteral("taigus " TAIGUS_VERSION "\n");
    // The help's own lines come from Qt's Russian translation.
    const QStringList help {QStringLiteral("Использование:"), QStringLiteral("taigus [параметры] [ФАЙЛ]"),
        QStringLiteral("--version"), QStringLiteral("questions.tgq"), QStringLiteral("Показать сведения о версии"),
        QStringLiteral("F5 — статистика"), QStringLiteral("F8 — трудные вопросы"),
        QStringLiteral("taigus/journal.sqlite")};
    QTest::newRow("--help") << QStringList {QStringLiteral("--help")} << 0 << help << QString();
    QTest::newRow("-h with a file") << QStringList {QStringLiteral("-h"), QStringLiteral("x.tgq")} << 0 << help
                                    << QString();
    QTest::newRow("--version") << QStringList {QStringLiteral("--version")} << 0 << QStringList {version} << QString();
    QTest::newRow("unknown option") << QStringList {QStringLiteral("--frobnicate")} << 2 << QStringList()
                                    << QStringLiteral("frobnicate");
    QTest::newRow("two files") << QStringList {QStringLiteral("a.tgq"), QStringLiteral("b.tgq")} << 2 << QStringList()
                               << QStringLiteral("не больше одного файла");
}

// Answered without a window, so with no display at all.
void TestCommandLine::terminalAnswers()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, stdoutHas);
    QFETCH(QString, stderrHas);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name :
        {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("QT_QPA_PLATFORM")})
        environment.remove(name);
    QProcess taigus;
    taigus.setProcessEnvironment(environment);
    taigus.start(QStringLiteral(TAIGUS), arguments);
    QVERIFY(taigus.waitForFinished(10000));
    const QString out = QString::fromUtf8(taigus.readAllStandardOutput());
    const QString err = QString::fromUtf8(taigus.readAllStandardError());
    QCOMPARE(taigus.exitStatus(), QProcess::NormalExit);
    QCOMPARE(taigus.exitCode(), exitCode);
    for (const QString &part : stdoutHas)
        QVERIFY2(out.contains(part), qPrintable(out));
    QVERIFY2(!out.contains(QStringLiteral("Displays")), qPrintable(out)); // Qt's English help texts
    if (stderrHas.isEmpty())
        QVERIFY2(err.isEmpty(), qPrintable(err));
    else
        QVERIFY2(err.contains(stderrHas), qPrintable(err));
}

void TestCommandLine::window_data()
{
    QTest::addColumn<QString>("argument"); // %1: the demo folder, %2: an empty folder; empty: none
    QTest::addColumn<QString>("workingFolder");
    QTest::addColumn<QString>("logHas");
    QTest::addColumn<QString>("logLacks"); // empty: nothing to look for

    QTest::newRow("a bank named, started elsewhere") << "%1/questions.tgq"
                                                     << "%2" << Greeting << QString();
    QTest::newRow("a missing bank named") << "%2/missing.tgq"
                                          << "%1" << QStringLiteral("%2/missing.tgq") << Greeting;
    QTest::newRow("no argument: questions.tgq here") << ""
                                                     << "%1" << Greeting << QString();
    QTest::newRow("no argument, no bank here") << ""
                                               << "%2" << QStringLiteral("%2/questions.tgq") << Greeting;
}

void TestCommandLine::window()
{
    QFETCH(QString, argument);
    QFETCH(QString, workingFolder);
    QFETCH(QString, logHas);
    QFETCH(QString, logLacks);

    QTemporaryDir empty;
    const auto place = [&](QString text) {
        return text.replace(QStringLiteral("%1"), QStringLiteral(DEMO_DIR)).replace(QStringLiteral("%2"), empty.path());
    };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), WindowLog);
    QProcess taigus;
    taigus.setProcessEnvironment(environment);
    taigus.setWorkingDirectory(place(workingFolder));
    taigus.start(QStringLiteral(TAIGUS), argument.isEmpty() ? QStringList() : QStringList {place(argument)});
    QVERIFY(taigus.waitForStarted());

    QString log;
    QDeadlineTimer deadline(10000);
    while (!log.contains(place(logHas)) && !deadline.hasExpired() && taigus.state() == QProcess::Running) {
        taigus.waitForReadyRead(100);
        log += QString::fromUtf8(taigus.readAllStandardError());
    }
    // The window stays up until it is closed.
    QCOMPARE(taigus.state(), QProcess::Running);
    taigus.kill();
    taigus.waitForFinished();
    log += QString::fromUtf8(taigus.readAllStandardError());
    QVERIFY2(log.contains(place(logHas)), qPrintable(log));
    if (!logLacks.isEmpty())
        QVERIFY2(!log.contains(place(logLacks)), qPrintable(log));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
