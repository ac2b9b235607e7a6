/*
 * Builds the bank's text and gathers the pictures beside it, all in memory: saving both is left to
 * the caller. Each question becomes a block of prefixed lines ended by an empty one, with picture
 * and explanation lines only where there is something to put in them.
 */
#include "tgqwriter.h"

#include "bankformat.h"
#include "embeddedpicture.h"

#include <QFileInfo>

namespace {

void addLine(QString &text, QStringView prefix, QStringView rest = {})
{
    text += prefix;
    text += rest;
    text += LineBreak;
}

} // namespace

WrittenBank writeTgq(const QList<SourceQuestion> &questions, const QString &pictureFolder)
{
    WrittenBank out;
    QString text;
    int number = 0;
    for (const SourceQuestion &q : questions) {
        ++number;
        addLine(text, headerText(number));
        addLine(text, WordingPrefix, q.wording);
        QStringList flags;
        for (qsizetype k = 0; k < q.answers.size(); ++k) {
            addLine(text, answerPrefix(k + 1), q.answers[k]);
            flags << (q.key[k] ? RightFlag : WrongFlag).toString();
        }
        addLine(text, KeyPrefix, flags.join(FlagSeparator));
        if (!q.picture.isEmpty()) {
            // One path goes both into the bank's text and into the picture list, so the file is
            // saved under the name the question refers to.
            const QString path
                = pictureFolder + PathSeparator + QString::number(number) + u'.' + pictureFileSuffix(q.picture);
            addLine(text, PicturePrefix, path);
            out.pictures.append({path, q.picture.bytes});
        }
        if (!q.explanation.isEmpty())
            addLine(text, ExplanationPrefix, q.explanation);
        addLine(text, {});
    }
    // A header numbered one past the last question ends the text: after 12 questions it is number
    // 13, and an empty list gives header 1 alone.
    addLine(text, headerText(number + 1));
    out.bytes = ByteOrderMarks[0].bytes.toByteArray() + text.toUtf8();
    return out;
}

QString pictureFolderFor(const QString &bankPath)
{
    // Only the last suffix is dropped, and remaining dots become underscores: "my.bank.tgq" gives
    // "my_bank-pictures". A bare ".tgq" leaves no name and falls back to "questions".
    QString name = bankPath == u"-" ? QStringLiteral("questions") : QFileInfo(bankPath).completeBaseName();
    for (QChar &c : name) {
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_')
            c = u'_';
    }
    return (name.isEmpty() ? QStringLiteral("questions") : name) + QStringLiteral("-pictures");
}
