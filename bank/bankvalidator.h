#pragma once

#include <QList>
#include <QString>

// Finding everything in a bank text that breaks the bank format or would make
// the first-occurrence lookups of extraction.h cut a wrong piece.

struct BankProblem
{
    int line = 0;     // 1-based line in the file
    int question = 0; // the question it breaks, 0 if it breaks none in particular
    QString message;  // in Russian, one sentence, without the line number
};

struct BankCheck
{
    QList<BankProblem> problems;  // in file order
    int questionCount = 0;        // sections 1..questionCount are present and closed by the next header
};

// Linear in the size of the text.
BankCheck ValidateBank(QStringView bankText);
