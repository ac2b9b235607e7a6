/*
 * Moves waiting rows from the local queue to the server's tables, in the thread that ran start().
 * pass() is the hub: start(), wake(), setPassword() and the retry timer lead to it, it connects
 * when needed, and sendAll() then empties the queue batch by batch. A ClassError thrown in pass()
 * ends in failed(), which drops the connection and either sets the timer or waits for a password.
 * A row is confirmed locally only after the server's commit.
 */
#include "senderworker.h"

#include "answerqueue.h"

#include <QAtomicInteger>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Gives each worker a connection name of its own, since Qt keeps connections in one list by name.
QAtomicInteger<quint64> connections;

// Rows sent in one transaction: few enough that a cut connection repeats
// little, many enough that a backlog goes through quickly.
constexpr int Batch = 200;

// A resent id is skipped, so repeating a batch adds nothing. Times are bound in milliseconds, and
// the cast makes the division keep the fraction: 1500 becomes 1.5 seconds.
const auto InsertAnswer = QStringLiteral(
    "INSERT INTO taigus.answers (id, test, bank, bank_name, question, number, ticks, is_right, seconds, answered_at)"
    " VALUES (?::uuid, ?::uuid, ?, ?, ?, ?, ?, ?::boolean, ?, to_timestamp(?::double precision / 1000))"
    " ON CONFLICT (id) DO NOTHING");
const auto InsertTest = QStringLiteral(
    "INSERT INTO taigus.tests (id, bank, bank_name, kind, ticket, length, answered, right_count, seconds, passed,"
    " ended_at) VALUES (?::uuid, ?, ?, ?, ?::integer, ?, ?, ?, ?, ?::boolean,"
    " to_timestamp(?::double precision / 1000)) ON CONFLICT (id) DO NOTHING");

// Sends the records in one transaction; throws ClassError and then the
// server has none of them.
template<typename Record, typename Bind>
void sendBatch(QSqlDatabase &db, QSqlQuery &query, const QList<Record> &records, Bind bind)
{
    if (!db.transaction())
        throw serverFault(db.lastError());
    try {
        for (const Record &record : records) {
            bind(query, record);
            if (!query.exec())
                throw serverFault(query.lastError());
        }
        if (!db.commit())
            throw serverFault(db.lastError());
    } catch (...) {
        db.rollback();
        throw;
    }
}

void bindAnswer(QSqlQuery &query, const ClassAnswer &a)
{
    const QVariant values[] = {a.id, a.test, a.bank, a.bankName, a.question, a.number, a.ticks,
                               a.right ? QStringLiteral("true") : QStringLiteral("false"), a.seconds,
                               a.answeredAt.toMSecsSinceEpoch()};
    for (int i = 0; i < int(std::size(values)); ++i)
        query.bindValue(i, values[i]);
}

void bindTest(QSqlQuery &query, const ClassTest &t)
{
    // Bound by position, so this order must match InsertTest's columns. A ticket of 0 goes as a
    // typed null, so the column holds null for tests that are not of a ticket.
    const QVariant values[] = {t.id, t.bank, t.bankName, t.kind,
                               t.ticket > 0 ? QVariant(t.ticket) : QVariant(QMetaType::fromType<int>()),
                               t.length, t.answered, t.rightCount, t.seconds,
                               t.passed ? QStringLiteral("true") : QStringLiteral("false"),
                               t.endedAt.toMSecsSinceEpoch()};
    for (int i = 0; i < int(std::size(values)); ++i)
        query.bindValue(i, values[i]);
}

} // namespace

SenderWorker::SenderWorker(QString queuePath, ServerLogin login, SenderTiming timing)
    : m_queuePath(std::move(queuePath))
    , m_login(std::move(login))
    , m_timing(timing)
    , m_connection(QStringLiteral("taigus-server-%1").arg(connections.fetchAndAddRelaxed(1)))
    , m_retryMs(timing.firstRetryMs)
{ }

SenderWorker::~SenderWorker()
{
    stop();
}

void SenderWorker::start()
{
    // wake() and setPassword() use the timer unchecked, so start() has to run before them;
    // ClassSender ties it to the thread's started signal.
    m_retry = new QTimer(this);
    m_retry->setSingleShot(true);
    connect(m_retry, &QTimer::timeout, this, &SenderWorker::pass);
    try {
        m_queue = std::make_unique<AnswerQueue>(m_queuePath);
    } catch (const ClassError &error) {
        // Without a queue there is nothing to send: m_stopped makes this final, and a later wake()
        // or password does not revive the worker.
        Q_EMIT stateChanged(int(ClassSender::State::Refused), error.message());
        m_stopped = true;
        return;
    }
    pass();
}

