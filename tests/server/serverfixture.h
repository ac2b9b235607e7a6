#pragma once

// The PostgreSQL cluster that withcluster.sh started for this suite, and a
// class on it: the schema, two candidates of group 9А (anna, bob), one of 9Б
// (carol) and the teacher of 9А (olga). Every call goes to the real server,
// through the same programs the centre uses (taigus-class, psql).

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTest>

namespace server {

inline QString env(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
        qFatal("%s is not set: run the suite through tests/server/withcluster.sh", name);
    return value;
}

inline const QString Database = QStringLiteral("taigus");
inline const QString Group = QStringLiteral("9А");
inline const QString OtherGroup = QStringLiteral("9Б");

// Each person's password is their name backwards, for the tests to know.
inline QString passwordOf(const QString &person)
{
    QString reversed = person;
    std::reverse(reversed.begin(), reversed.end());
    return reversed + QStringLiteral("-пароль");
}

inline QString adminPassword()
{
    return env("TAIGUS_PG_ADMIN_PASSWORD");
}

// A value as libpq's key=value form reads it.
inline QString quoted(QString value)
{
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// Through the socket, or through 127.0.0.1 with extra words (sslmode…).
inline QString conninfo(const QString &user, const QString &database = Database)
{
    return QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 connect_timeout=5")
        .arg(env("TAIGUS_PG_HOST"), env("TAIGUS_PG_PORT"), database, quoted(user));
}

inline QString tcpConninfo(const QString &user, const QString &extra)
{
    return QStringLiteral("host=localhost hostaddr=127.0.0.1 port=%1 dbname=%2 user=%3 connect_timeout=5 %4")
        .arg(env("TAIGUS_PG_PORT"), Database, user, extra);
}

inline QString adminConninfo(const QString &database = Database)
{
    return conninfo(env("TAIGUS_PG_ADMIN"), database);
}

struct Run
{
    int status = -1;
    QString out;
    QString err;
};

inline Run run(const QString &program, const QStringList &args, const QString &password, const QByteArray &input = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGPASSWORD"), password);
    process.setProcessEnvironment(environment);
    process.start(program, args);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        process.kill();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// psql as that person: -v ON_ERROR_STOP so a refused statement is status 3;
// tuples only, unaligned, so what is read is the rows alone.
inline Run psql(const QString &conninfo, const QString &password, const QString &sql)
{
    return run(env("TAIGUS_PG_BIN") + QStringLiteral("/psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("-A"),
                QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"), conninfo,
                QStringLiteral("-c"), sql},
               password);
}

inline Run taigusClass(const QStringList &args, const QString &password, const QByteArray &input = {})
{
    return run(QStringLiteral(TAIGUS_CLASS), args, password, input);
}

// How many times the server's log says a login of the person failed.
inline int failedLogins(const QString &person)
{
    QFile log(env("TAIGUS_PG_LOG"));
    if (!log.open(QIODevice::ReadOnly))
        qFatal("cannot read the server's log");
    return int(log.readAll().count(
        QStringLiteral("password authentication failed for user \"%1\"").arg(person).toUtf8()));
}

// Stops the server as a crash would, or starts it again.
inline bool serverControl(const char *what)
{
    return QProcess::execute(env("TAIGUS_PG_CTL"), {QString::fromLatin1(what)}) == 0;
}

// The database, the schema and the people; fails the test on any refusal.
inline void setUpClass()
{
    const Run made = psql(adminConninfo(QStringLiteral("postgres")), adminPassword(),
                          QStringLiteral("CREATE DATABASE %1").arg(Database));
    QVERIFY2(made.status == 0, qPrintable(made.err));
    const Run init = taigusClass({QStringLiteral("--server"), adminConninfo(), QStringLiteral("init")},
                                 adminPassword());
    QVERIFY2(init.status == 0, qPrintable(init.err));
    const struct {
        const char *kind;
        QString name;
        QString group;
    } people[] = {{"add-candidate", QStringLiteral("anna"), Group},
                  {"add-candidate", QStringLiteral("bob"), Group},
                  {"add-candidate", QStringLiteral("carol"), OtherGroup},
                  {"add-teacher", QStringLiteral("olga"), Group}};
    for (const auto &person : people) {
        const Run added = taigusClass({QStringLiteral("--server"), adminConninfo(), QString::fromLatin1(person.kind),
                                       person.name, QStringLiteral("--group"), person.group,
                                       QStringLiteral("--password-stdin")},
                                      adminPassword(), passwordOf(person.name).toUtf8() + '\n');
        QVERIFY2(added.status == 0, qPrintable(added.err));
    }
}

} // namespace server
