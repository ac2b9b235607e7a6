#include "picturecache.h"

PictureCache::PictureCache(QObject *parent)
    : QObject(parent)
{
    m_decoders.setMaxThreadCount(1);
}

PictureCache::~PictureCache()
{
    // A decoder hands its picture back to this object: it must not outlive it.
    m_decoders.clear();
    m_decoders.waitForDone();
}

const LoadedPicture *PictureCache::request(const QString &path, QSize box, qreal ratio)
{
    const QString key = QStringLiteral("%1|%2x%3@%4").arg(path).arg(box.width()).arg(box.height()).arg(ratio);
    if (const LoadedPicture *done = m_decoded.object(key))
        return done;
    if (m_pending.contains(key))
        return nullptr;
    m_pending.insert(key);
    m_decoders.start([this, key, path, box, ratio] {
        // Handed over by value: a hand-over still queued when the cache goes
        // is dropped with what it holds.
        const LoadedPicture picture = loadPicture(path, box, ratio);
        QMetaObject::invokeMethod(
            this,
            [this, key, picture] {
                m_pending.remove(key);
                m_decoded.insert(key, new LoadedPicture(picture));
                emit ready();
            },
            Qt::QueuedConnection);
    });
    return nullptr;
}
