/*
 * Compares the candidate's ticks with the key position by position and puts the outcome into
 * words. The key's length governs both comparisons: missing ticks read as false and surplus ticks
 * are ignored.
 */
#include "answermarks.h"

AnswerMark markAnswer(bool right, bool ticked)
{
    if (right)
        return ticked ? AnswerMark::RightTicked : AnswerMark::RightMissed;
    return ticked ? AnswerMark::WrongTicked : AnswerMark::Neither;
}

QList<AnswerMark> markAnswers(const QList<bool> &key, const QList<bool> &ticks)
{
    QList<AnswerMark> marks;
    // value() gives false past the end of the list, where indexing would be out of range. A key of
    // right, wrong, right with one tick on the first gives RightTicked, Neither, RightMissed.
    for (qsizetype k = 0; k < key.size(); ++k)
        marks.append(markAnswer(key[k], ticks.value(k)));
    return marks;
}

bool answeredRight(const QList<bool> &key, const QList<bool> &ticks)
{
    // The first mismatch settles it. An empty key has none, so it counts as answered right.
    for (qsizetype k = 0; k < key.size(); ++k)
        if (key[k] != ticks.value(k))
            return false;
    return true;
}

QString markText(AnswerMark mark)
{
    // With no default branch, a compiler can warn when a new mark lacks its text; the return below
    // covers values outside the enumeration.
    switch (mark) {
    case AnswerMark::RightTicked: return QStringLiteral("✔ верно");
    case AnswerMark::RightMissed: return QStringLiteral("○ пропущен");
    case AnswerMark::WrongTicked: return QStringLiteral("✘ лишний");
    case AnswerMark::Neither: return QStringLiteral("– неверный");
    }
    return {};
}

QString markDescription(AnswerMark mark)
{
    switch (mark) {
    case AnswerMark::RightTicked: return QStringLiteral("верный ответ, отмечен");
    case AnswerMark::RightMissed: return QStringLiteral("верный ответ, пропущен");
    case AnswerMark::WrongTicked: return QStringLiteral("неверный ответ, отмечен лишним");
    case AnswerMark::Neither: return QStringLiteral("неверный ответ, не отмечен");
    }
    return {};
}
