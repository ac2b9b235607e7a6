// Loading, validating and cutting questions out of banks: the demo bank and
// synthetic ones from 1 MiB up to the loader's cap, in the code page, in
// UTF-8 with a mark and in UTF-8 without one (read twice: the code page is
// ruled out first).

#include "bankerror.h"
#include "bankloader.h"
#include "bankvalidator.h"
#include "extraction.h"
#include "lookuproutines.h"
#include "peakmemory.h"
#include "questionbank.h"
#include "readdecode.h"
#include "syntheticbank.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>

namespace {

using Clock = std::chrono::steady_clock;

// The two literals are joined at compile time, so the macro must expand to a string literal.
const QString DemoBank = QStringLiteral(TAIGUS_DEMO_DIR "/questions.tgq");
constexpr qsizetype MiB = 1 << 20;

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Made on first use and kept for the whole run; the files are far too big to ship.
QString syntheticBankFile(BankEncoding encoding, int mebibytes)
{
    // Static, so the folder and its files last until the program ends and are then removed. Every
    // benchmark that asks for the same encoding and size gets the same file.
    static QTemporaryDir folder;
    static QHash<QString, QString> made;
    const QString name = QStringLiteral("%1-%2MiB.tgq").arg(QLatin1StringView(encodingName(encoding))).arg(mebibytes);
    if (const auto found = made.constFind(name); found != made.cend())
        return *found;
    const QString path = folder.filePath(name);
    const QByteArray bytes = makeSyntheticBank(encoding, mebibytes * MiB);
    QFile file(path);
    // A short write counts as a failure too. qFatal ends the run, so no row is measured on a
    // truncated bank.
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    made.insert(name, path);
    return path;
}

qint64 fileSize(const QString &path)
{
    return QFile(path).size();
}

// Times LoadBank and the read+decode floor on the same file in turns, so both
// see the same cache and machine state; the row's time is LoadBank's.
void loadAgainstFloor(benchmark::State &state, const QString &path)
{
    const qint64 bytes = fileSize(path);
    double loadTotal = 0;
    double floorTotal = 0;
    // Flipped on each iteration, so that the two loaders take turns at going first and neither
    // gains steadily from what the other left in the caches.
    bool floorFirst = false;
    for (auto _ : state) {
        double load = 0;
        double floor = 0;
        auto timeLoad = [&] {
            const auto start = Clock::now();
            const QString text = LoadBank(path).text;
            // The clock stops while text is still alive, so freeing it is not timed.
            load = seconds(Clock::now() - start);
            benchmark::DoNotOptimize(text.constData());
        };
        auto timeFloor = [&] {
            const auto start = Clock::now();
            const QString text = readAndDecode(path);
            floor = seconds(Clock::now() - start);
            benchmark::DoNotOptimize(text.constData());
        };
        floorFirst = !floorFirst;
        if (floorFirst) {
            timeFloor();
            timeLoad();
        } else {
            timeLoad();
            timeFloor();
        }
        loadTotal += load;
        floorTotal += floor;
        // Hands the library the time of LoadBank alone; the floor's run in the same iteration
        // stays out of the row. It takes effect through UseManualTime in the registrations.
        state.SetIterationTime(load);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetComplexityN(bytes);
    state.counters["MiB"] = double(bytes) / MiB;
    // The mean time of one floor run, from seconds to milliseconds.
    state.counters["floor_ms"] = floorTotal / double(state.iterations()) * 1e3;
    // A ratio of totals, so long runs weigh more than short ones. Totals of 30 ms and 20 ms give
    // 1.5.
    state.counters["load/floor"] = loadTotal / floorTotal;
}

void BM_LoadDemoBank(benchmark::State &state)
{
    loadAgainstFloor(state, DemoBank);
}
BENCHMARK(BM_LoadDemoBank)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_LoadSyntheticBank(benchmark::State &state, BankEncoding encoding)
{
    loadAgainstFloor(state, syntheticBankFile(encoding, int(state.range(0))));
}
// Complexity fits the times of the four sizes to a line, using the N that loadAgainstFloor sets
// from the file's bytes.
BENCHMARK_CAPTURE(BM_LoadSyntheticBank, codepage, BankEncoding::CodePage)
    ->ArgName("MiB")
    ->Arg(1)
    ->Arg(8)
    ->Arg(32)
    ->Arg(63)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_LoadSyntheticBank, utf8mark, BankEncoding::Utf8WithMark)
    ->ArgName("MiB")
    ->Arg(1)
    ->Arg(8)
    ->Arg(32)
    ->Arg(63)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_LoadSyntheticBank, utf8nomark, BankEncoding::Utf8WithoutMark)
    ->ArgName("MiB")
    ->Arg(1)
    ->Arg(8)
    ->Arg(32)
    ->Arg(63)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Resident bytes each loader adds above a child that loads nothing, per byte
