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
    // The painter is a temporary and finishes at the end of this statement, before the image is
    // returned. Columns 0 to 199 become red, and 200 to 399 stay blue.
    QPainter(&image).fillRect(0, 0, 200, 200, Qt::red);
    return image;
}

// A failure ends the whole program, since the callers build rows from the result and have no use
// for an empty picture.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, format).write(image))
        qFatal("cannot write %s", format);
    return bytes;
}

// Takes the lowest bytes of the value, lowest first, and drops the rest: 400 in two bytes is 0x90
// 0x01. At most four bytes may be asked, as a shift by 32 is undefined for this type.
QByteArray littleEndian(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

// A WebP file of these chunks, its RIFF length true to them.
QByteArray riff(const QByteArray &chunks)
{
    // The RIFF length leaves out the first eight bytes, the tag and the length itself, so it is
    // the four letters of "WEBP" plus the chunks.
    return "RIFF" + littleEndian(quint32(4 + chunks.size()), 4) + "WEBP" + chunks;
}

// The extended header: a canvas of width × height, no features.
QByteArray vp8x(quint32 width, quint32 height)
{
    // The chunk's content is 10 bytes: four for flags and reserved bits, then three for each side.
    // Sides are stored less one, so 16383 is written as 16382, and a side of zero must not be
    // passed.
    return "VP8X" + littleEndian(10, 4) + QByteArray(4, '\0') + littleEndian(width - 1, 3)
        + littleEndian(height - 1, 3);
}

// The image's own chunk of a simple WebP file, after "RIFF", the length and "WEBP".
QByteArray imageChunk(const QByteArray &webp)
{
    // Four bytes each for "RIFF", the length and "WEBP" make the 12 skipped.
    return webp.sliced(12);
}

// 400 × 200 halves as WebP: lossy at Qt's default quality, or lossless.
QByteArray webpHalves(bool lossless)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "webp");
    // Qt's WebP writer takes quality 100 as the request for lossless; any lower quality gives a
    // lossy file.
    if (lossless)
        writer.setQuality(100);
    if (!writer.write(halves()))
        qFatal("cannot write WebP: %s", qPrintable(writer.errorString()));
    return bytes;
}

// The image with its header's size patched: 14 bits each, in the lossless
// header's one 32-bit field or the lossy frame's two 16-bit ones.
QByteArray claimingSize(QByteArray webp, quint32 width, quint32 height)
{
    // The chunk's name stands at byte 12, right after the RIFF header. This holds only for a
    // simple file: with a VP8X chunk in front, all the offsets below would be wrong.
    if (webp.sliced(12, 4) == "VP8L") {
        const quint32 old = quint32(uchar(webp[21])) | quint32(uchar(webp[22])) << 8 | quint32(uchar(webp[23])) << 16
            | quint32(uchar(webp[24])) << 24;
        // The field follows the one-byte signature at 20. Width less one takes bits 0 to 13 and
        // height less one bits 14 to 27; the top four bits, for alpha and version, are kept from
        // the old value. A side of 16383 is stored as 16382, which fits in 14 bits, but a side
        // over 16384 would spill into its neighbour.
        webp.replace(21, 4, littleEndian((width - 1) | (height - 1) << 14 | (old & 0xF0000000), 4));
    } else {
        // Byte 26 comes after the chunk's header, a three-byte frame tag and a three-byte start
        // code. These sides are stored as they are, not less one. The two bits above each side are
        // for scaling, and stay zero for sides below 16384.
        webp.replace(26, 4, littleEndian(width, 2) + littleEndian(height, 2));
    }
    // The number of bytes has not changed, so the RIFF length is still true and only the picture's
    // size lies.
    return webp;
}

