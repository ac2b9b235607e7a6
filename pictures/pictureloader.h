#pragma once

// A question's picture decoded for the screen when it is shown, never
// before: an SVG drawn at the final size, a raster picture scaled to it,
// never more than MaxPicturePixels decoded and never from anything but a
// regular file of at most MaxPictureBytes. Its format is told by its bytes,
// not by its name.
//
// One rule says which pictures cannot be shown, and it is the loader's own
// refusal: pictureProblem. The checker asks it of every picture, and the
// trainer meets the same refusal when it decodes one. The trainer's check at
// start, pictureProblemUndecoded, is that rule's part that needs no
// decoding: everything but a file whose structure is sound and whose pixels
// are not.

#include "pictureformat.h"

#include <QImage>
#include <QSize>
#include <QString>

struct LoadedPicture
{
    QImage image; // null when error is set
    QString error; // a pictureFault naming the file
    PictureFormat format = PictureFormat::Unknown; // what its bytes hold, once they are read
};

// The picture at path as large as fits in box (logical pixels) without
// distortion, at devicePixelRatio: its pixel size is the fitted box times the
// ratio, and it carries the ratio.
LoadedPicture loadPicture(const QString &path, QSize box, qreal devicePixelRatio);

// The picture at path decoded small, to learn whether it can be shown and
// what it is; the checker's look at a picture.
LoadedPicture checkPicture(const QString &path);

// What stops the picture at path from being shown, or empty if nothing.
QString pictureProblem(const QString &path);

// The same but for what only decoding finds: the file's checks, its format
// and its structure (cut short, over the cap by its header, an SVG that
// refers outside itself). Reads the file, decodes nothing and loads no image
// plugin, so it may run before the first frame.
QString pictureProblemUndecoded(const QString &path);

// The file name suffix of the picture in bytes by its content ("png", "jpg",
// "webp", "gif", "bmp", "svg"), or empty when it is none the trainer shows.
QString pictureSuffix(const QByteArray &bytes);
