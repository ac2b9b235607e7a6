/*
 * Walks the bank text once, line by line, and reports to the sink every departure from the format
 * that it finds. A header line is judged at once, from the role and issue the layout has given it;
 * the lines below it are gathered and judged when the next header, or the end of the text, closes
 * the section. Within a section the steps follow the order of the format: wording, answers, key,
 * picture and explanation, closing line. They hand on indices into the gathered lines, so a step
 * must consume exactly the lines it has judged, or the next one reports them again or skips them.
 */
#include "sectionchecks.h"

#include "bankformat.h"
#include "bankheaders.h"
#include "problemsink.h"
#include "problemwording.h"

namespace Validation {

namespace {

// A wording, an answer or the rest of a header line, named for the messages
// only when one is needed.
struct Place
{
    enum Kind { Wording, Answer, HeaderRest, Picture, Explanation } kind;
    // A view into the bank text, filled in for an Answer and left empty for the other kinds.
    QStringView number = {}; // of an answer, as written

    QString in() const // "в ответе 3"
    {
        switch (kind) {
        case Wording: return QStringLiteral("в тексте вопроса");
        case Answer: return QStringLiteral("в ответе %1").arg(number);
        case Picture: return QStringLiteral("в пути к рисунку");
        case Explanation: return QStringLiteral("в пояснении");
        // Leaves the switch for the return below it, which serves this kind.
        case HeaderRest: break;
        }
        return QStringLiteral("в строке заголовка");
    }
    // Asked for by checkText when its isText is true, which the callers pass for a wording, an
    // answer and an explanation. A header's rest may be empty, and an empty picture path has its
    // own message in checkPicturePath.
    QString empty() const
    {
        if (kind == Explanation)
            return QStringLiteral("после «%1» нет текста пояснения").arg(ExplanationPrefix);
        return kind == Answer ? QStringLiteral("у ответа %1 нет текста").arg(number)
                              : QStringLiteral("нет текста вопроса");
    }
};

// Keeps references to the layout and the sink, so both must outlive it. It reads the layout and
// writes nothing but problems.
class SectionChecker
{
public:
    SectionChecker(const BankLayout &layout, ProblemSink &sink)
        : m_layout(layout)
        , m_sink(sink)
    { }

    // Relies on the layout holding one header for each line that isHeaderLine accepts, in the
    // order of the text: current is counted up here and used as the index without a check.
    void run()
    {
        LineReader reader(m_layout.text);
        Line line;
        qsizetype current = -1;
        int section = 0; // the question whose piece the lines are in
        std::vector<Line> body;
        while (reader.next(line)) {
            const QStringView s = lineText(line);
            if (isHeaderLine(s)) {
                // The finished section must be judged before current moves on, while body still
                // holds its lines. At the first header current is still -1, and body holds
                // whatever stood before it.
                finishSection(current, body);
                body.clear();
                ++current;
                const Header &h = m_layout.headers[size_t(current)];
                // A header without a role leaves section as it was, so its problem goes to the
                // question it interrupts. Roles 1, 0, 2 give sections 1, 1, 2.
                if (h.role > 0)
                    section = h.role;
                checkHeader(h, section, s);
                continue;
            }
            body.push_back(line);
        }
        // No header follows the last section, so the loop has not judged it yet.
        finishSection(current, body);
    }

private:
    QStringView lineText(const Line &line) const { return m_layout.lineText(line); }
    int owner(int role) const { return m_layout.owner(role); }

