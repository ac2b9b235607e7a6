#include "pictureformat.h"

#include "bankformat.h"
#include "svgsafety.h"

#include <QFileInfo>

#include <array>
#include <climits>
#include <optional>

namespace {

constexpr QByteArrayView PngSignature = "\x89PNG\r\n\x1A\n";
constexpr QByteArrayView JpegSignature = "\xFF\xD8\xFF";

struct Named
{
    QStringView suffix;
    PictureFormat format;
};

constexpr std::array Suffixes {Named {u"png", PictureFormat::Png}, Named {u"jpg", PictureFormat::Jpeg},
    Named {u"jpeg", PictureFormat::Jpeg}, Named {u"jpe", PictureFormat::Jpeg}, Named {u"webp", PictureFormat::WebP},
    Named {u"gif", PictureFormat::Gif}, Named {u"bmp", PictureFormat::Bmp}, Named {u"svg", PictureFormat::Svg}};

// Bytes read at an offset, or nothing past the end: every header field is
// read through these, so a short file can never be read past its end.
class Bytes
{
public:
    explicit Bytes(const QByteArray &bytes)
        : m_bytes(bytes)
    { }

    qsizetype size() const { return m_bytes.size(); }
    bool has(qsizetype at, qsizetype count) const { return at >= 0 && count >= 0 && at <= size() - count; }
    std::optional<quint32> byte(qsizetype at) const
    {
        return has(at, 1) ? std::optional<quint32>(uchar(m_bytes[at])) : std::nullopt;
    }
    std::optional<quint32> little(qsizetype at, int count) const
    {
        if (!has(at, count))
            return std::nullopt;
        quint32 value = 0;
        for (int i = count - 1; i >= 0; --i)
            value = (value << 8) | uchar(m_bytes[at + i]);
        return value;
    }
    std::optional<quint32> big(qsizetype at, int count) const
    {
        if (!has(at, count))
            return std::nullopt;
        quint32 value = 0;
        for (int i = 0; i < count; ++i)
            value = (value << 8) | uchar(m_bytes[at + i]);
        return value;
    }
    bool holds(qsizetype at, QByteArrayView text) const
    {
        return has(at, text.size()) && QByteArrayView(m_bytes).sliced(at, text.size()) == text;
    }
    qsizetype find(QByteArrayView text, qsizetype from) const { return m_bytes.indexOf(text, from); }

private:
    const QByteArray &m_bytes;
};

QString cutShort(PictureFormat format)
{
    return QStringLiteral("файл %1 оборван: у него нет конца").arg(pictureFormatName(format));
}

// A picture with this header: its size checked against the cap.
PictureHeader sized(PictureFormat format, quint64 width, quint64 height)
{
    if (width == 0 || height == 0 || width > quint64(INT_MAX) || height > quint64(INT_MAX))
        return {format, {}, damagedPicture(format)};
    const QSize size {int(width), int(height)};
    return {format, size, pixelCapProblem(size)};
}

// The chunks from the signature to IEND, each its length and type ahead of
// its data: a file cut short ends before IEND.
PictureHeader png(const Bytes &bytes)
{
    constexpr qsizetype First = 8;
    if (!bytes.holds(First + 4, "IHDR") || bytes.big(First, 4) != 13u)
        return {PictureFormat::Png, {},
            bytes.size() < First + 8 ? cutShort(PictureFormat::Png) : damagedPicture(PictureFormat::Png)};
    const auto width = bytes.big(First + 8, 4);
    const auto height = bytes.big(First + 12, 4);
    if (!width || !height)
        return {PictureFormat::Png, {}, cutShort(PictureFormat::Png)};
    PictureHeader header = sized(PictureFormat::Png, *width, *height);
    if (!header.problem.isEmpty())
        return header;
    qsizetype at = First;
    for (;;) {
        const auto length = bytes.big(at, 4);
        if (!length || !bytes.has(at + 8, qsizetype(*length) + 4))
            return {PictureFormat::Png, header.size, cutShort(PictureFormat::Png)};
        if (bytes.holds(at + 4, "IEND"))
            return header;
        at += 12 + qsizetype(*length);
    }
}

// A JPEG cut short still decodes, grey below the cut; only its missing
// end-of-image mark tells. The marker segments before the first scan carry
// their lengths (a frame's among them, with its size); within the scans every
// 0xFF byte is stuffed or a restart mark, so a bare FF D9 after them is the end.
PictureHeader jpeg(const Bytes &bytes)
{
    QSize size;
    qsizetype at = JpegSignature.size() - 1;
    while (bytes.has(at, 4)) {
        if (bytes.byte(at) != 0xFFu)
            return {PictureFormat::Jpeg, size, damagedPicture(PictureFormat::Jpeg)};
        const quint32 marker = *bytes.byte(at + 1);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xDA) { // start of scan
            if (!size.isValid())
                return {PictureFormat::Jpeg, size, damagedPicture(PictureFormat::Jpeg)};
            if (bytes.find("\xFF\xD9", at + 2) < 0)
                return {PictureFormat::Jpeg, size, cutShort(PictureFormat::Jpeg)};
            return {PictureFormat::Jpeg, size, pixelCapProblem(size)};
        }
        const quint32 length = *bytes.big(at + 2, 2);
        if (length < 2)
            return {PictureFormat::Jpeg, size, damagedPicture(PictureFormat::Jpeg)};
        // Start of frame: every 0xC0 … 0xCF but the tables (C4, CC) and the reserved C8.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            const auto height = bytes.big(at + 5, 2);
            const auto width = bytes.big(at + 7, 2);
            if (!height || !width)
                break;
            const PictureHeader frame = sized(PictureFormat::Jpeg, *width, *height);
            if (!frame.problem.isEmpty())
                return frame;
            size = frame.size;
        }
        at += 2 + qsizetype(length);
    }
    return {PictureFormat::Jpeg, size, cutShort(PictureFormat::Jpeg)};
}

