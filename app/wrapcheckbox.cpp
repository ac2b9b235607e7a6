#include "wrapcheckbox.h"

#include "zoom.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {
constexpr int IndicatorSpacing = 4;
}

WrapCheckBox::WrapCheckBox(QWidget *parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

QSize WrapCheckBox::sizeHint() const
{
    return {470, 40};
}

bool WrapCheckBox::event(QEvent *event)
{
    // Setting a caption registers an "&" in it as a shortcut; bank text is
    // never a mnemonic.
    if (event->type() == QEvent::Shortcut)
        return true;
    return QAbstractButton::event(event);
}

QRect WrapCheckBox::indicatorRect() const
{
    QStyleOptionButton option;
    option.initFrom(this);
    // The style's box is for 100 %; it grows with the window's zoom.
    const qreal zoom = ZoomFactor(*this);
    const int w = qRound(style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this) * zoom);
    const int h = qRound(style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, this) * zoom);
    return {0, (height() - h) / 2, w, h};
}

QRect WrapCheckBox::textRect() const
{
    const int left = indicatorRect().right() + 1 + qRound(IndicatorSpacing * ZoomFactor(*this));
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
    option.state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
    if (isDown())
        option.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);

    QString caption = text();
    while (caption.endsWith(u'\n') || caption.endsWith(u'\r'))
        caption.chop(1);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption);
}
