#pragma once

// What the candidate is told of the journal: why it cannot be read or
// written, and how its opening went. The journal gives values; these are
// their words.

#include "journalerror.h"
#include "journalstore.h"

#include <QString>

// "диск заполнен", "папку «…» нельзя создать": the cause, to follow a colon.
QString journalErrorText(const JournalError &error);

// What the candidate is told of the journal's opening; empty when all went well.
QString openingNotice(const OpenedJournal &opened);

// The journal failed during the run: it is kept no more until the next.
QString journalStoppedText(const JournalError &error);