// A GIF of a picture in red and blue: a colour table of 128 entries, so
// every LZW code is one byte, and a clear code every 100 pixels, so the
// codes never grow.
QByteArray gifOf(const QImage &image)
{
    QByteArray gif = "GIF89a" + littleEndian(quint32(image.width()), 2) + littleEndian(quint32(image.height()), 2);
    gif += char(0x80 | 0x06); // a global table of 2^(6+1) colours
    gif += QByteArray(2, '\0');
    // Entry 0 is red, entry 1 blue and the other 126 black. The length 6 is given because the
    // literal contains zero bytes, at the first of which it would otherwise end.
    gif += QByteArray("\xFF\0\0\0\0\xFF", 6) + QByteArray(126 * 3, '\0');
    // The four zero bytes are the frame's left and top, two each. The last zero means no colour
    // table of its own and no interlacing.
    gif += ',' + littleEndian(0, 4) + littleEndian(quint32(image.width()), 2) + littleEndian(quint32(image.height()), 2)
        + '\0';
    // With a minimum code size of 7 the clear code is 2^7 = 128, the end code 129, and the first
    // code a decoder adds is 130. A hundred pixels add 99 codes, up to 228, so the table stays
    // below 256 and codes stay 8 bits wide. With many more pixels between clears, they would grow
    // to 9 bits and no longer be whole bytes.
    constexpr char Clear = char(128);
    QByteArray codes;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Pixel 0 meets this too, so the data begins with a clear code, as decoders expect.
            if ((y * image.width() + x) % 100 == 0)
                codes += Clear;
            codes += image.pixelColor(x, y).red() > 128 ? '\0' : '\1';
        }
    codes += char(129); // end of information
    gif += char(7); // the LZW minimum code size
    // GIF data is stored in blocks of at most 255 bytes, each after a byte with its length. For
    // halves() there are 80000 pixels, 800 clear codes and the end code, 80801 bytes in all: 316
    // full blocks and a last one of 221.
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif += char(block.size()) + block;
    }
    // The empty block ends the picture's data and the semicolon ends the file.
    return gif + '\0' + ';';
}

// 300 × 150 units: left half red, right half blue.
const QByteArray HalvesSvg = R"(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 300 150">
  <defs><rect id="half" width="150" height="150"/></defs>
  <use xlink:href="#half" fill="red"/>
  <rect x="150" width="150" height="150" fill="blue"/>
</svg>
)";

// Both namespaces are declared, so a body may refer to things by href or by xlink:href.
QByteArray svg(const QByteArray &body)
{
    return R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 10 10">)"
        + body + "</svg>";
}

// Ten levels of ten copies of the one below: a billion rectangles.
QByteArray copiesOfCopies()
{
    // The file holds only 91 use elements, so its size gives no hint of what it draws. Level 1
    // draws 10 rectangles, level 2 draws 100, and level 9, used once at the end, draws 10^9.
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

// The data functions write their pictures into one temporary folder and pass the paths on in the
// rows. The folder lives as long as the test object, so the files are still there when the rows
// run. A name used twice would overwrite the file of an earlier row.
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
    void formatByContent_data();
    void formatByContent();

private:
    QString write(const QString &name, const QByteArray &bytes);

    QTemporaryDir m_dir;
};

