/*
 * Paints a ticket's cell from a few stored values. setRecord() and setChosen() store state and ask
 * for a repaint; paintEvent() then draws the whole cell itself, without calling the base label's
 * painting. Until the first setRecord() the cell looks like that of a ticket with no tests.
 */
#include "ticketcell.h"

#include "bankformat.h"
#include "designfonts.h"
#include "designlayout.h"
#include "journalstatistics.h"
#include "theme.h"
#include "zoom.h"

#include <QPainter>

TicketCell::TicketCell(int ticket, const Theme &theme, QWidget *parent)
    : QLabel(parent)
    , m_ticket(ticket)
    , m_theme(theme)
{
    setObjectName(QStringLiteral("lbStatsTicket%1").arg(ticket));
    setGeometry(Design::ticketCell(ticket));
    setText(QString::number(ticket));
}

void TicketCell::setRecord(const TicketRecord &record, const QString &description)
{
    m_tests = record.tests;
    m_lastRight = record.lastRight;
    m_lastPassed = record.lastPassed;
    m_ready = record.ready;
    setAccessibleName(description);
    setToolTip(description);
    update();
}

void TicketCell::setChosen(bool chosen)
{
    if (chosen == m_chosen)
        return;
    m_chosen = chosen;
    update();
}

void TicketCell::paintEvent(QPaintEvent *)
{
    // Drawn in design pixels, scaled to the zoom.
    const QRectF design(QPointF(), QSizeF(designGeometry(*this).size()));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(width() / design.width(), height() / design.height());

    // Inset by 1 so the chosen outline fits: a pen 2 wide reaches 1 beyond the rectangle it
    // strokes.
    const QRectF cell = design.adjusted(1, 1, -1, -1);
    painter.setPen(m_chosen ? QPen(m_theme.shape, 2) : QPen(m_theme.faint, 1));
    painter.setBrush(m_theme.field);
    painter.drawRoundedRect(cell, 4, 4);

    // Stops 7 above the cell's bottom, clear of the bar that starts 6 above it.
    const QRectF text = cell.adjusted(4, 0, -4, -7);
    painter.setFont(Design::ticketCellFont(true));
    painter.setPen(m_theme.text);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QString::number(m_ticket));
    painter.setFont(Design::ticketCellFont(false));
    // No tests is checked first, because m_lastPassed is then false by default and the dash would
    // take the failed colour.
    painter.setPen(m_tests == 0 ? m_theme.muted
            : m_lastPassed      ? m_theme.passed
                                : m_theme.failed);
    painter.drawText(
        text, Qt::AlignRight | Qt::AlignVCenter, m_tests == 0 ? QStringLiteral("–") : QString::number(m_lastRight));

    // Readiness: a segment per question, filled when its last answer was right.
    const qreal step = (cell.width() - 8) / QuestionsPerTicket;
    painter.setPen(Qt::NoPen);
    for (int q = 0; q < QuestionsPerTicket; ++q) {
        // m_ready is a count, not a position: 3 fills the three leftmost segments, whichever
        // questions were right.
        painter.setBrush(q < m_ready ? m_theme.shape : m_theme.faint);
        painter.drawRect(QRectF(cell.left() + 4 + q * step, cell.bottom() - 6, step - 1, 3));
    }
}
