// The floor for start-up: a bare Qt Widgets window of one label, up to its
// first frame. With --idle it stays up, as the floor for the idle cost.

#include "firstframeprobe.h"

#include <QApplication>
#include <QLabel>

#include <cstring>

int main(int argc, char *argv[])
{
    const qint64 mainEntered = realtimeNs();
    const bool idle = argc > 1 && std::strcmp(argv[1], "--idle") == 0;

    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Тайгус 2012"));
    auto *probe = new FirstFrameProbe(&label);
    if (!idle)
        QObject::connect(probe, &FirstFrameProbe::framePainted, &label, [&] { reportFirstFrameAndExit(mainEntered); });
    label.show();
    return QApplication::exec();
}