// qFatal rather than QVERIFY, which returns without a value on failure and so cannot stand in a
// function that returns one.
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
    // The box is in logical pixels; the ratio turns the fitted size into pixels of the image.
    QTest::addColumn<QSize>("box");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("pixels"); // of the image

    const QString png = write(QStringLiteral("halves.png"), encoded(halves(), "png"));
    const QString jpeg = write(QStringLiteral("halves.jpg"), encoded(halves(), "jpeg"));
    const QString svg = write(QStringLiteral("halves.svg"), HalvesSvg);
    const QString webpNamedJpeg = write(QStringLiteral("webp-halves.jpg"), webpHalves(false));
    const QString losslessWebp = write(QStringLiteral("lossless.webp"), webpHalves(true));
    const QString gif = write(QStringLiteral("halves.gif"), gifOf(halves()));
    const QString bmp = write(QStringLiteral("halves.bmp"), encoded(halves(), "bmp"));
    const QString pngNamedWebp = write(QStringLiteral("png-halves.webp"), encoded(halves(), "png"));

    // 2 : 1 pictures into boxes of other shapes: fitted, never stretched.
    QTest::newRow("PNG, smaller, 1x") << png << QSize(100, 100) << 1.0 << QSize(100, 50);
    // The width decides: 300 × 150 fits the box, and at 2x that is 600 × 300, more than the file's
    // own 400 × 200. Small pictures are enlarged too.
    QTest::newRow("PNG, larger, 2x") << png << QSize(300, 400) << 2.0 << QSize(600, 300);
    // Here the height decides: 60 high makes 120 wide, and 1.5 times that is 180 × 90.
    QTest::newRow("JPEG, 1.5x") << jpeg << QSize(200, 60) << 1.5 << QSize(180, 90);
    QTest::newRow("SVG, 1x") << svg << QSize(300, 300) << 1.0 << QSize(300, 150);
    // The height of 100 allows 200 × 100, doubled to 400 × 200. The drawing's own 300 × 150 units
    // set only its shape.
    QTest::newRow("SVG, 2x, drawn at the final size") << svg << QSize(500, 100) << 2.0 << QSize(400, 200);
    QTest::newRow("SVG, 1.5x") << svg << QSize(100, 100) << 1.5 << QSize(150, 75);
    // A default QSize is -1 × -1. A box without room gives a single pixel instead of an error.
    QTest::newRow("empty box") << png << QSize() << 1.0 << QSize(1, 1);
    // Told by their bytes, whatever their names say.
    QTest::newRow("WebP named .jpg, 1x") << webpNamedJpeg << QSize(200, 200) << 1.0 << QSize(200, 100);
    QTest::newRow("WebP named .jpg, 2x") << webpNamedJpeg << QSize(300, 400) << 2.0 << QSize(600, 300);
    QTest::newRow("lossless WebP") << losslessWebp << QSize(100, 100) << 1.5 << QSize(150, 75);
    QTest::newRow("GIF") << gif << QSize(200, 100) << 1.0 << QSize(200, 100);
    QTest::newRow("BMP") << bmp << QSize(100, 100) << 2.0 << QSize(200, 100);
    QTest::newRow("PNG named .webp") << pngNamedWebp << QSize(100, 100) << 1.0 << QSize(100, 50);
}

void TestPictures::loadsAtSize()
{
    QFETCH(QString, path);
    QFETCH(QSize, box);
    QFETCH(qreal, ratio);
    QFETCH(QSize, pixels);

    // The full check, the check without decoding and the loader all have to accept the same file.
    QVERIFY2(pictureProblem(path).isEmpty(), qPrintable(pictureProblem(path)));
    QCOMPARE(pictureProblemUndecoded(path), QString());
    const LoadedPicture picture = loadPicture(path, box, ratio);
    QVERIFY2(picture.error.isEmpty(), qPrintable(picture.error));
    // The size is in device pixels, and the ratio is stored in the image, so a painter shows it at
    // the box's logical size.
    QCOMPARE(picture.image.size(), pixels);
    QCOMPARE(picture.image.devicePixelRatio(), ratio);
    // A single pixel has no halves to look at. The other rows are at least 100 pixels wide.
    if (pixels.width() < 8)
        return;
    // The halves stay where they were, edge to edge.
    const int y = pixels.height() / 2;
    // Lossy formats and scaling shift colours a little, so red and blue may each be up to 39 off.
    // Alpha may not: the picture has to be fully opaque.
    auto near = [](QColor got, QColor want) {
        return qAbs(got.red() - want.red()) < 40 && qAbs(got.blue() - want.blue()) < 40 && got.alpha() == 255;
    };
    QVERIFY(near(picture.image.pixelColor(2, y), Qt::red));
    // The points near the middle keep clear of the seam, where scaling mixes the colours. In a
    // picture 100 wide the columns looked at are 2, 47, 52 and 98, and the seam lies between 49
    // and 50.
    QVERIFY(near(picture.image.pixelColor(pixels.width() / 2 - 3, y), Qt::red));
    QVERIFY(near(picture.image.pixelColor(pixels.width() / 2 + 2, y), Qt::blue));
    QVERIFY(near(picture.image.pixelColor(pixels.width() - 2, y), Qt::blue));
}

