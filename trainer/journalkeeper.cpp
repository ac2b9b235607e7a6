#include "journalkeeper.h"

#include "bankidentity.h"
#include "journalerror.h"
#include "journalloading.h"
#include "journalrecorder.h"
#include "journaltexts.h"
#include "session.h"

JournalKeeper::JournalKeeper(ExamSession &session, QObject *parent)
    : QObject(parent)
    , m_session(session)
{ }

JournalKeeper::~JournalKeeper()
{
    m_session.setListener(nullptr);
}

void JournalKeeper::setBank(const QString &text, const QString &fileName)
{
    m_bankText = text;
    m_fileName = fileName;
    m_hash.clear();
    // Another bank while the journal is open: its records are those of the new bank.
    if (m_journal) {
        close();
        open();
        emit changed();
    }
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
    const QString told = openingNotice(opened);
    m_journal = std::move(opened.journal);
    if (!m_journal) {
        m_failure = told;
        emit notice(told);
        return;
    }
    m_failure.clear();
    if (!told.isEmpty())
        emit notice(told);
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
    m_session.setListener(m_recorder.get());
}

void JournalKeeper::close()
{
    m_session.setListener(nullptr);
    m_session.setTicketHistory({});
    m_recorder.reset();
    m_journal.reset();
}

void JournalKeeper::fail(const JournalError &error)
{
    if (!m_journal)
        return;
    close();
    m_failure = journalStoppedText(error);
    emit notice(m_failure);
    emit changed();
}