    void checkHeader(const Header &h, int section, QStringView s)
    {
        const QString written = quoted(s);
        switch (h.issue) {
        case Header::Issue::None: break;
        case Header::Issue::OutOfPlace: {
            // The cases go from the most telling to the most general: a header after the closing
            // one, then a repeat of a header known from another line, then one that merely stands
            // in the wrong place. Section 0 means that no header with a role has come yet, so q is
            // 0 there too and the test of section keeps the two apart.
            const int q = owner(section);
            const Header *earlier = m_layout.headerOf(h.number);
            QString text;
            if (q == 0 && section > 0)
                text = QStringLiteral("заголовок %1 стоит после закрывающего заголовка %2; строки после него не "
                                      "относятся ни к одному вопросу")
                           .arg(written, headerName(section));
            else if (earlier)
                text = QStringLiteral("лишний заголовок %1: заголовок %2 уже есть в строке %3")
                           .arg(written, headerName(h.number), QString::number(earlier->line));
            else
                text = QStringLiteral("заголовок %1 не на своём месте: здесь ожидался %2")
                           .arg(written, headerName(h.expected));
            m_sink.add(h.line, q, text);
            break;
        }
        case Header::Issue::WrongNumber: {
            // The closing header belongs to no question, so its owner is 0. Its problem is charged
            // to the last question, which it was meant to close.
            const bool closing = owner(h.role) == 0;
            const int q = closing ? m_layout.questionCount : h.role;
            QString text;
            // Tested first because a number with a leading zero may have the expected value: for
            // "[03]" where 3 is due, the other messages would not say what is wrong. Needs at
            // least one digit in the header.
            if (h.digits.front() == u'0')
                text = QStringLiteral("номер в заголовке %1 начинается с нуля, нужен %2")
                           .arg(written, headerName(h.expected));
            else if (closing)
                text = QStringLiteral("ожидался закрывающий заголовок %1, а стоит %2")
                           .arg(headerName(h.expected), written);
            else
                text = QStringLiteral("ожидался заголовок %1, а стоит %2").arg(headerName(h.expected), written);
            m_sink.add(h.line, q, text);
            break;
        }
        case Header::Issue::Gap: {
            // The missing questions run from expected to number - 1. With 4 expected and 5 found,
            // question 4 is missing; with 7 found, questions 4–6 are. The problem is charged to
            // the first of them.
            const QString missing = h.number - h.expected == 1
                ? QStringLiteral("вопроса %1").arg(h.expected)
                : QStringLiteral("вопросов %1–%2").arg(h.expected).arg(h.number - 1);
            m_sink.add(h.line, h.expected,
                QStringLiteral("здесь ожидался заголовок %1, а стоит %2: %3 в банке нет")
                    .arg(headerName(h.expected), written, missing));
            break;
        }
        }
        // The closing header and one out of place have no question, and the rest of their line is
        // not checked.
        const int q = h.role > 0 ? owner(h.role) : 0;
        // Skips the bracket and the digits: in "[12] text" the check starts at the "]", 3
        // characters in.
        if (q > 0)
            checkText(s.sliced(1 + h.digits.size()), h.line, h.pos, q, {Place::HeaderRest}, false);
    }

    // Judges the lines gathered under the header with index current; -1 stands for the lines
    // before the first header.
    void finishSection(qsizetype current, const std::vector<Line> &body)
    {
        if (current < 0) {
            // One problem at the first stray line covers them all. Empty lines are gathered too,
            // so even a single empty line before the first header is reported.
            if (!body.empty())
                m_sink.add(body.front().number, 0,
                    QStringLiteral("до первого заголовка стоят строки, не относящиеся ни к одному вопросу"));
            return;
        }
        const Header &h = m_layout.headers[size_t(current)];
        // A header out of place was reported; its lines lie in the previous
        // question's piece, which is broken by it anyway.
        const int q = h.role > 0 ? owner(h.role) : 0;
        if (q == 0)
            return;
        // Without the next header the section has no end to judge: the
        // missing header is the one fault there.
        const bool closed = q != m_layout.unclosed;
        checkSection(q, h, body, closed);
        // Comes after the section's own problems and replaces the check of the closing line, which
        // checkSection skips when closed is false.
        if (!closed)
            m_sink.add(h.lastLine, q,
                QStringLiteral("после вопроса нет заголовка %1, без него программа не найдёт конец вопроса %2")
                    .arg(headerName(qsizetype(q) + 1))
                    .arg(q));
    }

