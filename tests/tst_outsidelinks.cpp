// Theory and the forum handed to the desktop's opener, the real xdg-open
// interface: a program on the PATH, its argument and its exit code. The
// suites put an opener of their own first on the PATH, one that records what
// it was given and ends as the row says.

#include "outsidelinkopener.h"
#include "outsidetarget.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The file is closed when this returns, which the script written by openerEnds needs: a file still
// open for writing cannot be started as a program. A failed open and a short write both give
// false.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// The PATH is shared by the whole process. It is saved once before the tests, replaced by each row
// of openerEnds and put back at the end. theoryTarget checks what would be opened and starts
// nothing; openerEnds starts a real program and checks what it received and what was reported.
class TestOutsideLinks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void theoryTarget_data();
    void theoryTarget();
    void openerEnds_data();
    void openerEnds();

private:
    QTemporaryDir m_dir;
    // The PATH as it stood before the first row.
    QByteArray m_path;
};

void TestOutsideLinks::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_path = qgetenv("PATH");
}

void TestOutsideLinks::cleanupTestCase()
{
    // The last row leaves the PATH naming a temporary folder that is already deleted.
    qputenv("PATH", m_path);
}

void TestOutsideLinks::theoryTarget_data()
{
    // A folder has to be listed before the files in it, since writeFile creates no parent folders.
    QTest::addColumn<QStringList>("files"); // under the bank's folder; a name ending in "/" is a folder
    QTest::addColumn<QString>("link"); // Theory as a link to this, when set
    // Compared only in rows that have an argument; in the failing rows it merely fills the column.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("argument"); // from the bank's folder; empty: nothing to open
    QTest::addColumn<QString>("problem"); // a part of it

    using Kind = OutsideTarget::Kind;
    QTest::newRow("no Theory") << QStringList() << QString() << int(Kind::Folder) << QString()
                               << "Не удалось открыть теорию: нет папки или файла «%1/Theory».";
    // Nothing creates "gone", so the link dangles, and the message has to name both the link and
    // the path it points to.
    QTest::newRow("a link to nothing") << QStringList() << "gone" << int(Kind::Folder) << QString()
                                       << "«%1/Theory» — ссылка на несуществующий путь «%1/gone»";
    QTest::newRow("a folder") << QStringList {QStringLiteral("Theory/"), QStringLiteral("Theory/1.html")} << QString()
                              << int(Kind::Folder) << "Theory" << QString();
    // With both pages present, index.html wins over index.htm.
    QTest::newRow("a folder with index.html") << QStringList {QStringLiteral("Theory/"),
        QStringLiteral("Theory/index.html"), QStringLiteral("Theory/index.htm")}
                                              << QString() << int(Kind::HtmlPage) << "Theory/index.html" << QString();
    QTest::newRow("a folder with index.htm")
        << QStringList {QStringLiteral("Theory/"), QStringLiteral("Theory/index.htm")} << QString()
        << int(Kind::HtmlPage) << "Theory/index.htm" << QString();
    // A folder named like the page is not taken for it, and Theory itself is opened.
    QTest::newRow("an index.html that is a folder")
        << QStringList {QStringLiteral("Theory/"), QStringLiteral("Theory/index.html/")} << QString()
        << int(Kind::Folder) << "Theory" << QString();
    // The bytes written are HTML, yet the kind expected is OtherFile: a name without an ending is
    // not judged by its content.
    QTest::newRow("a file") << QStringList {QStringLiteral("Theory")} << QString() << int(Kind::OtherFile) << "Theory"
                            << QString();
    // The kind comes from the file the link leads to, while the argument stays the path of the
    // link, not resolved.
    QTest::newRow("a link to a page") << QStringList {QStringLiteral("theory.html")} << "theory.html"
                                      << int(Kind::HtmlPage) << "Theory" << QString();
}

void TestOutsideLinks::theoryTarget()
{
    QFETCH(QStringList, files);
    QFETCH(QString, link);
    QFETCH(int, kind);
    QFETCH(QString, argument);
    QFETCH(QString, problem);

    // A new folder for each row, so that no Theory is left over from the row before.
    QTemporaryDir bank;
    QVERIFY(bank.isValid());
    const QDir folder(bank.path());
    for (const QString &name : files)
        QVERIFY(name.endsWith(u'/') ? folder.mkpath(name) : writeFile(folder.filePath(name), "<html></html>"));
    if (!link.isEmpty())
        QVERIFY(QFile::link(folder.filePath(link), folder.filePath(QStringLiteral("Theory"))));

    // The leading colons reach the free function, which the slot of the same name hides inside the
    // class.
    const OutsideTarget target = ::theoryTarget(bank.path());
    // A part of the message is enough here. arg() fills every %1 of the row's text, so the
    // dangling link's two paths both get the bank's folder.
    if (argument.isEmpty()) {
        QVERIFY2(target.problem.contains(problem.arg(bank.path())), qPrintable(target.problem));
        return;
    }
    QCOMPARE(target.problem, QString());
    QCOMPARE(int(target.kind), kind);
    QCOMPARE(target.argument, folder.filePath(argument));
    QCOMPARE(target.shown, QStringLiteral("«%1»").arg(folder.filePath(argument)));
}

