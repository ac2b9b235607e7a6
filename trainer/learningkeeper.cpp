/*
 * Keeps a memory model of the bank's questions in step with the answers given, and draws the
 * review plan and the chances of passing from it. reload() makes the model anew from the journal,
 * at once or, for a long history, on a thread whose finished model replaces the one on hand. A
 * journal error is passed to JournalKeeper::fail(), and the model goes on in memory. The model is
 * laid out by the bank's question numbers, so another bank needs a reload() before its answers are
 * recorded.
 */
#include "learningkeeper.h"

#include "journalerror.h"
#include "journalkeeper.h"
#include "journalloading.h"
#include "passchance.h"
#include "session.h"
#include "ticketreadiness.h"

#include <QThread>

#include <algorithm>

namespace {

// Question n's answers at n - 1; a broken question counts as two, and is never asked.
QList<int> answerCounts(const QuestionBank *bank)
{
    if (!bank || bank->questions.isEmpty())
        return {};
    // Sized by the last question's number, which must be the highest. Questions 1 and 3 with 4 and
    // 3 answers give 4, MinAnswers, 3.
    QList<int> counts(bank->questions.last().number, MinAnswers);
    for (const Question &question : bank->questions)
        counts[question.number - 1] = int(question.answers.size());
    return counts;
}

} // namespace

LearningKeeper::LearningKeeper(ExamSession &session, JournalKeeper &journal, Now now)
    : m_session(session)
    , m_journal(journal)
    , m_now(std::move(now))
    , m_model(std::make_unique<MemoryModel>(QList<int>()))
{ }

LearningKeeper::~LearningKeeper()
{
    // A QThread must not be destroyed while it runs, so the read is waited for. The finished
    // handler would delete the thread as well, hence the disconnect before the delete here.
    if (m_reading) {
        m_reading->disconnect(this);
        m_reading->wait();
        delete m_reading;
    }
}

void LearningKeeper::build(const QList<RecordedAnswer> &history)
{
    const QuestionBank *bank = m_session.hasBank() ? m_session.bank() : nullptr;
    // The model is replaced and not added to, so replaying a history cannot count an answer twice.
    m_model = std::make_unique<MemoryModel>(answerCounts(bank));
    for (const RecordedAnswer &answer : history)
        m_model->record(answer.question, answer.right, answer.answeredAtMs);
}

void LearningKeeper::record(int question, bool right, qint64 atMs)
{
    m_model->record(question, right, atMs);
    // The model on hand is discarded when the read ends; the copy in m_meanwhile carries the
    // answer over to the new one.
    if (m_reading)
        m_meanwhile.append({question, right, atMs, false});
}

void LearningKeeper::reload()
{
    const QuestionBank *bank = m_session.hasBank() ? m_session.bank() : nullptr;
    if (m_reading) {
        // A read under way is of what is no longer asked for; it ends within its read.
        m_reading->disconnect(this);
        m_reading->wait();
        delete std::exchange(m_reading, nullptr);
    }
    m_meanwhile.clear();
    // An empty model of the present bank comes first: it serves when there is no journal, when
    // reading fails, and until a read aside is done.
    build({});
    m_carriedOver = 0;
    JournalStore *journal = m_journal.journal();
    if (!journal || !bank)
        return;
    try {
        const QList<int> kept = journal->favourites();
        m_favourites = QSet<int>(kept.cbegin(), kept.cend());
        // The count decides only where the history is read. Both ways end in a model and
        // m_carriedOver, but the read aside delivers them later and then emits changed().
        if (journal->storedAnswers() >= ReadAsideFrom) {
            readAside(*journal);
        } else {
            build(journal->answerHistory());
            m_carriedOver = journal->carriedOverQuestions();
        }
    } catch (const JournalError &error) {
        m_journal.fail(error);
    }
}

