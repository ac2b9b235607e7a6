/*
 * Keeps one question's memory by choosing the FSRS formula for each answer from the time since the
 * last one. Answers have to come oldest first, as each builds on the state the previous one left.
 */
#include "questionmemory.h"

#include "fsrs.h"

#include <cmath>

void QuestionMemory::record(bool right, qint64 atMs)
{
    const fsrs::Grade grade = right ? fsrs::Grade::Good : fsrs::Grade::Again;
    if (!answered()) {
        stability = fsrs::initialStability(grade);
        difficulty = fsrs::initialDifficulty(grade);
        firstRight = right;
        firstAnsweredMs = atMs;
    } else {
        const double elapsedDays = double(atMs - lastAnsweredMs) / MsPerDay;
        // An answer timed before the last one gives a negative gap and lands here too.
        if (elapsedDays < 1.0) {
            stability = fsrs::shortTermStability(stability, grade);
        } else {
            const double r = fsrs::retrievability(elapsedDays, stability);
            stability = right ? fsrs::recallStability(difficulty, stability, r, grade)
                              : fsrs::forgetStability(difficulty, stability, r);
        }
        // Comes after stability, whose formulas need the difficulty from before this answer.
        difficulty = fsrs::nextDifficulty(difficulty, grade);
    }
    ++answers;
    rightAnswers += right ? 1 : 0;
    lastRight = right;
    lastAnsweredMs = atMs;
}

double QuestionMemory::retrievability(qint64 atMs) const
{
    return fsrs::retrievability(double(atMs - lastAnsweredMs) / MsPerDay, stability);
}

qint64 QuestionMemory::dueAtMs() const
{
    return lastAnsweredMs + qint64(std::llround(stability * MsPerDay));
}
