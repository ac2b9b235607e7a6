/*
 * Reads a class's results from PostgreSQL into a ClassReport and renders that as terminal text or
 * CSV. readClassReport() runs three statements, each opening with the people CTE from people(),
 * which settles whose results count: the first creates the candidates, the second hangs ticket
 * results on them by name, the third lists the missed questions. Both renderers work from the
 * filled structure alone and rely on its order, as they sort nothing themselves.
 */
#include "classreport.h"

#include "problemwording.h"
#include "serverconnection.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {

// Those the reader may report on: the administrator reads the members, a
// teacher the candidates of their groups.
const auto AllCandidates = QStringLiteral(
    "SELECT person AS candidate, group_name FROM taigus.members WHERE kind = 'candidate'");
const auto TaughtCandidates = QStringLiteral("SELECT candidate, group_name FROM taigus.taught_candidates()");

// Asks the server which source this login can read and wraps it in the start of a statement. The
// two placeholders both take the group, so each statement built on it binds the group twice before
// its own values; null or empty lets every group through.
QString people(const QSqlDatabase &db)
{
    QSqlQuery query = runServerSql(db, QStringLiteral("SELECT has_table_privilege('taigus.members', 'SELECT')"));
    const bool all = query.next() && query.value(0).toBool();
    return QStringLiteral("WITH people AS (SELECT * FROM (%1) p WHERE coalesce(?::text, '') = '' OR group_name = ?::text) ")
        .arg(all ? AllCandidates : TaughtCandidates);
}

// A spreadsheet takes a cell starting with one of these for a formula.
QString csvText(const QString &text)
{
    QString cell = text;
    if (!cell.isEmpty() && QStringLiteral("=+-@").contains(cell.front()))
        cell.prepend(QLatin1Char('\''));
    // Doubled quotes keep a quote inside the cell, and the outer pair keeps commas and line breaks
    // there: =a"b becomes "'=a""b".
    cell.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + cell + QLatin1Char('"');
}

// Joins the cells untouched, so free text must have been through csvText() first; a bare comma
// would shift the columns.
QString csvRow(const QStringList &cells)
{
    return cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

QString outOf(int right, int length)
{
    return QStringLiteral("%1 из %2").arg(right).arg(length);
}

} // namespace

ClassReport readClassReport(const QSqlDatabase &db, const QString &group, int hardestCount)
{
    const QString with = people(db);
    const QVariantList groupValues = {group, group};
    ClassReport report;

    // The left join keeps a candidate who has taken no test: t.id is null in that row, so both
    // counts come out 0.
    QSqlQuery totals = runServerSql(
        db,
        with
            + QStringLiteral("SELECT p.candidate, p.group_name, count(t.id), count(t.id) FILTER (WHERE t.passed)"
                             " FROM people p LEFT JOIN taigus.tests t ON t.candidate = p.candidate"
                             " GROUP BY p.candidate, p.group_name ORDER BY p.group_name, p.candidate"),
        groupValues);
    QHash<QString, qsizetype> index;
    while (totals.next()) {
        // The size before the append is the position the new candidate is about to take.
        index.insert(totals.value(0).toString(), report.candidates.size());
        report.candidates.append({totals.value(0).toString(), totals.value(1).toString(), totals.value(2).toInt(),
                                  totals.value(3).toInt(), {}});
    }

    // One row per candidate, bank and ticket. The array is ordered newest first, so its element 1
    // is the latest result: with 15, 18 and then 17 right answers, last is 17 and best is 18.
    QSqlQuery tickets = runServerSql(
        db,
        with
            + QStringLiteral("SELECT t.candidate, t.bank_name, t.ticket, count(*), count(*) FILTER (WHERE t.passed),"
                             " (array_agg(t.right_count ORDER BY t.ended_at DESC))[1], max(t.right_count),"
                             " max(t.length)"
                             " FROM taigus.tests t JOIN people p ON p.candidate = t.candidate"
                             " WHERE t.kind = 'ticket'"
                             " GROUP BY t.candidate, t.bank_name, t.ticket ORDER BY t.bank_name, t.ticket"),
        groupValues);
    while (tickets.next()) {
        const auto at = index.constFind(tickets.value(0).toString());
        // A name without a totals row has no candidate to attach to and is passed over.
        if (at == index.cend())
            continue;
        report.candidates[*at].tickets.append({tickets.value(1).toString(), tickets.value(2).toInt(),
                                               tickets.value(3).toInt(), tickets.value(4).toInt(),
                                               tickets.value(5).toInt(), tickets.value(6).toInt(),
                                               tickets.value(7).toInt()});
    }

    // A candidate counts once per question however often they missed it: three misses by one and
    // one by another give 2. Grouping is by the question's identity, so its number may differ
    // among the answers and the lowest is shown; LIMIT takes the third bound value.
    QSqlQuery hardest = runServerSql(
        db,
        with
            + QStringLiteral("SELECT a.question, min(a.bank_name), min(a.number), count(DISTINCT a.candidate) AS missed"
                             " FROM taigus.answers a WHERE NOT a.is_right"
                             " AND a.candidate IN (SELECT candidate FROM people)"
                             " GROUP BY a.question ORDER BY missed DESC, min(a.number) LIMIT ?"),
        {group, group, hardestCount});
    while (hardest.next()) {
        report.hardest.append({hardest.value(0).toString(), hardest.value(1).toString(), hardest.value(2).toInt(),
                               hardest.value(3).toInt()});
    }
    return report;
}

