/*
 * Keeps answers and finished tests in a local SQLite file until their delivery is confirmed.
 * Records are added with sent = 0, read in batches in the order they were added, and marked sent =
 * 1 once the caller confirms them; rows are not deleted here. Reading changes nothing, so an
 * unconfirmed batch comes back at the next read. All of this goes over the one connection the
 * constructor opens, and SQL failures reach the caller as a ClassError of kind LocalQueue.
 */
#include "answerqueue.h"

#include "classerror.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>
#include <QVariant>

namespace {

// Qt registers connections by name for the whole process, and adding a name already in use
// replaces the older connection. Each queue therefore takes its own number; atomic, so that two
// threads cannot draw the same one.
QAtomicInteger<quint64> connections;

ClassError queueFault(const QSqlError &error)
{
    return {ClassError::Fault::LocalQueue,
            QStringLiteral("Очередь ответов на этом компьютере не записывается: %1").arg(error.text())};
}

// Values are bound by position, in the order of the question marks. The query comes back executed
// but standing before its first row, so a reader must call next() first.
QSqlQuery run(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery query(db);
    if (!query.prepare(sql))
        throw queueFault(query.lastError());
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw queueFault(query.lastError());
    return query;
}

// Run at every opening, so each statement must tolerate what already exists. IF NOT EXISTS leaves
// an existing table as it is: a column added here would not appear in a file made earlier. The
// partial indexes hold only unsent rows and stay small while sent ones pile up.
const QStringList Schema = {
    QStringLiteral("CREATE TABLE IF NOT EXISTS answers ("
                   " id TEXT PRIMARY KEY, test TEXT NOT NULL, bank TEXT NOT NULL, bank_name TEXT NOT NULL,"
                   " question TEXT NOT NULL, number INTEGER NOT NULL, ticks TEXT NOT NULL, is_right INTEGER NOT NULL,"
                   " seconds INTEGER NOT NULL, answered_at INTEGER NOT NULL, sent INTEGER NOT NULL DEFAULT 0)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS tests ("
                   " id TEXT PRIMARY KEY, bank TEXT NOT NULL, bank_name TEXT NOT NULL, kind TEXT NOT NULL,"
                   " ticket INTEGER, length INTEGER NOT NULL, answered INTEGER NOT NULL,"
                   " right_count INTEGER NOT NULL, seconds INTEGER NOT NULL, passed INTEGER NOT NULL,"
                   " ended_at INTEGER NOT NULL, sent INTEGER NOT NULL DEFAULT 0)"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS answers_waiting ON answers (sent) WHERE sent = 0"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS tests_waiting ON tests (sent) WHERE sent = 0"),
};

// Marks a batch in one transaction, all or none. IMMEDIATE takes the write lock at the start, so
// waiting for another writer happens before the first update. An id not in the table changes no
// row and is no error. The table name goes into the SQL as text, since names cannot be bound.
template<typename Record>
void confirm(const QSqlDatabase &db, const QString &table, const QList<Record> &records)
{
    run(db, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        for (const Record &record : records)
            run(db, QStringLiteral("UPDATE %1 SET sent = 1 WHERE id = ?").arg(table), {record.id});
        run(db, QStringLiteral("COMMIT"));
    } catch (...) {
        // Not through run(), whose own exception would replace the one being passed on. Without
        // the rollback the connection would stay inside the transaction and the next BEGIN would
        // fail.
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

} // namespace

QString newClassId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

AnswerQueue::AnswerQueue(const QString &path)
    : m_connection(QStringLiteral("taigus-queue-%1").arg(connections.fetchAndAddRelaxed(1)))
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw ClassError(ClassError::Fault::LocalQueue,
                         QStringLiteral("Не создаётся папка очереди ответов «%1».").arg(QFileInfo(path).absolutePath()));
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_db.setDatabaseName(path);
    // Must be set before open() to take effect: wait up to 5000 ms for a lock held by another
    // connection.
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!m_db.open()) {
        // The error is copied first, as the next line drops the handle it comes from. The handle
        // in turn must go before removeDatabase, which expects no user of the connection to
        // remain.
        const ClassError fault = queueFault(m_db.lastError());
        m_db = {};
        QSqlDatabase::removeDatabase(m_connection);
        throw fault;
    }
    try {
        // Written at each commit, synced at checkpoints: a killed trainer
        // loses nothing it was told.
        run(m_db, QStringLiteral("PRAGMA journal_mode = WAL"));
        run(m_db, QStringLiteral("PRAGMA synchronous = NORMAL"));
        for (const QString &statement : Schema)
            run(m_db, statement);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so its clean-up is
        // repeated here.
        m_db.close();
        m_db = {};
        QSqlDatabase::removeDatabase(m_connection);
        throw;
    }
}

