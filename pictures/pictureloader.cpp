#include "pictureloader.h"

#include "bankformat.h"
#include "decodermessages.h"
#include "picturefile.h"
#include "pictureformat.h"

#include <QBuffer>
#include <QImageReader>

namespace {

// The box pictureProblem decodes into: small, so a check costs little.
constexpr int CheckSide = 64;

// Qt's name of the decoder for each raster format: PNG and BMP are Qt Gui's
// own; JPEG and GIF come from Qt Gui's plugins, WebP from Qt's image formats
// plugins, each loaded only when its first picture is decoded.
const char *decoderName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Png: return "png";
    case PictureFormat::Jpeg: return "jpeg";
    case PictureFormat::WebP: return "webp";
    case PictureFormat::Gif: return "gif";
    case PictureFormat::Bmp: return "bmp";
    case PictureFormat::Svg:
    case PictureFormat::Unknown: break;
    }
    return nullptr;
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

// Read only by the decoder of the format the bytes hold: never guessed by
// trying every plugin on a file that failed its own.
LoadedPicture decodeRaster(const QString &path, QByteArray &bytes, PictureFormat format, QSize device)
{
    auto refused = [&path](const QString &reason) { return LoadedPicture {{}, pictureFault(path, reason)}; };
    const QString name = pictureFormatName(format);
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
    QImageReader reader(&buffer, decoderName(format));
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return refused(damaged());
    if (const QString over = pixelCapProblem(size); !over.isEmpty())
        return refused(over);
    const QSize target = fitted(size, device);
    if (const QString over = pixelCapProblem(target); !over.isEmpty())
        return refused(over);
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
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "svg");
    reader.setAutoDetectImageFormat(false);
    if (!reader.canRead())
        return refused(damagedPicture(PictureFormat::Svg));
    const QSize natural = reader.size();
    if (natural.isEmpty())
        return refused(QStringLiteral("у SVG нет размеров: нет ни viewBox, ни width и height"));
    const QSize size = fitted(natural, device);
    if (const QString over = pixelCapProblem(size); !over.isEmpty())
        return refused(over);
    reader.setScaledSize(size);
    reader.setBackgroundColor(Qt::transparent);
    QImage image = reader.read();
    if (image.isNull())
        return refused(damagedPicture(PictureFormat::Svg));
    return {std::move(image), {}};
}

} // namespace

LoadedPicture loadPicture(const QString &path, QSize box, qreal devicePixelRatio)
{
    limitAllocations();
    PictureFile file = readPictureFile(path);
    if (!file.error.isEmpty())
        return {{}, file.error};
    const PictureHeader header = inspectPicture(file.bytes);
    if (!header.problem.isEmpty())
        return {{}, pictureFault(path, header.problem), header.format};
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const QSize device = (QSizeF(box.expandedTo(QSize(1, 1))) * ratio).toSize().expandedTo(QSize(1, 1));
    LoadedPicture picture = header.format == PictureFormat::Svg ? drawSvg(path, file.bytes, device)
                                                                : decodeRaster(path, file.bytes, header.format, device);
    picture.image.setDevicePixelRatio(ratio);
    picture.format = header.format;
    return picture;
}

LoadedPicture checkPicture(const QString &path)
{
    return loadPicture(path, QSize(CheckSide, CheckSide), 1.0);
}

QString pictureProblem(const QString &path)
{
    return checkPicture(path).error;
}

QString pictureProblemUndecoded(const QString &path)
{
    const PictureFile file = readPictureFile(path);
    if (!file.error.isEmpty())
        return file.error;
    const QString problem = inspectPicture(file.bytes).problem;
    return problem.isEmpty() ? QString() : pictureFault(path, problem);
}

QString pictureSuffix(const QByteArray &bytes)
{
    switch (inspectPicture(bytes).format) {
    case PictureFormat::Png: return QStringLiteral("png");
    case PictureFormat::Jpeg: return QStringLiteral("jpg");
    case PictureFormat::WebP: return QStringLiteral("webp");
    case PictureFormat::Gif: return QStringLiteral("gif");
    case PictureFormat::Bmp: return QStringLiteral("bmp");
    case PictureFormat::Svg: return QStringLiteral("svg");
    case PictureFormat::Unknown: break;
    }
    return {};
}
