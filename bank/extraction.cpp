#include "extraction.h"

#include "bankerror.h"
#include "bankformat.h"
#include "textprimitives.h"

namespace {

QString decimal(int n)
{
    return QString::number(n);
}

int toInteger(QStringView token)
{
    // Plain decimal digits with an optional leading minus, nothing else.
    bool ok = false;
    const int value = token.toInt(&ok, 10);
    const bool plain
        = !token.isEmpty() && !token.startsWith(u'+') && !token.front().isSpace() && !token.back().isSpace();
    if (!ok || !plain) {
        const QString quoted = token.size() > QuoteLimit ? token.left(QuoteLimit).toString() + u'…' : token.toString();
        throw BankError(QStringLiteral("«%1» не является целым числом.").arg(quoted));
    }
    return value;
}

} // namespace

QStringView SelectQuestionBlock(QStringView bankText, int questionNo)
{
    const qsizetype from = Text::search(bankText, QString(u'[' + decimal(questionNo)));
    const qsizetype to = Text::search(bankText, QString(u'[' + decimal(questionNo + 1)));
    return Text::cut(bankText, from, to - from);
}

QStringView ExtractQuestionText(QStringView questionBlock)
{
    const qsizetype a = Text::search(questionBlock, u"que=");
    const qsizetype b = Text::search(questionBlock, u"1=");
    return Text::cut(questionBlock, a + 4, b - a - 6);
}

int CountAnswers(QStringView questionBlock)
{
    return int(questionBlock.count(u'\r')) - 4;
}

QString AnswerText(QStringView questionBlock, int k)
{
    const qsizetype b = Text::search(questionBlock, QString(decimal(k) + u'='));
    const qsizetype c = Text::search(questionBlock, QString(decimal(k + 1) + u'='));
    const qsizetype d = c != 0 ? c : Text::search(questionBlock, u"res=");
    return Text::cut(questionBlock, b + 2, d - b - 2).toString();
}

QStringList AnswerTexts(QStringView questionBlock, int n)
{
    // Every lookup here ends in "=", so walking the "=" signs in order meets
    // each pattern's first occurrence first: "k=" for k = 1 ... n + 1, and "res=".
    n = qMax(n, 0);
    QStringList numbers;
    for (int k = 1; k <= n + 1; ++k)
        numbers.append(decimal(k));
    QList<qsizetype> found(n + 1, 0); // 1-based places of "1=" ... "n+1=", 0 if absent
    qsizetype res = 0;
    qsizetype missing = n + 2;
    for (qsizetype sign = questionBlock.indexOf(u'='); sign >= 0 && missing > 0;
         sign = questionBlock.indexOf(u'=', sign + 1)) {
        const QStringView before = questionBlock.first(sign);
        for (int k = 0; k <= n; ++k) {
            if (found[k] == 0 && before.endsWith(numbers[k])) {
                found[k] = sign - numbers[k].size() + 1;
                --missing;
            }
        }
        if (res == 0 && before.endsWith(u"res")) {
            res = sign - 2;
            --missing;
        }
    }

    QStringList texts;
    for (int k = 1; k <= n; ++k) {
        const qsizetype b = found[k - 1];
        const qsizetype d = found[k] != 0 ? found[k] : res;
        texts.append(Text::cut(questionBlock, b + 2, d - b - 2).toString());
    }
    return texts;
}

QList<int> ReadAnswerKey(QStringView questionBlock)
{
    // The tail after "res=" is taken apart from the front, one flag at a time.
    // Advancing an offset instead of removing from a copy keeps it linear.
    const qsizetype p = Text::search(questionBlock, u"res=");
    QStringView rest = questionBlock;
    auto dropFront = [&rest](qsizetype count) {
        // Dropping characters from an empty text leaves it empty.
        if (!rest.isEmpty() && count > 0)
            rest = rest.sliced(qMin(count, rest.size()));
    };
    dropFront(p + 3);

    QList<int> flags;
    qsizetype sep = 2;
    while (sep != 0) {
        const QStringView token = Text::cut(rest, 1, sep - 1);
        dropFront(sep);
        sep = Text::search(rest, u" ");
        flags.append(toInteger(token));
        if (sep == 0)
            flags.append(toInteger(Text::cut(rest, 1, 1)));
    }
    return flags;
}
