#include "bankdecoder.h"

#include "bankerror.h"
#include "bankformat.h"
#include "loadingmessages.h"
#include "utf8scanner.h"

#include <QStringDecoder>

#include <algorithm>

namespace Loading {

namespace {

constexpr QChar Replacement(QChar::ReplacementCharacter);

class FaultList
{
public:
    void add(int line, int column, const QString &message)
    {
        ++m_total;
        if (m_kept.size() < LoadedBank::FaultLimit)
            m_kept.append({line, column, message});
    }

    void addUtf8(const Utf8Scanner &scanner)
    {
        const QString message = QStringLiteral("недопустимая последовательность байтов UTF-8");
        for (const Utf8Scanner::Place &place : scanner.invalid())
            m_kept.append({place.line, place.column, message});
        m_total += scanner.invalidCount();
        std::stable_sort(m_kept.begin(), m_kept.end(), [](const TextFault &a, const TextFault &b) {
            return a.line != b.line ? a.line < b.line : a.column < b.column;
        });
        if (m_kept.size() > LoadedBank::FaultLimit)
            m_kept.resize(LoadedBank::FaultLimit);
    }

    void moveTo(LoadedBank &loaded)
    {
        loaded.faults = std::move(m_kept);
        loaded.faultTotal = m_total;
    }

private:
    QList<TextFault> m_kept;
    qsizetype m_total = 0;
};

// Turns CR LF, lone CR and lone LF into LineBreak, and NULs and lone
// surrogates into U+FFFD, each reported with its place; across chunk
// boundaries.
class LineBreakNormalizer
{
public:
    LineBreakNormalizer(QString &out, FaultList &faults)
        : m_out(out)
        , m_faults(faults)
    { }

    void append(QStringView piece)
    {
        const QChar *p = piece.data();
        const QChar *end = p + piece.size();
        if (p == end)
            return;
        if (m_pendingCr) {
            m_pendingCr = false;
            breakLine();
            if (*p == u'\n')
                ++p;
        } else if (!m_pendingHigh.isNull()) {
            if (p->isLowSurrogate()) {
                m_out.append(m_pendingHigh);
                m_out.append(*p++);
            } else {
                loneSurrogate(columnAt(m_out.size()));
            }
            m_pendingHigh = QChar();
        }
        // CR LF already is the wanted break, so it stays inside the run and a
        // file written with CR LF is copied in one piece per chunk.
        const QChar *run = p;
        auto flush = [&] { m_out.append(run, p - run); };
        while ((p = nextSpecial(p, end)) != end) {
            const char16_t c = p->unicode();
            if (c == u'\r' && p + 1 != end && p[1] == u'\n') {
                p += 2;
                ++m_line;
                m_lineStart = m_out.size() + (p - run);
                continue;
            }
            if (c == u'\r' || c == u'\n') {
                flush();
                if (c == u'\r' && p + 1 == end) {
                    m_pendingCr = true;
                    return;
                }
                breakLine();
                run = ++p;
                continue;
            }
            if (QChar::isHighSurrogate(c)) {
                if (p + 1 == end) {
                    flush();
                    m_pendingHigh = *p;
                    return;
                }
                if (p[1].isLowSurrogate()) {
                    p += 2;
                    continue;
                }
            }
            const int column = columnAt(m_out.size() + (p - run));
            flush();
            if (c == 0) {
                m_faults.add(m_line, column, QStringLiteral("нулевой байт (NUL)"));
                m_out.append(Replacement);
            } else {
                loneSurrogate(column);
            }
            run = ++p;
        }
        flush();
    }

    void finish()
    {
        if (m_pendingCr)
            breakLine();
        if (!m_pendingHigh.isNull())
            loneSurrogate(columnAt(m_out.size()));
        m_pendingCr = false;
        m_pendingHigh = QChar();
    }

