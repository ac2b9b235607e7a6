#include "textprimitives.h"

namespace Text {

qsizetype search(QStringView text, QStringView pattern)
{
    // Lookups of a few characters in a megabyte-long section: finding the
    // first character is vectorised and far faster than the general string
    // search, and bank texts rarely hold the keys' first characters.
    if (pattern.isEmpty())
        return text.indexOf(pattern) + 1;
    const QChar first = pattern.front();
    const QStringView rest = pattern.sliced(1);
    const qsizetype last = text.size() - pattern.size();
    for (qsizetype at = text.indexOf(first); at >= 0 && at <= last; at = text.indexOf(first, at + 1)) {
        if (text.sliced(at + 1, rest.size()) == rest)
            return at + 1;
    }
    return 0;
}

QStringView cut(QStringView text, qsizetype start, qsizetype count)
{
    if (count <= 0 || start > text.size())
        return {};
    start = qMax<qsizetype>(start, 1);
    return text.mid(start - 1, qMin(count, text.size() - start + 1));
}

} // namespace Text
