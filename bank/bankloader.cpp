#include "bankloader.h"

#include "bankerror.h"
#include "bankformat.h"
#include "utf8scanner.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// Reading in chunks keeps the peak memory near the size of the decoded text,
// whatever the size of the file. Chunks this small keep the read and decode
// buffers in the cache and on the heap: fresh pages from the kernel cost more
// than decoding them, and a small bank would otherwise pay for buffers bigger
// than itself.
constexpr qsizetype ChunkSize = 16 << 10;

// Turns CR LF, lone CR and lone LF into CR LF and stops the text at a NUL,
// across chunk boundaries.
class LineBreakNormalizer
{
public:
    explicit LineBreakNormalizer(QString &out)
        : m_out(out)
    { }

    void append(QStringView piece)
    {
        const QChar *p = piece.data();
        const QChar *end = p + piece.size();
        if (m_ended || p == end)
            return;
        if (m_pendingCr) {
            m_pendingCr = false;
            m_out.append(LineBreak);
            if (*p == u'\n')
                ++p;
        }
        // CR LF already is the wanted break, so it stays inside the run and a
        // file written with CR LF is copied in one piece per chunk.
        const QChar *run = p;
        while ((p = nextControl(p, end)) != end) {
            if (*p == u'\r') {
                if (p + 1 == end) {
                    m_out.append(run, p - run);
                    m_pendingCr = true;
                    return;
                }
                if (p[1] == u'\n') {
                    p += 2;
                    continue;
                }
            } else if (*p != u'\n' && *p != u'\0') {
                ++p;
                continue;
            }
            m_out.append(run, p - run);
            if (*p == u'\0') {
                m_ended = true;
                return;
            }
            m_out.append(LineBreak);
            run = ++p;
        }
        m_out.append(run, p - run);
    }

    void finish()
    {
        if (m_pendingCr && !m_ended)
            m_out.append(LineBreak);
        m_pendingCr = false;
    }

private:
    // The first CR, LF or NUL from p on, or end.
    static const QChar *nextControl(const QChar *p, const QChar *end)
    {
        while (p != end && *p != u'\r' && *p != u'\n' && *p != u'\0')
            ++p;
        return p;
    }

    QString &m_out;
    bool m_pendingCr = false;
    bool m_ended = false;
};

// Picks the decoder from the byte-order mark at the start of head and skips the mark.
QStringDecoder decoderFor(QByteArrayView &head, LoadedBank &loaded)
{
    // The mark is skipped here, so a second one in the text stays a character.
    const auto flags = QStringConverter::Flag::ConvertInitialBom;
    for (const ByteOrderMark &mark : ByteOrderMarks) {
        if (head.startsWith(mark.bytes)) {
            head = head.sliced(mark.bytes.size());
            loaded.byteOrderMark = true;
            loaded.encoding = QLatin1StringView(QStringConverter::nameForEncoding(mark.encoding));
            return QStringDecoder(mark.encoding, flags);
        }
    }
    loaded.encoding = QLatin1StringView(TAIGUS_BANK_CODEPAGE);
    QStringDecoder ansi(TAIGUS_BANK_CODEPAGE, flags);
    if (!ansi.isValid())
        throw BankError(QStringLiteral("Кодировка «%1» для банков без метки порядка байтов не поддерживается.")
                            .arg(QLatin1StringView(TAIGUS_BANK_CODEPAGE)));
    return ansi;
}

// Feeds the chunks of one file through decoding and normalisation.
class BankDecoder
{
public:
    BankDecoder(QByteArrayView firstChunk, qsizetype expectedBytes)
    {
        m_decoder = decoderFor(firstChunk, m_loaded);
        m_strict = m_loaded.encoding == u"UTF-8";
        m_text.reserve(expectedBytes + expectedBytes / 16);
        feed(firstChunk);
    }

