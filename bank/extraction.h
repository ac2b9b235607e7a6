#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Cutting one question out of the bank text, and its wording, answers and key
// out of that section, by first-occurrence lookups. The pieces are exactly
// those the bank format promises for a well-formed bank; on a malformed one
// they are whatever the lookups give (see BankValidator for finding those).

// The section as the lookups below read it: without the picture's and the
// explanation's lines, which stand between the key and the closing empty
// line. The same text when it has neither.
QString WithoutMediaLines(QStringView questionBlock);

// The wording, without "que=" and without the line break ending it. A view
// into questionBlock.
QStringView ExtractQuestionText(QStringView questionBlock);

// The number of answers: the count of CR characters in the section minus 4
// (header, wording, key and closing line each end in one).
int CountAnswers(QStringView questionBlock);

// The texts of answers 1 to n, each keeping the CR LF that ends its line,
// found in one pass over the section rather than two searches an answer.
QStringList AnswerTexts(QStringView questionBlock, int n);

// The key's flags in answer order. Throws BankError quoting a flag that is
// not a decimal integer.
QList<int> ReadAnswerKey(QStringView questionBlock);
