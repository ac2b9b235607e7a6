// The work of one press of Start/Answer on the real window, offscreen, with
// painting left out of the timed part: it runs between presses.

#include "exam.h"
#include "tform1.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int PressesPerTicket = 13; // the start, then one answer per question

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The window as the trainer opens it, on a copy of the demo bank.
class DemoWindow
{
public:
    DemoWindow()
    {
        if (!QFile::copy(QStringLiteral(TAIGUS_DEMO_DIR "/questions.tgq"), m_dir.filePath(QStringLiteral("questions.tgq"))))
            qFatal("cannot copy the demo bank");
        const QString previous = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        m_form = std::make_unique<TForm1>();
        QDir::setCurrent(previous);
        m_form->show();
        if (!QTest::qWaitForWindowExposed(m_form.get()))
            qFatal("the window was not shown");
        QCoreApplication::processEvents();
    }

    Exam &exam() { return m_form->exam(); }

    void chooseTicket(int ticket)
    {
        m_form->findChild<QLabel *>(QStringLiteral("lbTicket"))->setText(QString::number(ticket));
    }

    // A candidate ticks the first answer of every question; some are right.
    void tickFirstAnswer()
    {
        if (QAbstractButton *box = exam().controls().cb[0]; box->isVisible())
            box->setChecked(true);
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TForm1> m_form;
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
            window.exam().lbStartClick();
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
        if (window.exam().testRunning())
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
BENCHMARK(BM_Press)->ArgName("press")->DenseRange(1, PressesPerTicket)->Iterations(300)
    ->UseManualTime()->Unit(benchmark::kMicrosecond);

// The mean press over whole tickets, early and late in the bank.
void BM_PressMeanOfTicket(benchmark::State &state)
{
    playTickets(state, int(state.range(0)), 0);
}
BENCHMARK(BM_PressMeanOfTicket)->ArgName("ticket")->Arg(1)->Arg(30)->Iterations(300)
    ->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
