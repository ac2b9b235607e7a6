#include "pictureloader.h"

#include "bankformat.h"
#include "decodermessages.h"
#include "picturefile.h"
#include "svgsafety.h"

#include <QBuffer>
#include <QImageReader>

namespace {

enum class Format { Png, Jpeg, Svg, Other };

constexpr QByteArrayView PngSignature = "\x89PNG\r\n\x1A\n";
constexpr QByteArrayView JpegSignature = "\xFF\xD8\xFF";

// The box pictureProblem decodes into: small, so a check costs little.
constexpr int CheckSide = 64;

Format formatOf(const QByteArray &bytes)
{
    if (bytes.startsWith(PngSignature))
        return Format::Png;
    if (bytes.startsWith(JpegSignature))
        return Format::Jpeg;
    return looksLikeSvg(bytes) ? Format::Svg : Format::Other;
}

// A JPEG cut short still decodes, grey below the cut; only its missing
// end-of-image mark tells. The marker segments before the first scan carry
// their lengths; within the scans every 0xFF byte is stuffed or a restart
// mark, so a bare FF D9 after them is the end.
bool jpegComplete(const QByteArray &bytes)
{
    qsizetype at = JpegSignature.size() - 1;
    auto byte = [&bytes](qsizetype i) { return uchar(bytes[i]); };
    while (at + 4 <= bytes.size()) {
        if (byte(at) != 0xFF)
            return false;
        const uchar marker = byte(at + 1);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xDA) // start of scan
            return bytes.indexOf(QByteArrayView("\xFF\xD9"), at + 2) >= 0;
        const int length = (byte(at + 2) << 8) | byte(at + 3);
        if (length < 2)
            return false;
        at += 2 + length;
    }
    return false;
}

// Decodes no pixel over the cap, whoever asks: the last guard if a header lies.
void limitAllocations()
{
    static const bool limited = [] {
        // Up to 8 bytes a pixel, as a 16-bit RGBA picture takes.
        QImageReader::setAllocationLimit(int((MaxPicturePixels * 8) >> 20) + 1);
        return true;
    }();
    Q_UNUSED(limited);
}

QSize fitted(QSizeF natural, QSize device)
{
    const QSize size = natural.scaled(QSizeF(device), Qt::KeepAspectRatio).toSize();
    return size.expandedTo(QSize(1, 1));
}

QString tooManyPixels(QSize size)
{
    return QStringLiteral("в нём %1 × %2 пикселей, а рисунок может содержать не больше %3 пикселей")
        .arg(size.width())
        .arg(size.height())
        .arg(MaxPicturePixels);
}

bool overPixelCap(QSize size)
{
    return qint64(size.width()) * size.height() > MaxPicturePixels;
}

LoadedPicture decodeRaster(const QString &path, QByteArray &bytes, const QByteArray &format, QSize device)
{
    auto refused = [&path](const QString &reason) { return LoadedPicture {{}, pictureFault(path, reason)}; };
    const QString name = QString::fromLatin1(format).toUpper();
    // The decoder's own lines on standard error say why, in its words: told in ours instead.
    DecoderMessages messages;
    auto damaged = [&name, &messages] {
        const QStringList said = messages.lines();
        if (cutShort(said))
            return QStringLiteral("файл %1 оборван: у него нет конца").arg(name);
        if (const QString reason = damageReason(said); !reason.isEmpty())
            return QStringLiteral("файл %1 повреждён: %2").arg(name, reason);
        return QStringLiteral("файл %1 повреждён, прочитать его не удалось").arg(name);
    };
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return refused(damaged());
    if (overPixelCap(size))
        return refused(tooManyPixels(size));
    const QSize target = fitted(size, device);
    if (overPixelCap(target))
        return refused(tooManyPixels(target));
    reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull())
        return refused(damaged());
    return {std::move(image), {}};
}

// Drawn by Qt's SVG image plugin at the final size, so it is crisp at any
// zoom; the plugin is loaded only when an SVG is first shown, not at start-up.
LoadedPicture drawSvg(const QString &path, const QByteArray &bytes, QSize device)
{
    auto refused = [&path](const QString &reason) { return LoadedPicture {{}, pictureFault(path, reason)}; };
    if (const QString hazard = svgHazard(bytes); !hazard.isEmpty())
        return refused(hazard);
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "svg");
    reader.setAutoDetectImageFormat(false);
    if (!reader.canRead())
        return refused(QStringLiteral("файл SVG повреждён, прочитать его не удалось"));
    const QSize natural = reader.size();
    if (natural.isEmpty())
        return refused(QStringLiteral("у SVG нет размеров: нет ни viewBox, ни width и height"));
    const QSize size = fitted(natural, device);
    if (overPixelCap(size))
        return refused(tooManyPixels(size));
    reader.setScaledSize(size);
    reader.setBackgroundColor(Qt::transparent);
    QImage image = reader.read();
    if (image.isNull())
        return refused(QStringLiteral("файл SVG повреждён, прочитать его не удалось"));
    return {std::move(image), {}};
}

} // namespace

LoadedPicture loadPicture(const QString &path, QSize box, qreal devicePixelRatio)
{
    limitAllocations();
    PictureFile file = readPictureFile(path);
    if (!file.error.isEmpty())
        return {{}, file.error};
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const QSize device = (QSizeF(box.expandedTo(QSize(1, 1))) * ratio).toSize().expandedTo(QSize(1, 1));

    LoadedPicture picture;
    switch (formatOf(file.bytes)) {
    case Format::Png: picture = decodeRaster(path, file.bytes, "png", device); break;
    case Format::Jpeg:
        picture = jpegComplete(file.bytes)
            ? decodeRaster(path, file.bytes, "jpeg", device)
            : LoadedPicture {{}, pictureFault(path, QStringLiteral("файл JPEG оборван: у него нет конца"))};
        break;
    case Format::Svg: picture = drawSvg(path, file.bytes, device); break;
    case Format::Other:
        picture.error = pictureFault(path, QStringLiteral("это не рисунок в формате %1").arg(PictureFormats));
        break;
    }
    picture.image.setDevicePixelRatio(ratio);
    return picture;
}

QString pictureProblem(const QString &path)
{
    return loadPicture(path, QSize(CheckSide, CheckSide), 1.0).error;
}

QString pictureSuffix(const QByteArray &bytes)
{
    switch (formatOf(bytes)) {
    case Format::Png: return QStringLiteral("png");
    case Format::Jpeg: return QStringLiteral("jpg");
    case Format::Svg: return QStringLiteral("svg");
    case Format::Other: break;
    }
    return {};
}
