#pragma once

// The question the screen asks or reviews, as one value: the test, the
// marathon, the review and the drill all show theirs through it.

#include "answermarks.h"
#include "question.h"

#include <QList>

struct QuestionOnScreen
{
    const Question *question = nullptr; // none on screens that ask nothing
    int place = 0; // in its test, from 1
    QList<bool> ticks;
    // The review's and the drill's layout: room for a mark beside each
    // answer, and a pane for the picture and the explanation.
    bool practice = false;
    QList<AnswerMark> marks; // beside each answer; none until it is answered
    bool explained = false; // the explanation shows
    bool clickable = true; // boxes that show marks take no click
    bool favourite = false; // marked with Ctrl+D
};
