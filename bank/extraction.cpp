#include "extraction.h"

#include "bankerror.h"
#include "bankformat.h"
#include "russiantext.h"
#include "textprimitives.h"

namespace {

// The lookups step over "k=" as two characters: right for every answer the
// format allows.
constexpr qsizetype AnswerPrefixSize = 2;
static_assert(MaxAnswers < 10);

int toInteger(QStringView token)
{
    // Plain decimal digits with an optional leading minus, nothing else.
    bool ok = false;
    const int value = token.toInt(&ok, 10);
    const bool plain
        = !token.isEmpty() && !token.startsWith(u'+') && !token.front().isSpace() && !token.back().isSpace();
    if (!ok || !plain) {
        throw BankError(QStringLiteral("«%1» не является целым числом.").arg(clipped(token, QuoteLimit)));
    }
    return value;
}

} // namespace

QString WithoutMediaLines(QStringView questionBlock)
{
    if (!questionBlock.endsWith(LineBreak))
        return questionBlock.toString();
    // The start of the line whose break begins at end.
    auto lineStart = [questionBlock](qsizetype end) {
        const qsizetype previous = questionBlock.first(end).lastIndexOf(LineBreak);
        return previous < 0 ? 0 : previous + LineBreak.size();
    };
    // Back from the closing line over at most a picture's and an
    // explanation's line; more of them are for the checks to report.
    const qsizetype closing = lineStart(questionBlock.size() - LineBreak.size());
    qsizetype kept = closing;
    for (int dropped = 0; dropped < 2 && kept > 0; ++dropped) {
        const qsizetype end = kept - LineBreak.size();
        const qsizetype start = lineStart(end);
        const QStringView line = questionBlock.sliced(start, end - start);
        if (!line.startsWith(PicturePrefix) && !line.startsWith(ExplanationPrefix))
            break;
        kept = start;
    }
    if (kept == closing)
        return questionBlock.toString();
    QString section = questionBlock.first(kept).toString();
    section += questionBlock.sliced(closing);
    return section;
}

QStringView ExtractQuestionText(QStringView questionBlock)
{
    const qsizetype a = Text::search(questionBlock, WordingPrefix);
    const qsizetype b = Text::search(questionBlock, answerPrefix(1));
    // Up to the line break before "1=".
    return Text::cut(questionBlock, a + WordingPrefix.size(), b - a - WordingPrefix.size() - LineBreak.size());
}

int CountAnswers(QStringView questionBlock)
{
    return int(questionBlock.count(u'\r')) - 4;
}

QStringList AnswerTexts(QStringView questionBlock, int n)
{
    // Every lookup here ends in PrefixEnd, so walking those signs in order
    // meets each pattern's first occurrence first: "k=" for k = 1 ... n + 1,
    // and "res=".
    n = qMax(n, 0);
    QStringList numbers;
    for (int k = 1; k <= n + 1; ++k)
        numbers.append(QString::number(k));
    QList<qsizetype> found(n + 1, 0); // 1-based places of "1=" ... "n+1=", 0 if absent
    qsizetype res = 0;
    qsizetype missing = n + 2;
    for (qsizetype sign = questionBlock.indexOf(PrefixEnd); sign >= 0 && missing > 0;
         sign = questionBlock.indexOf(PrefixEnd, sign + 1)) {
        const QStringView before = questionBlock.first(sign);
        for (int k = 0; k <= n; ++k) {
            if (found[k] == 0 && before.endsWith(numbers[k])) {
                found[k] = sign - numbers[k].size() + 1;
                --missing;
            }
        }
        if (res == 0 && before.endsWith(KeyName)) {
            res = sign - KeyName.size() + 1;
            --missing;
        }
    }

    QStringList texts;
    for (int k = 1; k <= n; ++k) {
        const qsizetype b = found[k - 1];
        const qsizetype d = found[k] != 0 ? found[k] : res;
        texts.append(Text::cut(questionBlock, b + AnswerPrefixSize, d - b - AnswerPrefixSize).toString());
    }
    return texts;
}

QList<int> ReadAnswerKey(QStringView questionBlock)
{
    // The tail after "res=" is taken apart from the front, one flag at a time.
    // Advancing an offset instead of removing from a copy keeps it linear.
    const qsizetype p = Text::search(questionBlock, KeyPrefix);
    QStringView rest = questionBlock;
    auto dropFront = [&rest](qsizetype count) {
        // Dropping characters from an empty text leaves it empty.
        if (!rest.isEmpty() && count > 0)
            rest = rest.sliced(qMin(count, rest.size()));
    };
    dropFront(p - 1 + KeyPrefix.size());

    QList<int> flags;
    // The first flag is taken to be one character.
    qsizetype sep = 1 + FlagSeparator.size();
    while (sep != 0) {
        const QStringView token = Text::cut(rest, 1, sep - 1);
        dropFront(sep);
        sep = Text::search(rest, FlagSeparator);
        flags.append(toInteger(token));
        if (sep == 0)
            flags.append(toInteger(Text::cut(rest, 1, 1)));
    }
    return flags;
}
