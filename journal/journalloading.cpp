#include "journalloading.h"

#include "journalmodule.h"
#include "journalnotice.h"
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
    return {nullptr, journalNotKept(why)};
}
