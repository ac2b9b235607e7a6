#include "backdrop.h"

#include "designlayout.h"
#include "fontsubstitutes.h"
#include "theme.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal OuterRadius = 9;
constexpr qreal FieldRadius = 6;

constexpr int CaptionPixelSize = 13;

struct Caption
{
    const char *name;
    QString text;
    int top;
    int bottom;
};

QPainterPath sideRoundedRect(const QRectF &r, qreal radius, bool roundLeft, bool roundRight)
{
    const qreal d = 2 * radius;
    QPainterPath path;
    if (roundLeft) {
        path.moveTo(r.left(), r.top() + radius);
        path.arcTo(QRectF(r.left(), r.top(), d, d), 180, -90);
    } else {
        path.moveTo(r.topLeft());
    }
    if (roundRight) {
        path.lineTo(r.right() - radius, r.top());
        path.arcTo(QRectF(r.right() - d, r.top(), d, d), 90, -90);
        path.lineTo(r.right(), r.bottom() - radius);
        path.arcTo(QRectF(r.right() - d, r.bottom() - d, d, d), 0, -90);
    } else {
        path.lineTo(r.topRight());
        path.lineTo(r.bottomRight());
    }
    if (roundLeft) {
        path.lineTo(r.left() + radius, r.bottom());
        path.arcTo(QRectF(r.left(), r.bottom() - d, d, d), 270, -90);
    } else {
        path.lineTo(r.bottomLeft());
    }
    path.closeSubpath();
    return path;
}

} // namespace

Backdrop::Backdrop(const Theme &theme, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_designSize(parent->size())
{
    setObjectName(QStringLiteral("Image1"));
    setGeometry(parent->rect());
    // A picture, not a control: clicks reach the window as before.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Backdrop::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    // Design pixels scaled to the zoomed size, each axis on its own so the
    // column meets the bottom edge; then every straight edge moved to the
    // nearest device pixel, so no edge is smeared over two at any ratio.
    const qreal sx = width() / m_designSize.width();
    const qreal sy = height() / m_designSize.height();
    const QTransform device = p.deviceTransform();
    const auto snap = [](qreal v, qreal scale, qreal offset) { return (qRound(v * scale + offset) - offset) / scale; };
    const auto place = [&](const QRectF &r) {
        return QRectF(
            QPointF(snap(r.left() * sx, device.m11(), device.dx()), snap(r.top() * sy, device.m22(), device.dy())),
            QPointF(snap(r.right() * sx, device.m11(), device.dx()), snap(r.bottom() * sy, device.m22(), device.dy())));
    };

    p.setBrush(m_theme.shape);
    // Both outer shapes touch the window edge on one side, so only the other
    // side's corners are rounded.
    p.drawPath(sideRoundedRect(place(Design::HeadlineBand), OuterRadius * sx, false, true));
    p.drawPath(sideRoundedRect(place(Design::SideColumn), OuterRadius * sx, true, false));
    for (const QRectF bar : Design::CommandBars) {
        const QRectF placed = place(bar);
        p.drawRoundedRect(placed, placed.height() / 2, placed.height() / 2);
    }
    for (const QRectF bar : Design::ButtonBars) {
        const QRectF placed = place(bar);
        p.drawRoundedRect(placed, placed.height() / 2, placed.height() / 2);
    }

    p.setBrush(m_theme.field);
    for (const QRectF field : {Design::QuestionField, Design::ClockField, Design::ScoreField})
        p.drawRoundedRect(place(field), FieldRadius * sx, FieldRadius * sy);
}

BackdropCaptions addBackdrop(QWidget &window, const Theme &theme)
{
    new Backdrop(theme, &window);

    // Each caption is centred in the gap above the field it names; the first
    // sits a little below the column top, so it reads as its field's.
    const QRectF question(Design::QuestionField), clock(Design::ClockField), score(Design::ScoreField);
    const QRectF column(Design::SideColumn);
    const Caption captions[] = {
        {"lbNumberCaption", NumberCaption, 6, int(question.top())},
        {"lbTimeCaption", TimeLeftCaption, int(question.bottom()), int(clock.top())},
        {"lbResultCaption", ResultCaption, int(clock.bottom()), int(score.top())},
        {"lbTicketCaption", TicketChoiceCaption, int(score.bottom()), Design::TicketArrowsTop},
    };
    const QFont font = ownTextFont(CaptionPixelSize);
    QList<QLabel *> made;
    for (const Caption &caption : captions) {
        auto *label = new QLabel(&window);
        made << label;
        label->setObjectName(QLatin1StringView(caption.name));
        label->setGeometry(int(column.left()), caption.top, int(column.width()), caption.bottom - caption.top);
        label->setFont(font);
        setInk(*label, Ink::OnShape, theme);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setText(caption.text);
    }
    return {made[0], made[1], made[2], made[3]};
}
