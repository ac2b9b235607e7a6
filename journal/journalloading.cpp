/*
 * Places the journal in the application data folder and opens it through a module loaded at run
 * time; if loading fails, the result holds no store, only the path and reason.
 */
#include "journalloading.h"

#include "journalmodule.h"
#include "moduleloader.h"

#include <QStandardPaths>

QString journalPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/journal.sqlite");
}

OpenedJournal loadJournal(const QString &path)
{
    QString why;
    if (auto *module = loadModule<JournalModule>(QStringLiteral("taigus-journal"), &why))
        return module->open(path);
    OpenedJournal opened;
    opened.path = path;
    opened.notKept = JournalError(JournalError::Cause::ModuleMissing, why);
    return opened;
}
