// The trainer's own start-up (as main.cpp does it, in the working directory's
// bank) up to its first frame, then the process ends. With --idle-mid-test it
// stays up instead, with a test started, for measuring the idle cost of the
// running clock.

#include "firstframeprobe.h"
#include "fontconfigahead.h"
#include "fontsubstitutes.h"
#include "tform1.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    const qint64 mainEntered = realtimeNs();
    const bool idleMidTest = argc > 1 && std::strcmp(argv[1], "--idle-mid-test") == 0;

    FontconfigAhead fonts;
    QApplication application(argc, argv);
    installFontSubstitutes();
    fonts.wait();
    TForm1 Form1;
    auto *probe = new FirstFrameProbe(&Form1);
    QObject::connect(probe, &FirstFrameProbe::framePainted, &Form1, [&] {
        if (!idleMidTest)
            reportFirstFrameAndExit(mainEntered);
        Form1.lbStartClick();
        std::printf("test running: %s\n", Form1.session().mode() == ExamSession::Mode::Testing ? "yes" : "no");
        std::fflush(stdout);
    });
    Form1.show();
    return QApplication::exec();
}
