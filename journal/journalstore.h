#pragma once

// The journal as the trainer uses it: every answer and every finished test,
// per bank, kept across runs, and what they tell. The store itself (SQLite,
// through Qt SQL) is in the journal's module, loaded when a journal is first
// opened (journalloading.h), so nothing here needs Qt SQL.

#include "journalerror.h"
#include "journalstatistics.h"
#include "testoutcome.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// Now, for the times of answers and tests; tests give their own.
using JournalClock = std::function<QDateTime()>;

// Every call but path() and hasBank() may throw JournalError.
class JournalStore
{
public:
    virtual ~JournalStore() = default;

    virtual QString path() const = 0;

    // Whether a test's end is synced to the disk (the default). Off, a crash
    // of the machine, not of the trainer, may lose more than the test under
    // way: only for filling a journal in bulk.
    virtual void setDurable(bool durable) = 0;

    // The bank that is recorded and read about from now on: its hash
    // (bankidentity.h) and the file name shown for it. Writes nothing.
    virtual void setBank(const QString &hash, const QString &fileName) = 0;
    virtual bool hasBank() const = 0;
    // The bank's questions by their content, question n's identity at n - 1
    // (questionidentity.h), after setBank. Answers are recorded with them and
    // the history, the favourites and what was carried over read by them, so
    // a question keeps its records whatever its number in a new edition of
    // the bank. Gives this bank's answers of older versions of the journal
    // their identities.
    virtual void setQuestionIdentities(const QStringList &identities) = 0;

    // Writing; each throws JournalError and then has written nothing.
    // An answer of the test under way; the test's row is written with its first.
    virtual void recordAnswer(TestKind kind, int ticket, int length, const QuestionResult &result) = 0;
    // The end of the test whose answers were recorded, or of one with none.
    virtual void recordTest(const TestOutcome &outcome) = 0;
    // An answer of learning: it feeds the answer history, and no test,
    // ticket mark, readiness or hardest question.
    virtual void recordLearningAnswer(const QuestionResult &result) = 0;
    virtual void setFavourite(int question, bool favourite) = 0;
    // Deletes every record of the bank: its tests, its answers, and the
    // answers and favourites of its questions kept under other texts.
    virtual void forgetBank() = 0;

    // Reading about the bank; each throws JournalError.
    // How each ticket's last finished test went.
    virtual QMap<int, bool> lastTicketVerdicts() const = 0;
    // The questions missed most often, the most missed first; of those missed
    // as often, the most recently missed first.
    virtual QList<HardQuestion> hardestQuestions(int count) const = 0;
    virtual JournalStatistics statistics() const = 0;

    // Reading by the questions' identities; empty before setQuestionIdentities.
    // Every answer of the bank's questions, of tests and of learning, under
    // any text of the bank, oldest first, by their numbers in this bank.
    virtual QList<RecordedAnswer> answerHistory() const = 0;
    // How many answers of every bank the store holds: what reading the history costs.
    virtual qint64 storedAnswers() const = 0;
    // Of this bank's questions, how many have records kept under another
    // text: those carried over from an earlier edition.
    virtual int carriedOverQuestions() const = 0;
    // The favourite questions among the bank's, in bank order.
    virtual QList<int> favourites() const = 0;
};

// How opening the journal went, for the trainer to tell (trainer/journaltexts.h).
struct OpenedJournal
{
    std::unique_ptr<JournalStore> journal; // null when no journal can be kept
    QString path;
    // The file could not be read: it was set aside to setAsideTo and a new
    // journal started, or, when setAsideTo is empty, it could not be moved.
    std::optional<JournalError> unread;
    QString setAsideTo;
    std::optional<JournalError> notKept; // why no journal is kept, when none is
};
