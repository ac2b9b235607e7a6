#pragma once

// Reading a bank text line by line, and what kind of line each is.

#include <QStringView>

namespace Validation {

struct Line
{
    qsizetype start = 0;
    qsizetype size = 0;
    int number = 0; // 1-based
};

// Lines as the loader counts them: CR LF, a lone CR and a lone LF each end
// one, and a break at the very end opens no further line.
class LineReader
{
public:
    explicit LineReader(QStringView text)
        : m_text(text)
    { }

    bool next(Line &line);

private:
    QStringView m_text;
    qsizetype m_pos = 0;
    int m_number = 0;
};

// The lookups search for ASCII digits only.
constexpr bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The number of digits from s[from] on.
qsizetype digitRun(QStringView s, qsizetype from);

// The number written as digits, or -1 if it cannot be a question or answer
// number (0, a leading zero, too long).
int numberFrom(QStringView digits);

// "[" and a digit: the lookups take it for a header.
bool isHeaderLine(QStringView s);

enum class LineKind { Empty, Wording, Answer, Key, Picture, Explanation, Other };
LineKind classify(QStringView s);

// "Res=", " res =": a key written otherwise, which the lookups do not find.
// The length of its prefix up to and with the "=", or 0.
qsizetype misspeltKeyPrefix(QStringView s);

} // namespace Validation
