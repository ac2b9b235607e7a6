/*
 * Shows a short text on a pill over its window; each flash starts a one-shot timer that hides it
 * again.
 */
#include "zoombadge.h"

#include "designfonts.h"
#include "designlayout.h"
#include "theme.h"

#include <QPainter>
#include <QTimer>

namespace {
constexpr int ShownMilliseconds = 1500;
} // namespace

ZoomBadge::ZoomBadge(QWidget &window, const Theme &theme)
    : QLabel(&window)
    , m_theme(theme)
    , m_hide(new QTimer(this))
{
    setObjectName(QStringLiteral("lbZoom"));
    setGeometry(Design::ZoomBadge);
    setFont(Design::counterFont());
    setInk(*this, Ink::OnShape, theme);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_hide->setSingleShot(true);
    m_hide->setInterval(ShownMilliseconds);
    connect(m_hide, &QTimer::timeout, this, &QWidget::hide);
    hide();
}

void ZoomBadge::flash(const QString &text)
{
    setText(text);
    setAccessibleName(text);
    show();
    raise();
    // Starting a running timer restarts it, so a new flash gets its full 1500 ms.
    m_hide->start();
}

void ZoomBadge::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal rim = qMax(2.0, height() / 16.0);
    painter.setPen(QPen(m_theme.field, rim));
    painter.setBrush(m_theme.shape);
    // The pen straddles the outline, so half the rim is inset: at height 48, rim 3 and inset 1.5.
    const QRectF badge = QRectF(rect()).adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2);
    painter.drawRoundedRect(badge, badge.height() / 2, badge.height() / 2);
    // Ended before QLabel paints the text on top, as a widget takes one active painter at a time.
    painter.end();
    QLabel::paintEvent(event);
}
