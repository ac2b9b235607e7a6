/*
 * Reads Moodle XML as a stream and turns each multiple-choice or true/false question into a
 * SourceQuestion. The reader keeps the path of open elements; started uses it to aim m_capture at
 * the field that the coming text belongs to, and run appends the text there. When a question
 * element closes, ended hands the collected XmlQuestion to finish, which adds a converted question
 * or reports why it cannot. A fault in the file as a whole goes through refuse, which discards the
 * questions read so far and stops the loop.
 */
#include "moodlexmlreader.h"

#include "embeddedpicture.h"
#include "htmltext.h"
#include "sourcetext.h"

#include <QHash>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

// Starts the src of a picture whose data is in a file element of the same question; the file's
// name follows, percent-encoded.
constexpr QStringView PluginFile = u"@@PLUGINFILE@@/";

struct XmlText
{
    QString text;
    QString format; // "html", "plain_text", "moodle_auto_format", "markdown"

    // Any other format, a missing one included, is kept as written apart from trimming, and
    // reports no images.
    HtmlText plain() const
    {
        if (format == u"html" || format == u"moodle_auto_format")
            return plainFromHtml(text);
        return {text.trimmed(), {}};
    }
};

struct XmlAnswer
{
    // A percentage; a missing or unreadable attribute gives 0, which counts as a wrong answer.
    double fraction = 0;
    XmlText text;
    XmlText feedback;
    // Just a count: one file is enough to reject the question, so the contents are not kept.
    int files = 0;
};

// One question as collected from the XML, before any judgement. It is replaced at each question's
// start tag, so nothing carries over to the next.
struct XmlQuestion
{
    // Every diagnostic about the question points to this line.
    int line = 0;
    QString type;
    XmlText wording;
    XmlText generalFeedback;
    QHash<QString, QString> files; // name → base64, of the wording
    QString oldImageName;
    QString oldImage; // <image_base64>
    QList<XmlAnswer> answers;
    // Stays empty when the element is absent, which finish takes as a single choice.
    QString single;
};

// A type without a translation is shown under its own name.
QString typeName(const QString &type)
{
    static const QHash<QString, QString> names {{QStringLiteral("shortanswer"), QStringLiteral("короткий ответ")},
        {QStringLiteral("numerical"), QStringLiteral("числовой ответ")},
        {QStringLiteral("matching"), QStringLiteral("на соответствие")},
        {QStringLiteral("essay"), QStringLiteral("эссе")},
        {QStringLiteral("cloze"), QStringLiteral("вложенные ответы (cloze)")},
        {QStringLiteral("multianswer"), QStringLiteral("вложенные ответы (cloze)")},
        {QStringLiteral("description"), QStringLiteral("описание")},
        {QStringLiteral("calculated"), QStringLiteral("вычисляемый")}};
    return names.value(type, type);
}

class MoodleXmlReader
{
public:
    MoodleXmlReader(const SourceText &source, ReadResult &result)
        : m_xml(source.text())
        , m_result(result)
    {
        // No DTD is let through, so no entity can be expanded; this holds even so.
        m_xml.setEntityExpansionLimit(1024);
    }

    // The loop also ends after a refusal inside started, because raiseError makes atEnd true.
    void run()
    {
        while (!m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::DTD:
                return refuse(QStringLiteral("в файле есть объявление <!DOCTYPE …>: Moodle его не пишет, а "
                                             "объявленные в нём сущности могут раздуть файл до гигабайт"));
            // An entity that could not be resolved arrives as a token of its own; skipping it
            // would silently lose text.
            case QXmlStreamReader::EntityReference:
                return refuse(
                    QStringLiteral("в файле ссылка на необъявленную сущность «&%1;»").arg(m_xml.name().left(40)));
            case QXmlStreamReader::StartElement:
                // Tested before the append, so m_path holds at most MaxXmlDepth names however deep
                // the file goes.
                if (m_path.size() >= MaxXmlDepth)
                    return refuse(
                        QStringLiteral("элементы вложены глубже %1 уровней: так Moodle не пишет").arg(MaxXmlDepth));
                // The name is added before started and removed after ended, so in both of them
                // up(0) is the element concerned.
                m_path.append(m_xml.name().toString());
                started();
                break;
            case QXmlStreamReader::EndElement:
                ended();
                m_path.removeLast();
                break;
            case QXmlStreamReader::Characters:
                // The text of one element may arrive in several pieces, so it is appended, not
                // assigned.
                if (m_capture)
                    *m_capture += m_xml.text();
                break;
            default: break;
            }
        }
        // An error raised by refuse shows up here too; m_stopped keeps it from being reported
        // twice.
        if (m_xml.hasError() && !m_stopped)
            refuse(QStringLiteral("файл не является правильным XML: %1").arg(m_xml.errorString()));
    }