// A RIFF file: its length after the first 8 bytes, "WEBP", then the first
// chunk, which is the image itself (lossy "VP8 ", lossless "VP8L") or the
// extended header "VP8X" with the canvas the image is drawn on.
PictureHeader webp(const Bytes &bytes)
{
    constexpr PictureFormat WebP = PictureFormat::WebP;
    const auto riff = bytes.little(4, 4);
    if (!riff || !bytes.has(12, 8))
        return {WebP, {}, cutShort(WebP)};
    const qint64 declared = qint64(*riff) + 8;
    if (declared > bytes.size())
        return {WebP, {},
            QStringLiteral("файл WebP оборван: по заголовку в нём %1 байт, а в файле %2")
                .arg(declared)
                .arg(bytes.size())};
    constexpr qsizetype Data = 20;
    if (bytes.holds(12, "VP8X")) {
        const auto width = bytes.little(Data + 4, 3);
        const auto height = bytes.little(Data + 7, 3);
        if (width && height)
            return sized(WebP, quint64(*width) + 1, quint64(*height) + 1);
    } else if (bytes.holds(12, "VP8L")) {
        const auto bits = bytes.little(Data + 1, 4);
        if (bytes.byte(Data) == 0x2Fu && bits)
            return sized(WebP, (*bits & 0x3FFF) + 1, ((*bits >> 14) & 0x3FFF) + 1);
    } else if (bytes.holds(12, "VP8 ")) {
        const auto width = bytes.little(Data + 6, 2);
        const auto height = bytes.little(Data + 8, 2);
        if (bytes.holds(Data + 3, "\x9D\x01\x2A") && width && height)
            return sized(WebP, *width & 0x3FFF, *height & 0x3FFF);
    }
    return {WebP, {}, damagedPicture(WebP)};
}

// The logical screen, then blocks up to the trailer: extensions and images,
// each image's frame (which may reach past the screen) counted against the
// cap, and every block's data in sub-blocks each led by its length.
PictureHeader gif(const Bytes &bytes)
{
    constexpr PictureFormat Gif = PictureFormat::Gif;
    const auto screenWidth = bytes.little(6, 2);
    const auto screenHeight = bytes.little(8, 2);
    const auto flags = bytes.byte(10);
    if (!screenWidth || !screenHeight || !flags)
        return {Gif, {}, cutShort(Gif)};
    quint64 width = *screenWidth;
    quint64 height = *screenHeight;
    auto colourTable = [](quint32 flags) { return (flags & 0x80) ? qsizetype(3) << ((flags & 7) + 1) : 0; };
    qsizetype at = 13 + colourTable(*flags);
    auto skipSubBlocks = [&bytes, &at] {
        for (;;) {
            const auto length = bytes.byte(at);
            if (!length)
                return false;
            at += 1 + qsizetype(*length);
            if (*length == 0)
                return true;
        }
    };
    for (;;) {
        const auto block = bytes.byte(at);
        if (!block)
            return {Gif, {}, cutShort(Gif)};
        if (*block == 0x3B) // trailer
            break;
        if (*block == 0x21) { // extension: its label, then sub-blocks
            at += 2;
        } else if (*block == 0x2C) { // image: its frame, flags, local colours, code size, sub-blocks
            const auto left = bytes.little(at + 1, 2);
            const auto top = bytes.little(at + 3, 2);
            const auto frameWidth = bytes.little(at + 5, 2);
            const auto frameHeight = bytes.little(at + 7, 2);
            const auto frameFlags = bytes.byte(at + 9);
            if (!left || !top || !frameWidth || !frameHeight || !frameFlags)
                return {Gif, {}, cutShort(Gif)};
            width = qMax(width, quint64(*left) + *frameWidth);
            height = qMax(height, quint64(*top) + *frameHeight);
            at += 10 + colourTable(*frameFlags) + 1;
        } else {
            return {Gif, {}, damagedPicture(Gif)};
        }
        if (!skipSubBlocks())
            return {Gif, {}, cutShort(Gif)};
    }
    return sized(Gif, width, height);
}

