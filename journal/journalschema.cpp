#include "journalschema.h"

#include "sqlitecalls.h"

#include <QStringList>

namespace {

// Step n takes a journal from version n - 1 to n. Times are milliseconds
// since 1970 (UTC); ticks are "1" or "0" per answer, in the bank's order.
const QStringList Steps[] = {
    // 1: the banks, their tests and every answer. A test's row is written
    // with its first answer (started_at is that moment) and completed when
    // the test ends; one cut short stays without an end, its answers kept.
    {
        QStringLiteral("CREATE TABLE banks ("
                       " id INTEGER PRIMARY KEY,"
                       " hash TEXT NOT NULL UNIQUE,"
                       " file_name TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE tests ("
                       " id INTEGER PRIMARY KEY,"
                       " bank INTEGER NOT NULL REFERENCES banks(id),"
                       " kind TEXT NOT NULL," // ticket, marathon or hardest
                       " ticket INTEGER," // of a ticket's test
                       " length INTEGER NOT NULL,"
                       " started_at INTEGER NOT NULL,"
                       " ended_at INTEGER,"
                       " answered INTEGER,"
                       " right_count INTEGER,"
                       " seconds INTEGER,"
                       " passed INTEGER)"),
        QStringLiteral("CREATE TABLE answers ("
                       " id INTEGER PRIMARY KEY,"
                       " bank INTEGER NOT NULL REFERENCES banks(id),"
                       " test INTEGER NOT NULL REFERENCES tests(id),"
                       " question INTEGER NOT NULL,"
                       " ticks TEXT NOT NULL,"
                       " right INTEGER NOT NULL,"
                       " seconds INTEGER NOT NULL,"
                       " answered_at INTEGER NOT NULL)"),
    },
    // 2: what the statistics read by, so they stay quick over years of
    // answers: a bank's answers by question (the last one is the highest id),
    // and its tests by kind and ticket.
    {
        QStringLiteral("CREATE INDEX answers_by_question ON answers (bank, question, right)"),
        QStringLiteral("CREATE INDEX tests_by_ticket ON tests (bank, kind, ticket)"),
    },
    // 3: questions known by their content (questionidentity.h), so a bank
    // whose text changed keeps what was learnt of every question that did
    // not; the older answers get theirs when their bank is next opened.
    // Answers of learning, which feed what the candidate remembers but no
    // test's statistics; the favourite questions.
    {
        QStringLiteral("ALTER TABLE answers ADD COLUMN identity TEXT"),
        QStringLiteral("CREATE INDEX answers_by_identity ON answers (identity, right)"),
        QStringLiteral("CREATE TABLE learning_answers ("
                       " id INTEGER PRIMARY KEY,"
                       " bank INTEGER NOT NULL REFERENCES banks(id),"
                       " question INTEGER NOT NULL,"
                       " identity TEXT NOT NULL,"
                       " ticks TEXT NOT NULL,"
                       " right INTEGER NOT NULL,"
                       " seconds INTEGER NOT NULL,"
                       " answered_at INTEGER NOT NULL)"),
        QStringLiteral("CREATE INDEX learning_by_identity ON learning_answers (identity)"),
        QStringLiteral("CREATE TABLE favourites (identity TEXT PRIMARY KEY, added_at INTEGER NOT NULL)"),
    },
};
static_assert(std::size(Steps) == JournalSchemaVersion);

} // namespace

void upgradeJournalSchema(const QSqlDatabase &db, int from, int to)
{
    for (int version = from + 1; version <= to; ++version) {
        for (const QString &statement : Steps[version - 1])
            runSql(db, statement);
    }
    // PRAGMA takes no bound values; the version is a number of ours.
    runSql(db, QStringLiteral("PRAGMA user_version = %1").arg(to));
}