void LearningKeeper::readAside(const JournalStore &journal)
{
    // The model is made there too: the window's thread only takes it.
    struct Read
    {
        MemoryModel model;
        qint64 lastMs = 0;
        int carriedOver = 0;
        std::optional<JournalError> failure;
    };
    const QuestionBank *bank = m_session.bank();
    // Owned by both lambdas, so it lives until the later of them is gone. The worker fills it
    // before finished is emitted and the handler reads it afterwards, which is why no lock is
    // needed.
    auto read = std::make_shared<Read>(Read {MemoryModel(answerCounts(bank))});
    // The captures are copies made in the calling thread: the worker opens the file for itself and
    // touches neither the session nor the store the window uses.
    m_reading = QThread::create([read, path = journal.path(), hash = m_journal.bankHash(),
                                    name = m_journal.bankFileName(), identities = m_journal.questionIdentities()] {
        try {
            OpenedJournal opened = loadJournal(path);
            if (!opened.journal) {
                read->failure = opened.notKept;
                return;
            }
            JournalStore &aside = *opened.journal;
            // The bank and the identities are set before the history is asked for, since answers
            // are read back by them.
            aside.setBank(hash, name);
            aside.setQuestionIdentities(identities);
            for (const RecordedAnswer &answer : aside.answerHistory()) {
                read->model.record(answer.question, answer.right, answer.answeredAtMs);
                // Ends as the time of the last answer replayed, which is the latest one as long as
                // the history comes oldest first.
                read->lastMs = answer.answeredAtMs;
            }
            read->carriedOver = aside.carriedOverQuestions();
        } catch (const JournalError &error) {
            read->failure = error;
        }
    });
    // With this as the context, the handler runs in this object's thread and not in the worker.
    connect(m_reading, &QThread::finished, this, [this, read] {
        // Nulled first, so that a reload() set off by the signals below finds no read under way.
        delete std::exchange(m_reading, nullptr);
        if (read->failure) {
            m_journal.fail(*read->failure);
            return;
        }
        // The answers given meanwhile may be in the history already: only later ones are added.
        m_model = std::make_unique<MemoryModel>(std::move(read->model));
        m_carriedOver = read->carriedOver;
        // The comparison is strict: with lastMs at 5000, an answer stamped 5000 is taken as
        // already read and one stamped 5001 is added.
        for (const RecordedAnswer &answer : std::as_const(m_meanwhile))
            if (answer.answeredAtMs > read->lastMs)
                m_model->record(answer.question, answer.right, answer.answeredAtMs);
        m_meanwhile.clear();
        emit changed();
    });
    m_reading->start();
}

void LearningKeeper::recordLearning(const QuestionResult &result)
{
    // The model takes the answer first, so it counts even if the journal then fails to keep it.
    record(result.question, result.right, m_now().toMSecsSinceEpoch());
    if (JournalStore *journal = m_journal.journal()) {
        try {
            journal->recordLearningAnswer(result);
        } catch (const JournalError &error) {
            m_journal.fail(error);
        }
    }
}

void LearningKeeper::questionAnswered(const ExamSession &, const QuestionResult &result)
{
    // Nothing is written here: the journal hears of the session's answers through its own
    // recorder, and a second write would double them.
    record(result.question, result.right, m_now().toMSecsSinceEpoch());
}

void LearningKeeper::drillAnswered(const ExamSession &, const QuestionResult &result)
{
    record(result.question, result.right, m_now().toMSecsSinceEpoch());
}

QList<int> LearningKeeper::askable() const
{
    QList<int> numbers;
    if (const QuestionBank *bank = m_session.hasBank() ? m_session.bank() : nullptr) {
        // Questions without a right answer have a place in the model but are left out here, so the
        // plan is not offered them.
        for (const Question &question : bank->questions)
            if (question.hasRightAnswer())
                numbers << question.number;
    }
    return numbers;
}

ReviewPlan LearningKeeper::plan(int newPerDay) const
{
    return reviewPlan(*m_model, askable(), m_now(), newPerDay);
}

double LearningKeeper::ticketChance(int ticket, const QDateTime &at) const
{
    return ticketPassChance(*m_model, ticket, at.toMSecsSinceEpoch());
}

double LearningKeeper::examChance(const QDateTime &at) const
{
    const QuestionBank *bank = m_session.hasBank() ? m_session.bank() : nullptr;
    QList<int> tickets;
    // The bank is tested in the loop's condition, so without one the list stays empty. Tickets
    // that have a problem do not enter the chance.
    for (int ticket = 1; bank && ticket <= TicketCount; ++ticket)
        if (ticketProblem(bank, ticket).isEmpty())
            tickets << ticket;
    return examPassChance(*m_model, tickets, at.toMSecsSinceEpoch());
}

QList<int> LearningKeeper::favourites() const
{
    // A set has no order of its own; sorting makes the list the same at each call.
    QList<int> numbers(m_favourites.cbegin(), m_favourites.cend());
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

bool LearningKeeper::toggleFavourite(int question)
{
    const bool favourite = !m_favourites.contains(question);
    // The journal is written before the set changes, so a failed write returns false with the mark
    // as it was. Without a journal the mark is kept in memory and the call succeeds.
    if (JournalStore *journal = m_journal.journal()) {
        try {
            journal->setFavourite(question, favourite);
        } catch (const JournalError &error) {
            m_journal.fail(error);
            return false;
        }
    }
    if (favourite)
        m_favourites.insert(question);
    else
        m_favourites.remove(question);
    return true;
}

QList<int> LearningKeeper::find(QStringView query)
{
    // The index is made at the first search, so a run without one does not pay for it.
    if (!m_search) {
        const QuestionBank *bank = m_session.hasBank() ? m_session.bank() : nullptr;
        m_search.emplace(bank ? bank->questions : QList<Question>());
    }
    return m_search->find(query);
}
