#pragma once

// The journal: every answer and every finished test, per bank, in one SQLite
// file kept across runs. Each answer is written in its own transaction as it
// is given, into the file before the call returns, so a trainer killed at any
// moment loses at most the question on screen. Each test's end is synced to
// the disk as well, and every answer before it with it: a crash of the whole
// machine loses at most the answers of the test under way, and never spoils
// the file. Another trainer may write to the same file at the same time.

#include "journalstatistics.h"
#include "testoutcome.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

// Now, for the times of answers and tests; tests give their own.
using JournalClock = std::function<QDateTime()>;

class Journal
{
public:
    // Opens the journal at path, making the file and its folder if need be,
    // and brings its tables up to date. Throws JournalError: BadFile for a
    // damaged file or one of a newer version, Unusable for anything else.
    explicit Journal(const QString &path, JournalClock now = &QDateTime::currentDateTimeUtc);
    ~Journal();
    Journal(const Journal &) = delete;
    Journal &operator=(const Journal &) = delete;

    QString path() const { return m_path; }

    // Whether a test's end is synced to the disk (the default). Off, a crash
    // of the machine, not of the trainer, may lose more than the test under
    // way: only for filling a journal in bulk.
    void setDurable(bool durable) { m_durable = durable; }

    // The bank that is recorded and read about from now on: its hash
    // (bankidentity.h) and the file name shown for it. Writes nothing.
    void setBank(const QString &hash, const QString &fileName);
    bool hasBank() const { return !m_bankHash.isEmpty(); }
    QString bankHash() const { return m_bankHash; }
    QString bankFileName() const { return m_bankFileName; }
    // The bank's questions by their content, question n's identity at n - 1
    // (questionidentity.h), after setBank. Answers are recorded with them and
    // the history, the favourites and what was carried over read by them, so
    // a question keeps its records whatever its number in a new edition of
    // the bank. Gives this bank's answers of older versions of the journal
    // their identities. Throws JournalError.
    void setQuestionIdentities(const QStringList &identities);
    const QStringList &questionIdentities() const { return m_identities; }

    // Writing; each throws JournalError and then has written nothing.
    // An answer of the test under way; the test's row is written with its first.
    void recordAnswer(TestKind kind, int ticket, int length, const QuestionResult &result);
    // The end of the test whose answers were recorded, or of one with none.
    void recordTest(const TestOutcome &outcome);
    // An answer of learning: it feeds the answer history, and no test,
    // ticket mark, readiness or hardest question.
    void recordLearningAnswer(const QuestionResult &result);
    void setFavourite(int question, bool favourite);
    // Deletes every record of the bank: its tests, its answers, and the
    // answers and favourites of its questions kept under other texts.
    void forgetBank();

    // Reading about the bank; each throws JournalError.
    // How each ticket's last finished test went.
    QMap<int, bool> lastTicketVerdicts() const;
    // The questions missed most often, the most missed first; of those missed
    // as often, the most recently missed first.
    QList<HardQuestion> hardestQuestions(int count) const;
    JournalStatistics statistics() const;

    // Reading by the questions' identities; empty before setQuestionIdentities.
    // Every answer of the bank's questions, of tests and of learning, under
    // any text of the bank, oldest first, by their numbers in this bank.
    QList<RecordedAnswer> answerHistory() const;
    // How many answers of every bank the file holds: what reading the history costs.
    qint64 storedAnswers() const;
    // Of this bank's questions, how many have records kept under another
    // text: those carried over from an earlier edition.
    int carriedOverQuestions() const;
    // The favourite questions among the bank's, in bank order.
    QList<int> favourites() const;

private:
    void open();
    qint64 bankId() const; // 0 while the bank has no records
    qint64 registerBank();
    qint64 insertTest(qint64 bank, TestKind kind, int ticket, int length, qint64 now);
    // Whether the test whose answers are being recorded is still the bank's.
    bool openTest(qint64 bank) const;
    qint64 nowMs() const;
    QVariant identityOf(int question) const; // null for a question without one

    QString m_path;
    QString m_connection;
    JournalClock m_now;
    QString m_bankHash;
    QString m_bankFileName;
    QStringList m_identities;
    bool m_durable = true;
    qint64 m_openTest = 0; // the test whose answers are being recorded
};
