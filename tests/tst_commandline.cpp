// The taigus program's arguments, run as a user would run it.

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Qt logs each accessible name as the widget is shown: the way to see, from
// outside, that the window greeted (bank loaded) or showed a message box.
const QString WindowLog = QStringLiteral("qt.accessibility.cache.debug=true");
const QString Greeting = QStringLiteral("Добро пожаловать!");

} // namespace

// terminalAnswers covers the runs that end by themselves with an exit code, window the runs that
// stay open until killed. Each row starts a fresh process, so no state passes from one to the
// next.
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
    QTest::addColumn<QStringList>("stderrHas"); // empty: nothing on stderr

    // The macro is joined to the text around it by the compiler, so it has to be a string literal.
    // The newline is part of what standard output must contain.
    const QString version = QStringLiteral("taigus " TAIGUS_VERSION "\n");
    // The help's own lines come from Qt's Russian translation.
    const QStringList help {QStringLiteral("Использование:"), QStringLiteral("taigus [параметры] [ФАЙЛ]"),
        QStringLiteral("--version"), QStringLiteral("questions.tgq"), QStringLiteral("Показать сведения о версии"),
        QStringLiteral("F12 "), QStringLiteral("Ctrl+P, Ctrl+S "), QStringLiteral("статистика"),
        QStringLiteral("трудные вопросы"), QStringLiteral("taigus/journal.sqlite")};
    // The exit codes in this table are 0 for an answer given, 2 for arguments that were refused
    // and 1 for a window that could not open.
    QTest::newRow("--help") << QStringList {QStringLiteral("--help")} << 0 << help << QStringList();
    // The file is never created: the help is printed and the run ends with 0 without a bank.
    QTest::newRow("-h with a file") << QStringList {QStringLiteral("-h"), QStringLiteral("x.tgq")} << 0 << help
                                    << QStringList();
    QTest::newRow("--version") << QStringList {QStringLiteral("--version")} << 0 << QStringList {version}
                               << QStringList();
    QTest::newRow("unknown option") << QStringList {QStringLiteral("--frobnicate")} << 2 << QStringList()
                                    << QStringList {QStringLiteral("frobnicate")};
    QTest::newRow("two files") << QStringList {QStringLiteral("a.tgq"), QStringLiteral("b.tgq")} << 2 << QStringList()
                               << QStringList {QStringLiteral("не больше одного файла")};
    // Qt's options are Qt's, before the trainer's and after them.
    QTest::newRow("-platform then --version")
        << QStringList {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--version")} << 0
        << QStringList {version} << QStringList();
    QTest::newRow("--help then -style=") << QStringList {QStringLiteral("--help"), QStringLiteral("-style=fusion"),
        QStringLiteral("-reverse")} << 0 << help
                                         << QStringList();
    // Here b.tgq is the value of -qwindowtitle, so one file is left and the version is printed.
    // Counted as a second file, it would end the run with 2, as in the row "two files".
    QTest::newRow("a Qt option's value is no second file") << QStringList {QStringLiteral("a.tgq"),
        QStringLiteral("-qwindowtitle"), QStringLiteral("b.tgq"), QStringLiteral("-v")}
                                                           << 0 << QStringList {version} << QStringList();
    // The option's value is missing, so the message has to name the option just as it was typed,
    // with its dash.
    QTest::newRow("-platform without its value") << QStringList {QStringLiteral("-platform")} << 2 << QStringList()
                                                 << QStringList {QStringLiteral("«-platform»")};
    QTest::newRow("an unknown word after one dash")
        << QStringList {QStringLiteral("-frobnicate")} << 2 << QStringList()
        << QStringList {QStringLiteral("Неизвестный параметр «frobnicate»")};
    // Qt's option reaches Qt, and Qt's refusal is the trainer's.
    QTest::newRow("-display only the X11 platform takes")
        << QStringList {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-display"),
               QStringLiteral(":0"), QStringLiteral("x.tgq")}
        << 2 << QStringList() << QStringList {QStringLiteral("Неизвестный параметр «display»")};
    // A window needs a display: it says so instead of aborting.
    const QString noDisplay = QStringLiteral("taigus: окно не открылось: нет дисплея");
    QTest::newRow("no display") << QStringList {QStringLiteral("x.tgq")} << 1 << QStringList()
                                << QStringList {noDisplay};
    // Both lines are needed: Qt's own says which display was tried, which shows that the option
    // reached it, and the trainer's says that no window opened.
    QTest::newRow("a display that is not there")
        << QStringList {QStringLiteral("-display"), QStringLiteral(":4711"), QStringLiteral("x.tgq")} << 1
        << QStringList() << QStringList {QStringLiteral("could not connect to display :4711"), noDisplay};
}