    void feed(QByteArrayView chunk)
    {
        if (!m_loaded.byteOrderMark)
            m_utf8.feed(chunk);
        // Decoded into one reused buffer rather than a new string per chunk.
        const qsizetype needed = m_decoder.requiredSpace(chunk.size());
        if (m_piece.size() < needed)
            m_piece.resize(needed);
        const QChar *end = m_decoder.appendToBuffer(m_piece.data(), chunk);
        m_normalizer.append(QStringView(m_piece.constData(), end));
    }

    LoadedBank finish()
    {
        m_loaded.text = finishText();
        m_loaded.lineCount = lineCount(m_loaded.text);
        m_utf8.finish();
        if (!m_loaded.byteOrderMark && m_utf8.isValid())
            m_loaded.misreadUtf8Line = m_utf8.firstNonAscii().line;
        return std::move(m_loaded);
    }

private:
    static int lineCount(QStringView text)
    {
        return int(text.count(u'\n')) + (text.isEmpty() || text.endsWith(LineBreak) ? 0 : 1);
    }

    QString finishText()
    {
        const QString tail = m_decoder.decode(QByteArrayView());
        m_normalizer.append(tail);
        m_normalizer.finish();
        if (m_strict) {
            // A sequence cut off by the end of the file waits in the decoder
            // without counting as an error; one more byte brings it out. The
            // decoding is lazy, so the result has to be taken.
            const QString afterEnd = m_decoder.decode(QByteArrayView("\n", 1));
            Q_UNUSED(afterEnd);
            if (m_decoder.hasError())
                return {};
        }
        return std::move(m_text);
    }

    LoadedBank m_loaded;
    Utf8Scanner m_utf8; // for a file without a mark
    QStringDecoder m_decoder;
    bool m_strict = false;
    QString m_piece;
    QString m_text;
    LineBreakNormalizer m_normalizer {m_text};
};

QString failure(const QString &what, const QString &path, const QString &reason)
{
    return what.arg(QFileInfo(path).absoluteFilePath(), reason);
}

QString openFailureReason(const QFile &file)
{
    const QFileInfo info(file.fileName());
    if (!info.exists())
        return QStringLiteral("файл не найден");
    if (info.isDir())
        return QStringLiteral("это папка, а не файл");
    if (!info.isReadable())
        return QStringLiteral("нет прав на чтение");
    return QStringLiteral("ошибка ввода-вывода (%1)").arg(file.errorString());
}

bool decodeDevice(QIODevice &device, LoadedBank &loaded)
{
    QByteArray chunk(ChunkSize, Qt::Uninitialized);
    qint64 got = device.read(chunk.data(), chunk.size());
    if (got < 0)
        return false;
    BankDecoder decoder(QByteArrayView(chunk.constData(), got), qMax<qint64>(device.size(), got));
    while ((got = device.read(chunk.data(), chunk.size())) > 0)
        decoder.feed(QByteArrayView(chunk.constData(), got));
    if (got < 0)
        return false;
    loaded = decoder.finish();
    return true;
}

} // namespace

QString bankCodePage()
{
    return QStringLiteral(TAIGUS_BANK_CODEPAGE);
}

LoadedBank decodeBank(QByteArrayView bytes)
{
    const QByteArrayView first = bytes.first(qMin(bytes.size(), ChunkSize));
    BankDecoder decoder(first, bytes.size());
    for (qsizetype at = first.size(); at < bytes.size(); at += ChunkSize)
        decoder.feed(bytes.sliced(at, qMin(ChunkSize, bytes.size() - at)));
    return decoder.finish();
}

LoadedBank LoadBank(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BankError(failure(QStringLiteral("Не удалось открыть файл «%1»: %2."), path, openFailureReason(file)));
    LoadedBank loaded;
    if (!decodeDevice(file, loaded))
        throw BankError(failure(QStringLiteral("Не удалось прочитать файл «%1»: %2."), path, file.errorString()));
    return loaded;
}

LoadedBank LoadBank()
{
    return LoadBank(QString::fromLatin1(BankFileName));
}
