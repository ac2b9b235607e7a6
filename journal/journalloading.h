#pragma once

#include "journalstore.h"

// The journal's file, in the desktop's standard place for application data.
QString journalPath();

// Opens the journal at path through the journal's module, which is loaded
// on the first call. A module that cannot be found or loaded is told as any
// journal that cannot be kept: there is none, and the notice says why.
OpenedJournal loadJournal(const QString &path);
