#pragma once

// What only a bank's author can mend, though the bank works: too few sound
// tickets, a repeated wording, a text the window can show only in its
// smallest font or only in part. taigus-check prints them, and so does the
// trainer, on standard error, as it starts.

#include <QList>
#include <QString>

struct QuestionBank;

struct AuthorWarning
{
    // The text-fit warnings' kind, apart from every BankWarning::Kind.
    static constexpr int NeedsFloor = -1;

    int line = 0; // 1-based in the bank file
    int kind = NeedsFloor; // a BankWarning::Kind, or NeedsFloor
    QString message; // in Russian, without the line
};

// In file order. Texts are measured in the design's boxes (designboxes.h).
QList<AuthorWarning> authorWarnings(QStringView bankText, const QuestionBank &bank);
