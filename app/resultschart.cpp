#include "resultschart.h"

#include "designfonts.h"
#include "designlayout.h"
#include "examrules.h"
#include "theme.h"
#include "zoom.h"

#include <QPainter>

namespace {

constexpr qreal FieldRadius = 6;
constexpr qreal CaptionHeight = 15;
constexpr qreal DateHeight = 13;
constexpr qreal Margin = 5;

QString shortDay(const QDate &day)
{
    return day.toString(QStringLiteral("dd.MM"));
}

} // namespace

ResultsChart::ResultsChart(const Theme &theme, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
{
    setObjectName(QStringLiteral("ResultsChart"));
    setGeometry(Design::ResultsChart);
}

void ResultsChart::setDays(const QList<DayResult> &days, const QString &summary)
{
    m_days = days;
    setAccessibleName(summary);
    setToolTip(summary);
    update();
}

void ResultsChart::paintEvent(QPaintEvent *)
{
    // Drawn in design pixels, scaled to the zoom.
    const QRectF design(QPointF(), QSizeF(designGeometry(*this).size()));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(width() / design.width(), height() / design.height());

    // A white field, as the counters have.
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_theme.field);
    painter.drawRoundedRect(design, FieldRadius, FieldRadius);

    painter.setFont(Design::chartFont());
    painter.setPen(m_theme.text);
    const QRectF caption(Margin, 1, design.width() - 2 * Margin, CaptionHeight);
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Верных ответов по дням, %"));

    const QRectF plot(
        Margin, CaptionHeight + 2, design.width() - 2 * Margin, design.height() - CaptionHeight - DateHeight - 4);
    const auto yOf = [&plot](qreal share) { return plot.bottom() - share * plot.height(); };

    painter.setPen(QPen(m_theme.faint, 1));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    // The share that passes a ticket, dashed over the bars.
    const qreal passShare = qreal(PassMark) / QuestionsPerTest;
    const auto drawPassLine = [&] {
        painter.setPen(QPen(m_theme.guide, 1, Qt::DashLine));
        painter.drawLine(QPointF(plot.left(), yOf(passShare)), QPointF(plot.right(), yOf(passShare)));
    };

    if (m_days.isEmpty()) {
        drawPassLine();
        painter.setPen(m_theme.text);
        painter.drawText(plot, Qt::AlignCenter, QStringLiteral("Законченных тестов ещё нет"));
        return;
    }
    // Always room for a month of days, so one day's bar is no wall.
    const qreal slot = plot.width() / qMax<qsizetype>(m_days.size(), ChartDays);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_theme.shape);
    for (qsizetype i = 0; i < m_days.size(); ++i) {
        const DayResult &day = m_days[i];
        const qreal share = day.answered > 0 ? qreal(day.right) / day.answered : 0;
        const qreal left = plot.left() + i * slot + slot * 0.15;
        painter.drawRect(QRectF(QPointF(left, yOf(share)), QPointF(left + slot * 0.7, plot.bottom())));
    }
    drawPassLine();

    // Each day's share in figures at its bar's top, on the field's colour so
    // the pass line does not cross them: over the bar where the slot is wide
    // enough, beside it for the last day, else turned along the bar.
    const QFontMetricsF metrics(painter.font());
    const qreal figureHeight = metrics.height();
    for (qsizetype i = 0; i < m_days.size(); ++i) {
        const DayResult &day = m_days[i];
        const qreal share = day.answered > 0 ? qreal(day.right) / day.answered : 0;
        const QString figure = QString::number(qRound(share * 100));
        const qreal width = metrics.horizontalAdvance(figure) + 2;
        const qreal barRight = plot.left() + i * slot + slot * 0.85;
        const qreal top = yOf(share);
        QRectF place;
        bool turned = false;
        if (width <= slot) {
            place = QRectF(plot.left() + i * slot, qMax(plot.top(), top - figureHeight), slot, figureHeight);
        } else if (i == m_days.size() - 1 && barRight + 1 + width <= plot.right()) {
            place = QRectF(barRight + 1, qBound(plot.top(), top - figureHeight / 2, plot.bottom() - figureHeight),
                width, figureHeight);
        } else {
            turned = true;
        }
        painter.save();
        if (turned) {
            // Read from the bottom up, ending at the bar's top, or inside the bar when it is too tall.
            const qreal end = qMax(top - 1, plot.top() + width);
            painter.translate(plot.left() + (i + 0.5) * slot, end);
            painter.rotate(-90);
            place = QRectF(0, -figureHeight / 2, width, figureHeight);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_theme.field);
        painter.drawRect(place);
        painter.setPen(m_theme.text);
        painter.drawText(place, Qt::AlignCenter, figure);
        painter.restore();
    }

    // The first and last days under their bars; the last never over the first.
    painter.setPen(m_theme.text);
    const QRectF dates(plot.left(), plot.bottom() + 1, plot.width(), DateHeight);
    const QString first = shortDay(m_days.first().day);
    painter.drawText(dates, Qt::AlignLeft | Qt::AlignVCenter, first);
    if (m_days.size() > 1) {
        const qreal gap = 2 * QFontMetricsF(painter.font()).horizontalAdvance(first) + 6;
        const qreal end = qMax(m_days.size() * slot, gap);
        painter.drawText(QRectF(dates.left(), dates.top(), end, DateHeight), Qt::AlignRight | Qt::AlignVCenter,
            shortDay(m_days.last().day));
    }
}
