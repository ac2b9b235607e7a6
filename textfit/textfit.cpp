#include "textfit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>

namespace {

const QString Ellipsis = QStringLiteral("…");
constexpr qsizetype TooltipLimit = 2000;

QFont withPixelSize(QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    return font;
}

int designPixelSize(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

bool fits(const QString &text, const QFont &font, const TextBox &box)
{
    const QRect needed
        = QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), box.size), box.flags | Qt::TextWordWrap, text);
    return needed.width() <= box.size.width() && needed.height() <= box.size.height();
}

// No glyph is narrower than a pixel, so a full box at the floor holds at most
// this many characters; the rest can never be shown and is never laid out.
qsizetype shownAtMost(const TextBox &box)
{
    const int lines = box.size.height() / QFontMetrics(withPixelSize(box.font, FloorPixelSize)).lineSpacing() + 1;
    return qsizetype(std::max(box.size.width(), 1)) * lines;
}

// The start of the text in as many floor-size lines as the box holds, the last
// ending in "…". Long words break anywhere, so even one endless word shows.
QString cutToBox(const QString &start, const QFont &font, const TextBox &box)
{
    const QFontMetrics metrics(font);
    const int width = box.size.width();
    for (int lines = std::max(1, box.size.height() / metrics.lineSpacing()); lines >= 1; --lines) {
        QTextLayout layout(start, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        QStringList shown;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (shown.size() == lines - 1) {
                shown << metrics.elidedText(start.mid(line.textStart()) + Ellipsis, Qt::ElideRight, width);
                break;
            }
            shown << start.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
        const QString text = shown.join(u'\n');
        if (lines == 1 || fits(text, font, box))
            return text;
    }
    return Ellipsis;
}

} // namespace

FittedText fitText(const QString &text, const TextBox &box)
{
    const int design = designPixelSize(box.font);
    // An empty box, as the question's on the start screen, opens no font.
    if (text.isEmpty())
        return {text, design, false, false};
    // The limit is at least a line of one character a pixel: a text no longer
    // than that is within it without the floor size's font opened to tell.
    const bool withinLimit = text.size() <= std::max(box.size.width(), 1) || text.size() <= shownAtMost(box);
    if (withinLimit) {
        for (int size = design; size >= std::min(design, FloorPixelSize); --size) {
            if (fits(text, withPixelSize(box.font, size), box))
                return {text, size, size == FloorPixelSize && size < design, false};
        }
    }
    const int floor = std::min(design, FloorPixelSize);
    const QString start = withinLimit ? text : text.first(shownAtMost(box));
    return {cutToBox(start, withPixelSize(box.font, floor), box), floor, true, true};
}

QString tooltipText(const QString &text)
{
    const QString shown = text.size() > TooltipLimit ? text.first(TooltipLimit) + Ellipsis : text;
    // As markup the tooltip wraps its lines; the text itself stays plain.
    return Qt::convertFromPlainText(shown, Qt::WhiteSpaceNormal);
}

QList<FitWarning> textsNeedingFloor(
    const QList<Question> &questions, const TextBox &questionBox, const TextBox &answerBox)
{
    QList<FitWarning> warnings;
    for (const Question &question : questions) {
        const FittedText wording = fitText(question.wording, questionBox);
        if (wording.atFloor)
            warnings.append({question.wordingLine(), question.number, 0, wording.cut});
        for (int k = 1; k <= question.answers.size(); ++k) {
            const FittedText answer = fitText(question.answers[k - 1], answerBox);
            if (answer.atFloor)
                warnings.append({question.answerLine(k), question.number, k, answer.cut});
        }
    }
    return warnings;
}

QString fitWarningText(const FitWarning &warning)
{
    const QString what = warning.answer == 0
        ? QStringLiteral("текст вопроса %1").arg(warning.question)
        : QStringLiteral("ответ %1 вопроса %2").arg(warning.answer).arg(warning.question);
    return what
        + (warning.cut ? QStringLiteral(" не помещается целиком: в окне тренажёра даже шрифтом %1 пикселей видно "
                                        "только начало, весь текст — во всплывающей подсказке")
                       : QStringLiteral(" показан самым мелким шрифтом: в окне тренажёра он помещается только "
                                        "шрифтом %1 пикселей"))
              .arg(FloorPixelSize);
}
