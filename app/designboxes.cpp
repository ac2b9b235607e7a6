/*
 * Gives the two boxes that the bank's texts are fitted into, and lists the texts whose fit comes
 * back with atFloor set. Both overloads of textsNeedingFloor here use these same boxes, so the
 * warnings and the design share one set of fonts and sizes.
 */
#include "designboxes.h"

#include "fontsubstitutes.h"

TextBox designQuestionBox()
{
    return {designFont(QStringLiteral("Verdana"), 12), QuestionBoxSize, Qt::AlignLeft | Qt::AlignTop};
}

TextBox designAnswerBox()
{
    // The tick and its spacing narrow the caption only; the box keeps its full height.
    const int captionLeft = AnswerTickWidth + AnswerTickSpacing;
    return {designFont(QStringLiteral("Tahoma"), 11), AnswerBoxSize - QSize(captionLeft, 0), AnswerTextFlags};
}

QList<FitWarning> textsNeedingFloor(QStringView bankText, const BankCheck &check)
{
    return textsNeedingFloor(bankText, check, designQuestionBox(), designAnswerBox());
}

#include "question.h"

QList<FitWarning> textsNeedingFloor(const QList<Question> &questions)
{
    QList<FitWarning> warnings;
    const TextBox question = designQuestionBox();
    const TextBox answer = designAnswerBox();
    for (const Question &q : questions) {
        if (const FittedText fitted = fitText(q.wording, question); fitted.atFloor)
            warnings.append({q.wordingLine(), q.number, 0, fitted.cut});
        // Answers are counted from 1 because 0 in a warning stands for the wording; k = 1 reads
        // answers[0].
        for (int k = 1; k <= q.answers.size(); ++k)
            if (const FittedText fitted = fitText(q.answers[k - 1], answer); fitted.atFloor)
                warnings.append({q.answerLine(k), q.number, k, fitted.cut});
    }
    return warnings;
}