void TestOutsideLinks::openerEnds_data()
{
    QTest::addColumn<QString>("opener"); // the script's body; empty: no xdg-open on the PATH at all
    QTest::addColumn<bool>("forum"); // the forum, or a Theory folder
    QTest::addColumn<QString>("message"); // %1: the Theory folder, %2: the forum's address; empty: no failure

    const QString folderStart = QStringLiteral("Не удалось открыть «%1»: ");
    const QString forumStart = QStringLiteral("Не удалось открыть форум по адресу %2: ");
    QTest::newRow("opened") << "exit 0" << false << QString();
    QTest::newRow("forum opened") << "exit 0" << true << QString();
    QTest::newRow("bad call") << "exit 1" << false
                              << folderStart + QStringLiteral("программа xdg-open не приняла вызов (код 1).");
    QTest::newRow("no such file") << "exit 2" << false
                                  << folderStart + QStringLiteral("программа xdg-open его не нашла.");
    QTest::newRow("no program for folders") << "exit 3" << false
                                            << folderStart
            + QStringLiteral(
                "в системе нет программы для папок. Установите файловый менеджер или откройте папку вручную.");
    // The same exit code 3 as for folders, but the advice depends on what was to be opened.
    QTest::newRow("no browser") << "exit 3" << true
                                << forumStart
            + QStringLiteral("в системе нет браузера. Установите браузер или откройте этот адрес в нём вручную.");
    QTest::newRow("the program failed") << "exit 4" << false
                                        << folderStart
            + QStringLiteral("программа, которой система открывает папки, завершилась с ошибкой.");
    QTest::newRow("the browser failed") << "exit 4" << true
                                        << forumStart
            + QStringLiteral("программа, которой система открывает веб-адреса, завершилась с ошибкой.");
    // The window goes on meanwhile: the opener is heard of when it ends.
    QTest::newRow("slow, then no program for folders")
        << "sleep 0.3; exit 3" << false << folderStart + QStringLiteral("в системе нет программы для папок.");
    // A code without a wording of its own is reported by its number.
    QTest::newRow("another code") << "exit 9" << false
                                  << folderStart + QStringLiteral("программа xdg-open завершилась с кодом 9.");
    // $$ is the script's own process id, so it ends by a signal and has no exit code to report.
    QTest::newRow("crashed") << "kill -SEGV $$" << false
                             << folderStart + QStringLiteral("программа xdg-open завершилась аварийно.");
    QTest::newRow("no opener") << QString() << false
                               << folderStart
            + QStringLiteral(
                "в системе нет программы xdg-open, которой тренажёр передаёт папки, файлы и адреса. Установите пакет "
                "xdg-utils.");
    // Only the beginning of the message is given, which is enough for the prefix check in
    // openerEnds.
    QTest::newRow("no opener for the forum")
        << QString() << true << forumStart + QStringLiteral("в системе нет программы xdg-open");
}

void TestOutsideLinks::openerEnds()
{
    QFETCH(QString, opener);
    QFETCH(bool, forum);
    QFETCH(QString, message);

    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString given = bin.filePath(QStringLiteral("given"));
    if (!opener.isEmpty()) {
        const QString script = bin.filePath(QStringLiteral("xdg-open"));
        // The shell is named by its full path, since the PATH will hold only this folder. printf
        // repeats its format for each argument, so a call with one path records "1" and the path
        // on two lines. That is done before the row's own commands, so a failing opener leaves its
        // record too.
        QVERIFY(writeFile(script,
            QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '%1'\n%2\n").arg(given, opener).toUtf8()));
        // Without the execute permission the script could not be started.
        QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    // Only the row's opener, or none: the machine's own never runs here.
    qputenv("PATH", QFile::encodeName(bin.path()));

    QTemporaryDir bank;
    QVERIFY(bank.isValid());
    QVERIFY(QDir(bank.path()).mkdir(QStringLiteral("Theory")));
    const OutsideTarget target = forum ? forumTarget() : ::theoryTarget(bank.path());

    OutsideLinkOpener links;
    // Connected before the call, so that a failure reported during it is counted as well.
    QSignalSpy failed(&links, &OutsideLinkOpener::failed);
    if (forum)
        links.openForum();
    else
        links.openTheory(bank.path());
    // Without an opener the failure may be reported at once, so nothing is claimed about that
    // moment.
    if (!opener.isEmpty()) {
        // Started and left to run: open() waits for nothing.
        QCOMPARE(failed.count(), 0);
        // The running process is a child of links, which lets the test see when it starts and when
        // it is gone.
        QCOMPARE(links.findChildren<QProcess *>().size(), 1);
    }
    // Ended, and heard of.
    QTRY_VERIFY_WITH_TIMEOUT(links.findChildren<QProcess *>().isEmpty(), 10'000);
    QCoreApplication::processEvents();

    // Messages show the address in its readable form, while the program gets the argument
    // unchanged.
    const QString address = QUrl(forumTarget().argument).toDisplayString();
    if (message.isEmpty()) {
        QCOMPARE(failed.count(), 0);
    } else {
        QCOMPARE(failed.count(), 1);
        const QString got = failed.at(0).at(0).toString();
        // Replaced by hand because arg() fills the lowest marker present: in a forum message,
        // which has only %2, a first arg() would put the folder where the address belongs.
        const QString want = QString(message)
                                 .replace(QStringLiteral("%1"), bank.filePath(QStringLiteral("Theory")))
                                 .replace(QStringLiteral("%2"), address);
        QVERIFY2(got.startsWith(want), qPrintable(got + u'\n' + want));
    }
    // The opener was given the one target, as it is.
    if (!opener.isEmpty()) {
        QFile file(given);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The leading 1 is the number of arguments, so a path split in two or an added option
        // would fail here.
        QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("1\n%1\n").arg(target.argument));
    }
}

// No window is needed, but the application's event loop is, to hear that a process has ended.
QTEST_GUILESS_MAIN(TestOutsideLinks)
#include "tst_outsidelinks.moc"
