/*
 * Turns the design's fonts and sizes into text boxes and looks for texts too long for them.
 */
#include "designboxes.h"

#include "fontsubstitutes.h"

TextBox designQuestionBox()
{
    return {designFont(QStringLiteral("Verdana"), 12), QuestionBoxSize, Qt::AlignLeft | Qt::AlignTop};
}

TextBox designAnswerBox()
{
    // The caption gets 470 - (14 + 4) = 452 pixels.
    const int captionLeft = AnswerTickWidth + AnswerTickSpacing;
    return {designFont(QStringLiteral("Tahoma"), 11), AnswerBoxSize - QSize(captionLeft, 0), AnswerTextFlags};
}

QList<FitWarning> textsNeedingFloor(const QList<Question> &questions)
{
    return textsNeedingFloor(questions, designQuestionBox(), designAnswerBox());
}
