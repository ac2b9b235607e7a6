#include "wholequestion.h"

#include "examtexts.h"

#include <QFileInfo>
#include <QStringList>

QString wholeQuestion(const QuestionOnScreen &shown, int testLength)
{
    const Question &question = *shown.question;
    QStringList lines {QStringLiteral("Вопрос ") + outOfText(shown.place, testLength), question.wording, QString()};
    // The mark before the answer, as the report's copy has it; a long answer
    // is easier to tell from the next with a line between them.
    for (qsizetype k = 0; k < question.answers.size(); ++k) {
        const QString mark = k < shown.marks.size() ? markText(shown.marks[k]) + QStringLiteral(" — ") : QString();
        if (k > 0)
            lines << QString();
        lines << QStringLiteral("%1. %2%3").arg(k + 1).arg(mark, question.answers[k].trimmed());
    }
    if (shown.explained && !question.explanation.isEmpty())
        lines << QString() << ExplanationCaption + QStringLiteral(": ") + question.explanation;
    return lines.join(u'\n');
}

QString wholeQuestionSaid(const QString &whole)
{
    return QStringLiteral("Вопрос целиком; стрелки прокручивают, F11 или Esc — назад. ") + whole;
}

QString pictureEnlargedSaid(const Question &question)
{
    return QStringLiteral("Рисунок увеличен: %1. Любая клавиша — назад.").arg(QFileInfo(question.picture).fileName());
}
