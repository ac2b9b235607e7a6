#pragma once

// What «Повторение» asks, in its order: the questions last answered wrong,
// then those whose recall has fallen under 90 %, then new ones, a few a day.

#include <QDateTime>
#include <QList>
#include <QTimeZone>

#include <optional>

class MemoryModel;

inline constexpr int DefaultNewPerDay = 20;
// A question is due once its recall falls under this.
inline constexpr double DueRecall = 0.9;

struct ReviewPlan
{
    QList<int> missed; // last answered wrong, the most recently first
    QList<int> due; // recall under DueRecall, the lowest first
    QList<int> fresh; // never answered, in bank order, as many as today still takes
    // With nothing to ask: when the next question falls due (ms since 1970,
    // UTC); none when no question ever will.
    std::optional<qint64> nextDueMs;

    QList<int> questions() const { return missed + due + fresh; }
    bool isEmpty() const { return missed.isEmpty() && due.isEmpty() && fresh.isEmpty(); }
};

// The plan at the moment, over the questions that can be asked (bank
// numbers). New questions first answered since the start of now's day (in
// now's time zone) count against the day's number.
ReviewPlan reviewPlan(
    const MemoryModel &model, const QList<int> &askable, const QDateTime &now, int newPerDay = DefaultNewPerDay);
