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

// After the key and before the empty line a section may carry, in this
// order, a line of each of these, or of one, or none:
//   pic=pictures/7.svg   PicturePrefix, then the path of the question's picture
//   exp=Because …        ExplanationPrefix, then why the right answers are right
// The lookups never see them: they read the section without these lines.
inline constexpr QStringView PicturePrefix = u"pic=";
inline constexpr QStringView ExplanationPrefix = u"exp=";
static_assert(PicturePrefix.back() == PrefixEnd && ExplanationPrefix.back() == PrefixEnd);

// A picture's path leads from the bank's folder to the file, its names
// between PathSeparator signs; ParentFolder may step back only as far as
// the bank's folder.
inline constexpr QChar PathSeparator = u'/';
inline constexpr QStringView ParentFolder = u"..";
inline constexpr QStringView CurrentFolder = u".";

// What makes a picture's path unusable, and where in the path it shows.
struct PicturePathFault
{
    enum class Kind { None, Empty, Absolute, Backslash, ClimbsOut };
    Kind kind = Kind::None;
    qsizetype at = 0; // 0-based, in the path
};

inline PicturePathFault picturePathFault(QStringView path)
{
    using Kind = PicturePathFault::Kind;
    if (path.isEmpty())
        return {Kind::Empty};
    const bool drive = path.size() >= 2 && path[1] == u':' && path[0].isLetter() && path[0].unicode() < 0x80;
    if (path.front() == PathSeparator || path.front() == u'\\' || drive)
        return {Kind::Absolute};
    if (const qsizetype backslash = path.indexOf(u'\\'); backslash >= 0)
        return {Kind::Backslash, backslash};
    qsizetype depth = 0;
    for (qsizetype from = 0; from <= path.size();) {
        qsizetype to = path.indexOf(PathSeparator, from);
        if (to < 0)
            to = path.size();
        const QStringView name = path.sliced(from, to - from);
        if (name == ParentFolder && --depth < 0)
            return {Kind::ClimbsOut, from};
        if (!name.isEmpty() && name != CurrentFolder && name != ParentFolder)
            ++depth;
        from = to + 1;
    }
    return {};
}

// Pictures the trainer shows: these formats, and no larger than this, so
// that a picture can never exhaust the memory or stall the window.
inline constexpr QStringView PictureFormats = u"PNG, JPEG, WebP, GIF, BMP или SVG";
inline constexpr qint64 MaxPictureBytes = qint64(20) << 20;
inline constexpr qint64 MaxPicturePixels = 25'000'000;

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
