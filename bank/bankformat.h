#pragma once

// The bank file format: every rule of it that code elsewhere relies on. The
// bank/ library owns reading, cutting and checking banks; it knows no exam.

#include <QByteArrayView>
#include <QStringConverter>
#include <QStringView>

#include <array>

// Each question has this many answers at least and at most.
inline constexpr int MinAnswers = 2;
inline constexpr int MaxAnswers = 6;

// Every line of a loaded bank ends in this break, whatever the file used.
inline constexpr QStringView LineBreak = u"\r\n";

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
