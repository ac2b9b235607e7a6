#pragma once

#include "sourcequestion.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// Pictures carried inside a source as base64, and the checks every picture
// passes before it is written: the trainer's own.

struct DecodedPicture
{
    SourcePicture picture;
    QString error; // why the picture cannot be taken, in Russian; picture is empty then
};

// Base64 as Moodle writes it (line breaks allowed). Refused without decoding
// when it would be larger than the trainer takes a picture.
DecodedPicture pictureFromBase64(QStringView base64, const QString &name);

// "data:image/png;base64,…" as an <img> may carry it.
bool isDataUri(QStringView src);
DecodedPicture pictureFromDataUri(QStringView src);
QString dataUri(const SourcePicture &picture);

// The file name suffix the picture is written under ("png", "jpg", "svg"),
// by its content.
QString pictureFileSuffix(const SourcePicture &picture);
// The MIME type of that content.
QString pictureMimeType(const SourcePicture &picture);

// Checks pictures as the trainer opens them, each in a file of its own in
// a private temporary folder, removed with the checker.
class PictureCheck
{
public:
    // Why the trainer would not show it, or empty; the message names the
    // picture as its source does.
    QString problem(const SourcePicture &picture);

private:
    std::unique_ptr<QTemporaryDir> m_folder; // made at the first picture
    int m_count = 0;
};
