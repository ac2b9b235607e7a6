/*
 * Checks the picture of each question in a bank without decoding it, and reports failures in two
 * forms. Verdicts are remembered by path during one pass over the questions, while findings are
 * gathered per question. The start screen's count then comes from the paths and the error lines
 * from the findings, so the two numbers can differ.
 */
#include "picturesurvey.h"

#include "bankformat.h"
#include "picturefile.h"
#include "pictureloader.h"
#include "problemwording.h"
#include "question.h"
#include "repeatedfindings.h"

#include <QFileInfo>
#include <QHash>

#include <vector>

Diagnostic pictureFinding(const Question &question, const QString &message, bool error)
{
    // An error at the path, after "pic="; a warning, as every warning, at its line.
    return {question.pictureLine(), error ? int(PicturePrefix.size()) + 1 : 0, error,
        Validation::say(question.number, message)};
}

PictureSurvey surveyPictures(const QList<Question> &questions, const QString &bankPath)
{
    const QString folder = QFileInfo(bankPath).absolutePath();
    QHash<QString, QString> problems; // by file
    std::vector<Diagnostic> unshown;
    for (const Question &question : questions) {
        if (question.picture.isEmpty())
            continue;
        const QString path = picturePath(folder, question.picture);
        // A sound file is remembered too, as an empty string, so it is not read again for the next
        // question.
        auto known = problems.constFind(path);
        if (known == problems.cend())
            known = problems.insert(path, pictureProblemUndecoded(path));
        if (!known->isEmpty())
            unshown.push_back(pictureFinding(question, *known, true));
    }

    PictureSurvey survey;
    // Two questions naming one broken file add 1 here but leave two entries in unshown.
    for (const QString &problem : std::as_const(problems))
        survey.unshownPictures += problem.isEmpty() ? 0 : 1;
    if (survey.unshownPictures == 0)
        return survey;
    survey.startLine
        = QStringLiteral("Не показать рисунков: %1 — подробности: taigus-check").arg(survey.unshownPictures);
    for (const Diagnostic &line : cappedFindings(unshown))
        survey.errorLines += diagnosticLine(bankPath, line);
    return survey;
}
