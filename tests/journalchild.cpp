// A trainer for the journal's fault tests, run as a child process: a session
// on a bank, its answers and tests recorded into a journal as the window
// records them, and every step told on standard output once it is done.
//
//   journalchild JOURNAL BANK TESTS [ROOM]
//
// Takes TESTS tickets one after another (0: until killed), each answered
// right but at every third place. Prints "answered N" after each answer,
// "ended N" after each test, and "stopped MESSAGE" when the journal fails.
// With ROOM, no file may grow more than ROOM bytes past the journal's
// largest file as it was opened: a disk that fills up.

#include "bankidentity.h"
#include "bankloader.h"
#include "journal.h"
#include "journalerror.h"
#include "journalrecorder.h"
#include "session.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <csignal>
#include <cstdio>

#include <sys/resource.h>

namespace {

void say(const QString &line)
{
    std::printf("%s\n", qUtf8Printable(line));
    std::fflush(stdout);
}

void leaveRoom(const QString &journal, qint64 room)
{
    qint64 largest = 0;
    for (const QString &file : {journal, journal + QStringLiteral("-wal")})
        largest = qMax(largest, QFileInfo(file).size());
    // Writing past the limit fails with EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit {rlim_t(largest + room), rlim_t(largest + room)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        qFatal("setrlimit failed");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 4)
        qFatal("usage: journalchild JOURNAL BANK TESTS [ROOM]");
    const QString text = LoadBank(arguments[2]).text;
    const int tests = arguments[3].toInt();

    ExamSession session;
    session.setBankText(text);
    Journal journal(arguments[1]);
    journal.setBank(bankHash(text), QFileInfo(arguments[2]).fileName());
    if (arguments.size() > 4)
        leaveRoom(arguments[1], arguments[4].toLongLong());
    JournalRecorder recorder(
        journal, [](const JournalError &error) { say(QStringLiteral("stopped ") + QString::fromUtf8(error.what())); });
    session.setListener(&recorder);

    int answered = 0;
    for (int test = 1; tests == 0 || test <= tests; ++test) {
        session.stepTicket(test % 2 == 0 ? +1 : -1);
        session.startOrAnswer();
        while (session.mode() == ExamSession::Mode::Testing) {
            session.setTick(1, session.test().place() % 3 != 0);
            session.startOrAnswer();
            say(QStringLiteral("answered %1").arg(++answered));
        }
        say(QStringLiteral("ended %1").arg(test));
    }
    return 0;
}
