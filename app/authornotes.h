#pragma once

#include <QString>

struct QuestionBank;

// Prints to standard error what only the bank's author can mend (a text too
// long for its box, a repeated wording, too few tickets), a line each, as
// taigus-check prints it: the candidate is never stopped by a box for it.
void printAuthorWarnings(const QString &bankPath, QStringView bankText, const QuestionBank &bank);
