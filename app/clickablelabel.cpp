#include "clickablelabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

ClickableLabel::ClickableLabel(QWidget *parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void ClickableLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

QSize ClickableLabel::sizeHint() const
{
    return fontMetrics().size(Qt::TextSingleLine, text());
}

void ClickableLabel::paintEvent(QPaintEvent *)
{
    // The way a plain-text label draws its text, so the design looks the same.
    QPainter painter(this);
    const int flags = int(QStyle::visualAlignment(layoutDirection(), m_alignment)) | Qt::TextForceLeftToRight;
    style()->drawItemText(&painter, rect(), flags, palette(), isEnabled(), text(), QPalette::WindowText);
}

void ClickableLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt would treat this as a second press; the release that follows must not click.
    event->accept();
}
