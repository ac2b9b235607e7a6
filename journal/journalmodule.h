#pragma once

// What the journal's module (libtaigus-journal.so, linking Qt SQL) offers the
// trainer, which loads it on first use.

#include "journalstore.h"

#include <QtPlugin>

class JournalModule
{
public:
    virtual ~JournalModule() = default;

    // openJournal() (journalopening.h) at path, on the system's clock.
    virtual OpenedJournal open(const QString &path) = 0;
};

#define JournalModule_iid "org.example.taigus.JournalModule/1.0"
Q_DECLARE_INTERFACE(JournalModule, JournalModule_iid)
