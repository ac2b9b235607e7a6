/*
 * Formats a finding as one terminal line, escaping the file name and message so that a line break
 * in either cannot split it.
 */
#include "diagnosticline.h"

QString diagnosticLine(const QString &file, const Diagnostic &diagnostic)
{
    QString place = escapedForTerminal(file) + u':' + QString::number(diagnostic.line) + u':';
    if (diagnostic.column > 0)
        place += QString::number(diagnostic.column) + u':';
    // All three values go into one arg() call, so a "%2" inside a file name is not taken for a
    // placeholder.
    return QStringLiteral("%1 %2: %3\n")
        .arg(place, diagnostic.error ? QStringLiteral("ошибка") : QStringLiteral("предупреждение"),
            escapedForTerminal(diagnostic.message));
}

QString escapedForTerminal(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool control = u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0x2028 || u == 0x2029
            || (u >= 0x200E && u <= 0x200F) || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
        if (!control)
            out += c;
        else
            out += (u < 0x100 ? QStringLiteral("\\x") : QStringLiteral("\\u"))
                + QString::number(u, 16).toUpper().rightJustified(u < 0x100 ? 2 : 4, u'0');
    }
    return out;
}
