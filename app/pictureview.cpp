/*
 * Shows one question's picture by asking the shared cache for it each time it is needed, and keeps
 * only the path and the question's number. A null answer paints nothing; the cache's ready signal
 * then repaints the view, which asks again and finds the picture or its error.
 */
#include "pictureview.h"

#include "picturecache.h"

#include <QPainter>

PictureView::PictureView(PictureCache &cache, QWidget *parent)
    : QWidget(parent)
    , m_cache(cache)
{
    connect(&m_cache, &PictureCache::ready, this, [this] {
        // The signal does not say which picture is ready, so a visible view repaints and looks up
        // its own.
        if (isVisible())
            update();
    });
}

void PictureView::setPicture(const QString &path, int question)
{
    if (path == m_path && question == m_question)
        return;
    m_path = path;
    m_question = question;
    setAccessibleName(QStringLiteral("Рисунок к вопросу %1").arg(question));
    update();
}

const LoadedPicture *PictureView::current() const
{
    if (m_path.isEmpty() || width() <= 0 || height() <= 0)
        return nullptr;
    // Size and ratio are part of the request, so a resize asks for a new decode. The cache owns
    // the result and may evict it later: use the pointer at once, never store it.
    return m_cache.request(m_path, size(), devicePixelRatioF());
}

QImage PictureView::shownImage() const
{
    const LoadedPicture *picture = current();
    return picture ? picture->image : QImage();
}

QString PictureView::failure() const
{
    const LoadedPicture *picture = current();
    if (!picture || picture->error.isEmpty())
        return {};
    return QStringLiteral("Рисунок к вопросу %1 не показан: %2").arg(m_question).arg(picture->error);
}

void PictureView::mouseReleaseEvent(QMouseEvent *)
{
    emit clicked();
}

void PictureView::paintEvent(QPaintEvent *)
{
    const LoadedPicture *picture = current();
    if (!picture)
        return;
    QPainter painter(this);
    if (!picture->image.isNull()) {
        // Device pixels become logical ones: an image 800 wide at ratio 2 takes 400, so in a view
        // 500 wide it starts at x = 50.
        const QSizeF shown = QSizeF(picture->image.size()) / picture->image.devicePixelRatio();
        // At the top of its place, level with the first answer.
        const QPointF at((width() - shown.width()) / 2, 0);
        painter.drawImage(at, picture->image);
        return;
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawText(rect().adjusted(6, 6, -6, -6), Qt::AlignCenter | Qt::TextWordWrap, failure());
}
