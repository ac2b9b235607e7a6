/*
 * Parses the bank with readQuestions, copies its problems into the result as errors, then converts
 * each question it returned and loads its picture. No error stops the run, so one pass reports
 * them all.
 */
#include "tgqreader.h"

#include "bankformat.h"
#include "picturefile.h"
#include "questionbank.h"

ReadResult readTgq(QStringView bankText, const QString &bankFolder)
{
    ReadResult result;
    const QuestionBank bank = readQuestions(bankText);
    for (const BankProblem &problem : bank.check.problems)
        result.error(problem.line, problem.column, problem.message);
    for (const Question &question : bank.questions) {
        SourceQuestion out {question.line, question.wording, question.answers, question.key, question.explanation};
        if (!question.picture.isEmpty()) {
            const PictureFile file = readPictureFile(picturePath(bankFolder, question.picture));
            // An unreadable picture drops only its own question. The column is 1-based and points
            // just past the prefix, where the path begins.
            if (!file.error.isEmpty()) {
                result.error(question.pictureLine(), int(PicturePrefix.size()) + 1, file.error);
                continue;
            }
            out.picture = {file.bytes, question.picture};
        }
        result.questions.append(std::move(out));
    }
    return result;
}
