/*
 * Draws a check box whose caption is fitted to the space beside its tick. The geometry runs in a
 * chain: indicatorRect() places the tick, textRect() takes the width left over, and fitted() sizes
 * the caption for that rectangle. Painting and the tooltip both use fitted(), so they agree on
 * whether the text was cut.
 */
#include "wrapcheckbox.h"

#include "designboxes.h"
#include "zoom.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolTip>

WrapCheckBox::WrapCheckBox(int number, QWidget *parent)
    : QAbstractButton(parent)
    , m_number(number)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

QString WrapCheckBox::caption() const
{
    QString caption = text();
    // Drops every trailing break but keeps those inside: "ab\r\n" has size 4 and is cut to 2. A
    // caption of breaks alone becomes empty.
    qsizetype end = caption.size();
    while (end > 0 && (caption[end - 1] == u'\n' || caption[end - 1] == u'\r'))
        --end;
    caption.truncate(end);
    return caption;
}

QSize WrapCheckBox::sizeHint() const
{
    return AnswerBoxSize;
}

TextBox WrapCheckBox::textBox() const
{
    return {font(), textRect().size(), AnswerTextFlags};
}

const FittedText &WrapCheckBox::fitted() const
{
    return m_fitted.get(text(), textRect().size(), [this] { return fitText(caption(), textBox()); });
}

bool WrapCheckBox::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Shortcut:
        // Setting a caption registers an "&" in it as a shortcut; bank text is
        // never a mnemonic.
        return true;
    case QEvent::ToolTip:
        // The full caption pops up only when the fitted text had to be cut.
        if (fitted().cut)
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), tooltipText(caption()), this);
        else
            QToolTip::hideText();
        return true;
    default: return QAbstractButton::event(event);
    }
}

QRect WrapCheckBox::indicatorRect() const
{
    QStyleOptionButton option;
    option.initFrom(this);
    // The style's box is for 100 %; it grows with the window's zoom.
    const qreal zoom = zoomFactor(*this);
    const int w = qRound(style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this) * zoom);
    const int h = qRound(style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, this) * zoom);
    return {0, (height() - h) / 2, w, h};
}

QRect WrapCheckBox::textRect() const
{
    // QRect::right() is left + width - 1, hence the + 1: a tick 13 wide ends at 12, and the
    // spacing counts from 13.
    const int left = indicatorRect().right() + 1 + qRound(AnswerTickSpacing * zoomFactor(*this));
    return {left, 0, width() - left, height()};
}

bool WrapCheckBox::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

void WrapCheckBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = indicatorRect();
    // initFrom() doesn't know about checking or pressing, so both states are added by hand.
    option.state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
    if (isDown())
        option.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);

    const FittedText &shown = fitted();
    QFont font = this->font();
    font.setPixelSize(shown.pixelSize);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    // The same rectangle and flags the caption was fitted with; if they differed, the text could
    // wrap otherwise and overflow.
    painter.drawText(textRect(), AnswerTextFlags, shown.shown);
}