void TestPictures::refusesHostile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason"); // a part of the message
    // Whether the check at start, which decodes nothing, finds it already.
    QTest::addColumn<bool>("undecoded");

    // The reason is expected from the check at start too unless a row ends in false. Those rows
    // have a believable header and fail only when the data is decoded.
    auto row = [](const char *name, const QString &path, const QString &reason, bool undecoded = true) {
        QTest::newRow(name) << path << reason << undecoded;
    };

    const QString fifo = m_dir.filePath(QStringLiteral("fifo.png"));
    // Opening a FIFO to read waits until someone writes to it, and here nobody does. It has to be
    // refused by its type, before it is opened.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    row("FIFO", fifo, QStringLiteral("это именованный канал (FIFO), а не файл"));
    row("/dev/zero", QStringLiteral("/dev/zero"), QStringLiteral("это устройство, а не файл"));
    const QString zero = m_dir.filePath(QStringLiteral("zero.png"));
    // The link has a picture's name, and the message has to say that it is the link's target that
    // is a device.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), zero));
    row("symlink to /dev/zero", zero, QStringLiteral("это ссылка на устройство, а не на файл"));
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.png")));
    row("folder", m_dir.filePath(QStringLiteral("folder.png")), QStringLiteral("это папка, а не файл"));
    row("missing", m_dir.filePath(QStringLiteral("missing.png")), QStringLiteral("файл не найден"));
    // Sparse: it takes no room on disk.
    const QString overCap = write(QStringLiteral("over-cap.png"), {});
    // One byte over is the smallest size refused. The file is all zeros and so no picture either,
    // yet the message expected is about its size.
    QVERIFY(QFile::resize(overCap, MaxPictureBytes + 1));
    row("one byte over the cap", overCap,
        QStringLiteral("файл занимает %1 байт, а рисунок может занимать не больше %2 байт (20 МиБ)")
            .arg(MaxPictureBytes + 1)
            .arg(MaxPictureBytes));

    // That is 2.5 billion pixels, about 10 GB at four bytes each, so the size has to be refused
    // from the header alone.
    row("PNG claiming 50000 × 50000", QStringLiteral(FIXTURES_DIR "/pictures/bomb-50000x50000.png"),
        QStringLiteral("в нём 50000 × 50000 пикселей, а рисунок может содержать не больше 25000000 пикселей"));
    const QByteArray png = encoded(halves(), "png");
    row("truncated PNG", write(QStringLiteral("truncated.png"), png.first(png.size() / 2)),
        QStringLiteral("файл PNG оборван: у него нет конца"));
    // libpng's own reasons, told in Russian instead of on standard error;
    // only the decoder finds them, not the check at start.
    row("PNG with a wrong checksum", QStringLiteral(FIXTURES_DIR "/pictures/checksum-wrong.png"),
        QStringLiteral("файл PNG повреждён: контрольная сумма блока «IDAT» не сходится"), false);
    row("PNG with spoilt data", QStringLiteral(FIXTURES_DIR "/pictures/data-spoilt.png"),
        QStringLiteral("файл PNG повреждён: сжатые данные рисунка испорчены"), false);
    // The signature takes 8 bytes and the header chunk 25: length 4, name 4, content 13 and
    // checksum 4. The file goes on from byte 33.
    row("PNG without its header chunk", write(QStringLiteral("headless.png"), png.first(8) + png.sliced(33)),
        QStringLiteral("файл PNG повреждён"));
    const QByteArray jpeg = encoded(halves(), "jpeg");
    row("truncated JPEG", write(QStringLiteral("truncated.jpg"), jpeg.first(jpeg.size() / 2)),
        QStringLiteral("файл JPEG оборван"));
    row("JPEG cut in its headers", write(QStringLiteral("headers.jpg"), jpeg.first(100)),
        QStringLiteral("файл JPEG оборван"));
    const QString notAPicture = QStringLiteral("это не рисунок в формате PNG, JPEG, WebP, GIF, BMP или SVG");
    row("text", write(QStringLiteral("text.png"), "not a picture"), notAPicture);
    // Two letters are too little to tell a bitmap by, since ordinary text can begin with them.
    row("text starting with BM", write(QStringLiteral("bm.bmp"), "BMW and more text that is no bitmap"), notAPicture);
    // WebP shares the RIFF container with other formats, so the four letters after the length have
    // to be looked at too.
    row("RIFF of a sound", write(QStringLiteral("sound.webp"), "RIFF" + littleEndian(12, 4) + "WAVEfmt data"),
        notAPicture);

    // WebP: bombs, cuts and lying headers.
    const QByteArray lossy = webpHalves(false);
    const QByteArray lossless = webpHalves(true);
    const QString over = QStringLiteral("пикселей, а рисунок может содержать не больше 25000000 пикселей");
    // The image inside is really 400 × 200. The canvas alone is over the limit, with about 268
    // million pixels.
    row("WebP canvas 16383 × 16383",
        write(QStringLiteral("canvas-bomb.webp"), riff(vp8x(16383, 16383) + imageChunk(lossless))),
        QStringLiteral("в нём 16383 × 16383 ") + over);
    row("lossless WebP claiming 16383 × 16383",
        write(QStringLiteral("lossless-bomb.webp"), claimingSize(lossless, 16383, 16383)),
        QStringLiteral("в нём 16383 × 16383 ") + over);
    row("lossy WebP claiming 10000 × 8000", write(QStringLiteral("lossy-bomb.jpg"), claimingSize(lossy, 10000, 8000)),
        QStringLiteral("в нём 10000 × 8000 ") + over);
    // The uncut header still tells the full length, so the message can give both numbers.
    row("WebP cut in half", write(QStringLiteral("cut.webp"), lossy.first(lossy.size() / 2)),
        QStringLiteral("файл WebP оборван: по заголовку в нём %1 байт, а в файле %2")
            .arg(lossy.size())
            .arg(lossy.size() / 2));
    row("WebP cut in its header", write(QStringLiteral("cut-header.webp"), lossy.first(16)),
        QStringLiteral("файл WebP оборван: у него нет конца"));
    QByteArray shortened = lossy.first(lossy.size() / 2);
    // The RIFF length now matches the shortened file, so comparing it with the file's size finds
    // nothing. The picture's data still ends too early, which shows in decoding.
    shortened.replace(4, 4, littleEndian(quint32(shortened.size() - 8), 4));
    row("WebP cut, its length made to agree", write(QStringLiteral("shortened.webp"), shortened),
        QStringLiteral("файл WebP повреждён"), false);
    // Each header is believable by itself, and neither size is over the limit; the canvas of 10 ×
    // 10 merely disagrees with the 400 × 200 image in it.
    row("WebP canvas smaller than its image",
        write(QStringLiteral("small-canvas.webp"), riff(vp8x(10, 10) + imageChunk(lossless))),
        QStringLiteral("файл WebP повреждён"), false);
    QByteArray relabelled = lossless;
    // The space belongs to the four-letter name. The content has no start code of a lossy frame,
    // so this is found without decoding.
    relabelled.replace(12, 4, "VP8 ");
    row("lossless WebP labelled lossy", write(QStringLiteral("relabelled.webp"), relabelled),
        QStringLiteral("файл WebP повреждён"));
    QByteArray scrambled = lossy;
    // Byte 40 is past the frame's size at 26 to 29, so the header still reads as 400 × 200. From
    // there on every third byte is inverted, which only the decoder notices.
    for (qsizetype i = 40; i < scrambled.size(); i += 3)
        scrambled[i] = char(~scrambled[i]);
    row("lossy WebP scrambled after its header", write(QStringLiteral("scrambled.webp"), scrambled),
        QStringLiteral("файл WebP повреждён"), false);
    // The first bytes decide the format, so the complaint is about a damaged PNG although a whole
    // WebP follows.
    row("PNG signature over WebP", write(QStringLiteral("disguised.png"), png.first(8) + lossy),
        QStringLiteral("файл PNG повреждён"));

    // GIF and BMP: cut short, and frames past the cap.
    const QByteArray gif = gifOf(halves());
    row("GIF cut short", write(QStringLiteral("cut.gif"), gif.first(gif.size() / 2)),
        QStringLiteral("файл GIF оборван: у него нет конца"));
    QByteArray wideGif = gif;
    // Bytes 6 to 9 are the screen's width and height. The frame's own 400 × 200 is left alone, so
    // the screen has to be checked as well as the frame.
    wideGif.replace(6, 4, littleEndian(60000, 2) + littleEndian(60000, 2));
    row("GIF screen 60000 × 60000", write(QStringLiteral("wide.gif"), wideGif),
        QStringLiteral("в нём 60000 × 60000 ") + over);
    const QByteArray bmp = encoded(halves(), "bmp");
    row("BMP cut short", write(QStringLiteral("cut.bmp"), bmp.first(bmp.size() / 2)),
        QStringLiteral("файл BMP оборван: у него нет конца"));
    QByteArray hugeBmp = bmp;
    // Bytes 18 to 25 hold the two sides, four bytes each. Their product is 10^10 pixels, more than
    // 32 bits can hold.
    hugeBmp.replace(18, 8, littleEndian(100000, 4) + littleEndian(100000, 4));
    row("BMP claiming 100000 × 100000", write(QStringLiteral("huge.bmp"), hugeBmp),
        QStringLiteral("в нём 100000 × 100000 ") + over);

    // Drawn, these would make the renderer open the FIFO and wait, or fetch.
    row("SVG showing a FIFO", write(QStringLiteral("fifo.svg"), svg(R"(<image xlink:href="fifo.png"/>)")),
        QStringLiteral("SVG ссылается на внешний файл или адрес «fifo.png»"));
    // A plain href has to be noticed as well as xlink:href.
    row("SVG showing a web picture",
        write(QStringLiteral("web.svg"), svg(R"(<image href="http://example.org/a.png" width="5" height="5"/>)")),
        QStringLiteral("«http://example.org/a.png»"));
    // The "#half" at the end does not make this a reference within the document, because a file's
    // name comes before it.
    row("SVG using another file", write(QStringLiteral("other.svg"), svg(R"(<use xlink:href="halves.svg#half"/>)")),
        QStringLiteral("«halves.svg#half»"));
    const QString loop = QStringLiteral("в SVG ссылки «#…» идут по кругу");
    row("SVG use of itself", write(QStringLiteral("self.svg"), svg(R"(<use id="u" xlink:href="#u"/>)")), loop);
    // The group is not named by itself but by something inside it, so a reference to any enclosing
    // element is a loop as well.
    row("SVG use of its group", write(QStringLiteral("group.svg"), svg(R"(<g id="g"><use xlink:href="#g"/></g>)")),
        loop);
    // Neither group refers to itself; the loop shows only when the references are followed from a
    // to b and back.
    row("SVG uses of each other",
        write(QStringLiteral("mutual.svg"),
            svg(R"(<g id="a"><use xlink:href="#b"/></g><g id="b"><rect/><use xlink:href="#a"/></g>)")),
        loop);
    row("SVG of a billion copies", write(QStringLiteral("copies.svg"), copiesOfCopies()),
        QStringLiteral("SVG рисует больше 100000 элементов"));
    // Empty groups draw nothing, so the limit on elements would not stop this one; depth has a
    // limit of its own.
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
    QFETCH(bool, undecoded);

    // The time covers the load and both checks together, and is compared once they have returned.
    QElapsedTimer timer;
    timer.start();
    // Created before the load, so that whatever a decoding library prints on its own is caught.
    StandardErrorCapture standardError;
    const LoadedPicture picture = loadPicture(path, QSize(300, 150), 2.0);
    // The refusal is the one message: no decoder's own line beside it.
    QCOMPARE(standardError.text(), QString());
    QVERIFY(picture.image.isNull());
    // The path is made absolute but links are not followed, so the refusal names the link the bank
    // refers to, not the device behind it.
    const QString named = QStringLiteral("рисунок «%1»: ").arg(QFileInfo(path).absoluteFilePath());
    QVERIFY2(picture.error.startsWith(named), qPrintable(picture.error));
    QVERIFY2(picture.error.contains(reason), qPrintable(picture.error));
    // The check is the loader's own refusal, and so is the one at start
    // when it can tell without decoding.
    QCOMPARE(pictureProblem(path), picture.error);
    // Where only decoding can tell, the check at start has to stay silent, not give another
    // reason.
    QCOMPARE(pictureProblemUndecoded(path), undecoded ? picture.error : QString());
    QVERIFY2(timer.elapsed() < RefusalMillisecondsLimit, qPrintable(QString::number(timer.elapsed())));
}

void TestPictures::pathFromTheBankFolder()
{
    // This folder is never created: the path is worked out from the text alone.
    const QString folder = m_dir.filePath(QStringLiteral("bank"));
    QCOMPARE(picturePath(folder, QStringLiteral("pictures/a.png")), folder + QStringLiteral("/pictures/a.png"));
    // The ".." is folded away although no folder "a" exists.
    QCOMPARE(picturePath(folder, QStringLiteral("a/../b.svg")), folder + QStringLiteral("/b.svg"));
    QCOMPARE(picturePath(folder, QStringLiteral("./c.jpg")), folder + QStringLiteral("/c.jpg"));
    // A bank named without a folder is in the working one.
    QCOMPARE(
        picturePath(QString(), QStringLiteral("d.png")), QDir::current().absoluteFilePath(QStringLiteral("d.png")));
}

void TestPictures::formatByContent_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("mismatch"); // the warning's start, empty when none

    const QByteArray png = encoded(halves(), "png");
    // The file is written while the row is being added, and a row without a mismatch expects no
    // warning at all.
    auto row = [this](const char *name, const char *file, const QByteArray &bytes, const char *format,
                   const QString &mismatch = {}) {
        QTest::newRow(name) << write(QString::fromLatin1(file), bytes) << QString::fromLatin1(format) << mismatch;
    };
    row("WebP named .jpg", "named.jpg", webpHalves(false), "WebP",
        QStringLiteral("файл называется .jpg, а внутри WebP"));
    // The warning repeats the ending as it is spelt in the name, capitals included.
    row("PNG named .JPEG", "named.JPEG", png, "PNG", QStringLiteral("файл называется .JPEG, а внутри PNG"));
    row("JPEG named .png", "named.png", encoded(halves(), "jpeg"), "JPEG",
        QStringLiteral("файл называется .png, а внутри JPEG"));
    row("SVG named .gif", "named.gif", HalvesSvg, "SVG", QStringLiteral("файл называется .gif, а внутри SVG"));
    // Capitals alone are no mismatch.
    row("PNG named .PNG", "upper.PNG", png, "PNG");
    // Both .jpg and .jpeg suit a JPEG, though the advice in a warning is always built from the
    // format's name.
    row("JPEG named .jpeg", "photo.jpeg", encoded(halves(), "jpeg"), "JPEG");
    row("WebP named .webp", "photo.webp", webpHalves(true), "WebP");
    row("GIF named .gif", "anim.gif", gifOf(halves()), "GIF");
    row("BMP named .bmp", "old.bmp", encoded(halves(), "bmp"), "BMP");
    // A name that promises nothing disagrees with nothing.
    row("PNG without a picture's ending", "picture.data", png, "PNG");
    row("PNG without an ending", "picture", png, "PNG");
}

void TestPictures::formatByContent()
{
    QFETCH(QString, path);
    QFETCH(QString, format);
    QFETCH(QString, mismatch);

    const LoadedPicture picture = checkPicture(path);
    QVERIFY2(picture.error.isEmpty(), qPrintable(picture.error));
    QCOMPARE(pictureFormatName(picture.format), format);
    // For named.jpg with WebP inside, the warning begins with the mismatch and ends by advising a
    // name in .webp.
    const QString warning = pictureNameMismatch(path, picture.format);
    if (mismatch.isEmpty()) {
        QCOMPARE(warning, QString());
    } else {
        QVERIFY2(warning.startsWith(mismatch), qPrintable(warning));
        // It says what to do about it: a name of the format inside.
        QVERIFY2(warning.endsWith(QStringLiteral("имя на .%1").arg(format.toLower())), qPrintable(warning));
    }
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
