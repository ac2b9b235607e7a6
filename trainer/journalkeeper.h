#pragma once

#include "examlistener.h"

#include <QObject>
#include <QStringList>

#include <memory>

class ExamSession;
class ListenerFanOut;
class JournalStore;
class JournalError;
class JournalRecorder;

// The journal as the window keeps it. Opened when the candidate keeps one
// (after the first frame at start-up, or when switched on), it hears of
// every answer and test from the session and gives the session how each
// ticket went before. When it cannot be opened or written, the run goes on
// without it and the candidate is told why, once.
class JournalKeeper : public QObject
{
    Q_OBJECT

public:
    // Its recorder is one of the listeners the session tells.
    JournalKeeper(ExamSession &session, ListenerFanOut &listeners, QObject *parent);
    ~JournalKeeper() override;

    // The bank the window loaded, and its file name as shown; hashed only
    // when the journal is first opened. An open journal is opened again for it.
    void setBank(const QString &text, const QString &fileName);
    QString bankFileName() const { return m_fileName; }

    // Opens or closes the journal.
    void setOn(bool on);
    // The open journal, null when none is kept.
    JournalStore *journal() const { return m_journal.get(); }
    // Why no journal is kept though the candidate keeps one; empty otherwise.
    QString failure() const { return m_failure; }
    // The journal failed while reading or writing: it is closed for the run.
    void fail(const JournalError &error);
    // The bank as the journal knows it: its hash, once opened, and its questions' identities.
    QString bankHash() const { return m_hash; }
    const QStringList &questionIdentities() const { return m_identities; }

signals:
    // What the candidate is told: a bad file set aside, or why no journal is kept.
    void notice(const QString &text);
    // The journal was opened or closed, or forgot the bank.
    void changed();

private:
    void open();
    void close();
    void setQuestionIdentities();

    ExamSession &m_session;
    ListenerFanOut &m_listeners;
    QString m_bankText;
    QString m_fileName;
    QString m_hash;
    QStringList m_identities;
    std::unique_ptr<JournalStore> m_journal;
    std::unique_ptr<JournalRecorder> m_recorder;
    QString m_failure;
};
