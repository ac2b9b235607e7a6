#include "bankvalidator.h"

#include "bankerror.h"
#include "extraction.h"

#include <iterator>
#include <vector>

namespace {

constexpr int MinAnswers = 2;
constexpr int MaxAnswers = 6;
// Longer digit runs are no question's number, and would overflow an int.
constexpr qsizetype MaxNumberDigits = 9;
// A malformed line can run on for pages; messages quote only its start.
constexpr qsizetype QuoteLimit = 40;
// How far a quote reaches either side of a bad pattern to show its word.
constexpr qsizetype QuoteContext = 12;

bool isDigit(QChar c)
{
    // The lookups search for ASCII digits only.
    return c >= u'0' && c <= u'9';
}

qsizetype digitRun(QStringView s, qsizetype from)
{
    qsizetype end = from;
    while (end < s.size() && isDigit(s[end]))
        ++end;
    return end - from;
}

// The number written as digits, or -1 if it cannot be a question or answer
// number (0, a leading zero, too long).
int numberFrom(QStringView digits)
{
    if (digits.isEmpty() || digits.front() == u'0' || digits.size() > MaxNumberDigits)
        return -1;
    return digits.toInt();
}

QString quoted(QStringView s)
{
    QString out = QStringLiteral("«");
    if (s.size() > QuoteLimit) {
        out += s.left(QuoteLimit);
        out += u'…';
    } else {
        out += s;
    }
    out += u'»';
    return out;
}

// The word around s[from, to), so the author can find the spot with a search.
QString quotedWord(QStringView s, qsizetype from, qsizetype to)
{
    qsizetype a = from;
    qsizetype b = to;
    while (a > 0 && !s[a - 1].isSpace() && from - a < QuoteContext)
        --a;
    while (b < s.size() && !s[b].isSpace() && b - to < QuoteContext)
        ++b;
    return quoted(s.sliced(a, b - a));
}

QString header(qsizetype number)
{
    return QStringLiteral("«[%1]»").arg(number);
}

QString counted(qsizetype n, QStringView one, QStringView few, QStringView many)
{
    const qsizetype n10 = n % 10;
    const qsizetype n100 = n % 100;
    QStringView form = many;
    if (n10 == 1 && n100 != 11)
        form = one;
    else if (n10 >= 2 && n10 <= 4 && (n100 < 12 || n100 > 14))
        form = few;
    QString out = QString::number(n);
    out += u' ';
    out += form;
    return out;
}

// "Вопрос 7: …", or the text alone, capitalised, when it is no question's.
QString say(int question, const QString &text)
{
    if (question > 0)
        return QStringLiteral("Вопрос %1: ").arg(question) + text;
    QString out = text;
    if (!out.isEmpty())
        out[0] = out[0].toUpper();
    return out;
}

struct Line
{
    qsizetype start = 0;
    qsizetype size = 0;
    int number = 0;
};

// Lines as the loader counts them: CR LF, a lone CR and a lone LF each end
// one, and a break at the very end opens no further line.
class LineReader
{
public:
    explicit LineReader(QStringView text)
        : m_text(text)
    { }

    bool next(Line &line)
    {
        const qsizetype n = m_text.size();
        if (m_pos >= n)
            return false;
        qsizetype p = m_pos;
        while (p < n && m_text[p] != u'\r' && m_text[p] != u'\n')
            ++p;
        line = {m_pos, p - m_pos, ++m_number};
        if (p < n)
            p += (m_text[p] == u'\r' && p + 1 < n && m_text[p + 1] == u'\n') ? 2 : 1;
        m_pos = p;
        return true;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
    int m_number = 0;
};

bool isHeaderLine(QStringView s)
{
    return s.size() >= 2 && s[0] == u'[' && isDigit(s[1]);
}

enum class Kind { Empty, Wording, Answer, Key, Other };

Kind classify(QStringView s)
{
    if (s.isEmpty())
        return Kind::Empty;
    if (s.startsWith(u"que="))
        return Kind::Wording;
    if (s.startsWith(u"res="))
        return Kind::Key;
    const qsizetype digits = digitRun(s, 0);
    if (digits > 0 && digits < s.size() && s[digits] == u'=')
        return Kind::Answer;
    return Kind::Other;
}

struct Header
{
    enum class Issue { None, OutOfPlace, WrongNumber, Gap };

