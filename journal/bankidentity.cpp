#include "bankidentity.h"

#include <QCryptographicHash>

QString bankHash(QStringView bankText)
{
    // In pieces, so a large bank is never held twice over as UTF-8; a piece
    // never ends between the two halves of a surrogate pair.
    constexpr qsizetype Piece = 64 * 1024;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (qsizetype at = 0; at < bankText.size();) {
        qsizetype length = qMin(Piece, bankText.size() - at);
        if (at + length < bankText.size() && bankText[at + length - 1].isHighSurrogate())
            --length;
        hash.addData(bankText.sliced(at, length).toUtf8());
        at += length;
    }
    return QString::fromLatin1(hash.result().toHex());
}
