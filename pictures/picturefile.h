#pragma once

// Finding a question's picture and reading its file: only a regular file of
// at most MaxPictureBytes, and never by opening a FIFO, a device or a folder.

#include <QByteArray>
#include <QString>

// The file of the picture a bank in bankFolder names as picture (the path
// after "pic=", which the validator has passed).
QString picturePath(const QString &bankFolder, const QString &picture);

// "рисунок «/full/path.png»: reason": how every refusal of a picture reads,
// ready to follow «Вопрос N: ».
QString pictureFault(const QString &path, const QString &reason);

struct PictureFile
{
    QByteArray bytes;
    QString error; // a pictureFault when the file cannot be used; bytes is empty then
};

PictureFile readPictureFile(const QString &path);
