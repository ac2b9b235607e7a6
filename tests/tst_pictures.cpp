// Questions' pictures: found from the bank's folder, drawn at the size asked,
// and every hostile file refused quickly with a message naming it.

#include "bankformat.h"
#include "picturefile.h"
#include "pictureloader.h"
#include "stderrcapture.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Far more than any refusal takes, far less than a hang or a decoded bomb.
constexpr qint64 RefusalMillisecondsLimit = 5000;

// 400 × 200: left half red, right half blue.
QImage halves()
{
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, 200, 200, Qt::red);
    return image;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, format).write(image))
        qFatal("cannot write %s", format);
    return bytes;
}

// 300 × 150 units: left half red, right half blue.
const QByteArray HalvesSvg = R"(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 300 150">
  <defs><rect id="half" width="150" height="150"/></defs>
  <use xlink:href="#half" fill="red"/>
  <rect x="150" width="150" height="150" fill="blue"/>
</svg>
)";

QByteArray svg(const QByteArray &body)
{
    return R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 10 10">)"
        + body + "</svg>";
}

// Ten levels of ten copies of the one below: a billion rectangles.
QByteArray copiesOfCopies()
{
    QByteArray body = R"(<defs><rect id="l0" width="1" height="1"/>)";
    for (int level = 1; level <= 9; ++level) {
        body += "<g id=\"l" + QByteArray::number(level) + "\">";
        for (int copy = 0; copy < 10; ++copy)
            body += "<use xlink:href=\"#l" + QByteArray::number(level - 1) + "\"/>";
        body += "</g>";
    }
    return svg(body + "</defs><use xlink:href=\"#l9\"/>");
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadsAtSize_data();
    void loadsAtSize();
    void refusesHostile_data();
    void refusesHostile();
    void pathFromTheBankFolder();

private:
    QString write(const QString &name, const QByteArray &bytes);

    QTemporaryDir m_dir;
};

QString TestPictures::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestPictures::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestPictures::loadsAtSize_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("pixels"); // of the image

    const QString png = write(QStringLiteral("halves.png"), encoded(halves(), "png"));
    const QString jpeg = write(QStringLiteral("halves.jpg"), encoded(halves(), "jpeg"));
    const QString svg = write(QStringLiteral("halves.svg"), HalvesSvg);

    // 2 : 1 pictures into boxes of other shapes: fitted, never stretched.
    QTest::newRow("PNG, smaller, 1x") << png << QSize(100, 100) << 1.0 << QSize(100, 50);
    QTest::newRow("PNG, larger, 2x") << png << QSize(300, 400) << 2.0 << QSize(600, 300);
    QTest::newRow("JPEG, 1.5x") << jpeg << QSize(200, 60) << 1.5 << QSize(180, 90);
    QTest::newRow("SVG, 1x") << svg << QSize(300, 300) << 1.0 << QSize(300, 150);
    QTest::newRow("SVG, 2x, drawn at the final size") << svg << QSize(500, 100) << 2.0 << QSize(400, 200);
    QTest::newRow("SVG, 1.5x") << svg << QSize(100, 100) << 1.5 << QSize(150, 75);
    QTest::newRow("empty box") << png << QSize() << 1.0 << QSize(1, 1);
}

void TestPictures::loadsAtSize()
{
    QFETCH(QString, path);
    QFETCH(QSize, box);
    QFETCH(qreal, ratio);
    QFETCH(QSize, pixels);

    QVERIFY2(pictureProblem(path).isEmpty(), qPrintable(pictureProblem(path)));
    const LoadedPicture picture = loadPicture(path, box, ratio);
    QVERIFY2(picture.error.isEmpty(), qPrintable(picture.error));
    QCOMPARE(picture.image.size(), pixels);
    QCOMPARE(picture.image.devicePixelRatio(), ratio);
    if (pixels.width() < 8)
        return;
    // The halves stay where they were, edge to edge.
    const int y = pixels.height() / 2;
    auto near = [](QColor got, QColor want) {
        return qAbs(got.red() - want.red()) < 40 && qAbs(got.blue() - want.blue()) < 40 && got.alpha() == 255;
    };
    QVERIFY(near(picture.image.pixelColor(2, y), Qt::red));
    QVERIFY(near(picture.image.pixelColor(pixels.width() / 2 - 3, y), Qt::red));
    QVERIFY(near(picture.image.pixelColor(pixels.width() / 2 + 2, y), Qt::blue));
    QVERIFY(near(picture.image.pixelColor(pixels.width() - 2, y), Qt::blue));
}

