/*
 * Builds one Moodle XML document in memory, streaming the questions in list order and numbering
 * them from 1. Wording, explanation and answers are turned from plain text to HTML, then cleared
 * of characters XML cannot hold, and the stream writer escapes the markup. Elements are closed by
 * hand, so each start needs its end in the right place: writeText leaves its element open for the
 * caller to finish.
 */
#include "moodlexmlwriter.h"

#include "embeddedpicture.h"
#include "htmltext.h"
#include "moodlegrades.h"

#include <QXmlStreamWriter>

namespace {

// XML 1.0 holds no control characters besides tab and line breaks.
QString xmlSafe(QString text)
{
    // Each bad character is replaced by exactly one other, so the length stays the same: a
    // vertical tab (0x0B) between two words becomes a space and the words stay apart.
    for (QChar &c : text) {
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            c = u' ';
        else if (c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            c = QChar::ReplacementCharacter;
    }
    return text;
}

// Closes the inner text element but leaves the outer one open, so the caller can still add
// children to it. Each call must be followed by a writeEndElement, or all that comes later nests
// inside this element.
void writeText(QXmlStreamWriter &xml, const QString &element, const QString &html)
{
    xml.writeStartElement(element);
    xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
    xml.writeTextElement(QStringLiteral("text"), xmlSafe(html));
}

} // namespace

QByteArray writeMoodleXml(const QList<SourceQuestion> &questions)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("quiz"));
    int number = 0;
    for (const SourceQuestion &q : questions) {
        ++number;
        // With six answers of which two are right, right is 2 and wrong is 4; both feed the grades
        // below, and right alone decides "single".
        const int right = int(q.key.count(true));
        const int wrong = int(q.key.size()) - right;
        xml.writeStartElement(QStringLiteral("question"));
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("multichoice"));
        xml.writeStartElement(QStringLiteral("name"));
        xml.writeTextElement(QStringLiteral("text"), QStringLiteral("Вопрос %1").arg(number));
        xml.writeEndElement();

        QString wording = htmlFromPlain(q.wording);
        // The link in the wording and the file element must carry the same name, as Moodle joins
        // them by it. The question's number keeps names distinct: a PNG in the third question is
        // "3.png". Without a picture the name goes unused.
        const QString file = QStringLiteral("%1.%2").arg(number).arg(pictureFileSuffix(q.picture));
        if (!q.picture.isEmpty())
            wording += QStringLiteral("<br><img src=\"@@PLUGINFILE@@/%1\" alt=\"\">").arg(file);
        writeText(xml, QStringLiteral("questiontext"), wording);
        // The file element has to be written before questiontext is closed, since Moodle looks for
        // a text's embedded files inside that text's own element.
        if (!q.picture.isEmpty()) {
            xml.writeStartElement(QStringLiteral("file"));
            xml.writeAttribute(QStringLiteral("name"), file);
            xml.writeAttribute(QStringLiteral("path"), QStringLiteral("/"));
            xml.writeAttribute(QStringLiteral("encoding"), QStringLiteral("base64"));
            xml.writeCharacters(QString::fromLatin1(q.picture.bytes.toBase64()));
            xml.writeEndElement();
        }
        xml.writeEndElement();
        writeText(xml, QStringLiteral("generalfeedback"), htmlFromPlain(q.explanation));
        xml.writeEndElement();
        xml.writeTextElement(QStringLiteral("defaultgrade"), QStringLiteral("1"));
        xml.writeTextElement(QStringLiteral("penalty"), QStringLiteral("0.3333333"));
        xml.writeTextElement(QStringLiteral("hidden"), QStringLiteral("0"));
        // A question with no right answer is also written as not single, so it is shown with boxes
        // that may all stay empty.
        xml.writeTextElement(QStringLiteral("single"), right == 1 ? QStringLiteral("true") : QStringLiteral("false"));
        xml.writeTextElement(QStringLiteral("shuffleanswers"), QStringLiteral("true"));
        xml.writeTextElement(QStringLiteral("answernumbering"), QStringLiteral("123"));
        for (qsizetype k = 0; k < q.answers.size(); ++k) {
            xml.writeStartElement(QStringLiteral("answer"));
            // Right answers share the positive grade by their count. Wrong ones are passed a count
            // of 0 unless several answers are right, when they are passed the count of wrong
            // answers. The key needs a flag for every answer, as it is indexed without a range
            // check.
            xml.writeAttribute(
                QStringLiteral("fraction"), q.key[k] ? moodleGrade(+1, right) : moodleGrade(-1, right > 1 ? wrong : 0));
            xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
            xml.writeTextElement(QStringLiteral("text"), xmlSafe(htmlFromPlain(q.answers[k])));
            xml.writeStartElement(QStringLiteral("feedback"));
            xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
            xml.writeTextElement(QStringLiteral("text"), QString());
            xml.writeEndElement();
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}
