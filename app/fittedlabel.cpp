/*
 * Fits the label's text to its contents box and paints the result itself. Painting and the tooltip
 * both ask fitted(), so the tooltip opens exactly for a text that is drawn cut.
 */
#include "fittedlabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

FittedLabel::FittedLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

TextBox FittedLabel::textBox() const
{
    return {font(), contentsRect().size(), int(alignment())};
}

const FittedText &FittedLabel::fitted() const
{
    const QString current = text();
    return m_fitted.get(current, contentsRect().size(), [&] { return fitText(current, textBox()); });
}

bool FittedLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        if (fitted().cut)
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), tooltipText(text()), this);
        else
            QToolTip::hideText();
        // Handled in both cases, so QLabel's own tooltip handling is never reached.
        return true;
    }
    return QLabel::event(event);
}

void FittedLabel::paintEvent(QPaintEvent *)
{
    // Drawn as the label itself draws plain text, in the fitted size; the
    // label's own painting would lay out all of a huge text.
    const FittedText &shown = fitted();
    QPainter painter(this);
    // Only a copy takes the fitted size: textBox() starts from font(), so resizing the label's own
    // font would feed one fit into the next.
    QFont font = this->font();
    font.setPixelSize(shown.pixelSize);
    painter.setFont(font);
    const int flags
        = int(QStyle::visualAlignment(layoutDirection(), alignment())) | Qt::TextWordWrap | Qt::TextForceLeftToRight;
    style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), shown.shown, foregroundRole());
}