    qsizetype pos = 0; // of its "["
    int line = 0;
    QStringView digits; // the number as written
    int number = -1; // -1 when the digits are no question number
    int role = 0; // the question it heads; 0 when it stands out of place
    int lastLine = 0; // the last line before the next header or the end
    bool hasBody = false; // a non-empty line before the next header
    Issue issue = Issue::None;
    int expected = 0; // the number due here, for an issue
};

struct Occurrence
{
    qsizetype pos = -1;
    int line = 0;
};

// Keeps the first ProblemLimit problems in file order however many are added,
// and every question any of them breaks.
class ProblemSink
{
public:
    void reset(int questionCount)
    {
        m_questionCount = questionCount;
        m_broken.assign(size_t(questionCount) + 1, false);
    }

    void add(int line, int question, const QString &text)
    {
        ++m_total;
        if (question >= 1 && question <= m_questionCount)
            m_broken[size_t(question)] = true;
        Entry entry {line, m_total, {line, question, say(question, text)}};
        if (qsizetype(m_kept.size()) < BankCheck::ProblemLimit) {
            m_kept.push_back(std::move(entry));
            std::push_heap(m_kept.begin(), m_kept.end(), before);
        } else if (before(entry, m_kept.front())) {
            std::pop_heap(m_kept.begin(), m_kept.end(), before);
            dropped(m_kept.back().line);
            m_kept.back() = std::move(entry);
            std::push_heap(m_kept.begin(), m_kept.end(), before);
        } else {
            dropped(line);
        }
    }

    bool isBroken(int question) const { return m_broken[size_t(question)]; }
    qsizetype total() const { return m_total; }

    void finish(BankCheck &check)
    {
        std::sort_heap(m_kept.begin(), m_kept.end(), before);
        check.problems.reserve(qsizetype(m_kept.size()) + 1);
        for (Entry &entry : m_kept)
            check.problems.append(std::move(entry.problem));
        const qsizetype rest = m_total - qsizetype(m_kept.size());
        if (rest > 0)
            check.problems.append({m_firstDroppedLine, 0,
                QStringLiteral("…и ещё %1 (исправьте найденные и проверьте банк снова)")
                    .arg(counted(rest, u"проблема", u"проблемы", u"проблем"))});
        check.problemTotal = m_total;
        for (int q = 1; q <= m_questionCount; ++q) {
            if (m_broken[size_t(q)])
                check.brokenQuestions.append(q);
        }
    }

private:
    struct Entry
    {
        int line;
        qsizetype seq; // keeps problems of one line in the order they were found
        BankProblem problem;
    };

    static bool before(const Entry &a, const Entry &b) { return a.line != b.line ? a.line < b.line : a.seq < b.seq; }

    void dropped(int line)
    {
        if (m_firstDroppedLine == 0 || line < m_firstDroppedLine)
            m_firstDroppedLine = line;
    }

    std::vector<Entry> m_kept; // a max-heap, so the last in file order goes first
    std::vector<bool> m_broken;
    qsizetype m_total = 0;
    int m_questionCount = 0;
    int m_firstDroppedLine = 0;
};

// A wording, an answer or the rest of a header line, named for the messages
// only when one is needed.
struct Place
{
    enum Kind { Wording, Answer, HeaderRest } kind;
    QStringView number = {}; // of an answer, as written

