// The journal's module: the SQLite journal behind JournalStore.

#include "journalmodule.h"
#include "journalopening.h"

#include <QObject>

class JournalPlugin : public QObject, public JournalModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID JournalModule_iid)
    Q_INTERFACES(JournalModule)

public:
    OpenedJournal open(const QString &path) override { return openJournal(path); }
};

#include "journalplugin.moc"
