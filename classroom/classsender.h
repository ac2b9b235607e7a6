#pragma once

// The trainer's side of a class on a server: every answer and test goes into
// the local queue (answerqueue.h) at once, in the caller's thread, and a
// sender of its own thread, with its own connection, passes the queue to the
// server and marks what the server confirmed. A server that is down, slow or
// restarted never holds the caller; an answer reaches it exactly once, as
// its id is the key there.

#include "classrecords.h"
#include "serverconnection.h"

#include <QObject>
#include <QThread>

#include <memory>

class AnswerQueue;
class SenderWorker;

struct SenderTiming
{
    int firstRetryMs = 1000; // after a failure, the next try; doubled each time up to
    int lastRetryMs = 30000;
};

class ClassSender : public QObject
{
    Q_OBJECT

public:
    enum class State {
        Connecting, // the first try has not ended yet
        Online, // the server has everything it was sent, or is being sent it
        Unreachable, // down, silent or its certificate refused: tried again and again
        PasswordRefused, // no password found, or a wrong one: not tried again until setPassword()
        Refused, // it said no (a right, the schema): tried again, less often
    };
    Q_ENUM(State)

    // Opens the queue at queuePath (AnswerQueue::defaultPath() for the
    // trainer) and starts sending what waits in it. Throws ClassError
    // (LocalQueue) when the queue cannot be opened; the server is only tried
    // in the sender's thread.
    ClassSender(const QString &queuePath, const ServerLogin &login, QObject *parent = nullptr,
                SenderTiming timing = {});
    // Stops the sender; what has not been confirmed waits in the queue for the
    // next start. Waits for a connection attempt under way (at most its
    // connect_timeout).
    ~ClassSender() override;

    // Each writes to the queue before it returns; throws ClassError (LocalQueue).
    void recordAnswer(const ClassAnswer &answer);
    void recordTest(const ClassTest &test);

    // A password the person typed (kept in memory only), for a next try at
    // once; after PasswordRefused, the window asks for it once.
    void setPassword(const QString &password);

    int waiting() const { return m_waiting; }
    State state() const { return m_state; }
    // Why the server was not reached, in Russian; empty while it is.
    QString problem() const { return m_problem; }

Q_SIGNALS:
    // Answers not yet confirmed by the server.
    void waitingChanged(int count);
    void stateChanged(ClassSender::State state, const QString &problem);
    // Every answer and test queued so far has been confirmed.
    void allSent();

private:
    void confirmed(int answers);
    void changeState(int state, const QString &problem);

    std::unique_ptr<AnswerQueue> m_queue;
    QThread m_thread;
    SenderWorker *m_worker = nullptr; // lives in m_thread, deleted when it ends
    int m_waiting = 0;
    State m_state = State::Connecting;
    QString m_problem;
};
