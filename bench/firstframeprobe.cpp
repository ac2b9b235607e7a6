#include "firstframeprobe.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

FirstFrameProbe::FirstFrameProbe(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    // On the application, as the first paint may go to a child alone.
    qApp->installEventFilter(this);
}

bool FirstFrameProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == m_window) {
        qApp->removeEventFilter(this);
        QTimer::singleShot(0, this, &FirstFrameProbe::framePainted);
    }
    return false;
}

qint64 realtimeNs()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void reportFirstFrameAndExit(qint64 mainEnteredNs)
{
    // The frame reaches the display server before the clock is read.
    QGuiApplication::sync();
    const qint64 now = realtimeNs();
    // For telling where the memory went: the maps as they are at the frame.
    if (const QByteArray copy = qgetenv("TAIGUS_BENCH_SMAPS"); !copy.isEmpty()) {
        QFile from(QStringLiteral("/proc/self/smaps"));
        QFile to(QString::fromLocal8Bit(copy));
        if (from.open(QIODevice::ReadOnly) && to.open(QIODevice::WriteOnly))
            to.write(from.readAll());
    }
    bool ok = false;
    const qint64 t0 = qgetenv("TAIGUS_BENCH_T0").toLongLong(&ok);
    std::printf(
        "first_frame_ms=%.3f main_to_frame_ms=%.3f\n", ok ? (now - t0) / 1e6 : -1.0, (now - mainEnteredNs) / 1e6);
    std::fflush(stdout);
    std::_Exit(0);
}
