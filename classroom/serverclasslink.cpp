/*
 * Questions to the server cross two threads and come back. The caller's thread copies the login, a
 * lambda posted to m_inReader runs the query over the reader's own named connection, and a result
 * is posted back as a second lambda to this object. So the reader never writes the members, and
 * they need no lock. Answers take another way, through the recorder to the sender, whose state and
 * count are only translated here.
 */
#include "serverclasslink.h"

#include "classerror.h"
#include "classreport.h"
#include "classtexts.h"
#include "serverconnection.h"

#include <QSqlDatabase>

namespace {

const QString ReaderConnection = QStringLiteral("taigus-class-reader");

} // namespace

ServerClassLink::ServerClassLink(const ClassOpening &opening, const QString &queuePath)
    : m_conninfo(opening.conninfo)
    , m_password(opening.password)
    , m_changed(opening.changed)
    , m_sender(queuePath, {opening.conninfo, opening.password})
    , m_recorder(m_sender, opening.bankHash, opening.bankName, opening.questionIdentity,
                 [failed = opening.failed](const ClassError &error) {
                     // The callback is copied into the lambda because opening is only a reference;
                     // calling an empty std::function would throw, hence the test.
                     if (failed)
                         failed(error.message());
                 })
{
    const auto tell = [this] {
        if (m_changed)
            m_changed();
    };
    // Queued: an answer's count changes within the session's answer, which
    // is not over, nor to be drawn, until the command is.
    connect(&m_sender, &ClassSender::waitingChanged, this, tell, Qt::QueuedConnection);
    connect(&m_sender, &ClassSender::stateChanged, this, tell, Qt::QueuedConnection);
    // Created without a parent, since Qt refuses to move an object that has one to another thread.
    m_inReader = new QObject;
    m_inReader->moveToThread(&m_reader);
    connect(&m_reader, &QThread::finished, m_inReader, &QObject::deleteLater);
    m_reader.setObjectName(QStringLiteral("taigus-class-reader"));
    m_reader.start();
}

ServerClassLink::~ServerClassLink()
{
    // The reader's connection is closed in its own thread, as Qt SQL wants;
    // a read under way ends first (at most its connect_timeout).
    QMetaObject::invokeMethod(
        m_inReader,
        [] {
            // The connection exists only if the role or the report was asked for. Reads queued
            // earlier run before this lambda, as events to one object keep their order.
            if (QSqlDatabase::contains(ReaderConnection)) {
                QSqlDatabase::database(ReaderConnection, false).close();
                QSqlDatabase::removeDatabase(ReaderConnection);
            }
        },
        Qt::BlockingQueuedConnection);
    // Once wait() returns, no lambda holding this can still run in the reader, so the members may
    // go.
    m_reader.quit();
    m_reader.wait();
}

ClassLink::State ServerClassLink::state() const
{
    switch (m_sender.state()) {
    case ClassSender::State::Connecting: return State::Connecting;
    case ClassSender::State::Online: return State::Online;
    case ClassSender::State::Unreachable: return State::Unreachable;
    case ClassSender::State::PasswordRefused: return State::PasswordRefused;
    case ClassSender::State::Refused: return State::Refused;
    }
    return State::Unreachable;
}

QString ServerClassLink::statusLine() const
{
    return senderStatusLine(m_sender.state(), m_sender.waiting());
}

void ServerClassLink::setPassword(const QString &password)
{
    // Later reads take the new password; one already queued keeps the copy it was made with.
    m_password = password;
    m_sender.setPassword(password);
}

void ServerClassLink::inReader(std::function<void()> work)
{
    QMetaObject::invokeMethod(m_inReader, std::move(work), Qt::QueuedConnection);
}

void ServerClassLink::askRole()
{
    // login() is evaluated here, in the caller's thread, so the reader never reads m_password
    // while setPassword changes it.
    inReader([this, login = login()] {
        bool teacher = false;
        try {
            const QSqlDatabase db = openServer(ReaderConnection, login);
            QSqlQuery query = runServerSql(
                db, QStringLiteral("SELECT pg_has_role(current_user, 'taigus_teacher', 'MEMBER')"));
            teacher = query.next() && query.value(0).toBool();
        } catch (const ClassError &) {
            // No role known: the trainer stays a candidate's, and asks again with a password.
            return;
        }
        // Queued to this object: dropped with it if the link is gone meanwhile.
        QMetaObject::invokeMethod(this, [this, teacher] {
            m_teacher = teacher;
            m_roleKnown = true;
            if (m_changed)
                m_changed();
        });
    });
}

void ServerClassLink::readReport(std::function<void(const Reading &)> done)
{
    inReader([this, login = login(), done = std::move(done)] {
        Reading reading;
        try {
            // The CSV is built here too, to keep that work off the window's thread.
            reading.report = readClassReport(openServer(ReaderConnection, login));
            reading.csv = classReportCsv(reading.report);
        } catch (const ClassError &error) {
            reading.problem = error.message();
        }
        // done is called after a failure as well, with problem filled in.
        QMetaObject::invokeMethod(this, [done, reading] { done(reading); });
    });
}
