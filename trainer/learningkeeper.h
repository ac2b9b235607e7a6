#pragma once

#include "examlistener.h"
#include "journalstatistics.h"
#include "memorymodel.h"
#include "reviewplan.h"
#include "searchindex.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

class ExamSession;
class JournalStore;
class JournalKeeper;
class QThread;
struct QuestionResult;

// What the trainer knows of the candidate's memory, for the bank on screen:
// the memory model from the journal's answers and then from each answer as
// it is given, the favourites, what an updated bank carried over, and the
// search over the bank, made at its first use.
class LearningKeeper : public QObject, public ExamListener
{
    Q_OBJECT

public:
    using Now = std::function<QDateTime()>;

    LearningKeeper(ExamSession &session, JournalKeeper &journal, Now now = &QDateTime::currentDateTime);
    ~LearningKeeper() override;

    // The model anew from the journal's answers of this bank, or empty with
    // no journal; the favourites and what was carried over with it. A
    // favourite kept without a journal stays until the trainer closes. A
    // long history is read on a thread of its own, on a connection of its
    // own, and the model is made once it is in; the answers given meanwhile
    // are added after it.
    void reload();
    // Whether a long history is still being read.
    bool loading() const { return m_reading != nullptr; }
    // Histories of more answers than this are read away from the window's thread.
    static constexpr qint64 ReadAsideFrom = 20'000;
    const MemoryModel &model() const { return *m_model; }
    QDateTime now() const { return m_now(); }

    // An answer of learning: into the journal (if kept) and the model.
    void recordLearning(const QuestionResult &result);

    // The sound questions of the bank, in bank order.
    QList<int> askable() const;
    ReviewPlan plan(int newPerDay) const;

    // «Шанс сдать» at the moment: a ticket's, and the exam's over the tickets
    // that can start.
    double ticketChance(int ticket, const QDateTime &at) const;
    double examChance(const QDateTime &at) const;

    bool isFavourite(int question) const { return m_favourites.contains(question); }
    QList<int> favourites() const;
    // Marks or unmarks it; false when the journal could not keep it.
    bool toggleFavourite(int question);

    // Of the bank's questions, how many kept their records from an earlier edition.
    int carriedOver() const { return m_carriedOver; }

    // The questions that hold every word of the query, in bank order.
    QList<int> find(QStringView query);

    void questionAnswered(const ExamSession &session, const QuestionResult &result) override;
    void testEnded(const ExamSession &, const TestOutcome &) override { }
    void drillAnswered(const ExamSession &session, const QuestionResult &result) override;

signals:
    // The model was made anew from a history read aside.
    void changed();

private:
    void build(const QList<RecordedAnswer> &history);
    void record(int question, bool right, qint64 atMs);
    void readAside(const JournalStore &journal);

    ExamSession &m_session;
    JournalKeeper &m_journal;
    Now m_now;
    std::unique_ptr<MemoryModel> m_model;
    QSet<int> m_favourites;
    int m_carriedOver = 0;
    std::optional<SearchIndex> m_search;
    QThread *m_reading = nullptr;
    QList<RecordedAnswer> m_meanwhile; // answered while the history is read
};