AnswerQueue::~AnswerQueue()
{
    m_db.close();
    m_db = {};
    QSqlDatabase::removeDatabase(m_connection);
}

QString AnswerQueue::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/taigus/classqueue.sqlite");
}

// An id already stored is passed over and keeps its first row, sent mark included, so adding the
// same answer again does not queue it twice.
void AnswerQueue::add(const ClassAnswer &a)
{
    run(m_db,
        QStringLiteral("INSERT OR IGNORE INTO answers (id, test, bank, bank_name, question, number, ticks, is_right,"
                       " seconds, answered_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {a.id, a.test, a.bank, a.bankName, a.question, a.number, a.ticks, int(a.right), a.seconds,
         a.answeredAt.toMSecsSinceEpoch()});
}

// A ticket number of 0 or less is stored as NULL and read back as 0: 7 returns as 7, -1 as 0.
void AnswerQueue::add(const ClassTest &t)
{
    run(m_db,
        QStringLiteral("INSERT OR IGNORE INTO tests (id, bank, bank_name, kind, ticket, length, answered, right_count,"
                       " seconds, passed, ended_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {t.id, t.bank, t.bankName, t.kind, t.ticket > 0 ? QVariant(t.ticket) : QVariant(), t.length, t.answered,
         t.rightCount, t.seconds, int(t.passed), t.endedAt.toMSecsSinceEpoch()});
}

QList<ClassAnswer> AnswerQueue::waitingAnswers(int limit) const
{
    QSqlQuery query = run(m_db,
                          QStringLiteral("SELECT id, test, bank, bank_name, question, number, ticks, is_right, seconds,"
                                         " answered_at FROM answers WHERE sent = 0 ORDER BY rowid LIMIT ?"),
                          {limit});
    QList<ClassAnswer> answers;
    while (query.next()) {
        // Filled by position: the SELECT's columns must keep the order of the record's fields.
        // Times are stored as milliseconds since the epoch and return as the same instant in UTC.
        answers.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                        query.value(3).toString(), query.value(4).toString(), query.value(5).toInt(),
                        query.value(6).toString(), query.value(7).toBool(), query.value(8).toInt(),
                        QDateTime::fromMSecsSinceEpoch(query.value(9).toLongLong(), Qt::UTC)});
    }
    return answers;
}

QList<ClassTest> AnswerQueue::waitingTests(int limit) const
{
    QSqlQuery query = run(m_db,
                          QStringLiteral("SELECT id, bank, bank_name, kind, ticket, length, answered, right_count,"
                                         " seconds, passed, ended_at FROM tests WHERE sent = 0 ORDER BY rowid LIMIT ?"),
                          {limit});
    QList<ClassTest> tests;
    while (query.next()) {
        tests.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                      query.value(3).toString(), query.value(4).toInt(), query.value(5).toInt(),
                      query.value(6).toInt(), query.value(7).toInt(), query.value(8).toInt(),
                      query.value(9).toBool(),
                      QDateTime::fromMSecsSinceEpoch(query.value(10).toLongLong(), Qt::UTC)});
    }
    return tests;
}

int AnswerQueue::waitingAnswerCount() const
{
    QSqlQuery query = run(m_db, QStringLiteral("SELECT count(*) FROM answers WHERE sent = 0"));
    return query.next() ? query.value(0).toInt() : 0;
}

void AnswerQueue::confirmAnswers(const QList<ClassAnswer> &answers)
{
    confirm(m_db, QStringLiteral("answers"), answers);
}

void AnswerQueue::confirmTests(const QList<ClassTest> &tests)
{
    confirm(m_db, QStringLiteral("tests"), tests);
}
