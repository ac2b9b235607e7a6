// What the journal tells of the bank: the reading half of Journal.

#include "examrules.h"
#include "journal.h"
#include "sqlitecalls.h"

// Maps each ticket to the result of its latest finished test; a ticket with none is absent, which
// differs from false. A test cut short is passed over: if test 8 passed and test 12 of the same
// ticket never ended, the verdict is still true.
QMap<int, bool> Journal::lastTicketVerdicts() const
{
    QMap<int, bool> verdicts;
    const qint64 bank = bankId();
    if (bank == 0)
        return verdicts;
    // With one max(), SQLite takes the other columns from the row holding it.
    QSqlQuery query = runSql(QSqlDatabase::database(m_connection, false),
        QStringLiteral("SELECT ticket, passed, max(id) FROM tests "
                       "WHERE bank = ? AND kind = 'ticket' AND ended_at IS NOT NULL GROUP BY ticket"),
        {bank});
    while (query.next())
        verdicts.insert(query.value(0).toInt(), query.value(1).toBool());
    return verdicts;
}

QList<HardQuestion> Journal::hardestQuestions(int count) const
{
    QList<HardQuestion> hardest;
    // With the questions' identities known, under any text of the bank,
    // this one's included before it has records of its own.
    const qint64 bank = bankId();
    if (bank == 0 && m_identities.isEmpty())
        return hardest;
    // Both queries give the same four columns, so one loop reads either. The first keeps only
    // wrong answers and needs a subquery for how often the question was asked; the second keeps
    // them all, so count(*) is that number. Answers 10 right, 11 wrong and 14 wrong give 2 misses,
    // last miss 14 and 3 asked. Equal misses are ordered by the more recent one.
    QSqlQuery query = m_identities.isEmpty()
        ? runSql(QSqlDatabase::database(m_connection, false),
            QStringLiteral("SELECT question, count(*) AS misses, max(id) AS last_miss,"
                           " (SELECT count(*) FROM answers AS asked WHERE asked.bank = missed.bank"
                           "  AND asked.question = missed.question) "
                           "FROM answers AS missed WHERE bank = ? AND right = 0 GROUP BY question "
                           "ORDER BY misses DESC, last_miss DESC LIMIT ?"),
            {bank, count})
        : runSql(QSqlDatabase::database(m_connection, false),
            QStringLiteral("SELECT c.number, total(1 - a.right) AS misses,"
                           " max(CASE WHEN a.right = 0 THEN a.id END) AS last_miss, count(*) "
                           "FROM current_questions AS c JOIN answers AS a ON a.identity = c.identity "
                           "GROUP BY c.number HAVING misses > 0 ORDER BY misses DESC, last_miss DESC LIMIT ?"),
            {count});
    // Column 2, the last miss, serves only the ordering.
    while (query.next())
        hardest.append({query.value(0).toInt(), query.value(1).toInt(), query.value(3).toInt()});
    return hardest;
}

// Tests, tickets' scores and days go by bank, while answers go by identity once identities are
// known. A bank without records has id 0, so its test queries match nothing, yet answers to the
// same questions under another text still count.
JournalStatistics Journal::statistics() const
{
    JournalStatistics statistics;
    // A text with no records of its own may have its questions' records
    // under an earlier one.
    const qint64 bank = bankId();
    if (bank == 0 && m_identities.isEmpty())
        return statistics;
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);

    QSqlQuery tests = runSql(db,
        QStringLiteral("SELECT kind, ticket, count(*), total(passed), max(right_count) FROM tests "
                       "WHERE bank = ? AND ended_at IS NOT NULL GROUP BY kind, ticket"),
        {bank});
    while (tests.next()) {
        const int count = tests.value(2).toInt();
        statistics.tests += count;
        const int ticket = tests.value(1).toInt();
        // Tests of other kinds have already been added to the overall count and go no further. The
        // range check keeps a stored ticket number from indexing outside the array.
        if (tests.value(0).toString() != QLatin1StringView("ticket") || ticket < 1 || ticket > TicketCount)
            continue;
        statistics.ticketTests += count;
        statistics.ticketTestsPassed += tests.value(3).toInt();
        statistics.tickets[ticket - 1].tests = count;
        statistics.tickets[ticket - 1].bestRight = tests.value(4).toInt();
    }

    // A query of its own, because the best score and the last one may sit in different rows: test
    // 3 with 19 right and test 9 with 17 give bestRight 19 and lastRight 17.
    QSqlQuery last = runSql(db,
        QStringLiteral("SELECT ticket, right_count, passed, max(id) FROM tests "
                       "WHERE bank = ? AND kind = 'ticket' AND ended_at IS NOT NULL GROUP BY ticket"),
        {bank});
    while (last.next()) {
        const int ticket = last.value(0).toInt();
        if (ticket < 1 || ticket > TicketCount)
            continue;
        statistics.tickets[ticket - 1].lastRight = last.value(1).toInt();
        statistics.tickets[ticket - 1].lastPassed = last.value(2).toBool();
    }

    // Each question's answers: how many, how many right, and the last one's grade.
    QSqlQuery questions = m_identities.isEmpty()
        ? runSql(db,
            QStringLiteral("SELECT question, count(*), total(right), right, max(id) FROM answers "
                           "WHERE bank = ? GROUP BY question"),
            {bank})
        : runSql(db,
            QStringLiteral("SELECT c.number, count(*), total(a.right), a.right, max(a.id) "
                           "FROM current_questions AS c JOIN answers AS a ON a.identity = c.identity "
                           "GROUP BY c.number"));
    while (questions.next()) {
        statistics.answered += questions.value(1).toInt();
        statistics.answeredRight += questions.value(2).toInt();
        const int ticket = ticketOf(questions.value(0).toInt());
        // Column 3 comes from the row with the highest id, so only the latest answer decides
        // readiness. Right, right, wrong adds 3 to answered and 2 to answeredRight, but nothing to
        // ready.
        if (questions.value(3).toBool() && ticket <= TicketCount)
            ++statistics.tickets[ticket - 1].ready;
    }

    // A test belongs to the local day it ended on, even if it began before midnight. Days without
    // a finished test give no row, so the limit counts days with tests and may span a longer
    // stretch of the calendar.
    QSqlQuery days = runSql(db,
        QStringLiteral("SELECT date(ended_at / 1000, 'unixepoch', 'localtime') AS day, count(*), total(answered),"
                       " total(right_count) FROM tests WHERE bank = ? AND ended_at IS NOT NULL "
                       "GROUP BY day ORDER BY day DESC LIMIT ?"),
        {bank, ChartDays});
    while (days.next()) {
        // Rows arrive newest first so that the limit keeps the latest days; prepending turns them
        // oldest first.
        statistics.days.prepend({QDate::fromString(days.value(0).toString(), Qt::ISODate), days.value(1).toInt(),
            days.value(2).toInt(), days.value(3).toInt()});
    }

    statistics.hardest = hardestQuestions(HardestQuestionCount);
    return statistics;
}