private:
    // Clears the questions but keeps earlier diagnostics, so a refused file yields an error and no
    // partial bank.
    void refuse(const QString &why)
    {
        m_result.questions.clear();
        m_result.error(int(m_xml.lineNumber()), int(m_xml.columnNumber()), why + QStringLiteral("; файл не прочитан"));
        m_xml.raiseError();
        m_stopped = true;
    }

    // The element's name n levels above the current one (0: the current).
    QStringView up(qsizetype n) const
    {
        // Beyond the root the result is an empty view, which equals none of the names compared.
        return n < m_path.size() ? QStringView(m_path[m_path.size() - 1 - n]) : QStringView();
    }

    void started()
    {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        // Text goes nowhere until an element below claims it, so unknown elements are ignored. It
        // also drops the pointer into m_question before that is replaced or its containers grow.
        m_capture = nullptr;
        if (m_path.size() == 1) {
            if (up(0) != u"quiz")
                refuse(QStringLiteral("это не вопросы Moodle XML: файл начинается с <%1>, а не с <quiz>").arg(up(0)));
            return;
        }
        if (m_path.size() == 2 && up(0) == u"question") {
            m_question = XmlQuestion {};
            m_question.line = int(m_xml.lineNumber());
            m_question.type = attributes.value(QLatin1StringView("type")).toString();
            return;
        }
        // The size is tested first, since m_path[1] exists only from depth 2 on.
        if (m_path.size() < 3 || m_path[1] != u"question")
            return;
        // Paths inside one question.
        if (m_path.size() == 3) {
            // The format attribute sits on this outer element, while the text comes one level
            // deeper, in its text child.
            if (up(0) == u"questiontext")
                m_question.wording.format = attributes.value(QLatin1StringView("format")).toString();
            else if (up(0) == u"generalfeedback")
                m_question.generalFeedback.format = attributes.value(QLatin1StringView("format")).toString();
            else if (up(0) == u"answer") {
                XmlAnswer answer;
                answer.fraction = attributes.value(QLatin1StringView("fraction")).toDouble();
                answer.text.format = attributes.value(QLatin1StringView("format")).toString();
                m_question.answers.append(answer);
            } else if (up(0) == u"single")
                m_capture = &m_question.single;
            else if (up(0) == u"image")
                m_capture = &m_question.oldImageName;
            else if (up(0) == u"image_base64")
                m_capture = &m_question.oldImage;
            return;
        }
        if (m_path.size() == 4) {
            if (up(1) == u"questiontext" && up(0) == u"text")
                m_capture = &m_question.wording.text;
            else if (up(1) == u"questiontext" && up(0) == u"file") {
                // Creates the entry and points into the hash. That holds because the next
                // insertion needs another file element, and m_capture is reset before then.
                m_capture = &m_question.files[attributes.value(QLatin1StringView("name")).toString()];
            } else if (up(1) == u"generalfeedback" && up(0) == u"text")
                m_capture = &m_question.generalFeedback.text;
            else if (up(1) == u"answer" && up(0) == u"text" && !m_question.answers.isEmpty())
                m_capture = &m_question.answers.last().text.text;
            else if (up(1) == u"answer" && up(0) == u"file" && !m_question.answers.isEmpty())
                ++m_question.answers.last().files;
            else if (up(1) == u"answer" && up(0) == u"feedback" && !m_question.answers.isEmpty())
                m_question.answers.last().feedback.format = attributes.value(QLatin1StringView("format")).toString();
            return;
        }
        if (m_path.size() == 5 && up(2) == u"answer" && up(1) == u"feedback" && up(0) == u"text"
            && !m_question.answers.isEmpty())
            m_capture = &m_question.answers.last().feedback.text;
    }

    // Text that follows a child element is not captured, since the child's end clears the target.
    void ended()
    {
        m_capture = nullptr;
        if (m_path.size() == 2 && up(0) == u"question")
            finish(m_question);
    }

    // Both helpers just report; the question is left out because finish returns before reaching
    // its append. A warning is for types a bank does not have, an error for a question that should
    // have fitted.
    void skip(const XmlQuestion &q, const QString &why) { m_result.warning(q.line, why); }
    void error(const XmlQuestion &q, const QString &why) { m_result.error(q.line, 0, why); }

    // The question is appended in the last step, so an early return leaves nothing half-converted
    // in the result. Categories are passed over without a message.
    void finish(const XmlQuestion &q)
    {
        if (q.type == u"category")
            return;
        if (q.type != u"multichoice" && q.type != u"truefalse")
            return skip(q, QStringLiteral("вопрос пропущен: тип «%1» в банке не бывает").arg(typeName(q.type)));

        SourceQuestion question;
        question.line = q.line;
        const HtmlText wording = q.wording.plain();
        question.wording = wording.text;
        QString rightFeedback;
        // The two answers have fixed places, whatever their order in the file. With "true" at 0
        // and "false" at 100 the key becomes {false, true}, and the explanation may come from the
        // feedback of "false".
        if (q.type == u"truefalse") {
            question.answers = {QStringLiteral("Верно"), QStringLiteral("Неверно")};
            question.key = {false, false};
            for (const XmlAnswer &answer : q.answers) {
                const bool isTrue = answer.text.text.trimmed().compare(u"true", Qt::CaseInsensitive) == 0;
                if (answer.fraction > 0) {
                    question.key[isTrue ? 0 : 1] = true;
                    rightFeedback = answer.feedback.plain().text;
                }
            }
        } else {
            // Anything but "false" or "0" means a single choice, a missing element included.
            const bool single = q.single.trimmed() != u"false" && q.single.trimmed() != u"0";
            // Starts at 0, so without a positive fraction it stays 0; the separate fraction > 0
            // test then keeps zero-mark answers from matching it as right.
            double best = 0;
            for (const XmlAnswer &answer : q.answers)
                best = qMax(best, answer.fraction);
            bool partial = false;
            for (const XmlAnswer &answer : q.answers) {
                // Each round appends one answer or returns, so the size plus one is this answer's
                // number counted from 1.
                if (answer.files > 0)
                    return error(q,
                        QStringLiteral("в ответе %1 рисунок, а в банке рисунок бывает только у вопроса")
                            .arg(question.answers.size() + 1));
                const HtmlText text = answer.text.plain();
                if (!text.images.isEmpty())
                    return error(q,
                        QStringLiteral("в ответе %1 рисунок, а в банке рисунок бывает только у вопроса")
                            .arg(question.answers.size() + 1));
                // One answer of a single choice earns the full mark; partly right ones count as wrong.
                const bool right = single ? answer.fraction > 0 && answer.fraction == best : answer.fraction > 0;
                // Can become true for a single choice alone: fractions 100, 50, 0 give the key
                // true, false, false and one warning. With several choices, 50, 50, -100 give
                // true, true, false and no warning.
                partial = partial || (answer.fraction > 0 && !right);
                question.answers.append(text.text);
                question.key.append(right);
                // The first right answer with non-empty feedback supplies it.
                if (right && rightFeedback.isEmpty())
                    rightFeedback = answer.feedback.plain().text;
            }
            if (partial)
                m_result.warning(q.line,
                    QStringLiteral("частично верные ответы (с долей оценки меньше наибольшей) записаны как неверные"));
        }
        const HtmlText generalFeedback = q.generalFeedback.plain();
        const QString &general = generalFeedback.text;
        if (!generalFeedback.images.isEmpty())
            m_result.warning(
                q.line, QStringLiteral("рисунок в общем отзыве не перенесён: у пояснения в банке рисунка не бывает"));
        // General feedback has priority; the right answer's feedback is used when that is empty.
        question.explanation = general.isEmpty() ? rightFeedback : general;

        // The older image element and the pictures in the wording are counted together, so one of
        // each is already too many.
        const qsizetype pictures = wording.images.size() + (q.oldImage.trimmed().isEmpty() ? 0 : 1);
        if (pictures > 1)
            return error(q, QStringLiteral("у вопроса %1 рисунка, а в банке бывает только один").arg(pictures));
        if (!q.oldImage.trimmed().isEmpty()) {
            DecodedPicture picture = pictureFromBase64(q.oldImage, q.oldImageName.trimmed());
            if (!picture.error.isEmpty())
                return error(q, picture.error);
            question.picture = std::move(picture.picture);
        } else if (!wording.images.isEmpty()) {
            const QString &src = wording.images.front();
            DecodedPicture picture;
            // "@@PLUGINFILE@@/my%20map.png" is looked up as "my map.png", since the files are
            // stored under their plain names.
            if (src.startsWith(PluginFile)) {
                const QString name = QUrl::fromPercentEncoding(src.sliced(PluginFile.size()).toUtf8());
                const auto file = q.files.constFind(name);
                if (file == q.files.cend())
                    return error(q,
                        QStringLiteral("рисунок «%1» назван в тексте, но его нет в файле (<file name=\"%1\">)")
                            .arg(name.left(60)));
                picture = pictureFromBase64(*file, name);
            } else if (isDataUri(src)) {
                picture = pictureFromDataUri(src);
            } else {
                // The picture is neither in the file nor in the address itself, and nothing is
                // fetched, so the question is rejected rather than carried over without it.
                return error(q,
                    QStringLiteral("рисунок «%1» не вставлен в файл, а взят по ссылке: перенести его нельзя")
                        .arg(src.left(60)));
            }
            if (!picture.error.isEmpty())
                return error(q, picture.error);
            question.picture = std::move(picture.picture);
        }
        m_result.questions.append(std::move(question));
    }

    QXmlStreamReader m_xml;
    ReadResult &m_result;
    // Names of the open elements, from the root to the current one.
    QStringList m_path;
    // Points into m_question while text is wanted, and is null otherwise.
    QString *m_capture = nullptr;
    XmlQuestion m_question;
    bool m_stopped = false;
};

} // namespace

// Failures do not come back as exceptions from the reader's own checks but as errors in the
// result, so the caller has to look at the diagnostics as well as the questions.
ReadResult readMoodleXml(const SourceText &source)
{
    ReadResult result;
    MoodleXmlReader(source, result).run();
    return result;
}
