#include "ticketreadiness.h"

#include "bankvalidator.h"
#include "teststate.h"

#include <QStringList>

namespace {

constexpr int ShownProblems = 5;

int ticketOf(int question)
{
    return (question - 1) / QuestionsPerTicket + 1;
}

QString describe(const BankProblem &problem)
{
    return QStringLiteral("Строка %1: %2").arg(problem.line).arg(problem.message);
}

QList<int> brokenTickets(const BankCheck &check)
{
    QList<int> tickets;
    for (const BankProblem &problem : check.problems) {
        if (problem.question < 1)
            continue;
        const int ticket = ticketOf(problem.question);
        if (ticket <= TicketCount && !tickets.contains(ticket))
            tickets.append(ticket);
    }
    std::sort(tickets.begin(), tickets.end());
    return tickets;
}

} // namespace

QString TicketProblem(const QString &bankText, const BankCheck &check, int ticket)
{
    if (bankText.isEmpty())
        return QStringLiteral("Банк вопросов не загружен, поэтому тест начать нельзя.\n\n"
                              "Положите файл банка вопросов «questions.tgq» в папку, из которой "
                              "запускается программа, и запустите её снова.");
    for (const BankProblem &problem : check.problems) {
        if (problem.question >= 1 && ticketOf(problem.question) == ticket)
            return QStringLiteral("Билет %1 нельзя начать: в банке вопросов ошибка.\n\n%2")
                .arg(ticket)
                .arg(describe(problem));
    }
    const int lastQuestion = ticket * QuestionsPerTicket;
    if (check.questionCount < lastQuestion)
        return QStringLiteral("В банке вопросов нет билета %1: ему нужны вопросы %2–%3, "
                              "а в банке только %4.")
            .arg(ticket)
            .arg(lastQuestion - QuestionsPerTicket + 1)
            .arg(lastQuestion)
            .arg(check.questionCount);
    return {};
}

QString BankProblemsSummary(const BankCheck &check)
{
    if (check.problems.isEmpty())
        return {};
    QStringList lines;
    lines << QStringLiteral("В банке вопросов найдены ошибки: %1.").arg(check.problems.size());
    lines << QString();
    for (qsizetype i = 0; i < check.problems.size() && i < ShownProblems; ++i)
        lines << describe(check.problems[i]);
    if (check.problems.size() > ShownProblems)
        lines << QStringLiteral("…");
    lines << QString();
    const QList<int> tickets = brokenTickets(check);
    if (!tickets.isEmpty()) {
        QStringList numbers;
        for (int ticket : tickets)
            numbers << QString::number(ticket);
        lines << QStringLiteral("Эти билеты нельзя начать: %1. Остальные билеты работают как обычно.")
                     .arg(numbers.join(QStringLiteral(", ")));
    }
    return lines.join(u'\n');
}
