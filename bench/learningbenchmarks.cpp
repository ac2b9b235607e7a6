// The learning model at the size months of use give it: an answer recorded
// into the journal and the model together, the review's plan and the 30
// tickets' chances from 100,000 answers, and a keystroke of the search over
// 10,000 questions.

#include "bankidentity.h"
#include "bankloader.h"
#include "examrules.h"
#include "journal.h"
#include "journalfill.h"
#include "memorymodel.h"
#include "passchance.h"
#include "questionbank.h"
#include "questionidentity.h"
#include "reviewplan.h"
#include "searchindex.h"

#include <QDir>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

const QString &demoText()
{
    static const QString text = LoadBank(QStringLiteral(TAIGUS_DEMO_DIR "/questions.tgq")).text;
    return text;
}

const QList<Question> &demoQuestions()
{
    static const QList<Question> questions = readQuestions(demoText()).questions;
    return questions;
}

QList<int> answerCounts(const QList<Question> &questions)
{
    QList<int> counts;
    for (const Question &question : questions)
        counts.append(int(question.answers.size()));
    return counts;
}

const qint64 Now = QDateTime(QDate(2026, 6, 1), QTime(18, 0), Qt::UTC).toMSecsSinceEpoch();

// Each answer timed alone: written into the journal, then into the model.
void BM_RecordAnswerWithModel(benchmark::State &state)
{
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("taigus-learning-bench.sqlite"));
    QFile::remove(path);
    Journal journal(path);
    journal.setBank(bankHash(demoText()), QStringLiteral("questions.tgq"));
    QStringList identities;
    for (const Question &question : demoQuestions())
        identities.append(questionIdentity(question));
    journal.setQuestionIdentities(identities);
    MemoryModel model(answerCounts(demoQuestions()));
    QList<double> times;
    qint64 at = Now;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const QuestionResult result {1 + i % 360, {true, false, false}, i % 5 != 0, 20, {}};
            at += 20'000;
            const auto start = Clock::now();
            journal.recordLearningAnswer(result);
            model.record(result.question, result.right, at);
            times << std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["p99_us"] = times[times.size() * 99 / 100];
    QFile::remove(path);
}
BENCHMARK(BM_RecordAnswerWithModel)->Iterations(1)->Unit(benchmark::kMillisecond);

// 100,000 answers over 90 days, as the journal's history gives them.
const QList<RecordedAnswer> &longHistory()
{
    static const QList<RecordedAnswer> history = [] {
        QList<RecordedAnswer> made;
        QRandomGenerator random(32);
        constexpr int Answers = 100'000;
        for (int i = 0; i < Answers; ++i) {
            const qint64 at = Now - 90 * MsPerDay + qint64(i) * (90 * MsPerDay / Answers);
            made.append({1 + int(random.bounded(360)), random.bounded(10) < 7, at, false});
        }
        return made;
    }();
    return history;
}

QList<int> everyQuestion()
{
    QList<int> all;
    for (int q = 1; q <= 360; ++q)
        all.append(q);
    return all;
}

