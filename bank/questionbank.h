#pragma once

// A bank read once: the problems the validator found, and every question it
// accepts as a value, in bank order.

#include "bankvalidator.h"
#include "question.h"

struct QuestionBank
{
    BankCheck check;
    QList<Question> questions; // the sound questions, by ascending number

    // The sound question with this number, or nullptr when it is broken or absent.
    const Question *find(int number) const;

    // A problem found in question number after reading, which the text alone
    // does not show (its picture, a byte that is not text): it counts among
    // the problems, and the question and its ticket are no longer sound.
    void addProblemIn(int number);
};

// Validates the text and cuts every sound question out of it. Linear in the
// size of the text.
QuestionBank readQuestions(QStringView bankText);
