/*
 * Reads a bank from a file or a stream under one size cap and passes the bytes on for decoding. A
 * path is opened and checked first, then FileSource feeds decode() chunk by chunk; a stream is
 * gathered whole for decodeBank(). Both readBank() forms return faults in the result, while
 * LoadBank() turns them into an exception. Running out of memory while reading or decoding also
 * ends as a BankError.
 */
#include "bankloader.h"

#include "bankdecoder.h"
#include "bankerror.h"
#include "loadingmessages.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Loading;

namespace {

// A regular file, read in chunks no further than the cap.
class FileSource : public ChunkSource
{
public:
    FileSource(QFile &file, const QString &shownPath)
        : m_file(file)
        , m_path(shownPath)
        , m_size(file.size())
        , m_chunk(ChunkSize, Qt::Uninitialized)
    { }

    // The view points into m_chunk, so it holds only until the next call overwrites the buffer. At
    // the end of the file it is empty.
    QByteArrayView next() override
    {
        const qint64 got = m_file.read(m_chunk.data(), m_chunk.size());
        if (got < 0)
            throw BankError(readFailure(m_path, m_file.errorString()));
        m_read += got;
        // A file that grows while it is read must not slip past the cap.
        if (m_read > MaxBankBytes)
            throw BankError(grewPastLimit(m_path));
        return QByteArrayView(m_chunk.constData(), got);
    }
    void rewind(qsizetype offset) override
    {
        if (!m_file.seek(offset))
            throw BankError(readFailure(m_path, m_file.errorString()));
        // Counting restarts from the offset; otherwise bytes read a second time would count twice
        // towards the cap.
        m_read = offset;
    }
    qint64 size() const override { return m_size; }

private:
    QFile &m_file;
    QString m_path;
    qint64 m_size;
    qint64 m_read = 0;
    QByteArray m_chunk;
};

} // namespace

LoadedBank readBank(const QString &path)
{
    // Without blocking, so a FIFO cannot hold the program in open().
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw BankError(openFailure(path, openFailureReason(path, errno)));
    QFile file;
    // Once this succeeds the QFile owns fd and closes it on every later throw; until then it must
    // be closed by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw BankError(openFailure(path, file.errorString()));
    }
    // Asks about the open descriptor, not the path, so the answer holds for the very file that is
    // read even if the path is replaced meanwhile.
    struct stat info;
    if (::fstat(fd, &info) != 0)
        throw BankError(openFailure(path, QString::fromLocal8Bit(::strerror(errno))));
    if (!S_ISREG(info.st_mode))
        throw BankError(openFailure(path, notAFile(path, info.st_mode)));
    if (info.st_size > MaxBankBytes)
        throw BankError(tooBig(path, info.st_size));
    // A regular file never blocks; reading it as usual from here on.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

    try {
        FileSource source(file, absolute(path));
        return decode(source);
    } catch (const std::bad_alloc &) {
        throw BankError(outOfMemory(absolute(path), info.st_size));
    }
}

LoadedBank readBank(QIODevice &input, const QString &name)
{
    try {
        QByteArray bytes;
        QByteArray chunk(ChunkSize, Qt::Uninitialized);
        qint64 got = 0;
        while ((got = input.read(chunk.data(), chunk.size())) > 0) {
            // Checked before appending, so bytes never outgrows the cap; a stream of exactly
            // MaxBankBytes still passes.
            if (bytes.size() + got > MaxBankBytes)
                throw BankError(streamTooBig(name));
            bytes.append(chunk.constData(), got);
        }
        if (got < 0)
            throw BankError(streamReadFailure(name, input.errorString()));
        return decodeBank(bytes);
    } catch (const std::bad_alloc &) {
        throw BankError(streamOutOfMemory(name));
    }
}

LoadedBank LoadBank(const QString &path)
{
    LoadedBank loaded = readBank(path);
    // Tests the total, as the fault list itself stops at FaultLimit.
    if (loaded.faultTotal == 0)
        return loaded;
    throw BankError(notText(path, loaded), firstNotText(path, loaded));
}

LoadedBank LoadBank()
{
    return LoadBank(QString::fromLatin1(BankFileName));
}
