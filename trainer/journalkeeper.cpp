/*
 * Ties one open journal to the session: opening loads it, names its bank, gives the session the
 * tickets' past verdicts and adds a recorder to the listeners, and closing takes these back. A
 * non-null m_journal is what counts as open throughout. Failures end in fail(), which closes the
 * journal and keeps the reason.
 */
#include "journalkeeper.h"

#include "bankidentity.h"
#include "journalerror.h"
#include "journalloading.h"
#include "journalrecorder.h"
#include "journaltexts.h"
#include "listenerfanout.h"
#include "questionidentity.h"
#include "session.h"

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
    // Only cleared here: open() computes the hash when a journal needs it and reuses it while the
    // bank stays the same.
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
    // After a failure there is no journal, so switching on tries the opening again, and switching
    // off just drops the old reason.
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
    // An opened journal may still have news: the unreadable file was set aside and a new one
    // begun.
    if (!told.isEmpty())
        emit notice(told);
    if (!m_bankText.isEmpty()) {
        if (m_hash.isEmpty())
            m_hash = ::bankHash(m_bankText);
        m_journal->setBank(m_hash, m_fileName);
    }
    try {
        setQuestionIdentities();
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

void JournalKeeper::setQuestionIdentities()
{
    // Answers are recorded, and read back, by the questions' content; a
    // broken question has none, and so no records.
    const QuestionBank *bank = m_journal->hasBank() ? m_session.bank() : nullptr;
    if (!bank || bank->questions.isEmpty())
        return;
    // Question n sits at n - 1, so the last question must have the highest number. Questions 1, 2
    // and 4 give four slots, the third left empty.
    QStringList identities(bank->questions.last().number);
    for (const Question &question : bank->questions)
        identities[question.number - 1] = questionIdentity(question);
    m_journal->setQuestionIdentities(identities);
    m_identities = identities;
}

void JournalKeeper::close()
{
    // The recorder was made on the journal, so it leaves the listeners and is destroyed before the
    // journal is.
    m_listeners.remove(m_recorder.get());
    m_session.setTicketHistory({});
    m_recorder.reset();
    m_journal.reset();
}

void JournalKeeper::fail(const JournalError &error)
{
    // Several failures can be queued before the first is handled; the later ones find the journal
    // closed and are dropped, so one notice is given.
    if (!m_journal)
        return;
    close();
    m_failure = journalStoppedText(error);
    emit notice(m_failure);
    emit changed();
}