    QString in() const // "в ответе 3"
    {
        switch (kind) {
        case Wording: return QStringLiteral("в тексте вопроса");
        case Answer: return QStringLiteral("в ответе %1").arg(number);
        case HeaderRest: break;
        }
        return QStringLiteral("в строке заголовка");
    }
    QString empty() const
    {
        return kind == Answer ? QStringLiteral("у ответа %1 нет текста").arg(number)
                              : QStringLiteral("нет текста вопроса");
    }
};

// Whether the lookups give exactly the pieces the section's lines hold: the
// last word on a section, whatever the checks before it missed.
bool readsAsWritten(QStringView block)
{
    // Header, wording, n answers, key, empty line; each ends in CR LF and
    // holds no other line break.
    QStringView lines[MaxAnswers + 4];
    qsizetype count = 0;
    for (qsizetype pos = 0; pos < block.size();) {
        const qsizetype cr = block.indexOf(u'\r', pos);
        if (cr < 0 || cr + 1 >= block.size() || block[cr + 1] != u'\n' || count == qsizetype(std::size(lines)))
            return false;
        lines[count] = block.sliced(pos, cr - pos);
        if (lines[count].contains(u'\n'))
            return false;
        ++count;
        pos = cr + 2;
    }
    const qsizetype n = count - 4;
    if (n < MinAnswers || !lines[1].startsWith(u"que=") || !lines[n + 2].startsWith(u"res=") || !lines[n + 3].isEmpty())
        return false;
    if (ExtractQuestionText(block) != lines[1].sliced(4) || CountAnswers(block) != n)
        return false;
    for (qsizetype k = 1; k <= n; ++k) {
        const QStringView line = lines[1 + k];
        if (line.size() < 2 || line[0] != QChar(char16_t(u'0' + k)) || line[1] != u'=')
            return false;
        // The answer with the CR LF after it, as AnswerText keeps it.
        if (AnswerText(block, int(k)) != QStringView(line.data() + 2, line.size()))
            return false;
    }
    const QStringView flags = lines[n + 2].sliced(4);
    if (flags.size() != 2 * n - 1)
        return false;
    QList<int> written;
    for (qsizetype i = 0; i < flags.size(); ++i) {
        const bool flag = i % 2 == 0;
        if (flag ? flags[i] != u'0' && flags[i] != u'1' : flags[i] != u' ')
            return false;
        if (flag)
            written.append(flags[i] == u'1' ? 1 : 0);
    }
    try {
        return ReadAnswerKey(block) == written;
    } catch (const BankError &) {
        return false;
    }
}

class Validator
{
public:
    explicit Validator(QStringView text)
        : m_text(text)
    { }

    BankCheck run()
    {
        BankCheck check;
        if (m_text.isEmpty()) {
            m_sink.reset(0);
            m_sink.add(1, 0,
                QStringLiteral("банк пуст: в нём нет ни одной строки (так читается и файл с меткой "
                               "UTF-8, в котором есть недопустимые байты)"));
            m_sink.finish(check);
            return check;
        }
        readHeaders();
        if (m_headers.empty()) {
            m_sink.reset(0);
            m_sink.add(1, 0, QStringLiteral("в банке нет ни одного заголовка вопроса вида «[1]»"));
            m_sink.finish(check);
            return check;
        }
        numberHeaders();
        m_sink.reset(m_questionCount);
        readSections();
        checkLookups();
        if (m_questionCount == 0 && m_sink.total() == 0)
            m_sink.add(m_headers.front().line, 0, QStringLiteral("в банке нет ни одного вопроса"));

        check.questionCount = m_questionCount;
        check.questionLines.reserve(m_questionCount + 1);
        for (int q = 1; q <= m_questionCount + 1; ++q) {
            const qsizetype h = m_assigned[size_t(q)];
            check.questionLines.append(h >= 0 ? m_headers[size_t(h)].line : 0);
        }
        m_sink.finish(check);
        return check;
    }

private:
    QStringView lineText(const Line &line) const { return m_text.sliced(line.start, line.size); }

    // The question a section or header belongs to for the messages: 0 past
    // the closing header.
    int owner(int role) const
    {
        if ((role >= 1 && role <= m_questionCount) || (role > 0 && role == m_unclosed))
            return role;
        return 0;
    }

    void readHeaders()
    {
        LineReader reader(m_text);
        Line line;
        while (reader.next(line)) {
            const QStringView s = lineText(line);
            if (isHeaderLine(s)) {
                Header h;
                h.pos = line.start;
                h.line = line.number;
                h.digits = s.sliced(1, digitRun(s, 1));
                h.number = numberFrom(h.digits);
                m_headers.push_back(h);
            } else if (!m_headers.empty() && !s.isEmpty()) {
                m_headers.back().hasBody = true;
            }
            if (!m_headers.empty())
                m_headers.back().lastLine = line.number;
        }
    }

