#pragma once

#include <QString>

#include <optional>

// A journal as months of use leave it: `tests` finished tests of the bank,
// nine in ten of them tickets and the rest tests of twelve questions from
// all over the bank, forty a day, each question answered with fewer
// mistakes as the days go by. Written in bulk, not answer by answer durably.
void fillJournal(const QString &journalPath, const QString &bankText, int tests);

// "taigusbench --fill-journal JOURNAL TESTS": fills a journal for the demo
// bank and exits, for scripts/bench-startup.sh. Nothing when not asked for.
std::optional<int> runJournalFill(int argc, char *argv[]);
