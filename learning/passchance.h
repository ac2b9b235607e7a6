#pragma once

// «Шанс сдать»: the exact chance of a pass, from each question's chance of
// being answered right (memorymodel.h), taken as independent.

#include "questionmemory.h"

#include <QList>

class MemoryModel;

// By default the chance is reckoned a day ahead: an answer seen a minute ago
// says little of the exam.
inline constexpr qint64 ChanceAheadMs = MsPerDay;

// The chance that at least `least` of the events happen, each with its own
// chance: the Poisson-binomial tail, exact.
double chanceOfAtLeast(const QList<double> &chances, int least);

// A ticket's test at the moment: at least PassMark of its questions right.
double ticketPassChance(const MemoryModel &model, int ticket, qint64 atMs);

// The exam draws one of the tickets that can start: the mean of their
// chances; 0 when there are none.
double examPassChance(const MemoryModel &model, const QList<int> &tickets, qint64 atMs);
