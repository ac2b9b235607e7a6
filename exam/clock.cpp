/*
 * Measures elapsed time as the difference between two readings of one source, so start() must come
 * first and the source must stay the same until the last reading.
 */
#include "clock.h"

#include <time.h>

std::chrono::nanoseconds bootTime()
{
    timespec now {};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

TestClock::TestClock(ClockSource source)
    : m_source(std::move(source))
{ }

void TestClock::start()
{
    m_start = m_source();
}

int TestClock::elapsedSeconds() const
{
    // The cast cuts off the fraction: 59.9 seconds count as 59.
    return int(std::chrono::duration_cast<std::chrono::seconds>(m_source() - m_start).count());
}