    // Wording, answers, key and the closing line of question q.
    void checkSection(int q, const Header &h, const std::vector<Line> &body, bool closed)
    {
        // The index of the last line with any text. The empty lines after it belong to the
        // closing, so a search for answers without a key must not reach them.
        qsizetype lastFilled = -1;
        qsizetype keyAt = -1;
        for (size_t i = 0; i < body.size(); ++i) {
            const QStringView s = lineText(body[i]);
            if (!s.isEmpty())
                lastFilled = qsizetype(i);
            // The first key line counts. A later one is left to checkClosing, as a line that
            // should not be there.
            if (keyAt < 0 && classify(s) == LineKind::Key)
                keyAt = qsizetype(i);
        }
        // Returns before at(0) is used, which needs a line to exist. Past this point body is not
        // empty and lastFilled is at least 0.
        if (lastFilled < 0) {
            m_sink.add(h.line, q, QStringLiteral("вопрос пуст: за заголовком нет ни текста, ни ответов, ни ключа"));
            return;
        }
        auto at = [&body](qsizetype i) -> const Line & { return body[size_t(i)]; };

        // Is 0 or 1: the first line is left to the answers if checkWording saw that it is of
        // another kind.
        const qsizetype answersFrom = checkWording(q, at(0));
        // Without a key, the answers end where the key was meant: at a key
        // written otherwise ("Res="), or at the picture or explanation that
        // were to follow it. The missing key is then the one fault.
        qsizetype misspeltKey = -1;
        qsizetype mediaFirst = -1;
        // Does not run at all when a proper key exists. Whichever comes first, a misspelt key or a
        // media line, ends the search, so at most one of the two indices is set.
        for (qsizetype i = answersFrom; keyAt < 0 && i <= lastFilled; ++i) {
            const QStringView s = lineText(at(i));
            const LineKind kind = classify(s);
            if (kind == LineKind::Other && misspeltKeyPrefix(s) > 0) {
                misspeltKey = i;
                break;
            }
            if (kind == LineKind::Picture || kind == LineKind::Explanation) {
                mediaFirst = i;
                break;
            }
        }
        const qsizetype keyPlace = keyAt >= 0 ? keyAt : misspeltKey >= 0 ? misspeltKey : mediaFirst;
        const qsizetype answersEnd = keyPlace >= 0 ? keyPlace : lastFilled + 1;
        // Counts answer lines, misnumbered and surplus ones included, because the key needs a flag
        // for each line that is there.
        const int n = checkAnswers(q, body, answersFrom, answersEnd);

        if (n < MinAnswers) {
            // Points at the line that ended the answers or, without one, at the last filled line.
            // That index is valid because answersEnd is then lastFilled + 1, at least 1.
            const int line = keyPlace >= 0 ? at(keyPlace).number : at(answersEnd - 1).number;
            m_sink.add(line, q,
                n == 0 ? QStringLiteral("у вопроса нет ни одного ответа «%1…»").arg(answerPrefix(1))
                       : QStringLiteral("у вопроса только один ответ, а нужно от двух до шести"));
        }
        // The place of the key is known although its prefix is wrong, so the lines after it can
        // still be judged from there. Its flags are not checked.
        if (misspeltKey >= 0) {
            const QStringView s = lineText(at(misspeltKey));
            m_sink.add(at(misspeltKey).number, q,
                QStringLiteral("строка ключа должна начинаться с «%1», а начинается с %2: программа не найдёт ключ")
                    .arg(KeyPrefix, quoted(s.left(misspeltKeyPrefix(s)))));
            const qsizetype after = checkMedia(q, body, misspeltKey);
            if (closed)
                checkClosing(q, body, after);
            return;
        }
        if (keyAt < 0) {
            // Stops here: the media lines were to be judged by their place after the key, and
            // there is none, so going on would report the same fault again.
            if (mediaFirst >= 0) {
                m_sink.add(at(mediaFirst).number, q,
                    QStringLiteral("нет строки ключа «%1…» после ответов: она должна стоять перед строкой «%2…»")
                        .arg(KeyPrefix,
                            classify(lineText(at(mediaFirst))) == LineKind::Picture ? PicturePrefix
                                                                                    : ExplanationPrefix));
                return;
            }
            // Points at the line where the key was due, the one after the last answer. With four
            // filled lines and a closing empty one that is index 4; without the empty one it is
            // held at 3, the last line there is.
            const qsizetype after = qMin<qsizetype>(answersEnd, qsizetype(body.size()) - 1);
            m_sink.add(at(after).number, q, QStringLiteral("нет строки ключа «%1…» после ответов").arg(KeyPrefix));
            return;
        }
        checkKey(lineText(at(keyAt)), n, at(keyAt).number, q);
        const qsizetype after = checkMedia(q, body, keyAt);
        if (closed)
            checkClosing(q, body, after);
    }

    // The index of the first line after the wording.
    qsizetype checkWording(int q, const Line &first)
    {
        // Returns how many lines the wording has used up: 1 if the first line is the wording or
        // may pass for one, 0 if it must be looked at again as an answer.
        const QStringView s = lineText(first);
        switch (classify(s)) {
        case LineKind::Wording:
            checkText(s.sliced(WordingPrefix.size()), first.number, first.start, q, {Place::Wording}, true);
            return 1;
        // A line of no known kind is taken for a wording without its prefix and used up, so that
        // checkAnswers does not report it a second time.
        case LineKind::Other:
            m_sink.add(
                first.number, q, QStringLiteral("строка текста вопроса должна начинаться с «%1»").arg(WordingPrefix));
            return 1;
        // An answer, a key or any other known kind stays for the next step. A question that starts
        // with "1=" gets this one problem, and its first answer still counts.
        default:
            m_sink.add(first.number, q, QStringLiteral("нет строки «%1…» с текстом вопроса").arg(WordingPrefix));
            return 0;
        }
    }

