#pragma once

// What a test remembers of each question answered wrong, and how the
// candidate's ticks compare with the key, answer by answer.

#include <QList>
#include <QString>
#include <QStringList>

enum class AnswerMark {
    RightTicked, // a right answer, ticked
    RightMissed, // a right answer, left unticked
    WrongTicked, // a wrong answer, ticked
    Neither, // a wrong answer, left unticked
};

struct GradedQuestion
{
    int place = 0; // 1-12 in the test
    QString wording;
    QStringList answers; // as on the boxes
    QList<int> key; // one 0 or 1 per answer
    QList<int> ticks; // the candidate's final ticks, one 0 or 1 per answer
};

AnswerMark markAnswer(bool right, bool ticked);
// One mark per answer of the key.
QList<AnswerMark> markAnswers(const QList<int> &key, const QList<int> &ticks);

// Right only if every box is ticked exactly as the key says.
bool answeredRight(const QList<int> &key, const QList<int> &ticks);
bool hasRightAnswer(const QList<int> &key);

// Shown beside the answer: a symbol and a word, so the mark never rests on colour.
QString markText(AnswerMark mark);
// Read out for the answer, in words.
QString markDescription(AnswerMark mark);

inline const QString NoRightAnswerText = QStringLiteral("Верных ответов нет");
