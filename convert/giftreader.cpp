/*
 * Reads quiz text block by block, an empty line ending each, and turns the blocks it can into bank
 * questions. In a block an optional name is dropped, the braces part the wording from the answers,
 * and the form of the answers tells the question's type. Marks are looked for in the raw text,
 * where a backslash can still hide them, and escapes are undone only when a part goes through
 * plainText. A question that cannot be taken leaves a finding with its line, and the reading goes
 * on with the next block.
 */
#include "giftreader.h"

#include "embeddedpicture.h"
#include "htmltext.h"
#include "sourcetext.h"

#include <QRegularExpression>

namespace {

// The characters GIFT gives a meaning to, written "\~" and so on to mean themselves.
constexpr QStringView Special = u"~=#{}:\\";

// An odd run of backslashes before i escapes it, while an even one is made of escaped backslashes:
// in "\=" the sign is text, in "\\=" it is a mark.
bool escapedAt(QStringView s, qsizetype i)
{
    qsizetype slashes = 0;
    while (i - slashes - 1 >= 0 && s[i - slashes - 1] == u'\\')
        ++slashes;
    return slashes % 2 == 1;
}

// Where what first stands in s from from on, not escaped; -1 if nowhere.
qsizetype findUnescaped(QStringView s, QStringView what, qsizetype from = 0)
{
    for (qsizetype i = s.indexOf(what, from); i >= 0; i = s.indexOf(what, i + 1)) {
        if (!escapedAt(s, i))
            return i;
    }
    return -1;
}

QString unescaped(QStringView s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // Pairs are taken whole from left to right, so "\\n" gives a backslash and an "n", not a
        // line break. A backslash before another character, as in "a\b", or at the very end stays
        // as it is.
        if (s[i] == u'\\' && i + 1 < s.size()) {
            const QChar next = s[i + 1];
            if (Special.contains(next)) {
                out += next;
                ++i;
                continue;
            }
            if (next == u'n') {
                out += u'\n';
                ++i;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

enum class TextFormat { Moodle, Html, Plain, Markdown };

// The text of one part in its format, and the pictures an HTML one shows.
HtmlText plainText(QStringView raw, TextFormat format)
{
    // Escapes go first, since the signs inside a tag may be escaped too: src\="…" has to become
    // src="…" before the HTML is parsed.
    const QString text = unescaped(raw);
    if (format == TextFormat::Html)
        return plainFromHtml(text);
    QString plain = text;
    if (format == TextFormat::Markdown) {
        // Emphasis and code marks only: a lone "*" may well be a product.
        plain.remove(QStringLiteral("**"));
        plain.remove(QStringLiteral("__"));
        plain.remove(u'`');
    }
    return {plain.trimmed(), {}};
}

// One block of lines between empty lines, comments left out.
struct Block
{
    QString text; // its lines joined by "\n"
    int line = 0; // of its first line
};

QList<Block> blocksOf(const QString &text)
{
    QList<Block> blocks;
    Block current;
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QStringView line = lines[n];
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty()) {
            // The line is 0 until a block has its first one, so several empty lines in a row add
            // no empty blocks.
            if (current.line > 0)
                blocks.append(std::exchange(current, {}));
            continue;
        }
        // A comment neither ends a block nor counts as its first line. Just whole lines are left
        // out: "//" after other text stays, as in a web address.
        if (trimmed.startsWith(u"//"))
            continue;
        if (current.line == 0)
            current.line = int(n) + 1;
        else
            current.text += u'\n';
        current.text += line;
    }
    if (current.line > 0)
        blocks.append(current);
    return blocks;
}

// One "=" or "~" entry as cut from the block. The views point into the Block's text and must not
// outlive it.
struct Answer
{
    bool right = false;
    bool weighted = false;
    double weight = 0;
    QStringView text;
    QStringView feedback;
};

class GiftReader
{
public:
    explicit GiftReader(ReadResult &result)
        : m_result(result)
    { }

    // Takes the block apart from the outside in, each step working on what the one before it left,
    // and adds at most one question.
    void read(const Block &block)
    {
        m_line = block.line;
        QStringView s = QStringView(block.text).trimmed();
        if (s.startsWith(u"$CATEGORY:"))
            return;
        if (s.startsWith(u"::")) {
            // The search starts past the opening mark, which it would otherwise find again.
            const qsizetype end = findUnescaped(s, u"::", 2);
            if (end < 0)
                return error(QStringLiteral("название вопроса «::…» не закрыто вторым «::»"));
            s = s.sliced(end + 2).trimmed();
        }
        const qsizetype open = findUnescaped(s, u"{");
        if (open < 0)
            return skipped(QStringLiteral("описание (текст без ответов в «{…}»)"));
        const qsizetype close = findUnescaped(s, u"}", open + 1);
        if (close < 0)
            return error(QStringLiteral("ответы вопроса не закрыты знаком «}»"));
        if (findUnescaped(s, u"{", close + 1) >= 0)
            return skipped(QStringLiteral("вопрос с несколькими полями ответа"));

        QStringView before = s.first(open).trimmed();
        // The call also cuts the format mark off its argument, so it has to come before the
        // wording is put together.
        const TextFormat format = formatOf(before);
        const QStringView after = s.sliced(close + 1).trimmed();
        const QStringView inside = s.sliced(open + 1, close - open - 1).trimmed();

        // A text after the answers makes the question a sentence with a gap.
        QString wordingRaw = before.toString();
        // "Grass is {=green ~red} in summer." becomes "Grass is _____ in summer."
        if (!after.isEmpty())
            wordingRaw += QStringLiteral(" _____ ") + after.toString();
        readAnswers(wordingRaw, inside, format);
    }

private:
    void error(const QString &message) { m_result.error(m_line, 0, message); }
    // A type the bank has no place for is a warning, while broken syntax is an error. Either way
    // the caller returns at once and no question is added.
    void skipped(const QString &type)
    {
        m_result.warning(m_line, QStringLiteral("вопрос пропущен: тип «%1» в банке не бывает").arg(type));
    }

    // Moves text past its format mark. Without a mark the text counts as Moodle, which plainText
    // treats like plain.
    static TextFormat formatOf(QStringView &text)
    {
        static const std::pair<QStringView, TextFormat> marks[] = {{u"[html]", TextFormat::Html},
            {u"[plain]", TextFormat::Plain}, {u"[markdown]", TextFormat::Markdown}, {u"[moodle]", TextFormat::Moodle}};
        for (const auto &[mark, format] : marks) {
            if (text.startsWith(mark, Qt::CaseInsensitive)) {
                text = text.sliced(mark.size()).trimmed();
                return format;
            }
        }
        return TextFormat::Moodle;
    }

    // The answers' part split at every "=" and "~", and the general feedback after "####".
    void readAnswers(const QString &wordingRaw, QStringView inside, TextFormat format)
    {
        QStringView general;
        // The general feedback is cut off before anything else: a "=" in it would otherwise start
        // an answer, and "{####text}" would pass for a numeric question.
        if (const qsizetype at = findUnescaped(inside, u"####"); at >= 0) {
            general = inside.sliced(at + 4).trimmed();
            inside = inside.first(at).trimmed();
        }
        if (inside.isEmpty())
            return skipped(QStringLiteral("эссе"));
        if (inside.startsWith(u'#'))
            return skipped(QStringLiteral("числовой ответ"));

        // The word must be followed by "#" or the end, so "{T}" and "{false#why}" match and
        // "{Two}" does not.
        static const QRegularExpression trueFalse(
            QStringLiteral("^(T|TRUE|F|FALSE)\\s*(#|$)"), QRegularExpression::CaseInsensitiveOption);
        if (const auto match = trueFalse.match(inside); match.hasMatch()) {
            const bool isTrue = match.capturedView(1).startsWith(u'T', Qt::CaseInsensitive);
            // "{T#feedback on a wrong answer#feedback on the right one}"
            QStringView rightFeedback;
            if (const qsizetype first = findUnescaped(inside, u"#"); first >= 0) {
                // A single feedback belongs to the wrong answer, so it is not taken as the
                // explanation.
                const qsizetype second = findUnescaped(inside, u"#", first + 1);
                if (second >= 0)
                    rightFeedback = inside.sliced(second + 1).trimmed();
            }
            SourceQuestion question;
            question.answers = {QStringLiteral("Верно"), QStringLiteral("Неверно")};
            question.key = {isTrue, !isTrue};
            finish(question, wordingRaw, format, general.isEmpty() ? rightFeedback : general);
            return;
        }

        QList<Answer> answers;
        // Says that some "~" was seen, not that its answer is wrong: "~%50%" sets it too.
        bool anyWrong = false;
        // The next "=" and "~" (or the end) are looked for again only once passed, so the split stays linear.
        auto nextOf = [inside](QStringView mark, qsizetype from) {
            const qsizetype at = findUnescaped(inside, mark, from);
            // The end stands in for "not found", so qMin below needs no special case.
            return at < 0 ? inside.size() : at;
        };
        qsizetype eq = 0;
        qsizetype tilde = 0;
        // For "=4 ~5" the first pass puts eq at the end, 5, and tilde at 3, which cuts out "4".
        // The second starts at 3, moves tilde to 5 as well and cuts out "5".
        for (qsizetype i = 0; i < inside.size();) {
            const QChar mark = inside[i];
            // Later passes start at a mark that nextOf found, so this fails only on the first one,
            // when other text stands before any mark.
            if ((mark != u'=' && mark != u'~') || escapedAt(inside, i))
                return error(QStringLiteral("ответ должен начинаться с «=» или «~», а стоит %1")
                                 .arg(QStringLiteral("«%1»").arg(inside.sliced(i).left(20))));
            if (eq <= i)
                eq = nextOf(u"=", i + 1);
            if (tilde <= i)
                tilde = nextOf(u"~", i + 1);
            const qsizetype next = qMin(eq, tilde);
            QStringView part = inside.sliced(i + 1, next - i - 1).trimmed();
            Answer answer;
            answer.right = mark == u'=';
            anyWrong = anyWrong || mark == u'~';
            static const QRegularExpression weight(QStringLiteral("^%\\s*(-?\\d+(?:[.,]\\d+)?)\\s*%"));
            if (const auto match = weight.match(part); match.hasMatch()) {
                answer.weight = match.captured(1).replace(u',', u'.').toDouble();
                answer.weighted = true;
                part = part.sliced(match.capturedLength()).trimmed();
            }
            if (const qsizetype hash = findUnescaped(part, u"#"); hash >= 0) {
                answer.feedback = part.sliced(hash + 1).trimmed();
                part = part.first(hash).trimmed();
            }
            answer.text = part;
            // Tested after the feedback is cut off, so an arrow in there does not make a matching
            // question.
            if (findUnescaped(part, u"->") >= 0)
                return skipped(QStringLiteral("на соответствие"));
            answers.append(answer);
            i = next;
        }
        // With "=" alone, each entry is an accepted reply to type in, not a choice to pick.
        if (!anyWrong)
            return skipped(QStringLiteral("короткий ответ"));

        SourceQuestion question;
        QStringView rightFeedback;
        for (const Answer &answer : answers) {
            // A weight overrides the mark: "~%50%a" is right, while "~%-50%b" and even "=%0%c" are
            // wrong.
            const bool right = answer.weighted ? answer.weight > 0 : answer.right;
            const HtmlText text = plainText(answer.text, format);
            if (!text.images.isEmpty())
                return error(QStringLiteral("в ответе %1 рисунок, а в банке рисунок бывает только у вопроса")
                                 .arg(question.answers.size() + 1));
            question.answers.append(text.text);
            question.key.append(right);
            // A question has room for one explanation: the first feedback found on a right answer,
            // unless there is a general one.
            if (right && rightFeedback.isEmpty())
                rightFeedback = answer.feedback;
        }
        finish(question, wordingRaw, format, general.isEmpty() ? rightFeedback : general);
    }

    // Adds the texts and the picture, then moves the question into the result, so callers must not
    // use it afterwards. The explanation is read in the wording's format.
    void finish(SourceQuestion &question, const QString &wordingRaw, TextFormat format, QStringView explanation)
    {
        question.line = m_line;
        const HtmlText wording = plainText(wordingRaw, format);
        question.wording = wording.text;
        const HtmlText why = plainText(explanation, format);
        question.explanation = why.text;
        // The question can do without a picture in its explanation, so this is a warning and the
        // work goes on; a picture the wording needs and cannot have is an error below.
        if (!why.images.isEmpty())
            m_result.warning(
                m_line, QStringLiteral("рисунок в отзыве не перенесён: у пояснения в банке рисунка не бывает"));
        if (wording.images.size() > 1)
            return error(QStringLiteral("в тексте вопроса %1 рисунка, а у вопроса в банке бывает только один")
                             .arg(wording.images.size()));
        if (!wording.images.isEmpty()) {
            const QString &src = wording.images.front();
            if (!isDataUri(src))
                return error(
                    QStringLiteral("рисунок «%1» не вставлен в файл: GIFT переносит только рисунки, "
                                   "вставленные в текст как data:…;base64 (или выгрузите вопросы в Moodle XML)")
                        .arg(src.left(60)));
            DecodedPicture picture = pictureFromDataUri(src);
            if (!picture.error.isEmpty())
                return error(picture.error);
            question.picture = std::move(picture.picture);
        }
        m_result.questions.append(std::move(question));
    }

    ReadResult &m_result;
    // Set by read for each block, so findings point at the block's first line, not at the exact
    // spot.
    int m_line = 0;
};

} // namespace

ReadResult readGift(const SourceText &source)
{
    ReadResult result;
    GiftReader reader(result);
    for (const Block &block : blocksOf(source.text()))
        reader.read(block);
    return result;
}
