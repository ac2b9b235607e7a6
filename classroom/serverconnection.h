#pragma once

// The class's PostgreSQL server as Qt SQL's PostgreSQL driver reaches it:
// a libpq connection string or URI, with the password libpq finds itself
// (~/.pgpass, PGPASSFILE, a service file, PGPASSWORD) unless one is given.
// The driver is a plugin, loaded on the first open and not before.

#include "classerror.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

struct ServerLogin
{
    QString conninfo; // "host=class.local dbname=taigus user=anna", "service=taigus" or "postgresql://…"
    QString password; // kept in memory only; empty: libpq's own ways
};

// Seconds a connection attempt waits for the server unless the conninfo sets
// connect_timeout: a silent server must not hold the sender for libpq's
// default of forever.
inline constexpr int DefaultConnectTimeout = 10;

// The conninfo as key=value words: a URI is taken apart, and
// connect_timeout added when it is missing. Throws ClassError (Refused) for
// a conninfo that cannot be read.
QString connectionOptions(const QString &conninfo);

// Opens a connection of the given Qt SQL name (one per thread); throws
// ClassError with the reason in Russian.
QSqlDatabase openServer(const QString &connectionName, const ServerLogin &login);

// What went wrong, in Russian, from what libpq or the server said.
ClassError serverFault(const QSqlError &error);

// Runs the statement with the values bound in order; throws ClassError.
QSqlQuery runServerSql(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});
