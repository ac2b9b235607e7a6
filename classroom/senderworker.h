#pragma once

// The sender's half in its own thread: the queue read through a connection
// of its own, the server's connection, and the retries. Private to
// ClassSender.

#include "classsender.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

#include <memory>

class SenderWorker : public QObject
{
    Q_OBJECT

public:
    SenderWorker(QString queuePath, ServerLogin login, SenderTiming timing);
    ~SenderWorker() override;

    // Called in the worker's thread.
    void start();
    void wake();
    void stop();
    void setPassword(const QString &password);

Q_SIGNALS:
    void confirmed(int answers);
    void stateChanged(int state, const QString &problem);
    void drained();

private:
    void pass();
    void sendAll();
    void failed(const ClassError &error);
    void disconnectServer();

    QString m_queuePath;
    ServerLogin m_login;
    SenderTiming m_timing;
    QString m_connection;
    QSqlDatabase m_server;
    // Prepared once a connection, not once a batch: two round trips fewer.
    std::unique_ptr<QSqlQuery> m_insertAnswer;
    std::unique_ptr<QSqlQuery> m_insertTest;
    std::unique_ptr<AnswerQueue> m_queue;
    QTimer *m_retry = nullptr;
    int m_retryMs = 0;
    bool m_connected = false;
    bool m_stopped = false;
    bool m_waitsForPassword = false; // refused: another password, not another answer, tries again
};
