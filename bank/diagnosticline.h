#pragma once

// A finding in a bank as a line for a terminal, the way compilers print theirs:
// "FILE:LINE:COLUMN: ошибка: …" (the column where a spot in the line is meant)
// or "FILE:LINE: предупреждение: …". taigus-check prints every finding so,
// and the trainer its warnings for the bank's author.

#include <QString>

struct Diagnostic
{
    int line = 0;
    int column = 0; // 0 when the whole line is meant
    bool error = true;
    QString message;
};

// The line, ended by "\n"; file and message escaped.
QString diagnosticLine(const QString &file, const Diagnostic &diagnostic);

// Bank text may hold anything; a terminal must get only printable text, so
// control characters are written as \xNN or \uNNNN.
QString escapedForTerminal(const QString &text);
