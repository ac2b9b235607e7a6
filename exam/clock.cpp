#include "clock.h"

#include "examrules.h"
#include "teststate.h"

#include <QLabel>

#include <time.h>

std::chrono::nanoseconds BootTime()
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

void SetTimeLeft(TestState &state, int elapsedSeconds)
{
    const int left = TestSeconds - elapsedSeconds;
    // Rounded down, so one second past the time reads -1 : 59.
    state.minutesLeft = left >= 0 ? left / 60 : -((59 - left) / 60);
    state.secondsLeft = left - 60 * state.minutesLeft;
}

int ElapsedSeconds(const TestState &state)
{
    return TestSeconds - (60 * state.minutesLeft + state.secondsLeft);
}

bool TimeRanOut(const TestState &state)
{
    return state.minutesLeft < 0;
}

QString TwoDigits(int value)
{
    return (value < 10 ? QStringLiteral("0") : QString()) + QString::number(value);
}

void Timer1Timer(TestState &state, int elapsedSeconds, QLabel &lbTime)
{
    SetTimeLeft(state, elapsedSeconds);
    if (TimeRanOut(state))
        lbTime.setText(QStringLiteral("Время истекло"));
    else
        lbTime.setText(TwoDigits(state.minutesLeft) + QStringLiteral(" : ") + TwoDigits(state.secondsLeft));
}
