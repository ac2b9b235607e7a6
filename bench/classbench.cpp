// The class's server under load, on a cluster of its own (run through
// tests/server/withcluster.sh): 300 simulated candidates, each with the
// trainer's own sender, answering as fast as their answers are confirmed;
// then the teacher's report over a million answers.
//
//   withcluster.sh build/.../classbench [--load-seconds=N] [benchmark options]

#include "answerqueue.h"
#include "classreport.h"
#include "classsender.h"
#include "serverconnection.h"
#include "serverschema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <vector>

namespace {

// fillForReport() repeats this number and the three-digit names in its SQL text, so a change here
// has to be made there as well.
constexpr int Candidates = 300;
constexpr int Groups = 10;
constexpr qint64 ReportAnswers = 1000000;
int loadSeconds = 10;

QString env(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    // A variable that is set but empty counts as missing, and qFatal ends the process, so callers
    // don't check the result.
    if (value.isEmpty())
        qFatal("%s is not set: run classbench through tests/server/withcluster.sh", name);
    return value;
}

QString conninfo(const QString &user, const QString &database = QStringLiteral("taigus"))
{
    return QStringLiteral("host=%1 port=%2 dbname=%3 user=%4")
        .arg(env("TAIGUS_PG_HOST"), env("TAIGUS_PG_PORT"), database, user);
}

QString candidateName(int i)
{
    // Padding gives load007 for 7, the same name that lpad builds in fillForReport(), so both
    // benchmarks use one set of people.
    return QStringLiteral("load%1").arg(i, 3, 10, QLatin1Char('0'));
}

QString passwordOf(const QString &person)
{
    return person + QStringLiteral("-secret");
}

QSqlDatabase admin(const QString &database = QStringLiteral("taigus"))
{
    const QString name = QStringLiteral("admin-") + database;
    // One connection is kept per database name. Passing false looks it up without opening it, so a
    // closed one falls through to openServer() under the same name.
    if (QSqlDatabase::contains(name) && QSqlDatabase::database(name, false).isOpen())
        return QSqlDatabase::database(name, false);
    return openServer(QStringLiteral("admin-") + database, {conninfo(env("TAIGUS_PG_ADMIN"), database),
                                                            env("TAIGUS_PG_ADMIN_PASSWORD")});
}

// The database, the schema, 300 candidates in 10 groups and one teacher of
// them all; once.
void setUpClass()
{
    static bool done = false;
    if (done)
        return;
    {
        // The first connection goes to the postgres database because taigus does not exist yet.
        // The inner scope drops this handle before the work on taigus begins.
        QSqlDatabase postgres = admin(QStringLiteral("postgres"));
        runServerSql(postgres, QStringLiteral("CREATE DATABASE taigus"));
        postgres.close();
    }
    QSqlDatabase db = admin();
    upgradeServerSchema(db);
    const auto add = [&](const QString &name, int group, const QString &kind) {
        runServerSql(db, QStringLiteral("SELECT taigus.add_person(?, ?, ?, ?)"),
                     {name, passwordOf(name), QStringLiteral("group%1").arg(group), kind});
    };
    // The remainder deals people out in turn: load000, load010 and load020 go to group0, which
    // makes 30 in each group.
    for (int i = 0; i < Candidates; ++i)
        add(candidateName(i), i % Groups, QStringLiteral("candidate"));
    // The same name and password go in once per group, which puts the one teacher over group0 to
    // group9.
    for (int g = 0; g < Groups; ++g)
        add(QStringLiteral("lead"), g, QStringLiteral("teacher"));
    done = true;
}

qint64 serverValue(const QString &sql)
{
    QSqlQuery query = runServerSql(admin(), sql);
    return query.next() ? query.value(0).toLongLong() : -1;
}

// One candidate in a thread of its own, as a trainer is a process of its
// own: the next answer as soon as the last is confirmed.
class Candidate : public QObject
{
public:
    Candidate(int index, QString queue, const std::atomic<qint64> &until)
        : m_index(index)
        , m_queue(std::move(queue))
        , m_until(until)
    { }

    void start()
    {
        // The sender is made here and not in the constructor, because start() runs in the
        // candidate's own thread and the sender must belong to that thread.
        m_sender = std::make_unique<ClassSender>(m_queue, ServerLogin{conninfo(candidateName(m_index)),
                                                                      passwordOf(candidateName(m_index))});
        connect(m_sender.get(), &ClassSender::waitingChanged, this, [this](int waiting) {
            // A zero that arrives while no answer is outstanding is ignored. Otherwise one answer
            // could be timed twice, or a second chain of answers could start.
            if (waiting != 0 || !m_outstanding)
                return;
            // Cleared before answer() is called, since that call sets it again for the next
            // answer.
            m_outstanding = false;
            latenciesUs.push_back(m_clock.nsecsElapsed() / 1000);
            answer();
        });
        m_test = newClassId();
        started = true;
        answer();
    }

