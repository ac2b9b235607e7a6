/*
 * Turns a test's kind and its answers' flags into text; true, false, true becomes "101", and an
 * empty list an empty string.
 */
#include "recordwords.h"

QString kindName(TestKind kind)
{
    switch (kind) {
    case TestKind::Ticket: break;
    case TestKind::Marathon: return QStringLiteral("marathon");
    case TestKind::Hardest: return QStringLiteral("hardest");
    }
    return QStringLiteral("ticket");
}

QString flagsText(const QList<bool> &flags)
{
    QString text;
    for (bool flag : flags)
        text += flag ? u'1' : u'0';
    return text;
}
