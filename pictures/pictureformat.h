#pragma once

// What a picture file holds, told by its bytes and never by its name, and
// what its structure alone shows to be wrong with it (cut short, more pixels
// than the cap, an SVG that refers outside itself), without decoding a pixel
// or loading an image plugin: so it is cheap enough to run on every picture
// of a bank before the first frame.

#include <QByteArray>
#include <QSize>
#include <QString>

enum class PictureFormat { Unknown, Png, Jpeg, WebP, Gif, Bmp, Svg };

// "PNG", "JPEG", "WebP", "GIF", "BMP", "SVG"; empty for Unknown.
QString pictureFormatName(PictureFormat format);

// The format the file's name promises by its ending (".jpg", ".PNG", …), or
// Unknown when it ends otherwise.
PictureFormat pictureFormatNamed(const QString &path);

// When the name promises one format and the bytes hold another, the warning
// that names both («файл называется .jpg, а внутри WebP…»); else empty.
QString pictureNameMismatch(const QString &path, PictureFormat content);

struct PictureHeader
{
    PictureFormat format = PictureFormat::Unknown;
    QSize size; // as the header declares it; invalid for SVG, which has no pixels of its own
    QString problem; // why it cannot be shown, in Russian; empty when its structure is sound
};

// The format by the first bytes, and the structure's problem if any.
PictureHeader inspectPicture(const QByteArray &bytes);

// "файл PNG повреждён, прочитать его не удалось": a file of the format that
// cannot be read, whatever in it is wrong.
QString damagedPicture(PictureFormat format);

// "в нём W × H пикселей, а рисунок может содержать не больше … пикселей"
// when size is over MaxPicturePixels; else empty.
QString pixelCapProblem(QSize size);
