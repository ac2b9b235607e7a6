#pragma once

// The bank file format: every rule of it that code elsewhere relies on. The
// bank/ library owns reading, cutting and checking banks; it knows no exam.

#include <QByteArrayView>
#include <QString>
#include <QStringConverter>
#include <QStringView>

#include <array>

// Each question has this many answers at least and at most.
inline constexpr int MinAnswers = 2;
inline constexpr int MaxAnswers = 6;

// Every line of a loaded bank ends in this break, whatever the file used.
inline constexpr QStringView LineBreak = u"\r\n";

// Each question has a section of consecutive lines:
//   [7]            the header: HeaderOpen, the question's number, HeaderClose
//   que=Wording    WordingPrefix, then the wording
//   1=Answer       answerPrefix(k), then the text of answer k = 1, 2, ...
//   res=1 0        KeyPrefix, then a flag per answer, FlagSeparator between
//   (empty line)
// The header of the next number ends it, so one follows the last question.
inline constexpr QChar HeaderOpen = u'[';
inline constexpr QChar HeaderClose = u']';
inline constexpr QChar PrefixEnd = u'=';
inline constexpr QStringView WordingPrefix = u"que=";
inline constexpr QStringView KeyPrefix = u"res=";
static_assert(WordingPrefix.back() == PrefixEnd && KeyPrefix.back() == PrefixEnd);
// "res": what stands before a PrefixEnd in the key's line.
inline constexpr QStringView KeyName = KeyPrefix.chopped(1);
inline constexpr QStringView FlagSeparator = u" ";
inline constexpr QStringView RightFlag = u"1";
inline constexpr QStringView WrongFlag = u"0";

// "[7": where the lookups take question 7 to start.
inline QString headerStart(qsizetype number)
{
    return HeaderOpen + QString::number(number);
}
// "[7]"
inline QString headerText(qsizetype number)
{
    return headerStart(number) + HeaderClose;
}
// "2=": how the line of answer k begins.
inline QString answerPrefix(qsizetype k)
{
    return QString::number(k) + PrefixEnd;
}

// A byte-order mark picks the encoding; they are tried in this order.
struct ByteOrderMark
{
    QByteArrayView bytes;
    QStringConverter::Encoding encoding;
};
inline constexpr std::array<ByteOrderMark, 3> ByteOrderMarks {{
    {"\xEF\xBB\xBF", QStringConverter::Utf8},
    {"\xFF\xFE", QStringConverter::Utf16LE},
    {"\xFE\xFF", QStringConverter::Utf16BE},
}};

// Tickets: ticket t holds questions firstQuestionOf(t) ... lastQuestionOf(t).
inline constexpr int QuestionsPerTicket = 12;
inline constexpr int TicketCount = 30;

constexpr int firstQuestionOf(int ticket)
{
    return QuestionsPerTicket * (ticket - 1) + 1;
}
constexpr int lastQuestionOf(int ticket)
{
    return QuestionsPerTicket * ticket;
}
constexpr int ticketOf(int question)
{
    return (question - 1) / QuestionsPerTicket + 1;
}

// A malformed line can run on for pages; messages quote only this many
// characters of it.
inline constexpr qsizetype QuoteLimit = 40;
