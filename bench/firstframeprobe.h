#pragma once

#include <QObject>

class QWidget;

// Tells when a top-level window's first frame is out: at its first paint
// event, then a zero timer, so the repaint that event belongs to has been
// flushed to the screen before anyone hears of it.
class FirstFrameProbe : public QObject
{
    Q_OBJECT

public:
    explicit FirstFrameProbe(QWidget *window);

signals:
    void framePainted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
};

// CLOCK_REALTIME in nanoseconds, the clock the start-up script reads too.
qint64 realtimeNs();

// Prints "first_frame_ms=<since launch> main_to_frame_ms=<since main>" and ends
// the process at once: tearing the window down is no part of start-up. The
// launch moment comes from TAIGUS_BENCH_T0 (realtime ns), set by the script.
[[noreturn]] void reportFirstFrameAndExit(qint64 mainEnteredNs);
