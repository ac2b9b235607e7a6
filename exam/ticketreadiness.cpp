/*
 * Explains to the candidate why tickets cannot start. ticketProblem() answers for one ticket, and
 * bankProblemsSummary() describes the whole bank, both from the BankCheck made when the bank was
 * read.
 */
#include "ticketreadiness.h"

#include "questionbank.h"

#include <QStringList>

namespace {

constexpr int ShownProblems = 5;

QString describe(const BankProblem &problem)
{
    // The message is filled in last, so a percent sign with a digit inside it is not taken for a
    // place marker.
    return QStringLiteral("Строка %1: %2").arg(problem.line).arg(problem.message);
}

// Each ticket is compared only with the last one added, which removes repeats as long as broken
// questions are listed in ascending order. Questions beyond the last full ticket number are
// skipped.
QList<int> brokenTickets(const BankCheck &check)
{
    QList<int> tickets;
    for (int question : check.brokenQuestions) {
        const int ticket = ticketOf(question);
        if (ticket <= TicketCount && (tickets.isEmpty() || tickets.last() != ticket))
            tickets.append(ticket);
    }
    return tickets;
}

// The first problem listed for the question; a bank with very many problems
// lists only the first of them, so fall back to the question's header line.
QString firstProblemOf(const BankCheck &check, int question)
{
    for (const BankProblem &problem : check.problems)
        if (problem.question == question)
            return describe(problem);
    return QStringLiteral("Строка %1: ошибка в вопросе %2.").arg(check.questionLines.value(question - 1)).arg(question);
}

} // namespace

QString ticketProblem(const QuestionBank *bank, int ticket, const QString &bankRefusal)
{
    // The refusal matters only without a bank; once one is given, bankRefusal is ignored.
    if (!bank) {
        const QString noBank = QStringLiteral("Банк вопросов не загружен, поэтому тест начать нельзя.\n\n");
        if (!bankRefusal.isEmpty())
            return noBank + bankRefusal;
        return noBank
            + QStringLiteral("Положите файл банка вопросов «questions.tgq» в папку, из которой "
                             "запускается программа, и запустите её снова.");
    }
    const BankCheck &check = bank->check;
    const int lastQuestion = lastQuestionOf(ticket);
    // A result of 0 means no broken question. This comes before the count check, so a ticket with
    // both a broken and a missing question is reported as broken.
    if (const int question = check.firstBrokenQuestion(ticket))
        return QStringLiteral("Билет %1 нельзя начать: в банке вопросов ошибка.\n\n%2")
            .arg(ticket)
            .arg(firstProblemOf(check, question));
    if (check.questionCount < lastQuestion)
        return QStringLiteral("В банке вопросов нет билета %1: ему нужны вопросы %2–%3, "
                              "а в банке только %4.")
            .arg(ticket)
            .arg(firstQuestionOf(ticket))
            .arg(lastQuestion)
            .arg(check.questionCount);
    return {};
}

QString bankProblemsSummary(const BankCheck &check)
{
    if (check.problems.isEmpty())
        return {};
    QStringList lines;
    lines << QStringLiteral("В банке вопросов найдены ошибки: %1.").arg(check.problemTotal);
    lines << QString();
    for (qsizetype i = 0; i < check.problems.size() && i < ShownProblems; ++i)
        lines << describe(check.problems[i]);
    // problemTotal counts problems that the list may have dropped, so it decides on the ellipsis:
    // 5 problems show none, 6 do.
    if (check.problemTotal > ShownProblems)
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