    // Gives each header the question it heads, or none. A wrong number is
    // taken for a typo of the due one, unless the numbering goes on from it:
    // then questions were left out. The left-out ones are budgeted by the
    // number of headers, so a stray huge number cannot blow up the count.
    void numberHeaders()
    {
        int due = 1;
        qsizetype budget = qsizetype(m_headers.size());
        for (size_t i = 0; i < m_headers.size(); ++i) {
            Header &h = m_headers[i];
            const int w = h.number;
            if (w == due) {
                h.role = due++;
                continue;
            }
            h.expected = due;
            if (w > 0 && w < due) {
                h.issue = Header::Issue::OutOfPlace;
                continue;
            }
            const int next = i + 1 < m_headers.size() ? m_headers[i + 1].number : -1;
            if (w > due && next == w + 1 && w - due <= budget) {
                budget -= w - due;
                h.issue = Header::Issue::Gap;
                h.role = w;
                due = w + 1;
            } else {
                h.issue = Header::Issue::WrongNumber;
                h.role = due++;
            }
        }
        m_assigned.assign(size_t(due) + 1, -1);
        for (size_t i = 0; i < m_headers.size(); ++i) {
            if (m_headers[i].role > 0)
                m_assigned[size_t(m_headers[i].role)] = qsizetype(i);
        }
        const int last = due - 1;
        if (m_headers[size_t(m_assigned[size_t(last)])].hasBody)
            m_unclosed = last;
        m_questionCount = last - 1;
    }

    void readSections()
    {
        m_first.assign(size_t(m_questionCount) + 2, {});
        LineReader reader(m_text);
        Line line;
        qsizetype current = -1;
        int section = 0; // the question whose piece the lines are in
        std::vector<Line> body;
        while (reader.next(line)) {
            const QStringView s = lineText(line);
            noteBrackets(s, line);
            if (isHeaderLine(s)) {
                finishSection(current, body);
                body.clear();
                ++current;
                const Header &h = m_headers[size_t(current)];
                if (h.role > 0)
                    section = h.role;
                checkHeader(h, section, s);
                continue;
            }
            body.push_back(line);
        }
        finishSection(current, body);
    }

    // Records the first place of "[" + p for every number p up to the closing
    // one that is a prefix of a "[digits" run: where the lookups will look.
    void noteBrackets(QStringView s, const Line &line)
    {
        const qsizetype limit = m_questionCount + 1;
        for (qsizetype i = s.indexOf(u'['); i >= 0; i = s.indexOf(u'[', i + 1)) {
            qsizetype value = 0;
            for (qsizetype d = i + 1; d < s.size() && isDigit(s[d]); ++d) {
                value = value * 10 + (s[d].unicode() - u'0');
                if (value == 0 || value > limit)
                    break;
                Occurrence &first = m_first[size_t(value)];
                if (first.pos < 0)
                    first = {line.start + i, line.number};
            }
        }
    }

    void checkHeader(const Header &h, int section, QStringView s)
    {
        const QString written = quoted(s);
        switch (h.issue) {
        case Header::Issue::None: break;
        case Header::Issue::OutOfPlace: {
            const int q = owner(section);
            const qsizetype earlier = m_assigned[size_t(h.number)];
            QString text;
            if (q == 0 && section > 0)
                text = QStringLiteral("заголовок %1 стоит после закрывающего заголовка %2; строки после него не "
                                      "относятся ни к одному вопросу")
                           .arg(written, header(section));
            else if (earlier >= 0)
                text = QStringLiteral("лишний заголовок %1: заголовок %2 уже есть в строке %3")
                           .arg(written, header(h.number))
                           .arg(m_headers[size_t(earlier)].line);
            else
                text = QStringLiteral("заголовок %1 не на своём месте: здесь ожидался %2")
                           .arg(written, header(h.expected));
            m_sink.add(h.line, q, text);
            break;
        }
        case Header::Issue::WrongNumber: {
            const bool closing = owner(h.role) == 0;
            const int q = closing ? m_questionCount : h.role;
            QString text;
            if (h.digits.front() == u'0')
                text = QStringLiteral("номер в заголовке %1 начинается с нуля, нужен %2")
                           .arg(written, header(h.expected));
            else if (closing)
                text = QStringLiteral("ожидался закрывающий заголовок %1, а стоит %2").arg(header(h.expected), written);
            else
                text = QStringLiteral("ожидался заголовок %1, а стоит %2").arg(header(h.expected), written);
            m_sink.add(h.line, q, text);
            break;
        }
        case Header::Issue::Gap: {
            const QString missing = h.number - h.expected == 1
                ? QStringLiteral("вопроса %1").arg(h.expected)
                : QStringLiteral("вопросов %1–%2").arg(h.expected).arg(h.number - 1);
            m_sink.add(h.line, h.expected,
                QStringLiteral("здесь ожидался заголовок %1, а стоит %2: %3 в банке нет")
                    .arg(header(h.expected), written, missing));
            break;
        }
        }
        const int q = h.role > 0 ? owner(h.role) : 0;
        if (q > 0)
            checkText(s.sliced(1 + h.digits.size()), h.line, q, {Place::HeaderRest}, false);
    }

