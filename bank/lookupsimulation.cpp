/*
 * Compares two ways of cutting the bank into questions: by the headers found line by line, and by
 * the first place where "[" and a number occur. checkLookups gathers those first places in one
 * pass, sets them against the headers' positions and reports brackets that would start or end a
 * question too early. A question whose boundaries agree is then read with the extraction functions
 * and compared with its own lines by readsAsWritten. Findings go to the sink, whose marks from
 * earlier passes and from this one keep a question from being given a vaguer second cause.
 */
#include "lookupsimulation.h"

#include "bankerror.h"
#include "bankformat.h"
#include "bankheaders.h"
#include "extraction.h"
#include "problemsink.h"
#include "problemwording.h"

#include <iterator>

namespace Validation {

namespace {

struct Occurrence
{
    // An offset in the whole text; -1 until the number has been met.
    qsizetype pos = -1;
    int line = 0;
    int column = 0;
};

// Whether the lookups give exactly the pieces the section's lines hold: the
// last word on a section, whatever the checks before it missed. The lookups
// read it without its picture and explanation, as they stand after the key.
bool readsAsWritten(QStringView section)
{
    // Held in a local because block and lines are views into it and must not outlive it.
    const QString withoutMedia = WithoutMediaLines(section);
    const QStringView block = withoutMedia;
    // Header, wording, n answers, key, empty line; each ends in CR LF and
    // holds no other line break.
    QStringView lines[MaxAnswers + 4];
    qsizetype count = 0;
    for (qsizetype pos = 0; pos < block.size();) {
        const qsizetype cr = block.indexOf(u'\r', pos);
        // Refuses a lone CR, a last line without its CR LF, and one line more than the array
        // holds; the last test must come before the write below.
        if (cr < 0 || cr + 1 >= block.size() || block[cr + 1] != u'\n' || count == qsizetype(std::size(lines)))
            return false;
        lines[count] = block.sliced(pos, cr - pos);
        // A bare LF would hide a second line inside this one.
        if (lines[count].contains(u'\n'))
            return false;
        ++count;
        pos = cr + 2;
    }
    // Four lines are not answers: header, wording, key and the empty one. Seven lines give n = 3,
    // with the key in lines[5] and the empty line in lines[6]. The test against MinAnswers comes
    // first, as a short section would make the indexes after it negative.
    const qsizetype n = count - 4;
    if (n < MinAnswers || !lines[1].startsWith(WordingPrefix) || !lines[n + 2].startsWith(KeyPrefix)
        || !lines[n + 3].isEmpty())
        return false;
    if (ExtractQuestionText(block) != lines[1].sliced(WordingPrefix.size()) || CountAnswers(block) != n)
        return false;
    const QStringList answers = AnswerTexts(block, int(n));
    for (qsizetype k = 1; k <= n; ++k) {
        // lines[0] is the header and lines[1] the wording, so answer 1 is lines[2].
        const QStringView line = lines[1 + k];
        const QString prefix = answerPrefix(k);
        if (!line.startsWith(prefix))
            return false;
        // The answer with the CR LF after it, as AnswerText keeps it.
        if (answers[k - 1] != QStringView(line.data() + prefix.size(), line.size() - prefix.size() + LineBreak.size()))
            return false;
    }
    const QList<QStringView> flags = lines[n + 2].sliced(KeyPrefix.size()).split(FlagSeparator);
    if (flags.size() != n)
        return false;
    QList<int> written;
    for (QStringView flag : flags) {
        // Any other spelling, even a space beside the flag, makes the section differ from what the
        // lookup expects.
        if (flag != RightFlag && flag != WrongFlag)
            return false;
        written.append(flag == RightFlag ? 1 : 0);
    }
    // ReadAnswerKey reports a key it cannot read by throwing; here that is simply another way of
    // not reading as written.
    try {
        return ReadAnswerKey(block) == written;
    } catch (const BankError &) {
        return false;
    }
}

// The first place of "[" + p for every number p up to the closing one that
// is a prefix of a "[digits" run: where the lookups will look.
std::vector<Occurrence> firstBrackets(const BankLayout &layout)
{
    // Indexed by number, with 0 unused and questionCount + 1 for the closing header.
    std::vector<Occurrence> first(size_t(layout.questionCount) + 2);
    const qsizetype limit = layout.questionCount + 1;
    LineReader reader(layout.text);
    Line line;
    while (reader.next(line)) {
        const QStringView s = layout.lineText(line);
        for (qsizetype i = s.indexOf(HeaderOpen); i >= 0; i = s.indexOf(HeaderOpen, i + 1)) {
            qsizetype value = 0;
            // Each digit yields one more prefix: with 20 questions, "[12" counts as a place for 1
            // and then for 12, because a search for "[1" stops there too. A leading zero ends the
            // run, and so does a value past the limit, which also keeps a long row of digits from
            // overflowing.
            for (qsizetype d = i + 1; d < s.size() && isDigit(s[d]); ++d) {
                value = value * 10 + (s[d].unicode() - u'0');
                if (value == 0 || value > limit)
                    break;
                Occurrence &found = first[size_t(value)];
                // Lines and brackets are visited in file order, so the first place recorded is the
                // earliest and later ones must not replace it.
                if (found.pos < 0)
                    found = {line.start + i, line.number, int(i) + 1};
            }
        }
    }
    return first;
}

} // namespace

void checkLookups(const BankLayout &layout, ProblemSink &sink)
{
    const std::vector<Header> &headers = layout.headers;
    const std::vector<Occurrence> first = firstBrackets(layout);
    const int questionCount = layout.questionCount;
    const qsizetype count = qsizetype(headers.size());
    // A section runs to the next header in the file, whatever its number, or to the end of the
    // text.
    auto pieceEnd = [&](qsizetype h) { return h + 1 < count ? headers[size_t(h + 1)].pos : layout.text.size(); };

    // For a question without a header: the next header that has one.
    std::vector<int> nextHeaderLine(size_t(questionCount) + 2, headers.back().lastLine);
    for (int q = questionCount; q >= 1; --q) {
        const Header *next = layout.headerOf(q + 1);
        nextHeaderLine[size_t(q)] = next ? next->line : nextHeaderLine[size_t(q) + 1];
    }

    for (int q = 1; q <= questionCount; ++q) {
        // Indexes into headers, negative when no header was assigned to the number.
        const qsizetype hq = layout.assigned[size_t(q)];
        const qsizetype hn = layout.assigned[size_t(q) + 1];
        const Occurrence &start = first[size_t(q)];
        const Occurrence &end = first[size_t(q) + 1];
        const qsizetype startPos = hq >= 0 ? headers[size_t(hq)].pos : -1;
        const qsizetype endPos = hn >= 0 ? headers[size_t(hn)].pos : -1;
        const bool startOk = hq >= 0 && start.pos == startPos;
        const bool endOk = hn >= 0 && end.pos == endPos;

        // The search for the question's start stops at a bracket ahead of its header, or at any
        // bracket when there is no header.
        if (start.pos >= 0 && !startOk && (hq < 0 || start.pos < startPos)) {
            const QString at = quoted(headerStart(q));
            sink.add(start.line, q,
                hq >= 0 ? QStringLiteral("%1 здесь стоит раньше заголовка %2 (строка %3), и программа "
                                         "начнёт вопрос %4 отсюда")
                              .arg(at, headerName(q))
                              .arg(headers[size_t(hq)].line)
                              .arg(q)
                        : QStringLiteral("заголовка %1 нет, и программа начнёт вопрос %2 отсюда, с %3")
                              .arg(headerName(q))
                              .arg(q)
                              .arg(at),
                start.column);
        }
        // A bracket for the next number inside the question's own section is not reported here; if
        // nothing else has marked the question, the fallback below does so.
        const bool inOwnSection = hq >= 0 && end.pos >= startPos && end.pos < pieceEnd(hq);
        if (end.pos >= 0 && !endOk && (hn < 0 || end.pos < endPos) && !inOwnSection) {
            const QString at = quoted(headerStart(q + 1));
            sink.add(end.line, q,
                hn >= 0 ? QStringLiteral("%1 здесь стоит раньше заголовка %2 (строка %3), и программа "
                                         "оборвёт вопрос %4 на этом месте")
                              .arg(at, headerName(qsizetype(q) + 1))
                              .arg(headers[size_t(hn)].line)
                              .arg(q)
                        : QStringLiteral("заголовка %1 нет, и программа оборвёт вопрос %2 здесь, на %3")
                              .arg(headerName(qsizetype(q) + 1))
                              .arg(q)
                              .arg(at),
                end.column);
        }

        // Both ends must be the real headers and also neighbours. With headers in the order 3, 5,
        // 4, the piece for question 3 would swallow section 5 even if both its ends were found.
        const bool pieceOk = startOk && endOk && hn == hq + 1;
        if (!pieceOk) {
            // Covers marks made by the two reports above as well as those of earlier passes.
            if (sink.isBroken(q))
                continue;
            // Causes not reported above, so each broken question says why.
            if (hq < 0)
                sink.add(nextHeaderLine[size_t(q)], q, QStringLiteral("нет заголовка %1").arg(headerName(q)));
            else if (hq + 1 >= count)
                sink.add(headers[size_t(hq)].lastLine, q,
                    QStringLiteral("после вопроса нет заголовка %1").arg(headerName(qsizetype(q) + 1)));
            else
                sink.add(headers[size_t(hq) + 1].line, q,
                    QStringLiteral("программа не найдёт конец вопроса: здесь ожидался заголовок %1")
                        .arg(headerName(qsizetype(q) + 1)));
            continue;
        }
        // The length is positive here: both positions are those of adjacent headers, the second
        // after the first.
        if (!sink.isBroken(q) && !readsAsWritten(layout.text.sliced(startPos, endPos - startPos)))
            sink.add(headers[size_t(hq)].line, q,
                QStringLiteral("программа прочтёт вопрос не так, как он записан; проверьте его строки"));
    }
}

} // namespace Validation
