/*
 * Keeps answers, tests and favourites in an SQLite file that several running trainers may share.
 * The constructor opens, checks and upgrades the file; setBank() then names the bank that later
 * records belong to. recordAnswer() creates a test's row with its first answer and remembers it in
 * m_openTest, and recordTest() completes that row and clears it. Since another process can delete
 * rows at any moment, ids are looked up again inside each write transaction rather than trusted
 * from before.
 */
#include "journal.h"

#include "journalschema.h"
#include "recordwords.h"
#include "sqlitecalls.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>

namespace {

// A writer waits this long for another trainer's write to end.
constexpr int BusyTimeoutMs = 5000;

// Qt SQL's names are one per process, and a program that links the store
// and also loads its module (a benchmark) has two of every counter.
QString uniqueConnectionName(const void *journal)
{
    static QAtomicInteger<int> made;
    // The address tells apart two copies of the counter, and the number tells apart journals that
    // happen to reuse an address.
    return QStringLiteral("taigus-journal-%1-%2").arg(quintptr(journal), 0, 16).arg(made.fetchAndAddRelaxed(1));
}

} // namespace

Journal::Journal(const QString &path, JournalClock now)
    : m_path(path)
    , m_connection(uniqueConnectionName(this))
    , m_now(std::move(now))
{
    // A destructor does not run for an object whose constructor threw, so the named connection has
    // to be removed here.
    try {
        open();
    } catch (...) {
        QSqlDatabase::removeDatabase(m_connection);
        throw;
    }
}