// Answered with no display at all: on the terminal, without a window.
void TestCommandLine::terminalAnswers()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, stdoutHas);
    QFETCH(QStringList, stderrHas);

    // The child inherits the rest of the environment, but nothing that would lead Qt to a display.
    // On a desktop these variables would let the "no display" row open a window and never end.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
             QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("XDG_SESSION_TYPE")})
        environment.remove(name);
    QProcess taigus;
    taigus.setProcessEnvironment(environment);
    taigus.start(QStringLiteral(TAIGUS), arguments);
    // A run that opens a window by mistake does not end, so it fails here after ten seconds
    // instead of hanging the test.
    QVERIFY(taigus.waitForFinished(10000));
    const QString out = QString::fromUtf8(taigus.readAllStandardOutput());
    const QString err = QString::fromUtf8(taigus.readAllStandardError());
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    QCOMPARE(taigus.exitStatus(), QProcess::NormalExit);
    QCOMPARE(taigus.exitCode(), exitCode);
    for (const QString &part : stdoutHas)
        QVERIFY2(out.contains(part), qPrintable(out));
    QVERIFY2(!out.contains(QStringLiteral("Displays")), qPrintable(out)); // Qt's English help texts
    // An empty list is a demand of its own: not one character on standard error, so a stray Qt
    // warning fails the row too.
    if (stderrHas.isEmpty())
        QVERIFY2(err.isEmpty(), qPrintable(err));
    for (const QString &part : stderrHas)
        QVERIFY2(err.contains(part), qPrintable(err));
}

void TestCommandLine::window_data()
{
    QTest::addColumn<QStringList>("arguments"); // %1: the demo folder, %2: an empty folder
    QTest::addColumn<QString>("workingFolder");
    QTest::addColumn<bool>("platformInEnvironment"); // otherwise no display and no platform but the arguments'
    QTest::addColumn<QStringList>("logHas");
    QTest::addColumn<QString>("logLacks"); // empty: nothing to look for

    const QString demoBank = QStringLiteral("%1/questions.tgq");
    QTest::newRow("a bank named, started elsewhere")
        << QStringList {demoBank} << "%2" << true << QStringList {Greeting} << QString();
    // The message must name the missing file by its path, and the greeting must not appear, though
    // the working folder is the demo folder with a bank in it.
    QTest::newRow("a missing bank named") << QStringList {QStringLiteral("%2/missing.tgq")} << "%1" << true
                                          << QStringList {QStringLiteral("%2/missing.tgq")} << Greeting;
    QTest::newRow("no argument: questions.tgq here")
        << QStringList() << "%1" << true << QStringList {Greeting} << QString();
    // The default name is looked up in the working folder, so the message has to show
    // questions.tgq with the empty folder's path before it.
    QTest::newRow("no argument, no bank here")
        << QStringList() << "%2" << true << QStringList {QStringLiteral("%2/questions.tgq")} << Greeting;

    // Qt's options reach Qt, in any order with the bank.
    QTest::newRow("-platform, no display")
        << QStringList {QStringLiteral("-platform"), QStringLiteral("offscreen"), demoBank} << "%2" << false
        << QStringList {Greeting} << QString();
    QTest::newRow("--platform after the bank")
        << QStringList {demoBank, QStringLiteral("--platform"), QStringLiteral("offscreen")} << "%2" << false
        << QStringList {Greeting} << QString();
    // A style that does not exist makes Qt complain, which is visible proof that the option
    // reached it. A real style would leave nothing in the log to look for.
    QTest::newRow("-style before the bank")
        << QStringList {QStringLiteral("-style"), QStringLiteral("nosuchstyle"), demoBank} << "%2" << true
        << QStringList {QStringLiteral("invalid style override 'nosuchstyle'"), Greeting} << QString();
    QTest::newRow("-style= after the bank")
        << QStringList {demoBank, QStringLiteral("-style=nosuchstyle")} << "%2" << true
        << QStringList {QStringLiteral("invalid style override 'nosuchstyle'"), Greeting} << QString();
    // The title is the name of a missing bank. Were it taken for the file to open, the message
    // would name it, and logLacks would find it in the log.
    QTest::newRow("-qwindowgeometry, -reverse and -qwindowtitle around the bank")
        << QStringList {QStringLiteral("-qwindowgeometry"), QStringLiteral("640x480+10+10"), demoBank,
               QStringLiteral("-reverse"), QStringLiteral("-qwindowtitle"), QStringLiteral("%2/missing.tgq")}
        << "%2" << true << QStringList {Greeting} << QStringLiteral("%2/missing.tgq");
}

