#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One sound question of the bank, as the candidate is asked it. Its section
// stands on consecutive lines of the file: the header, the wording, one line
// per answer, the key, then the picture's line and the explanation's, if any.
struct Question
{
    int number = 0; // in the bank, from 1
    QString wording;
    QStringList answers; // 2-6, without the line break that ends each
    QList<bool> key; // one flag per answer: true for a right answer
    int line = 0; // of the header, 1-based in the file
    QString picture = {}; // the path after "pic=" as written, from the bank's folder; empty when none
    QString explanation = {}; // empty when none

    int wordingLine() const { return line + 1; }
    int answerLine(int k) const { return line + 1 + k; } // k = 1 ... answers.size()
    int keyLine() const { return line + 2 + int(answers.size()); }
    int pictureLine() const { return keyLine() + 1; } // when there is a picture
    int explanationLine() const { return keyLine() + (picture.isEmpty() ? 1 : 2); } // when there is one

    bool hasRightAnswer() const { return key.contains(true); }

    bool operator==(const Question &) const = default;
};
