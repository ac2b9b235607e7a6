// The pictures of a bank shaped like the driving-exam banks (the generated
// one of tests/drivingbank): one 604 × 225 WebP decoded off the window's
// thread, as the window's picture cache does it, the first such decoding
// with Qt's WebP plugin loaded on the way, and the check of every picture
// the trainer makes at start; and a press onto a question whose picture is
// not decoded yet, on the window itself.

#include "bankloader.h"
#include "pictureloader.h"
#include "picturesurvey.h"
#include "questionbank.h"
#include "trainer.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

// Written by the generator in a process of its own: this one must not have
// loaded the WebP plugin before its first decoding, which is timed.
const QString &drivingBankFolder()
{
    static QTemporaryDir dir;
    static const bool written = [] {
        QProcess generator;
        generator.start(QStringLiteral(MAKE_DRIVING_BANK), {dir.path()});
        return generator.waitForFinished(120'000) && generator.exitCode() == 0;
    }();
    if (!written)
        qFatal("make-driving-bank failed");
    static const QString folder = dir.path();
    return folder;
}

QString drivingPicture()
{
    return QDir(drivingBankFolder()).filePath(QStringLiteral("pictures/q001.jpg"));
}

// One decoding on a pool of one thread, as PictureCache runs it; the time
// from handing it over to having the picture back.
double decodeOffThread(QThreadPool &pool, const QString &path, QSize box, qreal ratio)
{
    LoadedPicture picture;
    const auto start = std::chrono::steady_clock::now();
    pool.start([&] { picture = loadPicture(path, box, ratio); });
    pool.waitForDone();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (picture.image.isNull())
        qFatal("%s", qPrintable(picture.error));
    return took;
}

// The first decoding of the process, plugin loading included; measured once.
double firstDecodeSeconds()
{
    static const double took = [] {
        QThreadPool pool;
        pool.setMaxThreadCount(1);
        return decodeOffThread(pool, drivingPicture(), QSize(400, 225), 1.0);
    }();
    return took;
}

// Into a pane of width × 225 at a ratio of 1 or 2 (the window at 200 %).
void BM_DecodeDrivingWebP(benchmark::State &state)
{
    const QSize box(int(state.range(0)), 225);
    const qreal ratio = qreal(state.range(1));
    const QString path = drivingPicture();
    const double first = firstDecodeSeconds();
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    for (auto _ : state)
        state.SetIterationTime(decodeOffThread(pool, path, box, ratio));
    state.counters["first_decode_ms"] = first * 1e3;
}
BENCHMARK(BM_DecodeDrivingWebP)
    ->ArgNames({"width", "ratio"})
    ->Args({188, 1})
    ->Args({400, 1})
    ->Args({604, 1})
    ->Args({604, 2})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// surveyPictures on the 360 questions, 240 of them with a picture: every
// file's checks and bytes read (warm in the page cache), no decoding.
void BM_SurveyDrivingBank(benchmark::State &state)
{
    const QString bank = QDir(drivingBankFolder()).filePath(QStringLiteral("questions.tgq"));
    const QuestionBank questions = readQuestions(LoadBank(bank).text);
    int unshown = 0;
    for (auto _ : state) {
        const PictureSurvey survey = surveyPictures(questions.questions, bank);
        unshown = survey.unshownPictures;
        benchmark::DoNotOptimize(survey.startLine.constData());
    }
    if (unshown != 0)
        qFatal("the driving bank has %d pictures that cannot be shown", unshown);
    state.counters["pictures"] = 240;
    state.counters["per_picture"]
        = benchmark::Counter(240, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SurveyDrivingBank)->Unit(benchmark::kMillisecond);

// Each press answers the question on screen and shows the next, two in
// three with a WebP picture the window has not decoded: the press hands it
// to the picture thread and does not wait. The decoding and the painting
// run untimed after it.
void BM_PressOntoDrivingPicture(benchmark::State &state)
{
    QFile bankFile(QDir(drivingBankFolder()).filePath(QStringLiteral("questions.tgq")));
    if (!bankFile.open(QIODevice::ReadOnly))
        qFatal("cannot read the driving bank");
    Trainer window(bankFile.readAll());
    const QDir to(window.folder());
    to.mkdir(QStringLiteral("pictures"));
    for (QDirIterator it(QDir(drivingBankFolder()).filePath(QStringLiteral("pictures")), QDir::Files); it.hasNext();) {
        const QString picture = it.next();
        QFile::copy(picture, to.filePath(QStringLiteral("pictures/") + it.fileName()));
    }
    double slowest = 0;
    for (auto _ : state) {
        if (!window.testRunning())
            window.form().lbStartClick();
        window.box(1)->click();
        const auto start = std::chrono::steady_clock::now();
        window.form().lbStartClick();
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(took);
        slowest = std::max(slowest, took);
        QTest::qWait(20);
    }
    state.counters["slowest_us"] = slowest * 1e6;
}
BENCHMARK(BM_PressOntoDrivingPicture)->Iterations(120)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
