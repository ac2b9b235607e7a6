#include "designboxes.h"

#include "fontsubstitutes.h"

namespace {

QFont pixelFont(const QString &family, int pixelSize)
{
    QFont font(installedFace(family));
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

TextBox designQuestionBox()
{
    return {pixelFont(QStringLiteral("Verdana"), 12), QuestionBoxSize, Qt::AlignLeft | Qt::AlignTop};
}

TextBox designAnswerBox()
{
    const int captionLeft = AnswerTickWidth + AnswerTickSpacing;
    return {pixelFont(QStringLiteral("Tahoma"), 11), AnswerBoxSize - QSize(captionLeft, 0), AnswerTextFlags};
}

QList<FitWarning> textsNeedingFloor(QStringView bankText, const BankCheck &check)
{
    return textsNeedingFloor(bankText, check, designQuestionBox(), designAnswerBox());
}