    // The number of answer lines in body[from, end).
    int checkAnswers(int q, const std::vector<Line> &body, qsizetype from, qsizetype end)
    {
        // n counts the lines, while due is the number the next answer should bear. They part as
        // soon as a number is skipped or repeated.
        int n = 0;
        int due = 1;
        for (qsizetype i = from; i < end; ++i) {
            const Line &line = body[size_t(i)];
            const QStringView s = lineText(line);
            switch (classify(s)) {
            case LineKind::Answer: {
                ++n;
                const QStringView digits = s.left(digitRun(s, 0));
                // Equality, not "greater than", so that the surplus is reported once, at the first
                // answer over the limit, and not at each one after it.
                if (n == MaxAnswers + 1)
                    m_sink.add(line.number, q,
                        QStringLiteral("ответов больше шести: ответ %1 лишний").arg(quoted(s.left(digits.size() + 1))));
                const int value = numberFrom(digits);
                if (value != due)
                    m_sink.add(line.number, q,
                        QStringLiteral("ожидался ответ «%1», а стоит %2")
                            .arg(answerPrefix(due), quoted(s.left(digits.size() + 1))));
                // Goes on from the number as written, so one slip gives one problem: for 1, 3, 4
                // the 3 is reported, due becomes 4 and the 4 passes. A number that gives no
                // positive value counts as the one that was due.
                due = value > 0 ? value + 1 : due + 1;
                checkText(s.sliced(digits.size() + 1), line.number, line.start, q, {Place::Answer, digits}, true);
                break;
            }
            case LineKind::Wording:
                m_sink.add(line.number, q,
                    QStringLiteral("вторая строка «%1…»: текст вопроса пишется одной строкой").arg(WordingPrefix));
                break;
            case LineKind::Empty:
                m_sink.add(line.number, q, QStringLiteral("лишняя пустая строка внутри вопроса"));
                break;
            case LineKind::Picture:
            case LineKind::Explanation: misplacedMedia(q, line); break;
            // No key line gets here, since the range ends before the first one. A misspelt key
            // does, if a proper key follows further down.
            default:
                m_sink.add(line.number, q,
                    QStringLiteral("строка %1 не похожа ни на ответ «%2…», ни на ключ «%3…» (каждый ответ "
                                   "пишется одной строкой)")
                        .arg(quoted(s), answerPrefix(due), KeyPrefix));
                break;
            }
        }
        return n;
    }

    // The line must be one that classify calls a key, so that the prefix can be cut off. n is the
    // number of answer lines found, 0 if there were none.
    void checkKey(QStringView line, int n, int lineNo, int q)
    {
        const QStringView flags = line.sliced(KeyPrefix.size());
        const QString key = quoted(line);
        // Must come before the split, which turns an empty text into one empty part and would
        // report a stray space instead.
        if (flags.isEmpty()) {
            m_sink.add(lineNo, q,
                QStringLiteral("ключ «%1» пуст: нужен флаг %2 или %3 для каждого ответа")
                    .arg(KeyPrefix, WrongFlag, RightFlag));
            return;
        }
        qsizetype count = 0;
        bool badSpace = false;
        QStringView badFlag;
        // Empty parts are kept on purpose: a separator at either end, or two in a row, shows up as
        // one. Two flags with two separators between them give three parts, of which two are
        // counted.
        for (QStringView flag : flags.split(FlagSeparator)) {
            if (flag.isEmpty()) {
                badSpace = true;
                continue;
            }
            // A flag that is not allowed still counts, so it does not bring a false mismatch with
            // the number of answers as well.
            ++count;
            // Keeps the first bad flag for the message; a null view means none has been found.
            if (flag != WrongFlag && flag != RightFlag && badFlag.isNull())
                badFlag = flag;
        }
        if (badSpace)
            m_sink.add(lineNo, q,
                QStringLiteral("в ключе %1 лишний пробел: флаги разделяются одним пробелом, без пробелов "
                               "в начале и в конце")
                    .arg(key));
        if (!badFlag.isNull())
            m_sink.add(lineNo, q,
                QStringLiteral("в ключе %1 флаг %2, а допустимы только %3 и %4")
                    .arg(key, quoted(badFlag), WrongFlag, RightFlag));
        // With no answers at all their absence has been reported already, and a mismatch would
        // only repeat it.
        if (n > 0 && count != n)
            m_sink.add(lineNo, q,
                QStringLiteral("в ключе %1 %2, а ответов %3")
                    .arg(key, counted(count, u"флаг", u"флага", u"флагов"))
                    .arg(n));
    }

