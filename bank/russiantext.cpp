/*
 * Cuts long text and chooses the Russian noun form that goes with a number.
 */
#include "russiantext.h"

QString clipped(QStringView text, qsizetype limit)
{
    // The ellipsis comes on top of the limit, so a cut text is longer than limit.
    return text.size() <= limit ? text.toString() : text.first(limit).toString() + Ellipsis;
}

PluralForm pluralForm(qint64 n)
{
    const qint64 last = n % 10;
    const qint64 lastTwo = n % 100;
    // Tested before the last digit: 12 and 111 take Many, though 22 takes Few and 21 One.
    if (lastTwo >= 11 && lastTwo <= 14)
        return PluralForm::Many;
    if (last == 1)
        return PluralForm::One;
    if (last >= 2 && last <= 4)
        return PluralForm::Few;
    return PluralForm::Many;
}

QString counted(qint64 n, QStringView one, QStringView few, QStringView many)
{
    const PluralForm form = pluralForm(n);
    return QString::number(n) + u' '
        + (form == PluralForm::One ? one : form == PluralForm::Few ? few : many).toString();
}
