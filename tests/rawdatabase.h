#pragma once

// Test support: a connection of the test's own to a journal file, for what
// the journal's API does not show: raw rows, an older schema, a newer one.

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

class RawDatabase
{
public:
    explicit RawDatabase(const QString &path)
        : m_name(QStringLiteral("raw-%1").arg(QRandomGenerator::global()->generate()))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        if (!db.open())
            qFatal("cannot open %s", qPrintable(path));
    }
    ~RawDatabase() { QSqlDatabase::removeDatabase(m_name); }

    QSqlDatabase db() const { return QSqlDatabase::database(m_name); }
    QVariant value(const QString &sql) const
    {
        QSqlQuery query(db());
        if (!query.exec(sql) || !query.next())
            qFatal("%s failed", qPrintable(sql));
        return query.value(0);
    }
    void run(const QString &sql) const
    {
        QSqlQuery query(db());
        if (!query.exec(sql))
            qFatal("%s failed", qPrintable(sql));
    }

private:
    QString m_name;
};
