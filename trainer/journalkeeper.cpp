#include "journalkeeper.h"

#include "bankidentity.h"
#include "journalerror.h"
#include "journalloading.h"
#include "journalrecorder.h"
#include "listenerfanout.h"
#include "session.h"

namespace {

QString stoppedText(const QString &why)
{
    return QStringLiteral("Журнал результатов больше не ведётся до следующего запуска: %1. Тренажёр работает "
                          "как обычно, но ответы не сохраняются.")
        .arg(why);
}

} // namespace

JournalKeeper::JournalKeeper(ExamSession &session, ListenerFanOut &listeners, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_listeners(listeners)
{ }

JournalKeeper::~JournalKeeper()
{
    m_listeners.remove(m_recorder.get());
}

void JournalKeeper::setBank(const QString &text, const QString &fileName)
{
    m_bankText = text;
    m_fileName = fileName;
    m_hash.clear();
}

void JournalKeeper::setOn(bool on)
{
    if (on && !m_journal)
        open();
    else if (!on && m_journal)
        close();
    else if (!on)
        m_failure.clear();
    emit changed();
}

void JournalKeeper::open()
{
    OpenedJournal opened = loadJournal(journalPath());
    m_journal = std::move(opened.journal);
    if (!m_journal) {
        m_failure = opened.notice;
        emit notice(opened.notice);
        return;
    }
    m_failure.clear();
    if (!opened.notice.isEmpty())
        emit notice(opened.notice);
    if (!m_bankText.isEmpty()) {
        if (m_hash.isEmpty())
            m_hash = bankHash(m_bankText);
        m_journal->setBank(m_hash, m_fileName);
    }
    try {
        m_session.setTicketHistory(m_journal->lastTicketVerdicts());
    } catch (const JournalError &error) {
        fail(error);
        return;
    }
    m_recorder = std::make_unique<JournalRecorder>(*m_journal, [this](const JournalError &error) {
        // Told from within the session's answer: closed once that is over.
        QMetaObject::invokeMethod(
            this, [this, error] { fail(error); }, Qt::QueuedConnection);
    });
    m_listeners.add(m_recorder.get());
}

void JournalKeeper::close()
{
    m_listeners.remove(m_recorder.get());
    m_session.setTicketHistory({});
    m_recorder.reset();
    m_journal.reset();
}

void JournalKeeper::fail(const JournalError &error)
{
    if (!m_journal)
        return;
    close();
    m_failure = stoppedText(error.message());
    emit notice(m_failure);
    emit changed();
}