void SenderWorker::wake()
{
    // While a retry is due, a new answer waits for it with the rest.
    if (!m_stopped && !m_waitsForPassword && !m_retry->isActive())
        pass();
}

void SenderWorker::stop()
{
    if (m_stopped && !m_queue)
        return;
    m_stopped = true;
    if (m_retry)
        m_retry->stop();
    disconnectServer();
    m_queue.reset();
}

void SenderWorker::setPassword(const QString &password)
{
    m_login.password = password;
    m_waitsForPassword = false;
    if (m_stopped)
        return;
    // The pending retry is cancelled, since pass() tries at once; with a connection already open,
    // the password is kept for the next one.
    m_retry->stop();
    m_retryMs = m_timing.firstRetryMs;
    pass();
}

void SenderWorker::pass()
{
    if (m_stopped)
        return;
    try {
        if (!m_connected) {
            m_server = openServer(m_connection, m_login);
            m_insertAnswer = std::make_unique<QSqlQuery>(m_server);
            m_insertTest = std::make_unique<QSqlQuery>(m_server);
            if (!m_insertAnswer->prepare(InsertAnswer))
                throw serverFault(m_insertAnswer->lastError());
            if (!m_insertTest->prepare(InsertTest))
                throw serverFault(m_insertTest->lastError());
            // Set only once both statements are prepared; a failure before this leaves it false,
            // and failed() clears the half-open connection.
            m_connected = true;
            m_retryMs = m_timing.firstRetryMs;
            Q_EMIT stateChanged(int(ClassSender::State::Online), QString());
        }
        sendAll();
    } catch (const ClassError &error) {
        failed(error);
    }
}

void SenderWorker::sendAll()
{
    // Each round reads afresh, so confirmed rows drop out and answers added meanwhile are
    // included: 450 waiting go as 200, 200 and 50, and the next read, empty, ends the loop.
    for (;;) {
        const QList<ClassAnswer> answers = m_queue->waitingAnswers(Batch);
        if (answers.isEmpty())
            break;
        sendBatch(m_server, *m_insertAnswer, answers, bindAnswer);
        // Confirmed by the server's commit; should the trainer stop before the
        // next line, the answers go again and the server keeps its one copy.
        m_queue->confirmAnswers(answers);
        Q_EMIT confirmed(int(answers.size()));
    }
    for (;;) {
        const QList<ClassTest> tests = m_queue->waitingTests(Batch);
        if (tests.isEmpty())
            break;
        sendBatch(m_server, *m_insertTest, tests, bindTest);
        m_queue->confirmTests(tests);
    }
    // Comes after every confirmed of this run, so the receiver's count has taken them in when it
    // checks for zero.
    Q_EMIT drained();
}

void SenderWorker::failed(const ClassError &error)
{
    disconnectServer();
    const auto state = error.fault() == ClassError::Fault::Password ? ClassSender::State::PasswordRefused
                       : error.fault() == ClassError::Fault::Refused ? ClassSender::State::Refused
                                                                     : ClassSender::State::Unreachable;
    Q_EMIT stateChanged(int(state), error.message());
    // The same password again would only fail again, and may lock the role
    // out: the next try waits for another one.
    m_waitsForPassword = state == ClassSender::State::PasswordRefused;
    if (m_waitsForPassword)
        return;
    // Said no, the server is asked again only at the slowest pace.
    m_retry->start(state == ClassSender::State::Refused ? m_timing.lastRetryMs : m_retryMs);
    // With the default timing the waits are 1, 2, 4, 8, 16 and then 30 seconds; a successful
    // connection returns to the first.
    m_retryMs = std::min(m_retryMs * 2, m_timing.lastRetryMs);
}

void SenderWorker::disconnectServer()
{
    m_connected = false;
    // The queries and m_server must let go of the connection before removeDatabase(), which Qt
    // requires to find it unused.
    m_insertAnswer.reset();
    m_insertTest.reset();
    m_server.close();
    m_server = {};
    if (QSqlDatabase::contains(m_connection))
        QSqlDatabase::removeDatabase(m_connection);
}
