#pragma once

#include "pictureloader.h"

#include <QCache>
#include <QObject>
#include <QSet>
#include <QThreadPool>

// Questions' pictures decoded off the window's thread, so no press waits for
// one, and the last few kept, so memory stays bounded however many pictures
// a bank has.
class PictureCache : public QObject
{
    Q_OBJECT

public:
    explicit PictureCache(QObject *parent);
    ~PictureCache() override;

    // The picture at path fitted in box at ratio, if decoded already; else
    // null, and ready() follows once it is.
    const LoadedPicture *request(const QString &path, QSize box, qreal ratio);

signals:
    void ready();

private:
    static constexpr int KeptPictures = 8;

    QThreadPool m_decoders;
    QCache<QString, LoadedPicture> m_decoded {KeptPictures};
    QSet<QString> m_pending;
};
