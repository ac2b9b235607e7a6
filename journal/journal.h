#pragma once

// The journal's store: every answer and every finished test, per bank, in one
// SQLite file kept across runs. Each answer is written in its own transaction
// as it is given, into the file before the call returns, so a trainer killed
// at any moment loses at most the question on screen. Each test's end is
// synced to the disk as well, and every answer before it with it: a crash of
// the whole machine loses at most the answers of the test under way, and
// never spoils the file. Another trainer may write to the same file at the
// same time. Built into the journal's module; tests link it directly.

#include "journalstore.h"

class Journal : public JournalStore
{
public:
    // Opens the journal at path, making the file and its folder if need be,
    // and brings its tables up to date. Throws JournalError: BadFile for a
    // damaged file or one of a newer version, Unusable for anything else.
    explicit Journal(const QString &path, JournalClock now = &QDateTime::currentDateTimeUtc);
    ~Journal() override;
    Journal(const Journal &) = delete;
    Journal &operator=(const Journal &) = delete;

    QString path() const override { return m_path; }
    void setDurable(bool durable) override { m_durable = durable; }
    void setBank(const QString &hash, const QString &fileName) override;
    bool hasBank() const override { return !m_bankHash.isEmpty(); }
    void setQuestionIdentities(const QStringList &identities) override;

    void recordAnswer(TestKind kind, int ticket, int length, const QuestionResult &result) override;
    void recordTest(const TestOutcome &outcome) override;
    void recordLearningAnswer(const QuestionResult &result) override;
    void setFavourite(int question, bool favourite) override;
    void forgetBank() override;

    QMap<int, bool> lastTicketVerdicts() const override;
    QList<HardQuestion> hardestQuestions(int count) const override;
    JournalStatistics statistics() const override;
    QList<RecordedAnswer> answerHistory() const override;
    int carriedOverQuestions() const override;
    QList<int> favourites() const override;
    qint64 storedAnswers() const override;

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