    void finishSection(qsizetype current, const std::vector<Line> &body)
    {
        if (current < 0) {
            if (!body.empty())
                m_sink.add(body.front().number, 0,
                    QStringLiteral("до первого заголовка стоят строки, не относящиеся ни к одному вопросу"));
            return;
        }
        const Header &h = m_headers[size_t(current)];
        // A header out of place was reported; its lines lie in the previous
        // question's piece, which is broken by it anyway.
        const int q = h.role > 0 ? owner(h.role) : 0;
        if (q == 0)
            return;
        checkSection(q, h, body);
        if (q == m_unclosed)
            m_sink.add(h.lastLine, q,
                QStringLiteral("после вопроса нет заголовка %1, без него программа не найдёт конец вопроса %2")
                    .arg(header(qsizetype(q) + 1))
                    .arg(q));
    }

    void checkSection(int q, const Header &h, const std::vector<Line> &body)
    {
        qsizetype lastFilled = -1;
        qsizetype keyAt = -1;
        for (size_t i = 0; i < body.size(); ++i) {
            const QStringView s = lineText(body[i]);
            if (!s.isEmpty())
                lastFilled = qsizetype(i);
            if (keyAt < 0 && classify(s) == Kind::Key)
                keyAt = qsizetype(i);
        }
        if (lastFilled < 0) {
            m_sink.add(h.line, q, QStringLiteral("вопрос пуст: за заголовком нет ни текста, ни ответов, ни ключа"));
            return;
        }
        auto at = [&body](qsizetype i) -> const Line & { return body[size_t(i)]; };

        qsizetype i = 0;
        switch (classify(lineText(at(0)))) {
        case Kind::Wording:
            checkText(lineText(at(0)).sliced(4), at(0).number, q, {Place::Wording}, true);
            i = 1;
            break;
        case Kind::Other:
            m_sink.add(at(0).number, q, QStringLiteral("строка текста вопроса должна начинаться с «que=»"));
            i = 1;
            break;
        default: m_sink.add(at(0).number, q, QStringLiteral("нет строки «que=…» с текстом вопроса")); break;
        }

        const qsizetype answersEnd = keyAt >= 0 ? keyAt : lastFilled + 1;
        int n = 0;
        int due = 1;
        for (; i < answersEnd; ++i) {
            const Line &line = at(i);
            const QStringView s = lineText(line);
            switch (classify(s)) {
            case Kind::Answer: {
                ++n;
                const QStringView digits = s.left(digitRun(s, 0));
                if (n == MaxAnswers + 1)
                    m_sink.add(line.number, q,
                        QStringLiteral("ответов больше шести: ответ %1 лишний").arg(quoted(s.left(digits.size() + 1))));
                const int value = numberFrom(digits);
                if (value != due)
                    m_sink.add(line.number, q,
                        QStringLiteral("ожидался ответ «%1=», а стоит %2")
                            .arg(QString::number(due), quoted(s.left(digits.size() + 1))));
                due = value > 0 ? value + 1 : due + 1;
                checkText(s.sliced(digits.size() + 1), line.number, q, {Place::Answer, digits}, true);
                break;
            }
            case Kind::Wording:
                m_sink.add(
                    line.number, q, QStringLiteral("вторая строка «que=…»: текст вопроса пишется одной строкой"));
                break;
            case Kind::Empty: m_sink.add(line.number, q, QStringLiteral("лишняя пустая строка внутри вопроса")); break;
            default:
                m_sink.add(line.number, q,
                    QStringLiteral("строка %1 не похожа ни на ответ «%2=…», ни на ключ «res=…» (каждый ответ "
                                   "пишется одной строкой)")
                        .arg(quoted(s))
                        .arg(due));
                break;
            }
        }

        if (n < MinAnswers) {
            const int line = keyAt >= 0 ? at(keyAt).number : at(answersEnd - 1).number;
            m_sink.add(line, q,
                n == 0 ? QStringLiteral("у вопроса нет ни одного ответа «1=…»")
                       : QStringLiteral("у вопроса только один ответ, а нужно от двух до шести"));
        }
        if (keyAt < 0) {
            const qsizetype after = qMin<qsizetype>(answersEnd, qsizetype(body.size()) - 1);
            m_sink.add(at(after).number, q, QStringLiteral("нет строки ключа «res=…» после ответов"));
            return;
        }
        checkKey(lineText(at(keyAt)), n, at(keyAt).number, q);

        const qsizetype closing = keyAt + 1;
        if (closing >= qsizetype(body.size())) {
            m_sink.add(at(keyAt).number, q, QStringLiteral("после ключа нет пустой строки, закрывающей вопрос"));
            return;
        }
        if (!lineText(at(closing)).isEmpty())
            m_sink.add(at(closing).number, q,
                QStringLiteral("после ключа должна идти пустая строка, а стоит %1").arg(quoted(lineText(at(closing)))));
        const qsizetype extra = qsizetype(body.size()) - closing - 1;
        if (extra > 0)
            m_sink.add(at(closing + 1).number, q,
                QStringLiteral("после пустой строки, закрывающей вопрос, лишние строки до следующего "
                               "заголовка: %1")
                    .arg(extra));
    }

