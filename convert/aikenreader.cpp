/*
 * Reads the source in one pass over its lines, building one question at a time. Lines before the
 * first answer make up the wording, lettered lines add answers, and the key line closes the
 * question, which joins the result only if it has no error. After that the state is reset and the
 * next line that is not empty starts a new question.
 */
#include "aikenreader.h"

#include "sourcetext.h"

#include <QRegularExpression>

namespace {

const QRegularExpression &answerLine()
{
    // At least one space and some text must follow the mark. Lines are trimmed before matching, so
    // a bare "A)" is not an answer line.
    static const QRegularExpression pattern(QStringLiteral("^([A-Z])[.)]\\s+(.*)$"));
    return pattern;
}

const QRegularExpression &keyLine()
{
    // The letter may be missing, so that a bare "ANSWER:" still closes its question and gets the
    // error about the letter.
    static const QRegularExpression pattern(QStringLiteral("^ANSWER:\\s*(\\S*)\\s*$"));
    return pattern;
}

} // namespace

ReadResult readAiken(const SourceText &source)
{
    ReadResult result;
    SourceQuestion question;
    bool refused = false; // the question under way already has its error
    auto reset = [&] {
        question = {};
        refused = false;
    };
    const QList<QStringView> lines = QStringView(source.text()).split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const int lineNo = int(n) + 1;
        const QStringView line = lines[n].trimmed();
        // Only the first error of a question is reported; refused also keeps the question out of
        // the result when its key line comes.
        auto fail = [&](int column, const QString &message) {
            if (!refused)
                result.error(lineNo, column, message);
            refused = true;
        };
        if (line.isEmpty()) {
            // An empty line between the wording and the answers is common; only one after the key ends a question.
            continue;
        }
        if (const auto key = keyLine().match(line); key.hasMatch()) {
            if (question.line == 0) {
                fail(1, QStringLiteral("строка «ANSWER:» без вопроса перед ней"));
            } else if (question.answers.size() == 0) {
                fail(1, QStringLiteral("у вопроса нет ответов «A) …»"));
            } else {
                const QStringView letter = key.capturedView(1);
                // "C" gives 2, which is refused when there are only two answers. An empty key or
                // one longer than a letter gives -1.
                const int k = letter.size() == 1 ? letter[0].unicode() - u'A' : -1;
                if (k < 0 || k >= question.answers.size())
                    fail(int(key.capturedStart(1)) + 1,
                        QStringLiteral("в «ANSWER:» должна стоять буква одного из ответов, от A до %1, а стоит «%2»")
                            .arg(QChar(char16_t(u'A' + question.answers.size() - 1)))
                            .arg(letter.left(10)));
                else
                    question.key[k] = true;
            }
            if (!refused)
                result.questions.append(question);
            reset();
            continue;
        }
        // Without a wording before it, a line such as "A) …" is taken as the wording itself.
        if (const auto answer = answerLine().match(line); answer.hasMatch() && question.line > 0) {
            const QChar due = QChar(char16_t(u'A' + question.answers.size()));
            if (answer.capturedView(1)[0] != due)
                fail(1, QStringLiteral("ожидался ответ «%1)», а стоит «%2»").arg(due).arg(answer.capturedView(1)));
            // Added even under a wrong letter, so answers and key stay the same length and the
            // expected letter moves on: after A and C the next one due is C.
            question.answers.append(answer.captured(2).trimmed());
            question.key.append(false);
            continue;
        }
        if (question.line == 0) {
            question.line = lineNo;
            question.wording = line.toString();
        } else if (question.answers.isEmpty()) {
            question.wording += u'\n' + line.toString();
        } else {
            fail(1,
                QStringLiteral("строка не похожа ни на ответ «%1) …», ни на ключ «ANSWER: …»")
                    .arg(QChar(char16_t(u'A' + question.answers.size()))));
        }
    }
    // A question still open here ran into the end of the text without a key line. If it was
    // refused earlier, its error is already reported.
    if (question.line > 0 && !refused)
        result.error(question.line, 0, QStringLiteral("у вопроса нет строки «ANSWER: …» с буквой верного ответа"));
    return result;
}