    // The picture's and the explanation's lines right after the key; the
    // index of the first line after them.
    qsizetype checkMedia(int q, const std::vector<Line> &body, qsizetype keyAt)
    {
        // Each flag is set even when its line is reported. For picture, explanation, picture the
        // last line is thus called a second picture, not one in the wrong order.
        bool picture = false;
        bool explanation = false;
        qsizetype i = keyAt + 1;
        for (; i < qsizetype(body.size()); ++i) {
            const Line &line = body[size_t(i)];
            const QStringView s = lineText(line);
            const LineKind kind = classify(s);
            if (kind == LineKind::Picture) {
                if (picture)
                    m_sink.add(line.number, q,
                        QStringLiteral("вторая строка «%1…»: у вопроса может быть только один рисунок")
                            .arg(PicturePrefix));
                else if (explanation)
                    m_sink.add(line.number, q,
                        QStringLiteral("строка «%1…» должна стоять перед строкой «%2…», а не после неё")
                            .arg(PicturePrefix, ExplanationPrefix));
                picture = true;
                checkPicturePath(q, line, s.sliced(PicturePrefix.size()));
            } else if (kind == LineKind::Explanation) {
                if (explanation)
                    m_sink.add(line.number, q,
                        QStringLiteral("вторая строка «%1…»: пояснение пишется одной строкой").arg(ExplanationPrefix));
                explanation = true;
                checkText(s.sliced(ExplanationPrefix.size()), line.number, line.start, q, {Place::Explanation}, true);
            } else {
                // The first line of another kind ends the media lines and is left for checkClosing
                // to judge.
                break;
            }
        }
        // Equals body.size() when nothing follows; checkClosing expects that.
        return i;
    }

    void checkPicturePath(int q, const Line &line, QStringView path)
    {
        // An empty path is not reported here, since picturePathFault has a kind of its own for it.
        checkText(path, line.number, line.start, q, {Place::Picture}, false);
        const PicturePathFault fault = picturePathFault(path);
        // The distance between the two data pointers is the path's position in the bank text, so
        // path must be a view into that text and not a copy. A path 8 characters into its line
        // with a fault at its index 3 gives column 8 + 3 + 1 = 12.
        const int column = int(path.data() - m_layout.text.data() - line.start + fault.at) + 1;
        const QString written = quoted(path);
        QString text;
        switch (fault.kind) {
        // Returns from the method, not just from the switch, so a sound path does not reach the
        // sink below.
        case PicturePathFault::Kind::None: return;
        case PicturePathFault::Kind::Empty:
            text = QStringLiteral("после «%1» нет пути к рисунку").arg(PicturePrefix);
            break;
        case PicturePathFault::Kind::Absolute:
            text = QStringLiteral("путь к рисунку %1 абсолютный, а нужен путь от папки банка, например "
                                  "«pictures/1.png»")
                       .arg(written);
            break;
        case PicturePathFault::Kind::Backslash:
            text = QStringLiteral("в пути к рисунку %1 стоит «\\»: папки в пути разделяются знаком «%2»")
                       .arg(written, PathSeparator);
            break;
        case PicturePathFault::Kind::ClimbsOut:
            text = QStringLiteral("путь к рисунку %1 выходит через «%2» из папки банка: рисунок должен лежать в ней "
                                  "или в её подпапках")
                       .arg(written, ParentFolder);
            break;
        }
        m_sink.add(line.number, q, text, column);
    }

    void misplacedMedia(int q, const Line &line)
    {
        m_sink.add(line.number, q,
            QStringLiteral("строка %1 не на своём месте: строки «%2…» и «%3…» стоят сразу после ключа «%4…»")
                .arg(quoted(lineText(line)), PicturePrefix, ExplanationPrefix, KeyPrefix));
    }

