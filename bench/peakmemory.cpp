/*
 * Measures a loader's peak memory with two sides that talk through argv and standard output. The
 * parent sends a flag, a loader name and a path, then parses the first number printed. The child
 * compares the name with the same strings, loads the text and prints its figure, followed by the
 * text's length.
 */
#include "peakmemory.h"

#include "bankloader.h"
#include "readdecode.h"

#include <QProcess>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char *ChildFlag = "--peak-child";

// Both sides take the names from here, so a new loader needs a case here and a branch in
// runPeakChild.
const char *loaderName(PeakLoader loader)
{
    switch (loader) {
    case PeakLoader::Nothing: return "nothing";
    case PeakLoader::LoadBank: return "loadbank";
    case PeakLoader::readAndDecode: return "readdecode";
    }
    return "";
}

// Gives -1 when the status file or its VmHWM line is missing; 2048 kB becomes 2097152 bytes.
qint64 highWaterMarkBytes()
{
    // Read with stdio, so the reading adds nothing to the figure it reads.
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long long kib = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %lld kB", &kib) == 1)
            break;
    std::fclose(status);
    return kib < 0 ? -1 : kib * 1024;
}

} // namespace

qint64 childPeakBytes(PeakLoader loader, const QString &path)
{
    QProcess child;
    // On Linux this path leads to the running binary whatever the working directory is.
    child.start(QStringLiteral("/proc/self/exe"),
        {QString::fromLatin1(ChildFlag), QString::fromLatin1(loaderName(loader)), path});
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        qFatal("peak child failed: %s", child.readAllStandardError().constData());
    bool ok = false;
    const qint64 bytes = child.readAllStandardOutput().split(' ').value(0).toLongLong(&ok);
    if (!ok)
        qFatal("peak child printed no figure");
    return bytes;
}

std::optional<int> runPeakChild(int argc, char **argv)
{
    if (argc != 4 || std::strcmp(argv[1], ChildFlag) != 0)
        return std::nullopt;
    const QString path = QString::fromLocal8Bit(argv[3]);
    const char *loader = argv[2];
    QString text;
    // An unknown name exits with 2, which the parent treats as a failure; the "nothing" baseline
    // leaves the text empty.
    if (std::strcmp(loader, loaderName(PeakLoader::LoadBank)) == 0)
        text = LoadBank(path).text;
    else if (std::strcmp(loader, loaderName(PeakLoader::readAndDecode)) == 0)
        text = readAndDecode(path);
    else if (std::strcmp(loader, loaderName(PeakLoader::Nothing)) != 0)
        return 2;
    // Read while the text is still alive, as the trainer keeps it.
    std::printf("%lld %lld\n", static_cast<long long>(highWaterMarkBytes()), static_cast<long long>(text.size()));
    std::fflush(stdout);
    return 0;
}
