#pragma once

// How many findings of one kind a listing of a bank shows: past a few, one
// line stands for the rest, so a bank with the same fault in every question
// still gives a listing one can read. taigus-check lists its warnings so,
// and the trainer the pictures it cannot show.

#include "diagnosticline.h"

#include <vector>

// Past this many findings of one kind in a file, the rest are one line.
inline constexpr int ShownPerKind = 20;

// "…и ещё N таких же предупреждений (ошибок), начиная с этой строки", at the
// line of the first finding it stands for.
Diagnostic hiddenFindings(int line, qsizetype count, bool error);

// Findings of one kind, in file order: the first ShownPerKind of them, then
// the line for the rest, if any.
std::vector<Diagnostic> cappedFindings(const std::vector<Diagnostic> &sameKind);
