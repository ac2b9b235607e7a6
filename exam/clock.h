#pragma once

#include <chrono>
#include <functional>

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
