/*
 * Computes how stability and difficulty change with each answer, without keeping any state. The
 * initial functions start a question off; afterwards the caller takes recall from retrievability
 * and passes it to recallStability or forgetStability, or uses shortTermStability, which needs no
 * recall. Results are clamped on the way out, so they can be fed straight back in.
 */
#include "fsrs.h"

#include <algorithm>
#include <cmath>

namespace fsrs {

namespace {

double clampedDifficulty(double difficulty)
{
    return std::clamp(difficulty, MinDifficulty, MaxDifficulty);
}

double clampedStability(double stability)
{
    // The floor keeps stability above zero, as it is divided by and raised to negative powers.
    return std::max(stability, MinStability);
}

int value(Grade grade)
{
    return int(grade);
}

} // namespace

double retrievability(double elapsedDays, double stability, const Weights &w)
{
    const double decay = -w[20];
    const double factor = std::pow(StabilityRecall, 1.0 / decay) - 1.0;
    // A negative elapsed time counts as zero, giving recall 1. With the default weights the factor
    // is about 0.98, so after two stabilities recall is about 0.85.
    return std::pow(1.0 + factor * std::max(0.0, elapsedDays) / stability, decay);
}

double initialStability(Grade grade, const Weights &w)
{
    return clampedStability(w[value(grade) - 1]);
}

double initialDifficulty(Grade grade, const Weights &w, bool clamped)
{
    const double difficulty = w[4] - std::exp(w[5] * (value(grade) - 1)) + 1.0;
    return clamped ? clampedDifficulty(difficulty) : difficulty;
}

double nextDifficulty(double difficulty, Grade grade, const Weights &w)
{
    const double delta = -w[6] * (value(grade) - 3);
    const double damped = difficulty + delta * (10.0 - difficulty) / 9.0;
    // The Easy target is taken unclamped, about -4.77 by default. The damping shrinks a rise near
    // the top: Again adds about 0.67 at difficulty 9 and nothing at 10.
    return clampedDifficulty(w[7] * initialDifficulty(Grade::Easy, w, false) + (1.0 - w[7]) * damped);
}

double recallStability(double difficulty, double stability, double r, Grade grade, const Weights &w)
{
    const double hardPenalty = grade == Grade::Hard ? w[15] : 1.0;
    const double easyBonus = grade == Grade::Easy ? w[16] : 1.0;
    // At r = 1 the last factor is zero and stability stays; the lower the recall, the larger the
    // gain.
    return clampedStability(stability
        * (1.0
            + std::exp(w[8]) * (11.0 - difficulty) * std::pow(stability, -w[9]) * (std::exp((1.0 - r) * w[10]) - 1.0)
                * hardPenalty * easyBonus));
}

double forgetStability(double difficulty, double stability, double r, const Weights &w)
{
    const double longTerm
        = w[11] * std::pow(difficulty, -w[12]) * (std::pow(stability + 1.0, w[13]) - 1.0) * std::exp((1.0 - r) * w[14]);
    // Caps what a lapse leaves: by default 10 days fall to at most about 9.5.
    const double shortTerm = stability / std::exp(w[17] * w[18]);
    return clampedStability(std::min(longTerm, shortTerm));
}

double shortTermStability(double stability, Grade grade, const Weights &w)
{
    double increase = std::exp(w[17] * (value(grade) - 3 + w[18])) * std::pow(stability, -w[19]);
    // At 10 days, Good would give a factor of about 0.90; it is lifted to 1.
    if (grade == Grade::Good || grade == Grade::Easy)
        increase = std::max(increase, 1.0);
    return clampedStability(stability * increase);
}

} // namespace fsrs
