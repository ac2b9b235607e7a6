#pragma once

// What the journal holds about one bank, summed up for «Статистика».

#include "bankformat.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>

struct TicketRecord
{
    int tests = 0; // finished tests of the ticket
    int lastRight = 0; // right answers in the last of them
    bool lastPassed = false;
    int bestRight = 0;
    // Of its questions, those answered right the last time each was asked,
    // in a test of any kind.
    int ready = 0;
};

// The tests finished on one day (local time), of any kind.
struct DayResult
{
    QDate day;
    int tests = 0;
    int answered = 0;
    int right = 0;
};

struct HardQuestion
{
    int question = 0; // its number in the bank
    int misses = 0;
    int asked = 0;

    bool operator==(const HardQuestion &) const = default;
};

struct JournalStatistics
{
    int tests = 0; // finished tests of every kind
    int ticketTests = 0;
    int ticketTestsPassed = 0;
    int answered = 0; // questions answered in tests, finished or not
    int answeredRight = 0;
    std::array<TicketRecord, TicketCount> tickets {}; // ticket t at t - 1
    QList<DayResult> days; // the last days with finished tests, oldest first
    QList<HardQuestion> hardest; // as many as the test of the hardest questions asks

    int readyQuestions() const;
};

// How many days with tests the statistics keep for the chart.
inline constexpr int ChartDays = 30;

// One answer as the memory model takes it.
struct RecordedAnswer
{
    int question = 0; // its number in the bank as it is now
    bool right = false;
    qint64 answeredAtMs = 0; // since 1970, UTC
    bool learning = false;

    bool operator==(const RecordedAnswer &) const = default;
};