    // The empty line after the key, its picture and its explanation, and
    // nothing after it.
    void checkClosing(int q, const std::vector<Line> &body, qsizetype closing)
    {
        auto at = [&body](qsizetype i) -> const Line & { return body[size_t(i)]; };
        // The body ended with the key or its media lines. closing is at least one past the key, so
        // closing - 1 is a valid index.
        if (closing >= qsizetype(body.size())) {
            m_sink.add(at(closing - 1).number, q, QStringLiteral("после ключа нет пустой строки, закрывающей вопрос"));
            return;
        }
        if (!lineText(at(closing)).isEmpty())
            m_sink.add(at(closing).number, q,
                QStringLiteral("после ключа должна идти пустая строка, а стоит %1").arg(quoted(lineText(at(closing)))));
        // The lines after the closing place: with 9 lines and closing at 6 there are 2, at indices
        // 7 and 8.
        const qsizetype extra = qsizetype(body.size()) - closing - 1;
        for (qsizetype i = closing + 1; i < qsizetype(body.size()); ++i) {
            const LineKind kind = classify(lineText(at(i)));
            // A picture or an explanation after the empty line is the likelier slip, so it is
            // named in place of the count of surplus lines. The one at closing itself cannot be
            // media, because checkMedia has passed over those.
            if (kind == LineKind::Picture || kind == LineKind::Explanation) {
                misplacedMedia(q, at(i));
                return;
            }
        }
        if (extra > 0)
            m_sink.add(at(closing + 1).number, q,
                QStringLiteral("после пустой строки, закрывающей вопрос, лишние строки до следующего "
                               "заголовка: %1")
                    .arg(extra));
    }

    // The patterns that would make a lookup stop inside the text, and the
    // spacing the format rules out.
    // s lies in the line that starts at lineStart in the text.
    void checkText(QStringView s, int line, qsizetype lineStart, int q, const Place &place, bool isText)
    {
        // The 1-based column of the first character of s. The pointers may be subtracted only
        // because s is a view into the layout's text.
        const int offset = int(s.data() - m_layout.text.data() - lineStart) + 1;
        if (isText && s.isEmpty()) {
            m_sink.add(line, q, place.empty());
            return;
        }
        // Reports the first bracket with a digit right behind it and leaves any others. In "a[12"
        // the bracket is at 1 with 2 digits after it, so the range 1 to 4 is quoted.
        for (qsizetype i = s.indexOf(HeaderOpen); i >= 0; i = s.indexOf(HeaderOpen, i + 1)) {
            const qsizetype digits = digitRun(s, i + 1);
            if (digits > 0) {
                m_sink.add(line, q,
                    QStringLiteral("%1 %2: за «[» сразу идёт цифра, программа примет это за заголовок "
                                   "вопроса (пишите «[ 1» или без скобок)")
                        .arg(place.in(), quotedWord(s, i, i + 1 + digits)),
                    offset + int(i));
                break;
            }
        }
        // Each PrefixEnd is looked at once, for the two patterns that end in one.
        bool digitReported = false;
        bool resReported = false;
        for (qsizetype i = s.indexOf(PrefixEnd); i >= 0; i = s.indexOf(PrefixEnd, i + 1)) {
            // A sign at the very start has nothing before it to look at. The column is that of the
            // digit: in "x2=" the sign is at 2 and the digit at 1.
            if (!digitReported && i > 0 && isDigit(s[i - 1])) {
                digitReported = true;
                m_sink.add(line, q,
                    QStringLiteral("%1 %2: за цифрой сразу идёт «=», программа может принять это за начало "
                                   "ответа (пишите «2 =»)")
                        .arg(place.in(), quotedWord(s, i - 1, i + 1)),
                    offset + int(i) - 1);
            }
            // Takes as many characters before the sign as the key's name has, or fewer near the
            // start of s, where the bounds keep the slice inside. A shorter slice cannot equal the
            // name.
            const QStringView before
                = s.sliced(qMax<qsizetype>(0, i - KeyName.size()), qMin<qsizetype>(KeyName.size(), i));
            if (!resReported && before == KeyName) {
                resReported = true;
                m_sink.add(line, q, QStringLiteral("%1 «%2»: программа примет это за ключ").arg(place.in(), KeyPrefix),
                    offset + int(i - KeyName.size()));
            }
        }
    }

    const BankLayout &m_layout;
    ProblemSink &m_sink;
};

} // namespace

void checkSections(const BankLayout &layout, ProblemSink &sink)
{
    SectionChecker(layout, sink).run();
}

} // namespace Validation
