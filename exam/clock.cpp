#include "clock.h"

#include "examrules.h"
#include "teststate.h"

#include <QLabel>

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
    return int(std::chrono::duration_cast<std::chrono::seconds>(m_source() - m_start).count());
}

void setTimeLeft(TestState &state, int elapsed)
{
    const int left = TestSeconds - elapsed;
    // Rounded down, so one second past the time reads -1 : 59.
    state.minutesLeft = left >= 0 ? left / 60 : -((59 - left) / 60);
    state.secondsLeft = left - 60 * state.minutesLeft;
}

int elapsedSeconds(const TestState &state)
{
    return TestSeconds - (60 * state.minutesLeft + state.secondsLeft);
}

bool timeRanOut(const TestState &state)
{
    return state.minutesLeft < 0;
}

QString twoDigits(int value)
{
    return (value < 10 ? QStringLiteral("0") : QString()) + QString::number(value);
}

void Timer1Timer(TestState &state, int elapsed, QLabel &lbTime)
{
    setTimeLeft(state, elapsed);
    if (timeRanOut(state))
        lbTime.setText(QStringLiteral("Время истекло"));
    else
        lbTime.setText(twoDigits(state.minutesLeft) + QStringLiteral(" : ") + twoDigits(state.secondsLeft));
}
