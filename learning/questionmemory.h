#pragma once

// What the candidate remembers of one question, from its answers so far:
// FSRS-6's stability and difficulty, updated as each answer comes.

#include <QtGlobal>

inline constexpr qint64 MsPerDay = 24 * 60 * 60 * 1000;

struct QuestionMemory
{
    int answers = 0;
    int rightAnswers = 0;
    bool firstRight = false;
    bool lastRight = false;
    qint64 firstAnsweredMs = 0; // ms since 1970, UTC
    qint64 lastAnsweredMs = 0;
    double stability = 0; // days; valid once answered
    double difficulty = 0;

    bool answered() const { return answers > 0; }

    // Right is Good, wrong is Again; the first answer initialises. An answer
    // within a day of the one before takes FSRS-6's short-term formula.
    void record(bool right, qint64 atMs);

    // FSRS-6's recall at the moment, counted in fractional days (the
    // published code counts whole days; a chance a day ahead needs the curve).
    double retrievability(qint64 atMs) const;
    // When recall falls to 90 %: one stability after the last answer.
    qint64 dueAtMs() const;
};
