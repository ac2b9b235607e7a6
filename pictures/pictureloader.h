#pragma once

// A question's picture decoded for the screen when it is shown, never
// before: an SVG drawn at the final size, a PNG or JPEG scaled to it, never
// more than MaxPicturePixels decoded and never from anything but a regular
// file of at most MaxPictureBytes.

#include <QImage>
#include <QSize>
#include <QString>

struct LoadedPicture
{
    QImage image; // null when error is set
    QString error; // a pictureFault naming the file
};

// The picture at path as large as fits in box (logical pixels) without
// distortion, at devicePixelRatio: its pixel size is the fitted box times the
// ratio, and it carries the ratio.
LoadedPicture loadPicture(const QString &path, QSize box, qreal devicePixelRatio);

// What stops the picture at path from being shown, or empty if nothing: the
// loader's own refusal, so the checker and the window agree.
QString pictureProblem(const QString &path);

// The file name suffix of the picture in bytes by its content ("png", "jpg",
// "svg"), or empty when it is none the trainer shows.
QString pictureSuffix(const QByteArray &bytes);
