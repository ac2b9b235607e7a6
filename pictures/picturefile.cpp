#include "picturefile.h"

#include "bankformat.h"
#include "loadingmessages.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tooBig(qint64 size)
{
    return QStringLiteral("файл занимает %1 байт, а рисунок может занимать не больше %2 байт (%3 МиБ)")
        .arg(size)
        .arg(MaxPictureBytes)
        .arg(MaxPictureBytes >> 20);
}

} // namespace

QString picturePath(const QString &bankFolder, const QString &picture)
{
    return QDir::cleanPath(QDir(bankFolder).absoluteFilePath(picture));
}

QString pictureFault(const QString &path, const QString &reason)
{
    return QStringLiteral("рисунок «%1»: %2").arg(Loading::absolute(path), reason);
}

PictureFile readPictureFile(const QString &path)
{
    auto refused = [&path](const QString &reason) { return PictureFile {{}, pictureFault(path, reason)}; };
    const QByteArray native = QFile::encodeName(path);
    struct stat info;
    // Looked at before it is opened: opening a FIFO could wait for a writer.
    if (::stat(native.constData(), &info) != 0)
        return refused(Loading::openFailureReason(path, errno));
    if (!S_ISREG(info.st_mode))
        return refused(Loading::notAFile(path, info.st_mode));
    if (info.st_size > MaxPictureBytes)
        return refused(tooBig(info.st_size));

    // It may have been swapped since: opened without blocking and looked at again.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refused(Loading::openFailureReason(path, errno));
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refused(file.errorString());
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return refused(Loading::notAFile(path, info.st_mode));
    QByteArray bytes = file.read(MaxPictureBytes + 1);
    if (bytes.size() > MaxPictureBytes)
        return refused(tooBig(qMax<qint64>(info.st_size, bytes.size())));
    if (file.error() != QFileDevice::NoError)
        return refused(QStringLiteral("ошибка чтения (%1)").arg(file.errorString()));
    return {std::move(bytes), {}};
}