    // Ends the candidate's thread once its sender has closed.
    void stop()
    {
        // The sender is destroyed in the thread that made it, and only then is the event loop told
        // to quit, which lets the wait() in BM_ClassLoad return.
        m_sender.reset();
        QThread::currentThread()->quit();
    }

    // This vector and the count below are plain data: the main thread reads them only after the
    // thread has ended. The two flags are atomic because it polls them while the candidate runs.
    std::vector<qint64> latenciesUs;
    int given = 0;
    std::atomic<bool> started = false;
    std::atomic<bool> finished = false;

private:
    void answer()
    {
        // The deadline is checked before the next answer is counted, and answer() runs again only
        // after a confirmation. So finished also means that everything in given has been
        // confirmed.
        if (QDateTime::currentMSecsSinceEpoch() >= m_until) {
            finished = true;
            return;
        }
        ++given;
        // The flag and the clock are set before the call, so a signal raised from within
        // recordAnswer() would already find them ready.
        m_outstanding = true;
        m_clock.start();
        // The question text joins the candidate and the running count, such as 7-3 for the third
        // answer of candidate 7. No two answers share it, and BM_ClassLoad counts distinct texts
        // to find losses.
        m_sender->recordAnswer({newClassId(), m_test, QStringLiteral("bank-hash"), QStringLiteral("demo.tgq"),
                                QStringLiteral("%1-%2").arg(m_index).arg(given), given % 360 + 1,
                                QStringLiteral("1010"), given % 4 != 0, 3, QDateTime::currentDateTimeUtc()});
    }

