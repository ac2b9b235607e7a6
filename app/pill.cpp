/*
 * Draws a rounded button shape and lets the base label paint its caption over it. The theme is
 * held by reference and read at each paint, so it must outlive the pill.
 */
#include "pill.h"

#include "buttonfaces.h"
#include "designfonts.h"
#include "designlayout.h"
#include "theme.h"

#include <QPainter>

Pill::Pill(QWidget &window, const QString &name, const QRect &geometry, const Theme &theme)
    : ClickableLabel(&window)
    , m_theme(theme)
{
    setObjectName(name);
    setGeometry(geometry);
    setFont(Design::pillFont());
    setInk(*this, Ink::OnShape, theme);
    setAlignment(Qt::AlignCenter);
}

void Pill::setFace(const ButtonFace &face)
{
    // The caption alone tells faces apart, so faces sharing one must share their spoken text too.
    if (text() == face.caption)
        return;
    setText(face.caption);
    setToolTip(face.said);
    setAccessibleName(face.said);
}

void Pill::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_theme.field, 2));
    painter.setBrush(m_theme.shape);
    // Half of the 2-pixel pen falls outside the path; the inset of 1 keeps the rim unclipped.
    const QRectF pill = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    // Ended before the base class paints on the same widget.
    painter.end();
    ClickableLabel::paintEvent(event);
}
