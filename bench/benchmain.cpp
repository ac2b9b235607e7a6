#include "fontsubstitutes.h"
#include "journalfill.h"
#include "peakmemory.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <malloc.h>

int main(int argc, char *argv[])
{
    if (const std::optional<int> code = runPeakChild(argc, argv))
        return *code;
    if (const std::optional<int> code = runJournalFill(argc, argv))
        return *code;

    // The trainer loads its bank once, into pages fresh from the kernel, and
    // on this kind of machine a page fault costs more than decoding the page.
    // A fixed threshold stops malloc from keeping freed big blocks for the
    // next iteration, which would time a heap no real start has.
    if (qEnvironmentVariableIsEmpty("TAIGUS_BENCH_WARM_HEAP"))
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);

    // The window benchmarks need no display; painting is not what they time.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    installFontSubstitutes();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
