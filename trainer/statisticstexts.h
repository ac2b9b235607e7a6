#pragma once

// The texts of «Статистика», each written once: what the screen shows and
// what a screen reader reads of it.

#include "journalstatistics.h"

#include <QString>

// The two lines over the tickets: the bank, its tests and answers, readiness.
QString statisticsSummary(const JournalStatistics &statistics, const QString &bankFileName);

// A ticket's tests, last and best result and readiness, in a sentence or two.
QString ticketDescription(const JournalStatistics &statistics, int ticket);

// What the chart of results by day shows, for those who cannot see it.
QString chartSummary(const JournalStatistics &statistics);

// A hard question as listed ("№ 145", "✘ 5 из 7") and as read out, with its wording.
QString hardestLabel(const HardQuestion &question);
QString hardestMisses(const HardQuestion &question);
QString hardestSaid(const HardQuestion &question, const QString &wording);
QString hardestHeading(const JournalStatistics &statistics);

// A share as a whole percentage: "86 %".
QString percentText(int part, int whole);

// What «Статистика» says with the journal off, and how to switch it on.
extern const QString JournalOffText;
// The screen's first words to a screen reader, and how to leave it.
extern const QString StatisticsTitle;

// What a screen reader hears as «Статистика» opens: its title, what it
// shows (the summary, or the text in its place) and how to leave.
QString statisticsSaid(const QString &shown);
