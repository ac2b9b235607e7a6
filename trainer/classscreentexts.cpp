/*
 * Turns the class's report and the state of its link into the sentences, headings and cells the
 * window shows or speaks. The table takes two steps: classColumns() gathers the tickets met in the
 * report, then each ticket cell looks up its candidate's result by the same pair of bank name and
 * ticket number. The functions keep no state, so cells can be asked for in any order.
 */
#include "classscreentexts.h"

#include <algorithm>

namespace {

QString countedWord(int n, const char16_t *one, const char16_t *few, const char16_t *many)
{
    const int tens = n % 100;
    const int last = n % 10;
    // The teens are tested first, as 11 to 14 take the many form whatever their last digit. So 21
    // gives "21 кандидат", 3 gives "3 кандидата", and 12 gives "12 кандидатов" though it ends in
    // 2.
    const char16_t *word = tens >= 11 && tens <= 14 ? many : last == 1 ? one : last >= 2 && last <= 4 ? few : many;
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf16(word));
}

const TicketResult *ticketOf(const CandidateReport &candidate, const ClassColumn &column)
{
    // Both halves of the pair must match, since two banks can each have a ticket 3. The pointer
    // leads into the candidate's own list and is good only as long as that list is unchanged.
    for (const TicketResult &result : candidate.tickets)
        if (result.ticket == column.ticket && result.bankName == column.bankName)
            return &result;
    return nullptr;
}

} // namespace

QString passwordPromptText(const QString &conninfo)
{
    return QStringLiteral("Сервер класса («%1») не принял пароль или не нашёл его.\n\nВведите пароль, который дал "
                          "учитель; он нужен только до закрытия тренажёра и нигде не сохраняется. Ответы тем "
                          "временем хранятся на этом компьютере и уйдут на сервер, когда пароль подойдёт.")
        .arg(conninfo);
}

QString classNotTeacherText(bool connected)
{
    if (!connected)
        return QStringLiteral("«Класс» открывается у учителя, когда тренажёр работает с сервером класса. Укажите "
                              "строку подключения в настройках (F9) или запустите тренажёр с параметром --server.");
    return QStringLiteral("«Класс» — для учителя: сервер не знает это имя как учителя (или ещё не ответил). "
                          "Если вы учитель, попросите администратора добавить вас командой taigus-class "
                          "add-teacher.");
}

QString classReportSaid(const ClassLink::Reading &reading)
{
    // The problem is looked at first: an unread report may have no candidates either, and would
    // pass for a class without results.
    if (!reading.problem.isEmpty())
        return QStringLiteral("Отчёт класса не прочитан: %1").arg(reading.problem);
    if (reading.report.candidates.isEmpty())
        return ClassEmptyText;
    // «трудных вопросов» stands before its number and keeps one form, so only the candidates need
    // countedWord().
    return QStringLiteral("Класс: %1, трудных вопросов %2. Стрелки переходят по таблице, Esc — назад.")
        .arg(countedWord(int(reading.report.candidates.size()), u"кандидат", u"кандидата", u"кандидатов"))
        .arg(reading.report.hardest.size());
}

QList<ClassColumn> classColumns(const ClassReport &report)
{
    QList<ClassColumn> columns;
    for (const CandidateReport &candidate : report.candidates)
        for (const TicketResult &result : candidate.tickets) {
            // A pair met again adds nothing. One candidate with tickets 3 and 5 and another with 5
            // and 1 of the same bank give 3, 5, 1 here, and 1, 3, 5 after the sort.
            const bool known = std::any_of(columns.cbegin(), columns.cend(), [&](const ClassColumn &column) {
                return column.ticket == result.ticket && column.bankName == result.bankName;
            });
            if (!known)
                columns.append({result.bankName, result.ticket});
        }
    // Tickets compare as numbers, so 2 comes before 10. The pairs are distinct by now, so no two
    // columns tie.
    std::sort(columns.begin(), columns.end(), [](const ClassColumn &a, const ClassColumn &b) {
        return a.bankName != b.bankName ? a.bankName < b.bankName : a.ticket < b.ticket;
    });
    return columns;
}

QString classColumnHeading(const ClassColumn &column, bool oneBank)
{
    const QString ticket = QStringLiteral("Билет %1").arg(column.ticket);
    // Both parts go in by one arg() call, so a "%2" within a bank's name is not taken for a
    // placeholder.
    return oneBank ? ticket : QStringLiteral("%1, %2").arg(column.bankName, ticket);
}

QString classTestsCell(const CandidateReport &candidate)
{
    return QStringLiteral("%1 из %2").arg(candidate.passed).arg(candidate.tests);
}

QString classTicketCell(const CandidateReport &candidate, const ClassColumn &column)
{
    const TicketResult *result = ticketOf(candidate, column);
    // A ticket not taken gives an empty cell and not "0 из 12"; classCellSaid() voices the empty
    // one as «не решал».
    return result ? QStringLiteral("%1 из %2").arg(result->last).arg(result->length) : QString();
}

QString classCellSaid(const QString &row, const QString &column, const QString &value)
{
    return QStringLiteral("%1, %2: %3").arg(row, column, value.isEmpty() ? QStringLiteral("не решал") : value);
}

QString classHardestLine(const MissedQuestion &question)
{
    return QStringLiteral("Вопрос %1 (%2): ошиблись %3")
        .arg(question.number)
        .arg(question.bankName)
        .arg(countedWord(question.candidates, u"кандидат", u"кандидата", u"кандидатов"));
}

QString classCsvNotSaved(const QString &path, const QString &why)
{
    return QStringLiteral("Отчёт класса не сохранён в «%1»: %2. Выберите другую папку.").arg(path, why);
}
