#include "readdecode.h"

#include <QFile>
#include <QStringDecoder>

QString ReadAndDecode(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot open %s", qPrintable(path));
    const QByteArray bytes = file.readAll();
    QByteArrayView view(bytes);
    // The same choice of encoding the loader makes, so both decode alike.
    const QByteArrayView utf8Mark("\xEF\xBB\xBF");
    QStringDecoder decoder
        = view.startsWith(utf8Mark) ? QStringDecoder(QStringConverter::Utf8) : QStringDecoder("windows-1251");
    if (view.startsWith(utf8Mark))
        view = view.sliced(utf8Mark.size());
    return decoder.decode(view);
}
