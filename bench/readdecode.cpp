#include "readdecode.h"

#include "bankformat.h"
#include "bankloader.h"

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
    for (const ByteOrderMark &mark : ByteOrderMarks) {
        if (view.startsWith(mark.bytes))
            return QStringDecoder(mark.encoding).decode(view.sliced(mark.bytes.size()));
    }
    return QStringDecoder(bankCodePage().toLatin1().constData()).decode(view);
}
