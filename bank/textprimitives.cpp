#include "textprimitives.h"

namespace Text {

qsizetype search(QStringView text, QStringView pattern)
{
    return text.indexOf(pattern) + 1;
}

QString cut(QStringView text, qsizetype start, qsizetype count)
{
    if (count <= 0 || start > text.size())
        return {};
    start = qMax<qsizetype>(start, 1);
    return text.mid(start - 1, qMin(count, text.size() - start + 1)).toString();
}

} // namespace Text