// of the file; the smallest of a few runs, since other noise only adds.
void BM_LoadPeakMemory(benchmark::State &state, BankEncoding encoding)
{
    const QString path = syntheticBankFile(encoding, int(state.range(0)));
    const qint64 bytes = fileSize(path);
    constexpr int Runs = 3;
    // Starts at the largest value, so the first reading replaces it and later ones can only lower
    // it.
    qint64 empty = std::numeric_limits<qint64>::max();
    qint64 loaded = empty;
    qint64 floor = empty;
    for (auto _ : state) {
        // The three kinds are measured in turn within each run, so a passing disturbance does not
        // fall on all the readings of one kind.
        for (int run = 0; run < Runs; ++run) {
            empty = std::min(empty, childPeakBytes(PeakLoader::Nothing, path));
            loaded = std::min(loaded, childPeakBytes(PeakLoader::LoadBank, path));
            floor = std::min(floor, childPeakBytes(PeakLoader::readAndDecode, path));
        }
    }
    state.counters["MiB"] = double(bytes) / MiB;
    state.counters["empty_MiB"] = double(empty) / MiB;
    // Taking off the empty child leaves what the loading itself added. With 20 MiB empty, 100 MiB
    // loaded and a file of 32 MiB, the extra is 80 MiB, or 2.5 bytes per byte of the file.
    state.counters["load_extra_MiB"] = double(loaded - empty) / MiB;
    state.counters["load_extra/file"] = double(loaded - empty) / double(bytes);
    state.counters["floor_extra/file"] = double(floor - empty) / double(bytes);
}
// One iteration is fixed because the body repeats its measurement itself; otherwise the library
// would choose the count by time. The row's time is that of running the children, and the results
// are in the counters.
BENCHMARK_CAPTURE(BM_LoadPeakMemory, codepage, BankEncoding::CodePage)
    ->ArgName("MiB")
    ->Arg(1)
    ->Arg(8)
    ->Arg(32)
    ->Arg(63)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadPeakMemory, utf8mark, BankEncoding::Utf8WithMark)
    ->ArgName("MiB")
    ->Arg(1)
    ->Arg(8)
    ->Arg(32)
    ->Arg(63)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadPeakMemory, utf8nomark, BankEncoding::Utf8WithoutMark)
    ->ArgName("MiB")
    ->Arg(1)
    ->Arg(8)
    ->Arg(32)
    ->Arg(63)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Banks of 1 to 63 MiB, to fit the time to their size.
