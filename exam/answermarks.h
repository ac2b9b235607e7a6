#pragma once

// How the candidate's ticks compare with the key, answer by answer: what the
// review and the drill show beside each answer.

#include <QList>
#include <QString>

enum class AnswerMark {
    RightTicked, // a right answer, ticked
    RightMissed, // a right answer, left unticked
    WrongTicked, // a wrong answer, ticked
    Neither, // a wrong answer, left unticked
};

AnswerMark markAnswer(bool right, bool ticked);
// One mark per answer of the key; a missing tick counts as none.
QList<AnswerMark> markAnswers(const QList<bool> &key, const QList<bool> &ticks);

// Right only if every box is ticked exactly as the key says.
bool answeredRight(const QList<bool> &key, const QList<bool> &ticks);

// Shown beside the answer: a symbol and a word, so the mark never rests on colour.
QString markText(AnswerMark mark);
// Read out for the answer, in words.
QString markDescription(AnswerMark mark);
