#pragma once

// The journal's few ways of talking to SQLite: a statement run or thrown as
// a JournalError, and a write transaction that rolls back unless committed.

#include "journalerror.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>

// What went wrong, as a JournalError the candidate can read.
JournalError sqlFault(const QSqlError &error);

// Runs the statement with the values bound in order; throws JournalError.
QSqlQuery runSql(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

// Reads the first column of the statement's first row.
QVariant sqlValue(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

// BEGIN IMMEDIATE: the write lock is taken at once, waiting out another
// writer for the busy timeout, so a transaction never fails half-way for a
// lock another trainer holds.
class WriteTransaction
{
public:
    explicit WriteTransaction(const QSqlDatabase &db);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    void commit();

private:
    QSqlDatabase m_db;
    bool m_open = true;
};

// While one is alive, commits are synced to the disk, and every commit
// before them with them; the connection's commits are otherwise only written.
class SyncedCommits
{
public:
    SyncedCommits(const QSqlDatabase &db, bool synced);
    ~SyncedCommits();
    SyncedCommits(const SyncedCommits &) = delete;
    SyncedCommits &operator=(const SyncedCommits &) = delete;

private:
    QSqlDatabase m_db;
    bool m_synced;
};