    void checkKey(QStringView line, int n, int lineNo, int q)
    {
        const QStringView flags = line.sliced(4);
        const QString key = quoted(line);
        if (flags.isEmpty()) {
            m_sink.add(lineNo, q, QStringLiteral("ключ «res=» пуст: нужен флаг 0 или 1 для каждого ответа"));
            return;
        }
        qsizetype count = 0;
        bool badSpace = false;
        QStringView badFlag;
        for (QStringView flag : flags.split(u' ')) {
            if (flag.isEmpty()) {
                badSpace = true;
                continue;
            }
            ++count;
            if (flag != u"0" && flag != u"1" && badFlag.isNull())
                badFlag = flag;
        }
        if (badSpace)
            m_sink.add(lineNo, q,
                QStringLiteral("в ключе %1 лишний пробел: флаги разделяются одним пробелом, без пробелов "
                               "в начале и в конце")
                    .arg(key));
        if (!badFlag.isNull())
            m_sink.add(
                lineNo, q, QStringLiteral("в ключе %1 флаг %2, а допустимы только 0 и 1").arg(key, quoted(badFlag)));
        if (n > 0 && count != n)
            m_sink.add(lineNo, q,
                QStringLiteral("в ключе %1 %2, а ответов %3")
                    .arg(key, counted(count, u"флаг", u"флага", u"флагов"))
                    .arg(n));
    }

    // The patterns that would make a lookup stop inside the text, and the
    // spacing the format rules out.
    void checkText(QStringView s, int line, int q, const Place &place, bool isText)
    {
        if (isText) {
            if (s.isEmpty()) {
                m_sink.add(line, q, place.empty());
                return;
            }
        }
        for (qsizetype i = s.indexOf(u'['); i >= 0; i = s.indexOf(u'[', i + 1)) {
            const qsizetype digits = digitRun(s, i + 1);
            if (digits > 0) {
                m_sink.add(line, q,
                    QStringLiteral("%1 %2: за «[» сразу идёт цифра, программа примет это за заголовок "
                                   "вопроса (пишите «[ 1» или без скобок)")
                        .arg(place.in(), quotedWord(s, i, i + 1 + digits)));
                break;
            }
        }
        // Each "=" is looked at once, for the two patterns that end in one.
        bool digitReported = false;
        bool resReported = false;
        for (qsizetype i = s.indexOf(u'='); i >= 0; i = s.indexOf(u'=', i + 1)) {
            if (!digitReported && i > 0 && isDigit(s[i - 1])) {
                digitReported = true;
                m_sink.add(line, q,
                    QStringLiteral("%1 %2: за цифрой сразу идёт «=», программа может принять это за начало "
                                   "ответа (пишите «2 =»)")
                        .arg(place.in(), quotedWord(s, i - 1, i + 1)));
            }
            const QStringView before = s.sliced(qMax<qsizetype>(0, i - 3), qMin<qsizetype>(3, i));
            if (!resReported && before == u"res") {
                resReported = true;
                m_sink.add(line, q, QStringLiteral("%1 «res=»: программа примет это за ключ").arg(place.in()));
            }
        }
    }

