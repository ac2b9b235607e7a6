// The journal at the size months of use give it, 10,000 finished tests of
// the demo bank: recording one answer as the candidate gives it (durably, in
// a transaction of its own), opening it as the window does after its first
// frame, and «Статистика» read from it and drawn on the real window.
// Everything runs in a home folder of the benchmarks' own.

#include "bankidentity.h"
#include "bankloader.h"
#include "journal.h"
#include "journalfill.h"
#include "journalkeeper.h"
#include "listenerfanout.h"
#include "journalloading.h"
#include "settings.h"
#include "trainer.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int RecordedTests = 10'000;
constexpr int RecordedAnswers = 1'000;

double microseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

const QString &demoText()
{
    static const QString text = LoadBank(QStringLiteral(TAIGUS_DEMO_DIR "/questions.tgq")).text;
    return text;
}

// HOME points to a folder of the benchmarks' own while one is alive; the
// journal there holds RecordedTests tests and the settings keep it.
class JournalHome
{
public:
    JournalHome()
        : m_realHome(qgetenv("HOME"))
    {
        qputenv("HOME", QFile::encodeName(folder().path()));
        QStandardPaths::setTestModeEnabled(true);
        if (!QFileInfo::exists(journalPath())) {
            fillJournal(journalPath(), demoText(), RecordedTests);
            Settings().setKeepJournal(true);
        }
    }
    ~JournalHome() { qputenv("HOME", m_realHome); }

    // A copy of the filled journal, for a benchmark that writes.
    QString copy(const QString &name) const
    {
        const QString path = folder().filePath(name);
        QFile::remove(path);
        if (!QFile::copy(journalPath(), path))
            qFatal("cannot copy the journal");
        return path;
    }

private:
    static QTemporaryDir &folder()
    {
        static QTemporaryDir made;
        return made;
    }
    QByteArray m_realHome;
};

// Answers of ticket tests into a journal holding none or RecordedTests
// tests; each answer timed alone, each twelfth followed by its test's end.
void BM_JournalRecordAnswer(benchmark::State &state)
{
    const JournalHome home;
    const QString path = state.range(0) > 0 ? home.copy(QStringLiteral("record.sqlite"))
                                            : QDir(QDir::tempPath()).filePath(QStringLiteral("taigus-empty.sqlite"));
    if (state.range(0) == 0)
        QFile::remove(path);
    Journal journal(path);
    journal.setBank(bankHash(demoText()), QStringLiteral("questions.tgq"));
    QList<double> answers;
    QList<double> ends;
    for (auto _ : state) {
        TestOutcome outcome {TestKind::Ticket, 7, 12, {}, 0};
        for (int i = 0; i < RecordedAnswers; ++i) {
            const QuestionResult result {73 + i % 12, {true, false, false}, i % 5 != 0, 20, {}};
            const auto start = Clock::now();
            journal.recordAnswer(outcome.kind, outcome.ticket, outcome.length, result);
            answers << microseconds(Clock::now() - start);
            outcome.results << result;
            if (outcome.results.size() == 12) {
                const auto end = Clock::now();
                journal.recordTest(outcome);
                ends << microseconds(Clock::now() - end);
                outcome.results.clear();
            }
        }
    }
    std::sort(answers.begin(), answers.end());
    std::sort(ends.begin(), ends.end());
    state.counters["median_us"] = answers[answers.size() / 2];
    state.counters["p99_us"] = answers[answers.size() * 99 / 100];
    state.counters["worst_us"] = answers.last();
    state.counters["test_end_median_us"] = ends[ends.size() / 2];
    if (state.range(0) == 0)
        QFile::remove(path);
}
BENCHMARK(BM_JournalRecordAnswer)
    ->ArgName("tests")
    ->Arg(0)
    ->Arg(RecordedTests)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// What the window does after its first frame with the journal kept: hash the
// bank, open the journal (its check included) and read the tickets' verdicts.
void BM_JournalOpen(benchmark::State &state)
{
    const JournalHome home;
    for (auto _ : state) {
        ExamSession session;
        ListenerFanOut listeners;
        session.setListener(&listeners);
        JournalKeeper keeper(session, listeners, nullptr);
        keeper.setBank(demoText(), QStringLiteral("questions.tgq"));
        keeper.setOn(true);
        if (!keeper.journal() || !session.ticketPassed(1))
            qFatal("the journal did not open: %s", qPrintable(keeper.failure()));
    }
}
BENCHMARK(BM_JournalOpen)->ArgName("tests")->Arg(RecordedTests)->Iterations(20)->Unit(benchmark::kMillisecond);

// The statistics read from the journal, without the screen.
void BM_StatisticsRead(benchmark::State &state)
{
    const JournalHome home;
    Journal journal(journalPath());
    journal.setBank(bankHash(demoText()), QStringLiteral("questions.tgq"));
    for (auto _ : state) {
        const JournalStatistics statistics = journal.statistics();
        if (statistics.tests != RecordedTests)
            qFatal("%d tests read", statistics.tests);
        benchmark::DoNotOptimize(statistics);
    }
}
BENCHMARK(BM_StatisticsRead)->ArgName("tests")->Arg(RecordedTests)->Iterations(20)->Unit(benchmark::kMillisecond);

// F5 on the trainer's window, offscreen: the statistics read, the screen
// filled and the whole window painted, until the paint returns. F5 again,
// untimed, closes it between rounds.
void BM_StatisticsShown(benchmark::State &state)
{
    const JournalHome home;
    QFile bank(QStringLiteral(TAIGUS_DEMO_DIR "/questions.tgq"));
    if (!bank.open(QIODevice::ReadOnly))
        qFatal("cannot read the demo bank");
    Trainer window(bank.readAll());
    for (int wait = 0; !window.form().journal().journal() && wait < 100; ++wait)
        QTest::qWait(10);
    if (!window.form().journal().journal())
        qFatal("the journal did not open");
    double slowest = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        QTest::keyClick(&window.form(), Qt::Key_F5);
        window.form().repaint();
        const auto took = Clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        slowest = std::max(slowest, microseconds(took) / 1000);
        if (!window.control(QStringLiteral("Statistics"))->isVisible()
            || !window.text(QStringLiteral("lbStatsSummary")).contains(QStringLiteral("Тестов: 10000")))
            qFatal("the statistics are not shown");
        QTest::keyClick(&window.form(), Qt::Key_F5);
        QCoreApplication::processEvents();
    }
    state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_StatisticsShown)
    ->ArgName("tests")
    ->Arg(RecordedTests)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
