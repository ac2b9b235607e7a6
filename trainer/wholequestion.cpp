#include "wholequestion.h"

#include "examtexts.h"

#include <QFileInfo>
#include <QStringList>

QString wholeQuestion(const QuestionOnScreen &shown, int testLength)
{
    const Question &question = *shown.question;
    QStringList lines {QStringLiteral("Вопрос ") + outOfText(shown.place, testLength), question.wording, QString()};
    for (qsizetype k = 0; k < question.answers.size(); ++k) {
        QString line = QStringLiteral("%1. %2").arg(k + 1).arg(question.answers[k].trimmed());
        if (k < shown.marks.size())
            line += QStringLiteral(" — ") + markText(shown.marks[k]);
        lines << line;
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