    // The lines of the text so far, as the validator counts them.
    int lineCount() const
    {
        if (m_out.isEmpty())
            return 0;
        return m_lineStart == m_out.size() ? m_line - 1 : m_line;
    }
    // Where a character appended now would stand.
    int line() const { return m_line; }
    int nextColumn() const { return columnAt(m_out.size()); }

private:
    // The first CR, LF, NUL or surrogate from p on, or end.
    static const QChar *nextSpecial(const QChar *p, const QChar *end)
    {
        // Whole blocks without a candidate are skipped first: a loop with no
        // early exit and no branch is vectorised, and most blocks hold none.
        constexpr qsizetype Block = 32;
        const auto candidate = [](char16_t c) { return unsigned(c < 0x0E) | unsigned((c & 0xF800) == 0xD800); };
        const auto special
            = [](char16_t c) { return c < 0x0E ? c == u'\r' || c == u'\n' || c == 0 : QChar::isSurrogate(c); };
        for (;;) {
            while (end - p >= Block) {
                unsigned any = 0;
                for (qsizetype i = 0; i < Block; ++i)
                    any |= candidate(p[i].unicode());
                if (any != 0)
                    break;
                p += Block;
            }
            for (const QChar *stop = p + qMin(Block, end - p); p != stop; ++p) {
                if (special(p->unicode()))
                    return p;
            }
            if (p == end)
                return end;
        }
    }

    int columnAt(qsizetype outPos) const { return int(outPos - m_lineStart) + 1; }

    void breakLine()
    {
        m_out.append(LineBreak);
        ++m_line;
        m_lineStart = m_out.size();
    }

    void loneSurrogate(int column)
    {
        m_faults.add(m_line, column, QStringLiteral("одиночный суррогат UTF-16"));
        m_out.append(Replacement);
    }

    QString &m_out;
    FaultList &m_faults;
    bool m_pendingCr = false;
    QChar m_pendingHigh; // a high surrogate at the end of a piece, waiting for its pair
    int m_line = 1;
    qsizetype m_lineStart = 0; // where the current line starts in m_out
};

class MemorySource : public ChunkSource
{
public:
    explicit MemorySource(QByteArrayView bytes)
        : m_bytes(bytes)
    { }

