#pragma once

#include "sourcequestion.h"

#include <QByteArray>
#include <QList>

struct WrittenPicture
{
    QString path; // as "pic=" names it, from the bank's folder
    QByteArray bytes;
};

struct WrittenBank
{
    QByteArray bytes; // UTF-8 with a byte-order mark
    QList<WrittenPicture> pictures;
};

// The questions, fit for the bank already (banksafety.h), numbered from 1
// in their order; each picture named pictureFolder/N.png (.jpg, .svg) by
// its question's number.
WrittenBank writeTgq(const QList<SourceQuestion> &questions, const QString &pictureFolder);

// A folder name for the pictures of the bank at bankPath ("-" for standard
// output): "NAME-pictures", with only letters, digits, "-" and "_" from the
// bank's name, so the path trips no lookup.
QString pictureFolderFor(const QString &bankPath);