// The file header, then the bitmap's own header (12 bytes in the oldest
// form, 40 or more since); the rows of an uncompressed bitmap, padded to
// 4 bytes, must all be there.
PictureHeader bmp(const Bytes &bytes)
{
    constexpr PictureFormat Bmp = PictureFormat::Bmp;
    const auto offset = bytes.little(10, 4);
    const auto headerSize = bytes.little(14, 4);
    if (!offset || !headerSize)
        return {Bmp, {}, cutShort(Bmp)};
    qint64 width = 0;
    qint64 height = 0;
    quint32 bitsPerPixel = 0;
    quint32 compression = 0;
    if (*headerSize == 12) {
        const auto w = bytes.little(18, 2);
        const auto h = bytes.little(20, 2);
        const auto bits = bytes.little(24, 2);
        if (!w || !h || !bits)
            return {Bmp, {}, cutShort(Bmp)};
        width = *w;
        height = *h;
        bitsPerPixel = *bits;
    } else if (*headerSize >= 40) {
        const auto w = bytes.little(18, 4);
        const auto h = bytes.little(22, 4);
        const auto bits = bytes.little(28, 2);
        const auto packing = bytes.little(30, 4);
        if (!w || !h || !bits || !packing)
            return {Bmp, {}, cutShort(Bmp)};
        width = qint32(*w);
        height = qAbs(qint64(qint32(*h))); // negative: rows top to bottom
        bitsPerPixel = *bits;
        compression = *packing;
    } else {
        return {Bmp, {}, damagedPicture(Bmp)};
    }
    if (width <= 0 || bitsPerPixel == 0 || bitsPerPixel > 32)
        return {Bmp, {}, damagedPicture(Bmp)};
    PictureHeader header = sized(Bmp, quint64(width), quint64(height));
    // Uncompressed or with colour masks: the rows' length is known.
    if (header.problem.isEmpty() && (compression == 0 || compression == 3)) {
        const qint64 row = (width * bitsPerPixel + 31) / 32 * 4;
        if (qint64(*offset) + row * height > bytes.size())
            header.problem = cutShort(Bmp);
    }
    return header;
}

// The sizes the bitmap's own header has had in its versions: "BM" alone
// starts many a text.
bool isBitmapHeader(std::optional<quint32> size)
{
    return size == 12u || size == 40u || size == 52u || size == 56u || size == 64u || size == 108u || size == 124u;
}

} // namespace

QString pictureFormatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Png: return QStringLiteral("PNG");
    case PictureFormat::Jpeg: return QStringLiteral("JPEG");
    case PictureFormat::WebP: return QStringLiteral("WebP");
    case PictureFormat::Gif: return QStringLiteral("GIF");
    case PictureFormat::Bmp: return QStringLiteral("BMP");
    case PictureFormat::Svg: return QStringLiteral("SVG");
    case PictureFormat::Unknown: break;
    }
    return {};
}

PictureFormat pictureFormatNamed(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    for (const Named &named : Suffixes)
        if (suffix.compare(named.suffix, Qt::CaseInsensitive) == 0)
            return named.format;
    return PictureFormat::Unknown;
}

QString pictureNameMismatch(const QString &path, PictureFormat content)
{
    const PictureFormat named = pictureFormatNamed(path);
    if (named == PictureFormat::Unknown || content == PictureFormat::Unknown || named == content)
        return {};
    const QString actual = pictureFormatName(content);
    return QStringLiteral("файл называется .%1, а внутри %2; тренажёр узнаёт рисунок по содержимому и покажет его, "
                          "но другим программам лучше дать файлу имя на .%3")
        .arg(QFileInfo(path).suffix(), actual, actual.toLower());
}

QString damagedPicture(PictureFormat format)
{
    return QStringLiteral("файл %1 повреждён, прочитать его не удалось").arg(pictureFormatName(format));
}

QString pixelCapProblem(QSize size)
{
    if (qint64(size.width()) * size.height() <= MaxPicturePixels)
        return {};
    return QStringLiteral("в нём %1 × %2 пикселей, а рисунок может содержать не больше %3 пикселей")
        .arg(size.width())
        .arg(size.height())
        .arg(MaxPicturePixels);
}

PictureHeader inspectPicture(const QByteArray &data)
{
    const Bytes bytes(data);
    if (data.startsWith(PngSignature))
        return png(bytes);
    if (data.startsWith(JpegSignature))
        return jpeg(bytes);
    if (data.startsWith("RIFF") && bytes.holds(8, "WEBP"))
        return webp(bytes);
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return gif(bytes);
    if (data.startsWith("BM") && isBitmapHeader(bytes.little(14, 4)))
        return bmp(bytes);
    if (looksLikeSvg(data))
        return {PictureFormat::Svg, {}, svgHazard(data)};
    return {PictureFormat::Unknown, {}, QStringLiteral("это не рисунок в формате %1").arg(PictureFormats)};
}