QString classReportText(const ClassReport &report)
{
    QString text;
    QString group;
    bool first = true;
    for (const CandidateReport &c : report.candidates) {
        // Candidates arrive sorted by group, so a change of name starts a new heading. The first
        // flag forces the opening one and leaves out the blank line before it.
        if (first || c.group != group) {
            text += (first ? QString() : QStringLiteral("\n")) + QStringLiteral("Группа «%1»\n").arg(c.group);
            group = c.group;
            first = false;
        }
        if (c.tests == 0) {
            text += QStringLiteral("%1: тестов ещё нет\n").arg(c.candidate);
            continue;
        }
        text += QStringLiteral("%1: тестов — %2, сдано — %3\n").arg(c.candidate).arg(c.tests).arg(c.passed);
        for (const TicketResult &t : c.tickets) {
            text += QStringLiteral("  %1, билет %2: тестов — %3, сдано — %4, последний — %5, лучший — %6\n")
                        .arg(t.bankName)
                        .arg(t.ticket)
                        .arg(t.tests)
                        .arg(t.passed)
                        .arg(outOf(t.last, t.length), outOf(t.best, t.length));
        }
    }
    if (report.candidates.isEmpty())
        text += QStringLiteral("Кандидатов нет.\n");
    text += QStringLiteral("\nТрудные вопросы класса (сколько кандидатов ошиблись):\n");
    if (report.hardest.isEmpty())
        text += QStringLiteral("  ошибок ещё нет\n");
    for (qsizetype i = 0; i < report.hardest.size(); ++i) {
        const MissedQuestion &q = report.hardest[i];
        text += QStringLiteral("  %1. %2, вопрос № %3 — %4\n")
                    .arg(i + 1)
                    .arg(q.bankName)
                    .arg(q.number)
                    .arg(counted(q.candidates, u"кандидат", u"кандидата", u"кандидатов"));
    }
    return text;
}

QString classReportCsv(const ClassReport &report)
{
    const auto number = [](int n) { return QString::number(n); };
    QString csv = csvRow({QStringLiteral("группа"), QStringLiteral("кандидат"), QStringLiteral("банк"),
                          QStringLiteral("билет"), QStringLiteral("тестов"), QStringLiteral("сдано"),
                          QStringLiteral("последний"), QStringLiteral("лучший"), QStringLiteral("вопросов")});
    for (const CandidateReport &c : report.candidates) {
        // Empty cells stand in for the bank, ticket and per-ticket figures, so this row has nine
        // columns like the heading.
        csv += csvRow({csvText(c.group), csvText(c.candidate), QString(), QString(), number(c.tests),
                       number(c.passed), QString(), QString(), QString()});
        for (const TicketResult &t : c.tickets) {
            csv += csvRow({csvText(c.group), csvText(c.candidate), csvText(t.bankName), number(t.ticket),
                           number(t.tests), number(t.passed), number(t.last), number(t.best), number(t.length)});
        }
    }
    csv += QStringLiteral("\r\n");
    csv += csvRow({QStringLiteral("место"), QStringLiteral("банк"), QStringLiteral("номер"),
                   QStringLiteral("ошиблись кандидатов"), QStringLiteral("вопрос")});
    for (qsizetype i = 0; i < report.hardest.size(); ++i) {
        const MissedQuestion &q = report.hardest[i];
        // Places count from 1, and the list's order is the ranking.
        csv += csvRow({number(int(i + 1)), csvText(q.bankName), number(q.number), number(q.candidates),
                       csvText(q.question)});
    }
    return csv;
}
