/*
 * Stores records in the local queue on the caller's thread and leaves delivery to a SenderWorker
 * in m_thread. The two share the queue file, each through its own AnswerQueue, and talk by queued
 * calls and signals, so the worker never touches m_waiting, m_state or m_problem.
 */
#include "classsender.h"

#include "answerqueue.h"
#include "senderworker.h"

ClassSender::ClassSender(const QString &queuePath, const ServerLogin &login, QObject *parent, SenderTiming timing)
    : QObject(parent)
    , m_queue(std::make_unique<AnswerQueue>(queuePath))
{
    // Counted before the worker starts, so rows left by an earlier run are in the total its
    // confirmations are subtracted from.
    m_waiting = m_queue->waitingAnswerCount();
    m_worker = new SenderWorker(queuePath, login, timing);
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::started, m_worker, &SenderWorker::start);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &SenderWorker::confirmed, this, &ClassSender::confirmed);
    connect(m_worker, &SenderWorker::stateChanged, this, &ClassSender::changeState);
    connect(m_worker, &SenderWorker::drained, this, [this] {
        // An answer recorded after the worker found the queue empty is already counted here, so a
        // stale drained is ignored.
        if (m_waiting == 0)
            Q_EMIT allSent();
    });
    m_thread.setObjectName(QStringLiteral("taigus-sender"));
    m_thread.start();
}

ClassSender::~ClassSender()
{
    // The worker closes its connections in its own thread, as Qt SQL wants,
    // and is deleted there when the thread ends.
    QMetaObject::invokeMethod(m_worker, &SenderWorker::stop, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void ClassSender::recordAnswer(const ClassAnswer &answer)
{
    m_queue->add(answer);
    ++m_waiting;
    Q_EMIT waitingChanged(m_waiting);
    QMetaObject::invokeMethod(m_worker, &SenderWorker::wake, Qt::QueuedConnection);
}

void ClassSender::recordTest(const ClassTest &test)
{
    m_queue->add(test);
    QMetaObject::invokeMethod(m_worker, &SenderWorker::wake, Qt::QueuedConnection);
}

void ClassSender::setPassword(const QString &password)
{
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, password] { worker->setPassword(password); },
                              Qt::QueuedConnection);
}

void ClassSender::confirmed(int answers)
{
    // The worker sends whatever waits in the file, which may include answers another object queued
    // and this one never counted; the floor keeps the count from going negative.
    m_waiting = std::max(0, m_waiting - answers);
    Q_EMIT waitingChanged(m_waiting);
}

void ClassSender::changeState(int state, const QString &problem)
{
    const auto next = State(state);
    if (next == m_state && problem == m_problem)
        return;
    m_state = next;
    m_problem = problem;
    Q_EMIT stateChanged(m_state, m_problem);
}
