#pragma once

#include "journal.h"

// Opens the journal at path. A damaged file, or one of a newer version, is
// never deleted: it is renamed beside itself with the date and time, and a
// new journal started. When the journal cannot be kept at all (a folder that
// cannot be made, a full disk) there is none, and the notice says why.
OpenedJournal openJournal(const QString &path, const JournalClock &now = &QDateTime::currentDateTimeUtc);

// Where a bad journal at path is moved: beside it, named with the moment.
QString setAsidePath(const QString &path, const QDateTime &moment);
