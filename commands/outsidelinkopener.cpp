#include "outsidelinkopener.h"

#include "outsidetarget.h"

#include <QElapsedTimer>
#include <QProcess>

#include <memory>

namespace {

// In a desktop without its own opener, xdg-open runs the program it chose
// until that program is closed, and passes on how it ended. Past this long
// the program has been in use, and how it was closed is no failure to open.
constexpr qint64 OpeningMilliseconds = 10'000;

} // namespace

OutsideLinkOpener::~OutsideLinkOpener()
{
    // An opener still waiting on the program it started goes; the program,
    // with no pipe to the trainer, stays open.
    for (QProcess *process : findChildren<QProcess *>(Qt::FindDirectChildrenOnly)) {
        process->disconnect(this);
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(1000);
        }
    }
}

void OutsideLinkOpener::openTheory(const QString &bankFolder)
{
    open(theoryTarget(bankFolder));
}

void OutsideLinkOpener::openForum()
{
    open(forumTarget());
}

void OutsideLinkOpener::open(const OutsideTarget &target)
{
    if (!target.problem.isEmpty()) {
        emit failed(target.problem);
        return;
    }
    auto *process = new QProcess(this);
    // What the opener starts outlives it: it must not write into pipes that close with the trainer.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto started = std::make_shared<QElapsedTimer>();
    connect(process, &QProcess::errorOccurred, this, [this, process, target](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        emit failed(openerMissing(target));
    });
    connect(process, &QProcess::finished, this,
        [this, process, target, started](int exitCode, QProcess::ExitStatus status) {
            process->deleteLater();
            if (started->elapsed() > OpeningMilliseconds)
                return;
            if (status == QProcess::CrashExit)
                emit failed(openerCrashed(target));
            else if (exitCode != 0)
                emit failed(openerFailed(target, exitCode));
        });
    started->start();
    process->start(OpenerProgram, {target.argument});
}
