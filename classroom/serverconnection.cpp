/*
 * Turns a login into an open Qt SQL connection, runs statements on it, and turns what goes wrong
 * into a ClassError. The conninfo is first brought to key=value words, which openServer hands to
 * the driver as connect options. Failed opens and failed statements both end in serverFault, which
 * sorts them into Password, Unreachable or Refused; callers act on that kind and show the text.
 */
#include "serverconnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace {

const auto Driver = QStringLiteral("QPSQL");

// A value as libpq reads it in key=value form.
QString quotedValue(const QString &value)
{
    // Backslashes are doubled first; done second, it would double those just put before the
    // quotes. For example a'b\c becomes 'a\'b\\c'.
    QString escaped = value;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

QString fromUri(const QString &conninfo)
{
    const QUrl url(conninfo, QUrl::StrictMode);
    if (!url.isValid())
        throw ClassError(ClassError::Fault::Refused,
                         QStringLiteral("Строка подключения «%1» не читается: %2.").arg(conninfo, url.errorString()));
    QStringList words;
    // An absent part is left out rather than written empty, so libpq falls back to its own default
    // for it.
    const auto add = [&](const QString &key, const QString &value) {
        if (!value.isEmpty())
            words << key + QLatin1Char('=') + quotedValue(value);
    };
    // Parts are decoded before quoting, as percent escapes mean nothing in key=value form. Port
    // 5433 and path /taigus give port='5433' dbname='taigus': port() is -1 when the URI has none,
    // and mid(1) drops the slash.
    add(QStringLiteral("host"), url.host(QUrl::FullyDecoded));
    if (url.port() > 0)
        add(QStringLiteral("port"), QString::number(url.port()));
    add(QStringLiteral("user"), url.userName(QUrl::FullyDecoded));
    add(QStringLiteral("password"), url.password(QUrl::FullyDecoded));
    add(QStringLiteral("dbname"), url.path(QUrl::FullyDecoded).mid(1));
    // Parameters after the question mark, such as sslmode, are already libpq keywords and pass
    // under their own names.
    for (const auto &[key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        add(key, value);
    return words.join(QLatin1Char(' '));
}

bool mentions(const QString &said, const char *text)
{
    return said.contains(QLatin1StringView(text), Qt::CaseInsensitive);
}

} // namespace

QString connectionOptions(const QString &conninfo)
{
    const QString trimmed = conninfo.trimmed();
    if (trimmed.isEmpty())
        throw ClassError(ClassError::Fault::Refused, QStringLiteral("Строка подключения к серверу пуста."));
    QString words = trimmed.startsWith(QLatin1StringView("postgresql://"))
                            || trimmed.startsWith(QLatin1StringView("postgres://"))
                        ? fromUri(trimmed)
                        : trimmed;
    // The driver joins its options with ';', so one inside a value cannot pass.
    if (words.contains(QLatin1Char(';')))
        throw ClassError(ClassError::Fault::Refused,
                         QStringLiteral("В строке подключения «%1» есть «;»: драйвер Qt её не передаст.").arg(conninfo));
    // A conninfo that names connect_timeout keeps its own number.
    if (!words.contains(QLatin1StringView("connect_timeout")))
        words += QStringLiteral(" connect_timeout=%1").arg(DefaultConnectTimeout);
    return words;
}

QSqlDatabase openServer(const QString &connectionName, const ServerLogin &login)
{
    const QString options = connectionOptions(login.conninfo);
    // A known name is reused, since addDatabase would replace the connection registered under it.
    // The false keeps database() from opening it before the options and password below are set.
    QSqlDatabase db = QSqlDatabase::contains(connectionName) ? QSqlDatabase::database(connectionName, false)
                                                             : QSqlDatabase::addDatabase(Driver, connectionName);
    if (!db.isValid())
        throw ClassError(ClassError::Fault::Unreachable,
                         QStringLiteral("Нет драйвера PostgreSQL для Qt: установите пакет libqt6sql6-psql."));
    db.setConnectOptions(options);
    db.setPassword(login.password);
    if (!db.open()) {
        // The error is read before close(), while the handle still holds the one from open().
        const ClassError fault = serverFault(db.lastError());
        db.close();
        throw fault;
    }
    return db;
}

ClassError serverFault(const QSqlError &error)
{
    // left() with -1, when there is no CONTEXT, returns the whole text.
    QString said = (error.databaseText().isEmpty() ? error.driverText() : error.databaseText()).trimmed();
    // The server's words without where in a function it raised them.
    said = said.left(said.indexOf(QLatin1StringView("\nCONTEXT:"))).trimmed();
    // The three patterns are anchored, so their order counts: "ERROR:  taigus: text (P0001)" loses
    // its code, then ERROR, and only then does "taigus: " stand at the start to be removed.
    said.remove(QRegularExpression(QStringLiteral("\\s*\\([0-9A-Z]{5}\\)$")));
    said.remove(QRegularExpression(QStringLiteral("^(ERROR|FATAL):\\s+")));
    said.remove(QRegularExpression(QStringLiteral("^taigus: ")));
    if (said.isEmpty())
        said = error.text();
    // A failed login often brings no SQLSTATE, only libpq's words, so both are examined. The wider
    // words further down, such as "connection", count only without a code; a coded error like
    // 42501 that happens to contain them stays Refused.
    const QString code = error.nativeErrorCode();
    using F = ClassError::Fault;
    // Tested before the general connection words: libpq may say "connection to server failed:
    // password authentication failed", which would otherwise pass for an unreachable server. The
    // certificate and timeout tests come early for the same reason.
    if (code == QLatin1StringView("28P01") || mentions(said, "password authentication failed")
        || mentions(said, "no password supplied") || mentions(said, "fe_sendauth"))
        return {F::Password, QStringLiteral("Сервер не принял имя или пароль: проверьте их (~/.pgpass, PGPASSWORD "
                                           "или введённый пароль). Ответ сервера: %1")
                                .arg(said)};
    if (mentions(said, "certificate") || mentions(said, "SSL") || mentions(said, "server does not support"))
        return {F::Unreachable, QStringLiteral("Сертификат сервера не принят или сервер без шифрования (TLS): "
                                               "проверьте sslmode и sslrootcert в строке подключения. Подробно: %1")
                                    .arg(said)};
    if (mentions(said, "timeout expired"))
        return {F::Unreachable, QStringLiteral("Сервер не ответил за отведённое время (connect_timeout). "
                                               "Подробно: %1")
                                    .arg(said)};
    // SQLSTATE class 08 and 57P: the connection, or the server going down.
    if (code.startsWith(QLatin1StringView("08")) || code.startsWith(QLatin1StringView("57P"))
        || (code.isEmpty()
            && (mentions(said, "could not connect") || mentions(said, "connection") || mentions(said, "terminat")
                || mentions(said, "server closed") || mentions(said, "could not translate host")
                // A server starting or going down says so at the login, with no code the driver passes on.
                || mentions(said, "starting up") || mentions(said, "shutting down")
                || mentions(said, "not yet accepting") || mentions(said, "in recovery"))))
        return {F::Unreachable, QStringLiteral("Сервер недоступен: %1").arg(said)};
    return {F::Refused, QStringLiteral("Сервер отказал: %1").arg(said)};
}

QSqlQuery runServerSql(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    // The query is returned before its first row, so a caller must call next() before value().
    QSqlQuery query(db);
    // The server prepares only queries; a statement without values (DDL,
    // DO) goes as it is.
    if (values.isEmpty()) {
        if (!query.exec(sql))
            throw serverFault(query.lastError());
        return query;
    }
    if (!query.prepare(sql))
        throw serverFault(query.lastError());
    // Values fill the ? placeholders by position, so their order must match the statement's.
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw serverFault(query.lastError());
    return query;
}
