/*
 * Carries pictures between raw bytes and base64 text in both directions, and tries them out with
 * the trainer's own loader through a temporary file. Decoding hands back either a picture or an
 * error text, so callers test the error before they take the picture. The type written out, as a
 * suffix or in a data URI, comes from the bytes and not from the picture's name.
 */
#include "embeddedpicture.h"

#include "bankformat.h"
#include "pictureloader.h"

#include <QFile>

namespace {

constexpr QStringView DataPrefix = u"data:";
constexpr QStringView Base64Mark = u";base64,";

} // namespace

DecodedPicture pictureFromBase64(QStringView base64, const QString &name)
{
    // Four characters for every three bytes, besides line breaks.
    qsizetype letters = 0;
    for (const QChar c : base64)
        letters += c.isSpace() ? 0 : 1;
    // Padding counts as data here, so the estimate may run up to two bytes over: "QQ==" counts as
    // 3 bytes and decodes to 1.
    if (letters / 4 * 3 > MaxPictureBytes)
        return {{},
            QStringLiteral("рисунок «%1» больше %2 МиБ: тренажёр такие не показывает")
                .arg(name)
                .arg(MaxPictureBytes >> 20)};
    QByteArray ascii;
    ascii.reserve(letters);
    for (const QChar c : base64) {
        // The cast to char below would cut such a character to its low byte and might turn it into
        // a valid letter.
        if (c.unicode() > 0x7F)
            return {{}, QStringLiteral("рисунок «%1» записан не в base64").arg(name)};
        if (!c.isSpace())
            ascii += char(c.unicode());
    }
    // By default Qt skips characters outside the alphabet, and damaged text would then decode as
    // if it were whole.
    auto decoded = QByteArray::fromBase64Encoding(ascii, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return {{}, QStringLiteral("рисунок «%1» записан не в base64 или пуст").arg(name)};
    return {{std::move(decoded.decoded), name}, {}};
}

bool isDataUri(QStringView src)
{
    return src.startsWith(DataPrefix, Qt::CaseInsensitive);
}

DecodedPicture pictureFromDataUri(QStringView src)
{
    const qsizetype mark = src.indexOf(Base64Mark, 0, Qt::CaseInsensitive);
    if (!isDataUri(src) || mark < 0)
        return {{}, QStringLiteral("рисунок, вставленный в текст, записан не в base64")};
    // The MIME type in front of the mark is not looked at, since the content tells the type later.
    return pictureFromBase64(src.sliced(mark + Base64Mark.size()), QStringLiteral("рисунок в тексте"));
}

QString dataUri(const SourcePicture &picture)
{
    return DataPrefix.toString() + pictureMimeType(picture) + Base64Mark.toString()
        + QString::fromLatin1(picture.bytes.toBase64());
}

QString pictureFileSuffix(const SourcePicture &picture)
{
    const QString suffix = pictureSuffix(picture.bytes);
    return suffix.isEmpty() ? QStringLiteral("bin") : suffix;
}

QString pictureMimeType(const SourcePicture &picture)
{
    const QString suffix = pictureSuffix(picture.bytes);
    if (suffix == u"svg")
        return QStringLiteral("image/svg+xml");
    if (suffix == u"jpg")
        return QStringLiteral("image/jpeg");
    if (suffix == u"png")
        return QStringLiteral("image/png");
    return QStringLiteral("application/octet-stream");
}

QString PictureCheck::problem(const SourcePicture &picture)
{
    if (!m_folder)
        m_folder = std::make_unique<QTemporaryDir>();
    const QString shown = picture.name.isEmpty() ? QStringLiteral("рисунок") : picture.name;
    if (!m_folder->isValid())
        return QStringLiteral("рисунок «%1» не проверен: не удалось создать временную папку: %2")
            .arg(shown, m_folder->errorString());
    // A running number keeps the files apart and keeps the picture's own name, which may hold
    // slashes, out of the path.
    const QString path = m_folder->filePath(QString::number(++m_count) + u'.' + pictureFileSuffix(picture));
    QString problem;
    {
        // The inner block closes the file before the loader opens it by path; otherwise some bytes
        // might still sit in the buffer.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(picture.bytes) != picture.bytes.size())
            return QStringLiteral("рисунок «%1» не проверен: %2").arg(shown, file.errorString());
    }
    problem = pictureProblem(path);
    QFile::remove(path);
    // The loader names the file it opened; the author knows the picture by its source's name.
    return problem.replace(path, shown);
}
