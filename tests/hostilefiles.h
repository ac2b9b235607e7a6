/*
 * Creates one file-system object after another in the given folder and returns each path with the
 * text expected in its refusal. The names are fixed, so the folder must hold none of them yet:
 * mkfifo, link, mkdir and bind fail on a name already taken, and that ends the process. Nothing is
 * removed here, so clearing the folder is left to the caller.
 */
#pragma once

// Files a bank must never be read from, made for the loader's and the
// checker's tests: each with the words its refusal must contain.

#include "bankloader.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

struct HostileFile
{
    QString name;
    QString path;
    QString reason; // a part of the message that says what the file is
};

// Made in dir; qFatal if one cannot be made.
inline QList<HostileFile> makeHostileFiles(const QDir &dir)
{
    // Absolute, because a symlink's relative target would be resolved from the link's own folder,
    // not from the current one.
    auto path = [&dir](const char *name) { return dir.absoluteFilePath(QString::fromLatin1(name)); };
    auto native = [](const QString &p) { return QFile::encodeName(p); };
    QList<HostileFile> files;

    const QString fifo = path("fifo.tgq");
    if (::mkfifo(native(fifo).constData(), 0600) != 0)
        qFatal("mkfifo failed");
    files.append({QStringLiteral("FIFO"), fifo, QStringLiteral("это именованный канал (FIFO), а не файл")});

    const QString fifoLink = path("fifo-link.tgq");
    if (!QFile::link(fifo, fifoLink))
        qFatal("cannot link to the FIFO");
    files.append({QStringLiteral("symlink to a FIFO"), fifoLink,
        QStringLiteral("это ссылка на именованный канал (FIFO), а не на файл")});

    const QString zero = path("zero.tgq");
    if (!QFile::link(QStringLiteral("/dev/zero"), zero))
        qFatal("cannot link to /dev/zero");
    files.append(
        {QStringLiteral("symlink to /dev/zero"), zero, QStringLiteral("это ссылка на устройство, а не на файл")});

    const QString folder = path("folder.tgq");
    if (!dir.mkdir(QStringLiteral("folder.tgq")))
        qFatal("cannot make a folder");
    files.append({QStringLiteral("directory"), folder, QStringLiteral("это папка, а не файл")});

    const QString socketPath = path("socket.tgq");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray socketName = native(socketPath);
    // The name must be strictly shorter than sun_path, so that the zeroed address keeps a NUL
    // after the copied bytes. A deeply nested folder can make the path too long and stop the run
    // here.
    if (fd < 0 || size_t(socketName.size()) >= sizeof(address.sun_path))
        qFatal("cannot make a socket");
    std::copy(socketName.cbegin(), socketName.cend(), address.sun_path);
    // It is bind, not socket, that creates the entry on disk.
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0)
        qFatal("cannot bind the socket");
    ::close(fd); // the socket file stays
    files.append({QStringLiteral("socket"), socketPath, QStringLiteral("это сокет, а не файл")});

    // Sparse: it takes no room on disk.
    const QString huge = path("huge.tgq");
    QFile hugeFile(huge);
    // 20 × 2^30 is 21474836480, too much for a 32-bit int, hence qint64. The reason below spells
    // out the same number, so change both together.
    if (!hugeFile.open(QIODevice::WriteOnly) || !hugeFile.resize(qint64(20) << 30))
        qFatal("cannot make a sparse file");
    files.append({QStringLiteral("20 GiB sparse file"), huge,
        QStringLiteral("он занимает 21474836480 байт, а банк может занимать не больше %1 байт").arg(MaxBankBytes)});

    const QString justOver = path("just-over.tgq");
    QFile justOverFile(justOver);
    // The smallest size over the cap catches a limit off by one, which the 20 GiB file would miss.
    if (!justOverFile.open(QIODevice::WriteOnly) || !justOverFile.resize(MaxBankBytes + 1))
        qFatal("cannot make a sparse file");
    files.append({QStringLiteral("one byte over the cap"), justOver,
        QStringLiteral("он занимает %1 байт").arg(MaxBankBytes + 1)});
    return files;
}