void TestPictures::refusesHostile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason"); // a part of the message

    auto row
        = [](const char *name, const QString &path, const QString &reason) { QTest::newRow(name) << path << reason; };

    const QString fifo = m_dir.filePath(QStringLiteral("fifo.png"));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    row("FIFO", fifo, QStringLiteral("это именованный канал (FIFO), а не файл"));
    row("/dev/zero", QStringLiteral("/dev/zero"), QStringLiteral("это устройство, а не файл"));
    const QString zero = m_dir.filePath(QStringLiteral("zero.png"));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), zero));
    row("symlink to /dev/zero", zero, QStringLiteral("это ссылка на устройство, а не на файл"));
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.png")));
    row("folder", m_dir.filePath(QStringLiteral("folder.png")), QStringLiteral("это папка, а не файл"));
    row("missing", m_dir.filePath(QStringLiteral("missing.png")), QStringLiteral("файл не найден"));
    // Sparse: it takes no room on disk.
    const QString overCap = write(QStringLiteral("over-cap.png"), {});
    QVERIFY(QFile::resize(overCap, MaxPictureBytes + 1));
    row("one byte over the cap", overCap,
        QStringLiteral("файл занимает %1 байт, а рисунок может занимать не больше %2 байт (20 МиБ)")
            .arg(MaxPictureBytes + 1)
            .arg(MaxPictureBytes));

    row("PNG claiming 50000 × 50000", QStringLiteral(FIXTURES_DIR "/pictures/bomb-50000x50000.png"),
        QStringLiteral("в нём 50000 × 50000 пикселей, а рисунок может содержать не больше 25000000 пикселей"));
    const QByteArray png = encoded(halves(), "png");
    row("truncated PNG", write(QStringLiteral("truncated.png"), png.first(png.size() / 2)),
        QStringLiteral("файл PNG оборван: у него нет конца"));
    // libpng's own reasons, told in Russian instead of on standard error.
    row("PNG with a wrong checksum", QStringLiteral(FIXTURES_DIR "/pictures/checksum-wrong.png"),
        QStringLiteral("файл PNG повреждён: контрольная сумма блока «IDAT» не сходится"));
    row("PNG with spoilt data", QStringLiteral(FIXTURES_DIR "/pictures/data-spoilt.png"),
        QStringLiteral("файл PNG повреждён: сжатые данные рисунка испорчены"));
    const QByteArray jpeg = encoded(halves(), "jpeg");
    row("truncated JPEG", write(QStringLiteral("truncated.jpg"), jpeg.first(jpeg.size() / 2)),
        QStringLiteral("файл JPEG оборван"));
    row("JPEG cut in its headers", write(QStringLiteral("headers.jpg"), jpeg.first(100)),
        QStringLiteral("файл JPEG оборван"));
    row("BMP", write(QStringLiteral("halves.bmp"), encoded(halves(), "bmp")),
        QStringLiteral("это не рисунок в формате PNG, JPEG или SVG"));
    row("text", write(QStringLiteral("text.png"), "not a picture"),
        QStringLiteral("это не рисунок в формате PNG, JPEG или SVG"));

    // Drawn, these would make the renderer open the FIFO and wait, or fetch.
    row("SVG showing a FIFO", write(QStringLiteral("fifo.svg"), svg(R"(<image xlink:href="fifo.png"/>)")),
        QStringLiteral("SVG ссылается на внешний файл или адрес «fifo.png»"));
    row("SVG showing a web picture",
        write(QStringLiteral("web.svg"), svg(R"(<image href="http://example.org/a.png" width="5" height="5"/>)")),
        QStringLiteral("«http://example.org/a.png»"));
    row("SVG using another file", write(QStringLiteral("other.svg"), svg(R"(<use xlink:href="halves.svg#half"/>)")),
        QStringLiteral("«halves.svg#half»"));
    const QString loop = QStringLiteral("в SVG ссылки «#…» идут по кругу");
    row("SVG use of itself", write(QStringLiteral("self.svg"), svg(R"(<use id="u" xlink:href="#u"/>)")), loop);
    row("SVG use of its group", write(QStringLiteral("group.svg"), svg(R"(<g id="g"><use xlink:href="#g"/></g>)")),
        loop);
    row("SVG uses of each other",
        write(QStringLiteral("mutual.svg"),
            svg(R"(<g id="a"><use xlink:href="#b"/></g><g id="b"><rect/><use xlink:href="#a"/></g>)")),
        loop);
    row("SVG of a billion copies", write(QStringLiteral("copies.svg"), copiesOfCopies()),
        QStringLiteral("SVG рисует больше 100000 элементов"));
    row("SVG nested 200 deep",
        write(QStringLiteral("deep.svg"), svg(QByteArray("<g>").repeated(200) + QByteArray("</g>").repeated(200))),
        QStringLiteral("вложены глубже 100 уровней"));
    row("SVG cut short", write(QStringLiteral("cut.svg"), HalvesSvg.first(HalvesSvg.size() / 2)),
        QStringLiteral("SVG повреждён: ошибка разметки в строке"));
}

void TestPictures::refusesHostile()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);

    QElapsedTimer timer;
    timer.start();
    StandardErrorCapture standardError;
    const LoadedPicture picture = loadPicture(path, QSize(300, 150), 2.0);
    // The refusal is the one message: no decoder's own line beside it.
    QCOMPARE(standardError.text(), QString());
    QVERIFY(picture.image.isNull());
    const QString named = QStringLiteral("рисунок «%1»: ").arg(QFileInfo(path).absoluteFilePath());
    QVERIFY2(picture.error.startsWith(named), qPrintable(picture.error));
    QVERIFY2(picture.error.contains(reason), qPrintable(picture.error));
    // The check is the loader's own refusal.
    QCOMPARE(pictureProblem(path), picture.error);
    QVERIFY2(timer.elapsed() < RefusalMillisecondsLimit, qPrintable(QString::number(timer.elapsed())));
}

void TestPictures::pathFromTheBankFolder()
{
    const QString folder = m_dir.filePath(QStringLiteral("bank"));
    QCOMPARE(picturePath(folder, QStringLiteral("pictures/a.png")), folder + QStringLiteral("/pictures/a.png"));
    QCOMPARE(picturePath(folder, QStringLiteral("a/../b.svg")), folder + QStringLiteral("/b.svg"));
    QCOMPARE(picturePath(folder, QStringLiteral("./c.jpg")), folder + QStringLiteral("/c.jpg"));
    // A bank named without a folder is in the working one.
    QCOMPARE(
        picturePath(QString(), QStringLiteral("d.png")), QDir::current().absoluteFilePath(QStringLiteral("d.png")));
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
