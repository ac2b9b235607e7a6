// Arbitrary bytes as a question's picture, along the road the trainer takes
// with it: the check at start, which reads only the file and its headers,
// then the loader, which decodes it. Aborts when the check at start refuses
// a picture the loader would show, or for another reason than the loader's;
// when a picture comes back both shown and refused, or larger than asked;
// or on any crash, leak or undefined behaviour.

#include "pictureloader.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

[[noreturn]] void fail(const char *what, const QString &detail = {})
{
    std::fprintf(stderr, "fuzz_picture: %s %s\n", what, qUtf8Printable(detail));
    std::abort();
}

// Made once: one file in one reused folder, in memory where there is one.
struct Fixture
{
    Fixture()
        : dir(QDir(QStringLiteral("/dev/shm")).exists()
                ? QStringLiteral("/dev/shm/taigus-fuzz-picture-XXXXXX")
                : QDir::tempPath() + QStringLiteral("/taigus-fuzz-picture-XXXXXX"))
        , path(dir.filePath(QStringLiteral("picture.jpg")))
    {
        if (!dir.isValid())
            fail("cannot make a folder for the picture");
    }

    QTemporaryDir dir;
    QString path;
};

std::unique_ptr<Fixture> fixture;

// The box the picture is asked for; nothing decoded may be larger.
constexpr int Side = 64;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the exit handlers run after Qt's own statics are gone.
    static int argc = 1;
    static char name[] = "fuzz_picture";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    fixture = std::make_unique<Fixture>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QFile file(fixture->path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        fail("cannot write the picture file");
    file.close();

    const QString early = pictureProblemUndecoded(fixture->path);
    const LoadedPicture picture = loadPicture(fixture->path, QSize(Side, Side), 1.0);
    if (!early.isEmpty() && early != picture.error)
        fail("the check at start and the loader disagree:", early + QStringLiteral(" | ") + picture.error);
    if (picture.error.isEmpty() == picture.image.isNull())
        fail("a picture both shown and refused, or neither:", picture.error);
    if (!picture.image.isNull() && (picture.image.width() > Side || picture.image.height() > Side))
        fail("decoded larger than asked");
    return 0;
}
