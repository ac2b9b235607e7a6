/*
 * Splits bank text into numbered lines and sorts a line by its first characters. A line is handed
 * out as a position and size, so callers cut the view from the same text themselves.
 */
#include "banklines.h"

#include "bankformat.h"

namespace Validation {

namespace {

// Longer digit runs are no question's number, and would overflow an int.
constexpr qsizetype MaxNumberDigits = 9;

} // namespace

bool LineReader::next(Line &line)
{
    const qsizetype n = m_text.size();
    if (m_pos >= n)
        return false;
    qsizetype p = m_pos;
    while (p < n && m_text[p] != u'\r' && m_text[p] != u'\n')
        ++p;
    line = {m_pos, p - m_pos, ++m_number};
    // In "a\r\nb" the break at 1 is stepped over as a pair, to 3. After a final break m_pos equals
    // n, so the next call returns false.
    if (p < n)
        p += (m_text[p] == u'\r' && p + 1 < n && m_text[p + 1] == u'\n') ? 2 : 1;
    m_pos = p;
    return true;
}

qsizetype digitRun(QStringView s, qsizetype from)
{
    qsizetype end = from;
    while (end < s.size() && isDigit(s[end]))
        ++end;
    return end - from;
}

int numberFrom(QStringView digits)
{
    // The empty test must come first, as front() needs a character.
    if (digits.isEmpty() || digits.front() == u'0' || digits.size() > MaxNumberDigits)
        return -1;
    return digits.toInt();
}

bool isHeaderLine(QStringView s)
{
    return s.size() >= 2 && s[0] == HeaderOpen && isDigit(s[1]);
}

LineKind classify(QStringView s)
{
    if (s.isEmpty())
        return LineKind::Empty;
    if (s.startsWith(WordingPrefix))
        return LineKind::Wording;
    if (s.startsWith(KeyPrefix))
        return LineKind::Key;
    if (s.startsWith(PicturePrefix))
        return LineKind::Picture;
    if (s.startsWith(ExplanationPrefix))
        return LineKind::Explanation;
    // "12=x" has 2 digits and then the sign; a bare "12" is Other, and the size test keeps
    // s[digits] in range.
    const qsizetype digits = digitRun(s, 0);
    if (digits > 0 && digits < s.size() && s[digits] == PrefixEnd)
        return LineKind::Answer;
    return LineKind::Other;
}

// For " res =1" the name starts at 1, the sign stands at 5 and the result is 6.
qsizetype misspeltKeyPrefix(QStringView s)
{
    if (s.startsWith(KeyPrefix))
        return 0;
    qsizetype at = 0;
    while (at < s.size() && s[at] == u' ')
        ++at;
    if (s.sliced(at).left(KeyName.size()).compare(KeyName, Qt::CaseInsensitive) != 0)
        return 0;
    at += KeyName.size();
    while (at < s.size() && s[at] == u' ')
        ++at;
    return at < s.size() && s[at] == PrefixEnd ? at + 1 : 0;
}

} // namespace Validation
