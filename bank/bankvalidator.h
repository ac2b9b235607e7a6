#pragma once

#include "bankformat.h"

#include <QList>
#include <QString>

#include <algorithm>

// Finding everything in a bank text that breaks the bank format or would make
// the first-occurrence lookups of extraction.h cut a wrong piece.

struct BankProblem
{
    int line = 0; // 1-based line in the file
    int question = 0; // the question it breaks, 0 if it breaks none in particular
    QString message; // in Russian, one sentence, without the line number
    int column = 0; // 1-based, in characters, where a spot in the line is meant; else 0
};

struct BankCheck
{
    // A broken bank can have a problem on every line; past this many only
    // the count is kept, in one last entry "…и ещё N проблем".
    static constexpr qsizetype ProblemLimit = 1000;

    QList<BankProblem> problems; // in file order
    int questionCount = 0; // sections 1..questionCount are present and closed by the next header

    // Every problem found, including those only counted in the last entry.
    qsizetype problemTotal = 0;
    // Of problemTotal, those that belong to none of questions 1..questionCount.
    qsizetype problemsOutsideQuestions = 0;

    // Ascending, each in 1..questionCount: the questions the lookups would cut
    // wrongly or that break the format. Complete even when problems is cut short.
    QList<int> brokenQuestions;

    // questionLines[q - 1] is the line of the header of question q, for
    // q = 1..questionCount + 1 (the last is the closing header); 0 if it has none.
    QList<int> questionLines;

    bool isBroken(int question) const
    {
        return std::binary_search(brokenQuestions.cbegin(), brokenQuestions.cend(), question);
    }

    // The first broken question of the ticket, or 0 if none is.
    int firstBrokenQuestion(int ticket) const
    {
        const auto from = std::lower_bound(brokenQuestions.cbegin(), brokenQuestions.cend(), firstQuestionOf(ticket));
        return from != brokenQuestions.cend() && *from <= lastQuestionOf(ticket) ? *from : 0;
    }

    // The question whose section holds the line, or 0 when none does.
    int questionAt(int line) const;

    // Tickets 1, 2, ... whose questions are all present and none broken.
    int usableTicketCount() const;
};

// Linear in the size of the text.
BankCheck validateBank(QStringView bankText);
