#include "ticketchoice.h"

#include "exam.h"

#include <QLabel>

namespace {

void stepTicket(Exam &exam, int step)
{
    if (exam.testRunning())
        return;
    const ExamControls &ui = exam.controls();
    const int ticket = qBound(1, ui.lbTicket->text().toInt() + step, TicketCount);
    ui.lbTicket->setText(QString::number(ticket));
    // Rewritten even at either end, so the headline always names the ticket.
    ui.lbLogo->setText(QStringLiteral("Номер билета: ") + QString::number(ticket));
    exam.ticketChanged();
}

} // namespace

void lbLeftClick(Exam &exam)
{
    stepTicket(exam, -1);
}

void lbRightClick(Exam &exam)
{
    stepTicket(exam, +1);
}
