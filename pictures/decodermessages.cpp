#include "decodermessages.h"

#include <QMutex>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Standard error is one for the process: one catch at a time.
QMutex catching;

// libpng's and zlib's words for compressed data that does not unpack.
constexpr const char *CompressedData[] = {"incorrect data check", "incorrect header check", "invalid distance",
    "invalid block type", "invalid code", "invalid stored block", "too far back", "Not enough image data",
    "Too much image data", "Extra compressed data", "Decompression error"};
// libpng's and libjpeg's words for a file that ends too soon.
constexpr const char *CutShort[] = {"Read Error", "Premature end of", "unexpected end", "Truncated"};

} // namespace

DecoderMessages::DecoderMessages()
    : m_lock(&catching)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    std::fflush(stderr);
    m_saved = ::dup(STDERR_FILENO);
    if (m_saved < 0 || ::dup2(ends[1], STDERR_FILENO) < 0) {
        if (m_saved >= 0)
            ::close(m_saved);
        m_saved = -1;
        ::close(ends[0]);
    } else {
        m_pipe = ends[0];
    }
    ::close(ends[1]);
}

DecoderMessages::~DecoderMessages()
{
    restore();
}

QStringList DecoderMessages::lines()
{
    restore();
    return m_lines;
}

void DecoderMessages::restore()
{
    if (m_done)
        return;
    m_done = true;
    if (m_pipe < 0) {
        m_lock.unlock();
        return;
    }
    std::fflush(stderr);
    ::dup2(m_saved, STDERR_FILENO);
    ::close(m_saved);
    m_saved = -1;
    // Standard error holds the write end no more: the pipe reads to its end.
    QByteArray said;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(m_pipe, buffer, sizeof buffer);
        if (got > 0)
            said.append(buffer, got);
        else if (got < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    ::close(m_pipe);
    m_pipe = -1;
    for (const QByteArray &line : said.split('\n'))
        if (!line.trimmed().isEmpty())
            m_lines << QString::fromLocal8Bit(line.trimmed());
    m_lock.unlock();
}

QString damageReason(const QStringList &lines)
{
    for (const QString &line : lines) {
        // "libpng error: IDAT: CRC error": the block's name before its fault.
        if (line.endsWith(QLatin1StringView("CRC error"))) {
            const QStringList parts = line.split(QStringLiteral(": "));
            const QString block = parts.size() >= 3 ? parts.at(parts.size() - 2) : QString();
            const bool named = block.size() == 4 && std::all_of(block.cbegin(), block.cend(), [](QChar c) {
                return c.unicode() < 0x80 && c.isLetter();
            });
            return named ? QStringLiteral("контрольная сумма блока «%1» не сходится").arg(block)
                         : QStringLiteral("контрольная сумма блока не сходится");
        }
        for (const char *words : CompressedData)
            if (line.contains(QLatin1StringView(words)))
                return QStringLiteral("сжатые данные рисунка испорчены");
    }
    return {};
}

bool cutShort(const QStringList &lines)
{
    for (const QString &line : lines)
        for (const char *words : CutShort)
            if (line.contains(QLatin1StringView(words)))
                return true;
    return false;
}
