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

QString ExtractQuestionText(QStringView questionBlock)
{
    const qsizetype a = Text::search(questionBlock, u"que=");
    const qsizetype b = Text::search(questionBlock, u"1=");
    return Text::cut(questionBlock, a + 4, b - a - 6).toString();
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