void overBankSizes(benchmark::internal::Benchmark *family)
{
    family->ArgName("MiB")->Arg(1)->Arg(8)->Arg(32)->Arg(63)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

void validate(benchmark::State &state, const QString &path)
{
    // Loaded before the loop, so neither reading nor decoding is in the time.
    const QString text = LoadBank(path).text;
    // Lives outside the loop because the counters below read the result of the last iteration.
    BankCheck check;
    for (auto _ : state) {
        check = validateBank(text);
        benchmark::DoNotOptimize(check.questionCount);
    }
    state.SetBytesProcessed(state.iterations() * fileSize(path));
    // N is the number of characters, the size of what validateBank is given, while the throughput
    // above is in bytes of the file. The two differ in UTF-8, where a Cyrillic letter takes two
    // bytes.
    state.SetComplexityN(text.size());
    state.counters["questions"] = check.questionCount;
    state.counters["problems"] = double(check.problems.size());
}

void BM_ValidateDemoBank(benchmark::State &state)
{
    validate(state, DemoBank);
}
BENCHMARK(BM_ValidateDemoBank)->Unit(benchmark::kMicrosecond);

void BM_ValidateSyntheticBank(benchmark::State &state, BankEncoding encoding)
{
    validate(state, syntheticBankFile(encoding, int(state.range(0))));
}
BENCHMARK_CAPTURE(BM_ValidateSyntheticBank, codepage, BankEncoding::CodePage)->Apply(overBankSizes);
BENCHMARK_CAPTURE(BM_ValidateSyntheticBank, utf8mark, BankEncoding::Utf8WithMark)->Apply(overBankSizes);
BENCHMARK_CAPTURE(BM_ValidateSyntheticBank, utf8nomark, BankEncoding::Utf8WithoutMark)->Apply(overBankSizes);

// Validation and the questions cut out of the same layout: what the trainer
// does once with a bank, after its first frame.
void readAll(benchmark::State &state, const QString &path)
{
    const QString text = LoadBank(path).text;
    qsizetype questions = 0;
    for (auto _ : state) {
        // Made and destroyed within the iteration, so freeing the questions is part of the time.
        const QuestionBank bank = readQuestions(text);
        questions = bank.questions.size();
        benchmark::DoNotOptimize(questions);
    }
    state.SetBytesProcessed(state.iterations() * fileSize(path));
    state.SetComplexityN(text.size());
    state.counters["questions"] = double(questions);
}

void BM_ReadQuestionsDemoBank(benchmark::State &state)
{
    readAll(state, DemoBank);
}
BENCHMARK(BM_ReadQuestionsDemoBank)->Unit(benchmark::kMicrosecond);

void BM_ReadQuestionsSyntheticBank(benchmark::State &state)
{
    readAll(state, syntheticBankFile(BankEncoding::Utf8WithMark, int(state.range(0))));
}
BENCHMARK(BM_ReadQuestionsSyntheticBank)->Apply(overBankSizes);

// Refusing a file over the cap costs the same whatever its size: nothing is read.
void BM_RefuseOverCap(benchmark::State &state)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("huge.tgq"));
    QFile file(path);
    // Resizing sets the length without writing the contents. The argument is in GiB and 64 bits
    // wide, so 20 << 30, or 21474836480 bytes, does not overflow.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(state.range(0) << 30))
        qFatal("cannot make a sparse file");
    file.close();
    for (auto _ : state) {
        // The exception is the expected outcome, and throwing and catching it is part of the time.
        // Reaching the line after the call means that the file was accepted, which is marked as an
        // error.
        try {
            LoadBank(path);
            state.SkipWithError("an over-cap file was read");
        } catch (const BankError &) { }
    }
}
BENCHMARK(BM_RefuseOverCap)->ArgName("GiB")->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

// Everything one press reads from the bank for a question.
void BM_ExtractQuestion(benchmark::State &state)
{
    const QString bank = LoadBank(DemoBank).text;
    const int question = int(state.range(0));
    int answers = 0;
    for (auto _ : state) {
        const QString block = WithoutMediaLines(SelectQuestionBlock(bank, question));
        const QString wording = ExtractQuestionText(block).toString();
        answers = CountAnswers(block);
        // Answers are numbered from 1, so the last one is k == answers.
        for (int k = 1; k <= answers; ++k) {
            const QString answer = AnswerText(block, k);
            benchmark::DoNotOptimize(answer.constData());
        }
        const QList<int> key = ReadAnswerKey(block);
        benchmark::DoNotOptimize(wording.constData());
        benchmark::DoNotOptimize(key.constData());
    }
    // A question that is not in the bank would give a time for cutting nothing, so fewer than two
    // answers mark the row as an error.
    if (answers < 2)
        state.SkipWithError("the demo bank lacks this question");
    state.counters["answers"] = answers;
}
// Both questions must exist in the demo bank, or the check above turns their row into an error.
BENCHMARK(BM_ExtractQuestion)->ArgName("question")->Arg(1)->Arg(360)->Unit(benchmark::kMicrosecond);

} // namespace
