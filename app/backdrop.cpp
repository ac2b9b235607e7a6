#include "backdrop.h"

#include "fontsubstitutes.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor Orange(255, 150, 0);

// Both outer shapes touch the window edge on one side, so only the other
// side's corners are rounded.
constexpr QRectF HeadlineBand(0, 0, 512, 56);
constexpr QRectF SideColumn(534, 0, 150, 342);
constexpr qreal OuterRadius = 9;

// The window lays its counter, clock and score labels inside these fields.
constexpr QRectF QuestionField(544, 30, 131, 28);
constexpr QRectF ClockField(545, 92, 129, 28);
constexpr QRectF ScoreField(546, 153, 127, 45);
constexpr qreal FieldRadius = 6;

// The ticket arrows start here: the lower edge of the last caption's gap.
constexpr int TicketArrowsTop = 232;

// Under the white "Начать", "Теория" and "Форум" captions.
constexpr QRectF ButtonBars[] = {
    QRectF(11, 307, 141, 23),
    QRectF(193, 307, 142, 23),
    QRectF(375, 307, 135, 23),
};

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

Backdrop::Backdrop(QWidget *parent)
    : QWidget(parent)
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

    p.setBrush(Orange);
    p.drawPath(sideRoundedRect(place(HeadlineBand), OuterRadius * sx, false, true));
    p.drawPath(sideRoundedRect(place(SideColumn), OuterRadius * sx, true, false));
    for (const QRectF &bar : ButtonBars) {
        const QRectF placed = place(bar);
        p.drawRoundedRect(placed, placed.height() / 2, placed.height() / 2);
    }

    p.setBrush(Qt::white);
    for (const QRectF &field : {QuestionField, ClockField, ScoreField})
        p.drawRoundedRect(place(field), FieldRadius * sx, FieldRadius * sy);
}

BackdropCaptions addBackdrop(QWidget &window)
{
    new Backdrop(&window);

    // Each caption is centred in the gap above the field it names; the first
    // sits a little below the column top, so it reads as its field's.
    const Caption captions[] = {
        {"lbNumberCaption", QStringLiteral("Номер вопроса"), 6, int(QuestionField.top())},
        {"lbTimeCaption", QStringLiteral("Осталось времени"), int(QuestionField.bottom()), int(ClockField.top())},
        {"lbResultCaption", QStringLiteral("Результат ответов"), int(ClockField.bottom()), int(ScoreField.top())},
        {"lbTicketCaption", QStringLiteral("Выбор билета"), int(ScoreField.bottom()), TicketArrowsTop},
    };
    const QFont font = ownTextFont(CaptionPixelSize);
    QPalette palette = window.palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    QList<QLabel *> made;
    for (const Caption &caption : captions) {
        auto *label = new QLabel(&window);
        made << label;
        label->setObjectName(QLatin1StringView(caption.name));
        label->setGeometry(int(SideColumn.left()), caption.top, int(SideColumn.width()), caption.bottom - caption.top);
        label->setFont(font);
        label->setPalette(palette);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setText(caption.text);
    }
    return {made[0], made[1], made[2], made[3]};
}
