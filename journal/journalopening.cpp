#include "journalopening.h"

#include "journalerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// SQLite's files beside the journal: its write-ahead log and their index.
const QString Sidecars[] = {QStringLiteral("-wal"), QStringLiteral("-shm")};

// Moves the journal and its sidecars aside; returns where the journal went,
// or an empty string when it could not be moved.
QString setAside(const QString &path, const QDateTime &moment)
{
    const QString target = setAsidePath(path, moment);
    if (!QFile::rename(path, target))
        return {};
    // A log left beside a new journal of the same name would be replayed into it.
    for (const QString &sidecar : Sidecars) {
        if (QFile::exists(path + sidecar) && !QFile::rename(path + sidecar, target + sidecar))
            QFile::remove(path + sidecar);
    }
    return target;
}

} // namespace

QString setAsidePath(const QString &path, const QDateTime &moment)
{
    const QFileInfo file(path);
    const QString stem = file.dir().filePath(file.completeBaseName() + QStringLiteral("-")
        + moment.toLocalTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss")));
    const QString suffix = file.suffix().isEmpty() ? QString() : QStringLiteral(".") + file.suffix();
    QString target = stem + suffix;
    for (int again = 2; QFileInfo::exists(target); ++again)
        target = stem + QStringLiteral("-%1").arg(again) + suffix;
    return target;
}

OpenedJournal openJournal(const QString &path, const JournalClock &now)
{
    OpenedJournal opened;
    opened.path = path;
    try {
        opened.journal = std::make_unique<Journal>(path, now);
        return opened;
    } catch (const JournalError &error) {
        if (error.fault() != JournalError::Fault::BadFile) {
            opened.notKept = error;
            return opened;
        }
        opened.unread = error;
        opened.setAsideTo = setAside(path, now());
        if (opened.setAsideTo.isEmpty())
            return opened;
    }
    try {
        opened.journal = std::make_unique<Journal>(path, now);
    } catch (const JournalError &again) {
        opened.notKept = again;
    }
    return opened;
}