Journal::~Journal()
{
    {
        // The inner scope ends this handle before removeDatabase(), which expects no handle on the
        // connection to be left.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

void Journal::open()
{
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        throw JournalError(JournalError::Cause::FolderNotMade, folder);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_path);
    // This must be set before open(), as connection options take effect only when the connection
    // is opened.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    if (!db.open())
        throw sqlFault(db.lastError());

    // The first read finds a file that is no database at all.
    const int version = sqlValue(db, QStringLiteral("PRAGMA user_version")).toInt();
    if (version > JournalSchemaVersion)
        throw JournalError(JournalError::Cause::NewerVersion);
    // A new file has version 0 and nothing to check, so only an existing journal pays for the
    // scan.
    if (version > 0 && sqlValue(db, QStringLiteral("PRAGMA quick_check")).toString() != QLatin1StringView("ok"))
        throw JournalError(JournalError::Cause::Damaged);

    // WAL: a reader never waits for a writer, and a commit is one append.
    if (sqlValue(db, QStringLiteral("PRAGMA journal_mode = WAL")).toString() != QLatin1StringView("wal"))
        throw JournalError(JournalError::Cause::NoWriteAheadLog);
    // In WAL a commit is in the file at once, where a killed trainer cannot
    // lose it; only what must survive the machine waits for the disk.
    runSql(db, QStringLiteral("PRAGMA synchronous = NORMAL"));
    runSql(db, QStringLiteral("PRAGMA foreign_keys = ON"));
    // A forgotten bank's records are overwritten, not just unlinked.
    runSql(db, QStringLiteral("PRAGMA secure_delete = ON"));

    if (version < JournalSchemaVersion) {
        WriteTransaction transaction(db);
        // Another trainer may have brought the file up to date meanwhile.
        const int current = sqlValue(db, QStringLiteral("PRAGMA user_version")).toInt();
        if (current > JournalSchemaVersion)
            throw JournalError(JournalError::Cause::NewerVersion);
        // The upgrade starts from the version read under the write lock, not from the earlier one,
        // so steps another trainer has already made are not repeated.
        if (current < JournalSchemaVersion)
            upgradeJournalSchema(db, current);
        transaction.commit();
    }
}

// The same hash under a new file name keeps the open test going. A different hash drops the
// identities, and until new ones are set identityOf() returns null.
void Journal::setBank(const QString &hash, const QString &fileName)
{
    if (hash != m_bankHash) {
        m_openTest = 0;
        m_identities.clear();
    }
    m_bankHash = hash;
    m_bankFileName = fileName;
}

qint64 Journal::nowMs() const
{
    return m_now().toMSecsSinceEpoch();
}

// Returns 0 when no bank is set or the file has no row for it.
qint64 Journal::bankId() const
{
    // Looked up each time: another trainer may have forgotten the bank since.
    if (!hasBank())
        return 0;
    const QVariant id = sqlValue(QSqlDatabase::database(m_connection, false),
        QStringLiteral("SELECT id FROM banks WHERE hash = ?"), {m_bankHash});
    return id.isValid() ? id.toLongLong() : 0;
}

// Expects a write transaction to be open, so the id stays valid for the rows written next.
qint64 Journal::registerBank()
{
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // Kept for display: the name the bank was last recorded under.
    runSql(db,
        QStringLiteral("INSERT INTO banks (hash, file_name) VALUES (?, ?) "
                       "ON CONFLICT (hash) DO UPDATE SET file_name = excluded.file_name "
                       "WHERE file_name != excluded.file_name"),
        {m_bankHash, m_bankFileName});
    // The id is selected rather than taken from the insert, because an existing bank with the same
    // name makes the statement above change nothing.
    return sqlValue(db, QStringLiteral("SELECT id FROM banks WHERE hash = ?"), {m_bankHash}).toLongLong();
}

// Only a ticket's test stores a ticket number; other kinds store null. The end columns are left
// for recordTest() to fill.
qint64 Journal::insertTest(qint64 bank, TestKind kind, int ticket, int length, qint64 now)
{
    return runSql(QSqlDatabase::database(m_connection, false),
        QStringLiteral("INSERT INTO tests (bank, kind, ticket, length, started_at) VALUES (?, ?, ?, ?, ?)"),
        {bank, kindName(kind), kind == TestKind::Ticket ? QVariant(ticket) : QVariant(), length, now})
        .lastInsertId()
        .toLongLong();
}

// A zero m_openTest answers false without a query.
bool Journal::openTest(qint64 bank) const
{
    // Another trainer may have forgotten the bank, its tests with it, since.
    return m_openTest != 0
        && sqlValue(QSqlDatabase::database(m_connection, false),
               QStringLiteral("SELECT count(*) FROM tests WHERE id = ? AND bank = ?"), {m_openTest, bank})
               .toInt()
        > 0;
}

// The first answer of a test also inserts its row, in the same transaction, so neither is stored
// without the other. Ticks are stored in the bank's order, so records compare whatever order the
// answers were shown in.
void Journal::recordAnswer(TestKind kind, int ticket, int length, const QuestionResult &result)
{
    if (!hasBank())
        return;
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    const qint64 now = nowMs();
    WriteTransaction transaction(db);
    const qint64 bank = registerBank();
    const qint64 test = openTest(bank) ? m_openTest : insertTest(bank, kind, ticket, length, now);
    runSql(db,
        QStringLiteral("INSERT INTO answers (bank, test, question, ticks, right, seconds, answered_at, identity) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {bank, test, result.question, flagsText(result.ticksInBankOrder()), result.right ? 1 : 0, result.secondsSpent,
            now, identityOf(result.question)});
    transaction.commit();
    // Only what is on disk counts as recorded.
    m_openTest = test;
}

// Question numbers count from 1. An answer in a test is stored with a null identity when none is
// known, while learning answers and favourites are skipped.
QVariant Journal::identityOf(int question) const
{
    return question >= 1 && question <= m_identities.size() ? QVariant(m_identities[question - 1]) : QVariant();
}

// Belongs to no test, so m_openTest is neither read nor changed.
void Journal::recordLearningAnswer(const QuestionResult &result)
{
    const QVariant identity = identityOf(result.question);
    if (!hasBank() || identity.isNull())
        return;
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    const qint64 now = nowMs();
    WriteTransaction transaction(db);
    const qint64 bank = registerBank();
    runSql(db,
        QStringLiteral("INSERT INTO learning_answers (bank, question, identity, ticks, right, seconds, answered_at) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {bank, result.question, identity, flagsText(result.ticksInBankOrder()), result.right ? 1 : 0,
            result.secondsSpent, now});
    transaction.commit();
}

void Journal::setFavourite(int question, bool favourite)
{
    const QVariant identity = identityOf(question);
    if (identity.isNull())
        return;
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (favourite) {
        // Marking a favourite again keeps its first added_at. The row names no bank, so the mark
        // follows the question's identity into any bank that has it.
        runSql(db, QStringLiteral("INSERT INTO favourites (identity, added_at) VALUES (?, ?) ON CONFLICT DO NOTHING"),
            {identity, nowMs()});
    } else {
        runSql(db, QStringLiteral("DELETE FROM favourites WHERE identity = ?"), {identity});
    }
}

void Journal::recordTest(const TestOutcome &outcome)
{
    if (!hasBank())
        return;
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    const qint64 now = nowMs();
    // Declared before the transaction, so it is still in force at the commit and ends after it.
    const SyncedCommits synced(db, m_durable);
    WriteTransaction transaction(db);
    const qint64 bank = registerBank();
    // A marathon stopped before its first answer has no row yet, so one is inserted here and
    // completed at once.
    const qint64 test
        = openTest(bank) ? m_openTest : insertTest(bank, outcome.kind, outcome.ticket, outcome.length, now);
    runSql(db,
        QStringLiteral("UPDATE tests SET ended_at = ?, answered = ?, right_count = ?, seconds = ?, passed = ? "
                       "WHERE id = ?"),
        {now, int(outcome.results.size()), outcome.rightCount(), outcome.secondsSpent, outcome.passed() ? 1 : 0, test});
    transaction.commit();
    // Cleared only after the commit, so that the next answer begins a new test.
    m_openTest = 0;
}

// Deletes in one transaction, so a failure part way does not leave the bank half forgotten.
void Journal::forgetBank()
{
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    const SyncedCommits synced(db, m_durable);
    WriteTransaction transaction(db);
    const qint64 bank = bankId();
    // These deletes go by identity without regard to the bank, so they also remove records made of
    // the same questions under another bank. Without identities only the bank's own rows go.
    if (!m_identities.isEmpty()) {
        for (const QString &table :
            {QStringLiteral("answers"), QStringLiteral("learning_answers"), QStringLiteral("favourites")})
            runSql(db,
                QStringLiteral("DELETE FROM %1 WHERE identity IN (SELECT identity FROM current_questions)").arg(table));
    }
    // Answers carry the id of their test, so they are deleted before the tests, and the bank's own
    // row goes last. If the bank was never recorded its id is 0.
    for (const QString &table :
        {QStringLiteral("answers"), QStringLiteral("learning_answers"), QStringLiteral("tests")})
        runSql(db, QStringLiteral("DELETE FROM %1 WHERE bank = ?").arg(table), {bank});
    runSql(db, QStringLiteral("DELETE FROM banks WHERE id = ?"), {bank});
    transaction.commit();
    m_openTest = 0;
}