// range 1: the model built from the whole history first, as at the bank's
// opening; 0: from the model kept up to date answer by answer.
void BM_ReviewPlanAndChances(benchmark::State &state)
{
    const QList<RecordedAnswer> &history = longHistory();
    const QList<int> askable = everyQuestion();
    MemoryModel kept(answerCounts(demoQuestions()));
    for (const RecordedAnswer &answer : history)
        kept.record(answer.question, answer.right, answer.answeredAtMs);
    for (auto _ : state) {
        MemoryModel model = kept;
        if (state.range(0)) {
            model = MemoryModel(answerCounts(demoQuestions()));
            for (const RecordedAnswer &answer : history)
                model.record(answer.question, answer.right, answer.answeredAtMs);
        }
        const ReviewPlan plan = reviewPlan(model, askable, QDateTime::fromMSecsSinceEpoch(Now, Qt::UTC));
        double sum = 0;
        for (int ticket = 1; ticket <= TicketCount; ++ticket)
            sum += ticketPassChance(model, ticket, Now + ChanceAheadMs);
        benchmark::DoNotOptimize(plan);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReviewPlanAndChances)->ArgName("rebuilt")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The history read back from a journal of 100,000 answers, as at the bank's
// opening, and the model built from it.
void BM_HistoryReadAndModelBuilt(benchmark::State &state)
{
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("taigus-history-bench.sqlite"));
    QFile::remove(path);
    qint64 clock = Now - 90 * MsPerDay;
    Journal journal(path, [&clock] { return QDateTime::fromMSecsSinceEpoch(clock += 77'760, Qt::UTC); });
    journal.setDurable(false);
    journal.setBank(bankHash(demoText()), QStringLiteral("questions.tgq"));
    QStringList identities;
    for (const Question &question : demoQuestions())
        identities.append(questionIdentity(question));
    journal.setQuestionIdentities(identities);
    for (const RecordedAnswer &answer : longHistory()) {
        const QuestionResult result {answer.question, {answer.right}, answer.right, 20, {}};
        journal.recordLearningAnswer(result);
    }
    for (auto _ : state) {
        MemoryModel model(answerCounts(demoQuestions()));
        for (const RecordedAnswer &answer : journal.answerHistory())
            model.record(answer.question, answer.right, answer.answeredAtMs);
        benchmark::DoNotOptimize(model);
    }
    QFile::remove(path);
}
BENCHMARK(BM_HistoryReadAndModelBuilt)->Iterations(10)->Unit(benchmark::kMillisecond);

// What the window's thread still reads of such a journal when the bank opens:
// how many answers there are and the favourites. A history this long is then
// read on a thread of its own, with what an updated bank carried over.
void BM_HistoryOpeningOnWindowThread(benchmark::State &state)
{
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("taigus-opening-bench.sqlite"));
    QFile::remove(path);
    qint64 clock = Now - 90 * MsPerDay;
    Journal journal(path, [&clock] { return QDateTime::fromMSecsSinceEpoch(clock += 77'760, Qt::UTC); });
    journal.setDurable(false);
    journal.setBank(bankHash(demoText()), QStringLiteral("questions.tgq"));
    QStringList identities;
    for (const Question &question : demoQuestions())
        identities.append(questionIdentity(question));
    journal.setQuestionIdentities(identities);
    for (const RecordedAnswer &answer : longHistory()) {
        const QuestionResult result {answer.question, {answer.right}, answer.right, 20, {}};
        journal.recordLearningAnswer(result);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(journal.storedAnswers());
        benchmark::DoNotOptimize(journal.favourites());
    }
    QFile::remove(path);
}
BENCHMARK(BM_HistoryOpeningOnWindowThread)->Iterations(10)->Unit(benchmark::kMillisecond);

// «Статистика»'s reading of 10,000 tests (120,000 answers) with the
// questions known by their identities, the first call giving the old
// answers theirs (untimed).
void BM_StatisticsReadByIdentity(benchmark::State &state)
{
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("taigus-statistics-bench.sqlite"));
    QFile::remove(path);
    fillJournal(path, demoText(), 10'000);
    Journal journal(path);
    journal.setBank(bankHash(demoText()), QStringLiteral("questions.tgq"));
    QStringList identities;
    for (const Question &question : demoQuestions())
        identities.append(questionIdentity(question));
    journal.setQuestionIdentities(identities);
    for (auto _ : state) {
        const JournalStatistics statistics = journal.statistics();
        if (statistics.tests != 10'000)
            qFatal("%d tests read", statistics.tests);
        benchmark::DoNotOptimize(statistics);
    }
    QFile::remove(path);
}
BENCHMARK(BM_StatisticsReadByIdentity)->Iterations(20)->Unit(benchmark::kMillisecond);

// 10,000 questions of Russian words in their forms, from a fixed seed.
QList<Question> largeBank()
{
    const QStringList stems = {QStringLiteral("устройств"), QStringLiteral("памят"), QStringLiteral("процессор"),
        QStringLiteral("клавиатур"), QStringLiteral("сет"), QStringLiteral("файл"), QStringLiteral("програм"),
        QStringLiteral("данн"), QStringLiteral("систем"), QStringLiteral("сигнал"), QStringLiteral("адрес"),
        QStringLiteral("маршрутизатор"), QStringLiteral("таблиц"), QStringLiteral("ячейк"), QStringLiteral("формул")};
    const QStringList endings = {QStringLiteral("а"), QStringLiteral("ы"), QStringLiteral("ами"), QStringLiteral("ах"),
        QStringLiteral("ой"), QStringLiteral("ом"), QStringLiteral("ов"), QStringLiteral("")};
    QRandomGenerator random(10'000);
    auto sentence = [&](int words) {
        QStringList made;
        for (int w = 0; w < words; ++w) {
            // Most words are rare: a stem of the list or one made up.
            QString stem = random.bounded(4) == 0
                ? stems[random.bounded(int(stems.size()))]
                : stems[random.bounded(int(stems.size()))] + QString::number(random.bounded(3000));
            made.append(stem + endings[random.bounded(int(endings.size()))]);
        }
        return made.join(u' ');
    };
    QList<Question> bank;
    for (int number = 1; number <= 10'000; ++number) {
        Question question {number, sentence(14), {}, {}};
        for (int k = 0; k < 4; ++k) {
            question.answers.append(sentence(5));
            question.key.append(k == 0);
        }
        question.explanation = sentence(30);
        bank.append(question);
    }
    return bank;
}

void BM_SearchKeystroke(benchmark::State &state)
{
    static const SearchIndex index(largeBank());
    const QString typed = QStringLiteral("памяти процессора таблицы");
    int length = 0;
    qsizetype found = 0;
    for (auto _ : state) {
        length = length % int(typed.size()) + 1;
        found += index.find(QStringView(typed).first(length)).size();
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMicrosecond);

void BM_SearchIndexBuild(benchmark::State &state)
{
    const QList<Question> bank = largeBank();
    for (auto _ : state)
        benchmark::DoNotOptimize(SearchIndex(bank));
}
BENCHMARK(BM_SearchIndexBuild)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