void TestCommandLine::window()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, workingFolder);
    QFETCH(bool, platformInEnvironment);
    QFETCH(QStringList, logHas);
    QFETCH(QString, logLacks);

    // Declared before the process, so on an early return the process is ended first and the folder
    // removed after it.
    QTemporaryDir empty;
    // The text is taken by value, so the table's string stays as it was and the filled-in copy is
    // returned.
    const auto place = [&](QString text) {
        return text.replace(QStringLiteral("%1"), QStringLiteral(DEMO_DIR)).replace(QStringLiteral("%2"), empty.path());
    };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child takes its logging rules from here, replacing any set in the tester's own
    // environment.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), WindowLog);
    if (platformInEnvironment) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        for (const QString &name : {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                 QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("XDG_SESSION_TYPE")})
            environment.remove(name);
    }
    for (QString &argument : arguments)
        argument = place(argument);
    for (QString &part : logHas)
        part = place(part);
    QProcess taigus;
    taigus.setProcessEnvironment(environment);
    // The working folder differs from the bank's in many rows, which shows that a bank named by
    // its path does not depend on where the program starts.
    taigus.setWorkingDirectory(place(workingFolder));
    taigus.start(QStringLiteral(TAIGUS), arguments);
    QVERIFY(taigus.waitForStarted());

    QString log;
    // Looks through the whole log gathered so far, so the parts may come in any order and in
    // different reads.
    const auto hasAll = [&] {
        return std::all_of(logHas.cbegin(), logHas.cend(), [&](const QString &part) { return log.contains(part); });
    };
    // Waiting ends when everything is found, when ten seconds are over or when the process has
    // ended. The checks below then tell which of these it was.
    QDeadlineTimer deadline(10000);
    while (!hasAll() && !deadline.hasExpired() && taigus.state() == QProcess::Running) {
        // The wait is for standard output, the default channel, while the log comes on standard
        // error. The short limit makes the loop look there at least ten times a second.
        taigus.waitForReadyRead(100);
        log += QString::fromUtf8(taigus.readAllStandardError());
    }
    // The window stays up until it is closed.
    QCOMPARE(taigus.state(), QProcess::Running);
    // Once the process is dead, the last read takes whatever was still in the pipe, so the check
    // for unwanted text sees the log to its end.
    taigus.kill();
    taigus.waitForFinished();
    log += QString::fromUtf8(taigus.readAllStandardError());
    QVERIFY2(hasAll(), qPrintable(log));
    if (!logLacks.isEmpty())
        QVERIFY2(!log.contains(place(logLacks)), qPrintable(log));
}

// The windows belong to the child processes, so the test itself needs no display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