    QByteArrayView next() override
    {
        const QByteArrayView chunk = m_bytes.sliced(m_at, qMin(ChunkSize, m_bytes.size() - m_at));
        m_at += chunk.size();
        return chunk;
    }
    void rewind(qsizetype offset) override { m_at = qMin(offset, m_bytes.size()); }
    qint64 size() const override { return m_bytes.size(); }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
};

QString encodingName(QStringConverter::Encoding encoding)
{
    return QLatin1StringView(QStringConverter::nameForEncoding(encoding));
}

// What a pass does with UTF-8 checking: nothing; find out whether the bytes
// are UTF-8, stopping at the first broken sequence; or report every broken one.
enum class Utf8Check { None, Detect, Validate };

// Whether UTF-8 ending in these bytes may stop inside a sequence: a lead
// byte followed by fewer continuation bytes than it announces, or too few
// bytes to tell.
bool mayEndMidSequence(QByteArrayView tail)
{
    qsizetype continuations = 0;
    for (qsizetype i = tail.size() - 1; i >= 0; --i) {
        const uchar b = uchar(tail[i]);
        if ((b & 0xC0) != 0x80) {
            const qsizetype length = b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            return continuations + 1 < length;
        }
        ++continuations;
    }
    return !tail.isEmpty();
}

// One pass over the source with one decoder; first starts at byte textStart.
LoadedBank decodeWith(QStringDecoder decoder, ChunkSource &source, QByteArrayView first, qsizetype textStart,
    Utf8Scanner &scanner, Utf8Check check, bool utf16 = false)
{
    LoadedBank loaded;
    FaultList faults;
    QString &text = loaded.text;
    text.reserve(source.size() + source.size() / 16);
    LineBreakNormalizer normalizer(text, faults);
    QString piece;
    qint64 bytes = 0;
    QByteArray tail; // the last bytes read, to see whether they end a sequence
    for (QByteArrayView chunk = first; !chunk.isEmpty(); chunk = source.next()) {
        bytes += chunk.size();
        if (check == Utf8Check::Detect && scanner.isValid())
            scanner.feed(chunk);
        if (check == Utf8Check::Validate)
            tail = tail.append(chunk.last(qMin<qsizetype>(chunk.size(), 4))).right(4);
        // Decoded into one reused buffer rather than a new string per chunk.
        const qsizetype needed = decoder.requiredSpace(chunk.size());
        if (piece.size() < needed)
            piece.resize(needed);
        const QChar *end = decoder.appendToBuffer(piece.data(), chunk);
        normalizer.append(QStringView(piece.constData(), end));
    }
    normalizer.finish();
    // The decoder only counts broken UTF-8; a file it finds clean is not
    // read again, and one it does not is scanned once more for the places.
    if (check == Utf8Check::Validate && (decoder.hasError() || mayEndMidSequence(tail))) {
        source.rewind(textStart);
        for (QByteArrayView chunk = source.next(); !chunk.isEmpty(); chunk = source.next())
            scanner.feed(chunk);
    }
    scanner.finish();
    if (check == Utf8Check::Validate)
        faults.addUtf8(scanner);
    if (utf16 && bytes % 2 != 0)
        faults.add(normalizer.line(), normalizer.nextColumn(),
            QStringLiteral("в тексте UTF-16 нечётное число байтов: последний байт лишний"));
    loaded.lineCount = normalizer.lineCount();
    faults.moveTo(loaded);
    return loaded;
}

} // namespace

LoadedBank decode(ChunkSource &source)
{
    QByteArrayView first = source.next();
    // The mark is skipped here, so a second one in the text stays a character.
    const auto flags = QStringConverter::Flag::ConvertInitialBom;
    for (const ByteOrderMark &mark : ByteOrderMarks) {
        if (first.startsWith(mark.bytes)) {
            first = first.sliced(mark.bytes.size());
            Utf8Scanner scanner;
            const bool utf8 = mark.encoding == QStringConverter::Utf8;
            LoadedBank loaded = decodeWith(QStringDecoder(mark.encoding, flags), source, first, mark.bytes.size(),
                scanner, utf8 ? Utf8Check::Validate : Utf8Check::None, !utf8);
            loaded.encoding = encodingName(mark.encoding);
            loaded.byteOrderMark = true;
            return loaded;
        }
    }

    QStringDecoder codePage(TAIGUS_BANK_CODEPAGE, flags);
    if (!codePage.isValid())
        throw BankError(unsupportedCodePage());
    // The first chunk decides which encoding to read in, while the scanner
    // checks the whole file; only a file whose first chunk guesses wrong is
    // read a second time. A code-page file is found out at its first letter.
    Utf8Scanner probe;
    probe.feed(first);
    const bool utf8First = probe.isValid() && probe.firstNonAscii().line > 0;
    Utf8Scanner scanner;
    {
        QStringDecoder guess = utf8First ? QStringDecoder(QStringConverter::Utf8, flags) : std::move(codePage);
        LoadedBank loaded = decodeWith(std::move(guess), source, first, 0, scanner, Utf8Check::Detect);
        const bool utf8 = scanner.isValid() && scanner.firstNonAscii().line > 0;
        if (utf8 == utf8First) {
            loaded.encoding = utf8 ? encodingName(QStringConverter::Utf8) : bankCodePage();
            return loaded;
        }
    }
    source.rewind(0);
    const QByteArrayView again = source.next();
    if (utf8First) {
        LoadedBank loaded
            = decodeWith(QStringDecoder(TAIGUS_BANK_CODEPAGE, flags), source, again, 0, scanner, Utf8Check::None);
        loaded.encoding = bankCodePage();
        return loaded;
    }
    LoadedBank loaded
        = decodeWith(QStringDecoder(QStringConverter::Utf8, flags), source, again, 0, scanner, Utf8Check::None);
    loaded.encoding = encodingName(QStringConverter::Utf8);
    return loaded;
}

} // namespace Loading

QString bankCodePage()
{
    return QStringLiteral(TAIGUS_BANK_CODEPAGE);
}

LoadedBank decodeBank(QByteArrayView bytes)
{
    Loading::MemorySource source(bytes);
    return Loading::decode(source);
}
