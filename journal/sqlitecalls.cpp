/*
 * Runs the journal's SQL through runSql, which prepares, binds and executes, and throws whatever
 * sqlFault makes of a failure. sqlValue and the two scope guards build on it. The guards'
 * destructors run their statements directly and drop the result, because throwing while another
 * error unwinds would end the program.
 */
#include "sqlitecalls.h"

#include <QSqlError>

namespace {

// SQLite's primary result codes the journal tells apart.
enum SqliteCode {
    Perm = 3,
    Busy = 5,
    ReadOnly = 8,
    IoError = 10,
    Corrupt = 11,
    Full = 13,
    CantOpen = 14,
    NotADatabase = 26,
};

} // namespace

JournalError sqlFault(const QSqlError &error)
{
    // Extended codes carry the primary one in their low byte.
    const int code = error.nativeErrorCode().toInt() & 0xff;
    // A short read, 522, is masked to 10 and so counts as a disk error. Codes not listed, or a
    // text that is no number and reads as 0, keep SQLite's own message.
    switch (code) {
    case Corrupt:
    case NotADatabase: return JournalError(JournalError::Cause::Damaged);
    case Full: return JournalError(JournalError::Cause::DiskFull);
    case Perm:
    case ReadOnly: return JournalError(JournalError::Cause::NoPermission);
    case CantOpen: return JournalError(JournalError::Cause::CannotOpen);
    case IoError: return JournalError(JournalError::Cause::DiskError);
    case Busy: return JournalError(JournalError::Cause::Busy);
    }
    const QString said = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return JournalError(JournalError::Cause::Database, said);
}

QSqlQuery runSql(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query(db);
    if (!query.prepare(sql))
        throw sqlFault(query.lastError());
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw sqlFault(query.lastError());
    return query;
}

QVariant sqlValue(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query = runSql(db, sql, values);
    if (query.next())
        return query.value(0);
    // next() is false both when there is no row and when stepping failed; only the error tells
    // them apart. No row gives an invalid QVariant.
    if (query.lastError().isValid())
        throw sqlFault(query.lastError());
    return {};
}

WriteTransaction::WriteTransaction(const QSqlDatabase &db)
    : m_db(db)
{
    runSql(m_db, QStringLiteral("BEGIN IMMEDIATE"));
}

WriteTransaction::~WriteTransaction()
{
    if (m_open)
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
}

void WriteTransaction::commit()
{
    // The flag falls only after COMMIT succeeded, so a commit that throws is still rolled back by
    // the destructor.
    runSql(m_db, QStringLiteral("COMMIT"));
    m_open = false;
}

SyncedCommits::SyncedCommits(const QSqlDatabase &db, bool synced)
    : m_db(db)
    , m_synced(synced)
{
    // SQLite refuses to change this setting inside a transaction, so the guard has to be made
    // before the WriteTransaction and outlive it.
    if (m_synced)
        runSql(m_db, QStringLiteral("PRAGMA synchronous = FULL"));
}

SyncedCommits::~SyncedCommits()
{
    if (m_synced)
        QSqlQuery(m_db).exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
}
