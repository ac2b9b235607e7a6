// Redraws the window background and the program icon. The PNGs are committed;
// run this only after changing the geometry below, from the source root:
//
//   cmake --build build --target drawassets
//   build/app/assets/drawassets app/assets
//
// icon.svg is kept by hand: change it together with the icon constants here.

#include "../fontsubstitutes.h"

#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <iterator>

namespace {

const QColor orange(255, 150, 0);

constexpr QSize backgroundSize(684, 342);

// Both outer shapes touch the window edge on one side, so only the other
// side's corners are rounded.
constexpr QRectF headlineBand(0, 0, 512, 56);
constexpr QRectF sideColumn(534, 0, 150, 342);
constexpr qreal outerRadius = 9;

// The window lays its counter, clock and score labels inside these boxes.
constexpr QRectF questionBox(544, 30, 131, 28);
constexpr QRectF clockBox(545, 92, 129, 28);
constexpr QRectF scoreBox(546, 153, 127, 45);
constexpr qreal boxRadius = 6;

// The window draws the ticket arrows here; only its top matters, as the
// lower edge of the last caption's gap.
constexpr qreal ticketArrowsTop = 232;

// Under the white "Начать", "Теория" and "Форум" captions.
constexpr QRectF buttonBars[] = {
    QRectF(11, 307, 141, 23),
    QRectF(193, 307, 142, 23),
    QRectF(375, 307, 135, 23),
};

constexpr int captionPixelSize = 13;
// Room left on each side of the widest caption, so none crowds the column edge.
constexpr qreal captionMargin = 8;

struct Caption
{
    QString text;
    QRectF gap;
};

QRectF gapBetween(qreal top, qreal bottom)
{
    return QRectF(sideColumn.left(), top, sideColumn.width(), bottom - top);
}

QList<Caption> captions()
{
    // The first caption sits a little below the column top so it reads as
    // belonging to its box rather than to the window edge.
    return {
        {QStringLiteral("Номер вопроса"), gapBetween(6, questionBox.top())},
        {QStringLiteral("Осталось времени"), gapBetween(questionBox.bottom(), clockBox.top())},
        {QStringLiteral("Результат ответов"), gapBetween(clockBox.bottom(), scoreBox.top())},
        {QStringLiteral("Выбор билета"), gapBetween(scoreBox.bottom(), ticketArrowsTop)},
    };
}

constexpr int iconSize = 48;
constexpr QRectF iconTile(2, 2, 44, 44);
constexpr qreal iconTileRadius = 9;
constexpr QRectF iconCard(9, 12, 30, 24);
constexpr qreal iconCardRadius = 4;
// Half-round cuts in the card's sides make it read as a ticket.
constexpr qreal iconNotchRadius = 3.5;
constexpr QPointF iconTick[] = {QPointF(16, 24.5), QPointF(21.5, 30), QPointF(32, 19)};
constexpr qreal iconTickWidth = 4;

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

QFont captionFont()
{
    QFont font(QStringLiteral("Century Gothic"));
    font.setPixelSize(captionPixelSize);
    font.setWeight(QFont::Normal);
    return font;
}

QImage drawBackground(int scale)
{
    QImage image(backgroundSize * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);

    p.setBrush(orange);
    p.drawPath(sideRoundedRect(headlineBand, outerRadius, false, true));
    p.drawPath(sideRoundedRect(sideColumn, outerRadius, true, false));
    for (const QRectF &bar : buttonBars)
        p.drawRoundedRect(bar, bar.height() / 2, bar.height() / 2);

    p.setBrush(Qt::white);
    for (const QRectF &box : {questionBox, clockBox, scoreBox})
        p.drawRoundedRect(box, boxRadius, boxRadius);

    p.setPen(Qt::white);
    p.setFont(captionFont());
    for (const Caption &caption : captions())
        p.drawText(caption.gap, Qt::AlignCenter, caption.text);
    p.end();

    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage drawIcon()
{
    QImage image(iconSize, iconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    p.setBrush(orange);
    p.drawRoundedRect(iconTile, iconTileRadius, iconTileRadius);
    p.setBrush(Qt::white);
    p.drawRoundedRect(iconCard, iconCardRadius, iconCardRadius);
    p.setBrush(orange);
    p.drawEllipse(QPointF(iconCard.left(), iconCard.center().y()), iconNotchRadius, iconNotchRadius);
    p.drawEllipse(QPointF(iconCard.right(), iconCard.center().y()), iconNotchRadius, iconNotchRadius);

    QPen tickPen(orange, iconTickWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(tickPen);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(iconTick, std::size(iconTick));
    p.end();

    return image.convertToFormat(QImage::Format_ARGB32);
}

// A fallback font would silently change every caption's shape, so refuse
// to draw rather than commit such pictures.
bool checkCaptionFont()
{
    // Fontconfig may add the foundry, as in "URW Gothic [UKWN]".
    const QString family = QFontInfo(captionFont()).family().section(QStringLiteral(" ["), 0, 0);
    if (family != QLatin1String("Century Gothic") && family != QLatin1String("URW Gothic")) {
        std::fprintf(
            stderr, "drawassets: caption font resolved to \"%s\"; install fonts-urw-base35\n", qPrintable(family));
        return false;
    }
    const QFontMetricsF metrics(captionFont());
    for (const Caption &caption : captions()) {
        if (metrics.horizontalAdvance(caption.text) > sideColumn.width() - 2 * captionMargin) {
            std::fprintf(stderr, "drawassets: caption \"%s\" is too wide for the column\n", qPrintable(caption.text));
            return false;
        }
    }
    return true;
}

bool save(const QImage &image, const QDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "drawassets: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Needs no display: the pictures are drawn off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InstallFontSubstitutes();

    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: drawassets OUTPUT_DIRECTORY\n");
        return 2;
    }
    const QDir dir(args.at(1));
    if (!dir.exists()) {
        std::fprintf(stderr, "drawassets: no such directory %s\n", qPrintable(args.at(1)));
        return 2;
    }
    if (!checkCaptionFont())
        return 1;

    const bool ok = save(drawBackground(1), dir, QStringLiteral("background.png"))
        && save(drawBackground(2), dir, QStringLiteral("background@2x.png"))
        && save(drawIcon(), dir, QStringLiteral("icon48.png"));
    return ok ? 0 : 1;
}
