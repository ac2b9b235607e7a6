#pragma once

// The trainer's own queue of what goes to the server: an SQLite file where
// each answer and test is written first, in a transaction of its own, and
// marked once the server has confirmed it. What waits at close is sent at the
// next start. One object per thread; several may share the file.

#include "classrecords.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

class AnswerQueue
{
public:
    // Opens (or makes) the file; throws ClassError (LocalQueue).
    explicit AnswerQueue(const QString &path);
    ~AnswerQueue();
    AnswerQueue(const AnswerQueue &) = delete;
    AnswerQueue &operator=(const AnswerQueue &) = delete;

    // The queue's usual place: the data folder's classqueue.sqlite.
    static QString defaultPath();

    void add(const ClassAnswer &answer);
    void add(const ClassTest &test);

    // Not yet confirmed, oldest first, at most limit of them.
    QList<ClassAnswer> waitingAnswers(int limit) const;
    QList<ClassTest> waitingTests(int limit) const;
    int waitingAnswerCount() const;

    void confirmAnswers(const QList<ClassAnswer> &answers);
    void confirmTests(const QList<ClassTest> &tests);

private:
    QString m_connection;
    QSqlDatabase m_db; // kept, not looked up by name at each call: many threads share Qt's list of them
};