    // Compares the pieces the lookups cut with the sections found line by
    // line, and marks every question whose piece is wrong, wherever the cause.
    void checkLookups()
    {
        const qsizetype count = qsizetype(m_headers.size());
        auto pieceEnd = [&](qsizetype h) { return h + 1 < count ? m_headers[size_t(h + 1)].pos : m_text.size(); };

        // For a question without a header: the next header that has one.
        std::vector<int> nextHeaderLine(size_t(m_questionCount) + 2, m_headers.back().lastLine);
        for (int q = m_questionCount; q >= 1; --q) {
            const qsizetype h = m_assigned[size_t(q + 1)];
            nextHeaderLine[size_t(q)] = h >= 0 ? m_headers[size_t(h)].line : nextHeaderLine[size_t(q) + 1];
        }

        for (int q = 1; q <= m_questionCount; ++q) {
            const qsizetype hq = m_assigned[size_t(q)];
            const qsizetype hn = m_assigned[size_t(q) + 1];
            const Occurrence &start = m_first[size_t(q)];
            const Occurrence &end = m_first[size_t(q) + 1];
            const qsizetype startPos = hq >= 0 ? m_headers[size_t(hq)].pos : -1;
            const qsizetype endPos = hn >= 0 ? m_headers[size_t(hn)].pos : -1;
            const bool startOk = hq >= 0 && start.pos == startPos;
            const bool endOk = hn >= 0 && end.pos == endPos;

            if (start.pos >= 0 && !startOk && (hq < 0 || start.pos < startPos)) {
                const QString at = quoted(QString(u'[' + QString::number(q)));
                m_sink.add(start.line, q,
                    hq >= 0 ? QStringLiteral("%1 здесь стоит раньше заголовка %2 (строка %3), и программа "
                                             "начнёт вопрос %4 отсюда")
                                  .arg(at, header(q))
                                  .arg(m_headers[size_t(hq)].line)
                                  .arg(q)
                            : QStringLiteral("заголовка %1 нет, и программа начнёт вопрос %2 отсюда, с %3")
                                  .arg(header(q))
                                  .arg(q)
                                  .arg(at));
            }
            const bool inOwnSection = hq >= 0 && end.pos >= startPos && end.pos < pieceEnd(hq);
            if (end.pos >= 0 && !endOk && (hn < 0 || end.pos < endPos) && !inOwnSection) {
                const QString at = quoted(QString(u'[' + QString::number(q + 1)));
                m_sink.add(end.line, q,
                    hn >= 0 ? QStringLiteral("%1 здесь стоит раньше заголовка %2 (строка %3), и программа "
                                             "оборвёт вопрос %4 на этом месте")
                                  .arg(at, header(qsizetype(q) + 1))
                                  .arg(m_headers[size_t(hn)].line)
                                  .arg(q)
                            : QStringLiteral("заголовка %1 нет, и программа оборвёт вопрос %2 здесь, на %3")
                                  .arg(header(qsizetype(q) + 1))
                                  .arg(q)
                                  .arg(at));
            }

            const bool pieceOk = startOk && endOk && hn == hq + 1;
            if (!pieceOk) {
                if (m_sink.isBroken(q))
                    continue;
                // Causes not reported above, so each broken question says why.
                if (hq < 0)
                    m_sink.add(nextHeaderLine[size_t(q)], q, QStringLiteral("нет заголовка %1").arg(header(q)));
                else if (hq + 1 >= count)
                    m_sink.add(m_headers[size_t(hq)].lastLine, q,
                        QStringLiteral("после вопроса нет заголовка %1").arg(header(qsizetype(q) + 1)));
                else
                    m_sink.add(m_headers[size_t(hq) + 1].line, q,
                        QStringLiteral("программа не найдёт конец вопроса: здесь ожидался заголовок %1")
                            .arg(header(qsizetype(q) + 1)));
                continue;
            }
            if (!m_sink.isBroken(q) && !readsAsWritten(m_text.sliced(startPos, endPos - startPos)))
                m_sink.add(m_headers[size_t(hq)].line, q,
                    QStringLiteral("программа прочтёт вопрос не так, как он записан; проверьте его строки"));
        }
    }

    QStringView m_text;
    std::vector<Header> m_headers;
    std::vector<qsizetype> m_assigned; // question → index of its header, or -1
    std::vector<Occurrence> m_first; // number p → first "[" + p
    int m_questionCount = 0;
    int m_unclosed = 0; // the last section, when no header closes it
    ProblemSink m_sink;
};

} // namespace

BankCheck ValidateBank(QStringView bankText)
{
    return Validator(bankText).run();
}
