#pragma once

// The sender's half in its own thread: the queue read through a connection
// of its own, the server's connection, and the retries. Private to
// ClassSender.

#include "classsender.h"

#include <QObject>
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
    std::unique_ptr<AnswerQueue> m_queue;
    QTimer *m_retry = nullptr;
    int m_retryMs = 0;
    bool m_connected = false;
    bool m_stopped = false;
};
