#include "problemwording.h"

#include "bankformat.h"
#include "russiantext.h"

namespace Validation {

namespace {

// How far a quote reaches either side of a bad pattern to show its word.
constexpr qsizetype QuoteContext = 12;

} // namespace

QString quoted(QStringView s)
{
    return u'«' + clipped(s, QuoteLimit) + u'»';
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