    int m_index;
    QString m_queue;
    // A reference to the deadline in BM_ClassLoad, which is declared before the candidates there
    // and so outlives them.
    const std::atomic<qint64> &m_until;
    QString m_test;
    std::unique_ptr<ClassSender> m_sender;
    QElapsedTimer m_clock;
    bool m_outstanding = false;
};

void BM_ClassLoad(benchmark::State &state)
{
    setUpClass();
    for (auto _ : state) {
        QTemporaryDir queues;
        const qint64 before = serverValue(QStringLiteral("SELECT count(*) FROM taigus.answers"));
        // Set once every candidate is answering, so all 300 answer the whole time.
        std::atomic<qint64> until = std::numeric_limits<qint64>::max();
        std::vector<std::unique_ptr<QThread>> threads;
        std::vector<std::unique_ptr<Candidate>> candidates;
        QElapsedTimer wall;
        wall.start();
        for (int i = 0; i < Candidates; ++i) {
            candidates.push_back(
                std::make_unique<Candidate>(i, queues.filePath(QStringLiteral("%1.sqlite").arg(i)), until));
            threads.push_back(std::make_unique<QThread>());
            // Moved before the thread starts, so that the started signal runs start() in the new
            // thread and not in the main one.
            candidates.back()->moveToThread(threads.back().get());
            Candidate *candidate = candidates.back().get();
            QObject::connect(threads.back().get(), &QThread::started, candidate, [candidate] { candidate->start(); });
            threads.back()->start();
        }
        for (auto &candidate : candidates) {
            while (!candidate->started)
                QThread::msleep(5);
        }
        const double startSeconds = wall.nsecsElapsed() / 1e9;
        // All candidates read this one value, so the store ends the load for all of them at the
        // same moment, 10000 ms from now by default.
        until = QDateTime::currentMSecsSinceEpoch() + loadSeconds * 1000;
        wall.restart();
        // A sender that stops confirming would hold the run forever.
        const qint64 giveUp = until + 60000;
        for (auto &candidate : candidates) {
            while (!candidate->finished && QDateTime::currentMSecsSinceEpoch() < giveUp)
                QThread::msleep(20);
        }
        // Taken after the last confirmations, so the rate divides by the time the answers really
        // took, including those still under way at the deadline.
        const double seconds = wall.nsecsElapsed() / 1e9;
        // All at once: each close checkpoints its queue's file.
        for (auto &candidate : candidates)
            QMetaObject::invokeMethod(candidate.get(), [c = candidate.get()] { c->stop(); }, Qt::QueuedConnection);
        // Stops are posted to everyone first and waited for here. Waiting inside the loop above
        // would close the queues one after another.
        for (auto &thread : threads)
            thread->wait();

        std::vector<qint64> latencies;
        qint64 given = 0;
        for (const auto &candidate : candidates) {
            latencies.insert(latencies.end(), candidate->latenciesUs.begin(), candidate->latenciesUs.end());
            given += candidate->given;
        }
        std::sort(latencies.begin(), latencies.end());
        const auto at = [&](double share) {
            // The rank is rounded down: with 1000 latencies the median is index 499, from 0.5 *
            // 999. Microseconds become milliseconds.
            return latencies.empty() ? 0.0 : latencies[size_t(share * double(latencies.size() - 1))] / 1000.0;
        };
        const qint64 arrived = serverValue(QStringLiteral("SELECT count(*) FROM taigus.answers")) - before;
        const qint64 distinct = serverValue(QStringLiteral("SELECT count(DISTINCT question) FROM taigus.answers"
                                                           " WHERE bank = 'bank-hash'"));
        state.counters["candidates"] = Candidates;
        state.counters["start_s"] = startSeconds;
        state.counters["seconds"] = seconds;
        state.counters["answers"] = double(given);
        state.counters["answers_per_s"] = double(given) / seconds;
        state.counters["p50_ms"] = at(0.50);
        state.counters["p99_ms"] = at(0.99);
        state.counters["max_ms"] = at(1.0);
        // Each answer's question text is its own, so a copy under another id shows.
        state.counters["lost"] = double(std::max<qint64>(0, given - distinct));
        state.counters["doubled"] = double(arrived - distinct);
        // Both comparisons are needed. With 1000 given, 998 distinct and 1000 arrived, the totals
        // agree although two answers are lost and two doubled.
        if (arrived != given || distinct != given)
            state.SkipWithError("answers lost or doubled");
    }
}
// One iteration only: a second would send the same question texts again, and the distinct count
// would not grow. Real time is used because the main thread mostly sleeps while others work.
BENCHMARK(BM_ClassLoad)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Fills the server up to a million answers of the 300 candidates, with the
// tests they belong to, in the server itself.
void fillForReport()
{
    setUpClass();
    QSqlDatabase db = admin();
    const qint64 have = serverValue(QStringLiteral("SELECT count(*) FROM taigus.answers"));
    // Only the shortfall is added: after a load run that left 40,000 answers, 960,000 rows go in.
    // The second report benchmark finds the table full and skips the fill.
    if (have < ReportAnswers) {
        // The bank is 'h' here, which keeps these rows out of the distinct count that BM_ClassLoad
        // takes over 'bank-hash'.
        runServerSql(db, QStringLiteral("INSERT INTO taigus.answers (id, candidate, test, bank, bank_name, question,"
                                        " number, ticks, is_right, seconds, answered_at)"
                                        " SELECT gen_random_uuid(), 'load' || lpad((i % 300)::text, 3, '0'),"
                                        " gen_random_uuid(), 'h', 'demo.tgq', 'q-' || (i * 7 % 360),"
                                        " i * 7 % 360 + 1, '1010', i % 5 <> 0, 5, now()"
                                        " FROM generate_series(1, ?) i"),
                     {ReportAnswers - have});
        // Integer division gives 83,333 tests. The right count runs from 8 to 12, so three in five
        // pass, and the end times step back one second each.
        runServerSql(db, QStringLiteral("INSERT INTO taigus.tests (id, candidate, bank, bank_name, kind, ticket,"
                                        " length, answered, right_count, seconds, passed, ended_at)"
                                        " SELECT gen_random_uuid(), 'load' || lpad((i % 300)::text, 3, '0'), 'h',"
                                        " 'demo.tgq', 'ticket', i % 30 + 1, 12, 12, 8 + i % 5, 600, 8 + i % 5 >= 10,"
                                        " now() - i * interval '1 second' FROM generate_series(1, ?) i"),
                     {ReportAnswers / 12});
        // Refreshes the planner's statistics after the bulk insert, so the timed queries are not
        // planned from figures for a nearly empty table.
        runServerSql(db, QStringLiteral("ANALYZE"));
    }
}

void BM_ClassReport(benchmark::State &state)
{
    fillForReport();
    const bool teacher = state.range(0) == 1;
    const QString name = QStringLiteral("report-reader");
    // The same report is read either as the teacher, over a connection of its own, or as the
    // administrator, so the two timings can be compared.
    QSqlDatabase db = teacher ? openServer(name, {conninfo(QStringLiteral("lead")), passwordOf(QStringLiteral("lead"))})
                              : admin();
    int candidates = 0;
    for (auto _ : state) {
        const ClassReport report = readClassReport(db);
        candidates = int(report.candidates.size());
        benchmark::DoNotOptimize(classReportCsv(report));
    }
    state.counters["answers"] = double(serverValue(QStringLiteral("SELECT count(*) FROM taigus.answers")));
    state.counters["candidates"] = candidates;
}
// The queries run in the server's process, so this process's CPU time would leave out most of
// their cost.
BENCHMARK(BM_ClassReport)->ArgName("teacher")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char *argv[])
{
    // Ours, before Google Benchmark sees the rest.
    int kept = 1;
    // Other arguments are moved down over the removed one, and argc shrinks to match, or the
    // benchmark library would reject the option as unrecognized. Text that is not a number parses
    // as 0 and becomes 1 second.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith("--load-seconds="))
            loadSeconds = std::max(1, arg.mid(15).toInt());
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
