#include "problemwording.h"

#include "bankformat.h"

namespace Validation {

namespace {

// How far a quote reaches either side of a bad pattern to show its word.
constexpr qsizetype QuoteContext = 12;

} // namespace

QString quoted(QStringView s)
{
    QString out = QStringLiteral("«");
    if (s.size() > QuoteLimit) {
        out += s.left(QuoteLimit);
        out += u'…';
    } else {
        out += s;
    }
    out += u'»';
    return out;
}

QString quotedWord(QStringView s, qsizetype from, qsizetype to)
{
    qsizetype a = from;
    qsizetype b = to;
    while (a > 0 && !s[a - 1].isSpace() && from - a < QuoteContext)
        --a;
    while (b < s.size() && !s[b].isSpace() && b - to < QuoteContext)
        ++b;
    return quoted(s.sliced(a, b - a));
}

QString headerName(qsizetype number)
{
    return QStringLiteral("«%1»").arg(headerText(number));
}

QString counted(qsizetype n, QStringView one, QStringView few, QStringView many)
{
    const qsizetype n10 = n % 10;
    const qsizetype n100 = n % 100;
    QStringView form = many;
    if (n10 == 1 && n100 != 11)
        form = one;
    else if (n10 >= 2 && n10 <= 4 && (n100 < 12 || n100 > 14))
        form = few;
    QString out = QString::number(n);
    out += u' ';
    out += form;
    return out;
}

QString say(int question, const QString &text)
{
    if (question > 0)
        return QStringLiteral("Вопрос %1: ").arg(question) + text;
    QString out = text;
    if (!out.isEmpty())
        out[0] = out[0].toUpper();
    return out;
}

} // namespace Validation
