/*
 * Turns a test kind, a command, a ticket's outcome or a zoom step into the Russian words for it;
 * nothing is kept between calls, so their order is free.
 */
#include "trainertexts.h"

#include "examtexts.h"

QString underwayText(TestKind kind)
{
    switch (kind) {
    case TestKind::Marathon: return QStringLiteral("Марафон");
    case TestKind::Hardest: return HardestCaption;
    // A ticket gets an empty string; with no default label, compilers can warn when a new TestKind
    // is left out.
    case TestKind::Ticket: break;
    }
    return {};
}

QString ticketPassedMark(bool passed)
{
    return passed ? QStringLiteral("✔ сдан") : QStringLiteral("✘ не сдан");
}

QString ticketPassedSaid(int ticket, bool passed)
{
    return QStringLiteral("Билет %1: последняя попытка — %2")
        .arg(ticket)
        .arg(passed ? QStringLiteral("тест пройден") : QStringLiteral("тест не пройден"));
}

QString ticketCannotStartSaid(int ticket, const QString &reason)
{
    // The reason goes in last, so a "%1" inside it stays plain text; simplified() turns its line
    // breaks into single spaces.
    return QStringLiteral("Билет %1 недоступен. %2").arg(ticket).arg(reason.simplified());
}

QString notDuringTestText(Command command)
{
    // Any command but StartMarathon is named as the random ticket.
    const QString what = command == Command::StartMarathon ? QStringLiteral("Марафон") : QStringLiteral("Случайный билет");
    return what + QStringLiteral(" недоступен во время теста: сначала закончите тест.");
}

QString noOtherTicketText(bool shownCanStart)
{
    return shownCanStart
        ? QStringLiteral("Другого билета, который можно начать, в этом банке нет: в нём хватает вопросов только на "
                         "выбранный билет.")
        : QStringLiteral("В этом банке нет ни одного билета, который можно начать: в нём не хватает вопросов или "
                         "в них ошибки. Проверьте банк программой taigus-check.");
}

QString zoomLevelText(int percent)
{
    return QStringLiteral("Масштаб %1 %").arg(percent);
}

QString zoomTooLargeText(int refusedPercent, int percent)
{
    // Order matters: refused 175 with 150 kept reads "175 % не помещается", then "остаётся 150 %".
    return QStringLiteral("Масштаб %1 % не помещается на экране. Масштаб остаётся %2 %.")
        .arg(refusedPercent)
        .arg(percent);
}
