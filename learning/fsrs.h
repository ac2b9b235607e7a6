#pragma once

// FSRS-6, the open spaced-repetition memory model, as published with its 21
// default weights: a question's stability S (the days until recall falls to
// 90 %) and difficulty D (1 ... 10), and recall R after t days. Only Again (1)
// and Good (3) are ever given here, but every grade is kept to the formulas.

#include <array>

namespace fsrs {

enum class Grade { Again = 1, Hard = 2, Good = 3, Easy = 4 };

using Weights = std::array<double, 21>;

// FSRS-6's defaults, fitted on ~10,000 users' reviews.
inline constexpr Weights DefaultWeights = {0.212, 1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001, 1.8722, 0.1666,
    0.796, 1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

inline constexpr double MinStability = 0.001;
inline constexpr double MinDifficulty = 1.0;
inline constexpr double MaxDifficulty = 10.0;
// Recall the stability is defined at.
inline constexpr double StabilityRecall = 0.9;

// R(t, S) = (1 + F t / S)^-w20, with F = 0.9^(-1 / w20) - 1 so that R(S, S) = 0.9.
double retrievability(double elapsedDays, double stability, const Weights &w = DefaultWeights);

// The first answer: S0 = w[G - 1]; D0 = w4 - e^(w5 (G - 1)) + 1, clamped unless asked not to.
double initialStability(Grade grade, const Weights &w = DefaultWeights);
double initialDifficulty(Grade grade, const Weights &w = DefaultWeights, bool clamped = true);

// D' = w7 D0(Easy) + (1 - w7) (D - w6 (G - 3) (10 - D) / 9), clamped.
double nextDifficulty(double difficulty, Grade grade, const Weights &w = DefaultWeights);

// A later day's answer, at recall r: Good, Hard and Easy raise S, Again drops it.
double recallStability(double difficulty, double stability, double r, Grade grade, const Weights &w = DefaultWeights);
double forgetStability(double difficulty, double stability, double r, const Weights &w = DefaultWeights);
// An answer the same day as the one before: S' = S e^(w17 (G - 3 + w18)) S^-w19,
// never below S for Good or Easy.
double shortTermStability(double stability, Grade grade, const Weights &w = DefaultWeights);

} // namespace fsrs
