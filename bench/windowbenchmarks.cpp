// The work of one press of Start/Answer on the real window, offscreen, with
// painting left out of the timed part: it runs between presses.

#include "bankformat.h"
#include "examrules.h"
#include "pictureloader.h"
#include "trainer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int PressesPerTicket = 13; // the start, then one answer per question

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The window as the trainer opens it, on the demo bank.
class DemoWindow : public Trainer
{
public:
    DemoWindow()
        : Trainer(demoBank())
    { }

    void chooseTicket(int ticket)
    {
        while (session().ticket() < ticket)
            form().lbRightClick();
    }

    // A candidate ticks the first answer of every question; some are right.
    void tickFirstAnswer()
    {
        if (QAbstractButton *first = box(1); first->isVisible() && !first->isChecked())
            first->click();
    }

private:
    static QByteArray demoBank()
    {
        QFile file(QStringLiteral(TAIGUS_DEMO_DIR "/questions.tgq"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read the demo bank");
        return file.readAll();
    }
};

// Plays whole tickets; only press number `timed` (1-13) counts, or all when 0.
// What the presses leave for later, painting included, runs untimed after each.
void playTickets(benchmark::State &state, int ticket, int timed)
{
    DemoWindow window;
    window.chooseTicket(ticket);
    double slowest = 0;
    double deferred = 0;
    qint64 presses = 0;
    for (auto _ : state) {
        double pressTime = 0;
        for (int press = 1; press <= PressesPerTicket; ++press) {
            window.tickFirstAnswer();
            const auto start = Clock::now();
            window.form().lbStartClick();
            const double took = seconds(Clock::now() - start);
            const auto afterStart = Clock::now();
            QCoreApplication::processEvents();
            const double later = seconds(Clock::now() - afterStart);
            if (timed == 0 || press == timed) {
                pressTime += took;
                deferred += later;
                slowest = std::max(slowest, took);
                ++presses;
            }
        }
        if (window.testRunning())
            qFatal("the ticket did not end after %d presses", PressesPerTicket);
        state.SetIterationTime(pressTime / (timed == 0 ? PressesPerTicket : 1));
    }
    state.counters["slowest_us"] = slowest * 1e6;
    state.counters["deferred_us"] = deferred / double(presses) * 1e6;
}

// One row per press of ticket 1: the start, answers 1-11, the last answer with the report.
void BM_Press(benchmark::State &state)
{
    playTickets(state, 1, int(state.range(0)));
}
BENCHMARK(BM_Press)
    ->ArgName("press")
    ->DenseRange(1, PressesPerTicket)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The mean press over whole tickets, early and late in the bank.
void BM_PressMeanOfTicket(benchmark::State &state)
{
    playTickets(state, int(state.range(0)), 0);
}
BENCHMARK(BM_PressMeanOfTicket)
    ->ArgName("ticket")
    ->Arg(1)
    ->Arg(TicketCount)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A press in a marathon through a bank of 360 and of 10,000 questions: the
// press answers the question on screen and shows the next, whatever the
// bank's size. Each iteration is one press, from the start of the marathon
// on; work left for later is run untimed.
void BM_MarathonPress(benchmark::State &state)
{
    const int questions = int(state.range(0));
    Trainer window(makeBank(standardQuestions(questions)));
    window.closeMessages();
    QTest::keyClick(&window.form(), Qt::Key_F7);
    double slowest = 0;
    for (auto _ : state) {
        if (!window.testRunning())
            QTest::keyClick(&window.form(), Qt::Key_F7);
        window.box(1)->click();
        const auto start = Clock::now();
        window.form().lbStartClick();
        const double took = seconds(Clock::now() - start);
        state.SetIterationTime(took);
        slowest = std::max(slowest, took);
        QCoreApplication::processEvents();
    }
    state.counters["slowest_us"] = slowest * 1e6;
}
BENCHMARK(BM_MarathonPress)
    ->ArgName("questions")
    ->Arg(360)
    ->Arg(10'000)
    ->Iterations(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Decoding a question's picture for the pane beside the answers, as the
// window does off its thread: a 1200 × 800 JPEG and the demo's SVG table, at
// a ratio of 1 and of 2 (the pane at 200 %).
void BM_DecodePicture(benchmark::State &state, const QString &path)
{
    const qreal ratio = qreal(state.range(0));
    const QSize pane(188, 245);
    for (auto _ : state) {
        const LoadedPicture picture = loadPicture(path, pane, ratio);
        if (picture.image.isNull())
            qFatal("%s", qPrintable(picture.error));
        benchmark::DoNotOptimize(picture.image.constBits());
    }
}

QString benchJpeg()
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    if (!QFile::exists(path)) {
        QImage image(1200, 800, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
        image.save(path, "JPEG", 85);
    }
    return path;
}

BENCHMARK_CAPTURE(BM_DecodePicture, jpeg1200x800, benchJpeg())
    ->ArgName("ratio")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodePicture, demoSvg, QStringLiteral(TAIGUS_DEMO_DIR "/pictures/binary-place-values.svg"))
    ->ArgName("ratio")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

// A press onto a question whose picture is a JPEG not decoded yet: the press
// does not wait for it. Every question of the bank has one.
void BM_PressOntoPicture(benchmark::State &state)
{
    QList<BankQuestion> questions = standardQuestions(QuestionsPerTicket);
    for (BankQuestion &question : questions)
        question.picture = QStringLiteral("photo.jpg");
    Trainer window(makeBank(questions));
    QFile::copy(benchJpeg(), QDir(window.folder()).filePath(QStringLiteral("photo.jpg")));
    double slowest = 0;
    for (auto _ : state) {
        if (!window.testRunning())
            window.form().lbStartClick();
        const auto start = Clock::now();
        window.form().lbStartClick();
        const double took = seconds(Clock::now() - start);
        state.SetIterationTime(took);
        slowest = std::max(slowest, took);
        QTest::qWait(20); // the picture decodes and is drawn, untimed
    }
    state.counters["slowest_us"] = slowest * 1e6;
}
BENCHMARK(BM_PressOntoPicture)->Iterations(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A wording of 10 MB on question 1, and what the candidate does with it on
// screen: the press that shows it (step 1), the press that answers it and
// shows the next question (step 2), the last answer, which shows the report
// with it among the mistakes (step 3), opening the review of that mistake
// (step 4), or a tick of the clock beside it (step 0).
// Unlike the rows above, the painting that follows is timed too, as laying
// out a long text is where the time would go; handler_us is the handler alone.
void BM_TenMegabyteWording(benchmark::State &state)
{
    const int step = int(state.range(0));
    QList<BankQuestion> questions = standardQuestions(QuestionsPerTicket);
    QString wording = QStringLiteral("Очень длинная формулировка вопроса. ");
    while (wording.size() < 10'000'000)
        wording += wording;
    questions[0].wording = wording.first(10'000'000);
    Trainer window(makeBank(questions));
    window.closeMessages();
    auto *timer = window.control<QTimer>(QStringLiteral("Timer1"));
    const auto act = [&] {
        if (step == 0)
            QMetaObject::invokeMethod(timer, "timeout");
        else if (step == 4)
            window.click(QStringLiteral("lbReview"));
        else
            window.pressStart();
    };
    double slowest = 0;
    double handlers = 0;
    for (auto _ : state) {
        // Untimed: a test with the long wording on screen, or about to be; for
        // the report, the twelfth question on screen with the long one wrong.
        if (!window.testRunning() && step != 1)
            window.pressStart();
        while ((step == 3 || step == 4) && window.testRunning() && window.session().test().place() < QuestionsPerTest)
            window.pressStart();
        if (step == 4)
            window.pressStart(); // the report
        QCoreApplication::processEvents();
        if (step == 0 && window.text(QStringLiteral("lbQuestion")).size() != 10'000'000)
            qFatal("the long wording is not on screen");

        const auto start = Clock::now();
        act();
        const auto handled = Clock::now();
        QCoreApplication::processEvents();
        const double took = seconds(Clock::now() - start);
        state.SetIterationTime(took);
        slowest = std::max(slowest, took);
        handlers += seconds(handled - start);

        // Untimed: the rest of the ticket, so the next round starts afresh.
        if (step == 4)
            window.click(QStringLiteral("lbReview")); // back to the report
        if (step != 0) {
            while (window.testRunning())
                window.pressStart();
            QCoreApplication::processEvents();
        }
    }
    state.counters["slowest_us"] = slowest * 1e6;
    state.counters["handler_us"] = handlers / double(state.iterations()) * 1e6;
}
BENCHMARK(BM_TenMegabyteWording)
    ->ArgName("step")
    ->DenseRange(0, 4)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
