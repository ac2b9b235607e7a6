/*
 * Writes questions as GIFT blocks, numbered from 1 and marked as HTML so that a picture can stand
 * in the wording as an img tag. Texts are made into HTML and then escaped for GIFT, and readGift
 * undoes the two in the reverse order.
 */
#include "giftwriter.h"

#include "embeddedpicture.h"
#include "htmltext.h"
#include "moodlegrades.h"

namespace {

QString giftEscaped(const QString &html)
{
    QString out;
    out.reserve(html.size());
    for (const QChar c : html) {
        if (QStringView(u"~=#{}:\\").contains(c))
            out += u'\\';
        out += c;
    }
    return out;
}

// HTML first, then GIFT's own marks.
QString giftText(const QString &plain)
{
    return giftEscaped(htmlFromPlain(plain));
}

} // namespace

QByteArray writeGift(const QList<SourceQuestion> &questions)
{
    QString out;
    int number = 0;
    for (const SourceQuestion &q : questions) {
        ++number;
        const int right = int(q.key.count(true));
        const int wrong = int(q.key.size()) - right;
        out += QStringLiteral("::Вопрос %1::[html]").arg(number) + giftText(q.wording);
        // The tag holds "=" and the data URI ":", which GIFT would read as marks, so the whole tag
        // is escaped.
        if (!q.picture.isEmpty())
            out += giftEscaped(QStringLiteral("<br><img src=\"%1\" alt=\"\">").arg(dataUri(q.picture)));
        out += QStringLiteral(" {\n");
        for (qsizetype k = 0; k < q.answers.size(); ++k) {
            // A single right answer is told by "=" against "~". Otherwise each answer is a "~"
            // with a weight: for the key 1, 0, 1 the right ones get moodleGrade(+1, 2) and the
            // wrong one moodleGrade(-1, 1).
            if (right == 1)
                out += q.key[k] ? u'=' : u'~';
            else
                out += QStringLiteral("~%%1%").arg(q.key[k] ? moodleGrade(+1, right) : moodleGrade(-1, wrong));
            // A leading "%" would read as a weight; as a character reference it reads as itself.
            const QString answer = giftText(q.answers[k]);
            // An answer "%5" comes out as "&\#37;5", since the "#" of the reference is a GIFT mark
            // too and needs its own backslash.
            out += (answer.startsWith(u'%') ? giftEscaped(QStringLiteral("&#37;")) + answer.sliced(1) : answer) + u'\n';
        }
        if (!q.explanation.isEmpty())
            out += QStringLiteral("####") + giftText(q.explanation) + u'\n';
        out += QStringLiteral("}\n\n");
    }
    return out.toUtf8();
}
