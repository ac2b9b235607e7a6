#include "readdecode.h"

#include "bankformat.h"
#include "bankloader.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// Whether the first non-ASCII byte starts a UTF-8 sequence: enough to tell the
// synthetic banks apart without paying for a check the floor is not about.
bool looksLikeUtf8(QByteArrayView bytes)
{
    for (qsizetype i = 0; i + 1 < bytes.size(); ++i) {
        const uchar b = uchar(bytes[i]);
        if (b < 0x80)
            continue;
        const uchar next = uchar(bytes[i + 1]);
        return b >= 0xC2 && b <= 0xF4 && next >= 0x80 && next <= 0xBF;
    }
    return false;
}

} // namespace

QString readAndDecode(const QString &path)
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
    if (looksLikeUtf8(view))
        return QStringDecoder(QStringConverter::Utf8).decode(view);
    return QStringDecoder(bankCodePage().toLatin1().constData()).decode(view);
}
