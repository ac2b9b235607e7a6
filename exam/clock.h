#pragma once

#include <QString>

#include <chrono>
#include <functional>

class QLabel;
struct TestState;

// A reading of a monotonic clock. The real one counts the time the machine
// sleeps as well; tests give their own.
using ClockSource = std::function<std::chrono::nanoseconds()>;

// CLOCK_BOOTTIME: monotonic, and it goes on while the machine is suspended.
std::chrono::nanoseconds bootTime();

// The test's clock. Time is read from the source, never counted in ticks,
// so a late timer, a stalled program or a suspend gives no time away.
class TestClock
{
public:
    explicit TestClock(ClockSource source = bootTime);

    void setSource(ClockSource source) { m_source = std::move(source); }
    void start();
    // Whole seconds since start().
    int elapsedSeconds() const;

private:
    ClockSource m_source;
    std::chrono::nanoseconds m_start {};
};

// Derives the clock's display state (minutesLeft, secondsLeft) from the time
// elapsed: the minutes go below zero once the time is out, the seconds stay 0-59.
void setTimeLeft(TestState &state, int elapsed);

// The time elapsed that the display state stands for.
int elapsedSeconds(const TestState &state);

bool timeRanOut(const TestState &state);

// Refreshes the countdown from the time elapsed: "MM : SS", or "Время истекло"
// once the minutes are below zero. The test goes on.
void Timer1Timer(TestState &state, int elapsed, QLabel &lbTime);

// Two digits, with a leading zero below ten.
QString twoDigits(int value);
