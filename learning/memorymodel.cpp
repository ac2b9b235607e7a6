/*
 * Feeds each answer to its question's memory and to two tallies shared by the whole bank: first
 * tries, which set the prior, and bins comparing forecasts with later answers, which correct
 * chanceRight. Only record checks the question number; the other calls index with it directly.
 */
#include "memorymodel.h"

#include <algorithm>
#include <cmath>

MemoryModel::MemoryModel(const QList<int> &answerCounts)
    : m_questions(size_t(answerCounts.size()))
{
    m_answerCounts.reserve(size_t(answerCounts.size()));
    // A count below 1 becomes 1, so guessChance never divides by zero.
    for (int count : answerCounts)
        m_answerCounts.push_back(std::max(count, 1));
}

void MemoryModel::record(int question, bool right, qint64 atMs)
{
    if (question < 1 || question > questionCount())
        return;
    QuestionMemory &memory = m_questions[size_t(question - 1)];
    if (!memory.answered()) {
        ++m_firstTries;
        m_firstTriesRight += right ? 1 : 0;
    } else {
        // The forecast is taken before the memory is updated, or the answer would be judged by a
        // state that already includes it.
        const double chance = modelChance(question, atMs);
        // A chance of 0.87 goes to bin 17; exactly 1 would give 20 and is held to the last bin,
        // 19.
        Bin &bin = m_bins[size_t(std::min(CalibrationBins - 1, int(chance * CalibrationBins)))];
        ++bin.answers;
        bin.right += right ? 1 : 0;
        bin.chances += chance;
    }
    memory.record(right, atMs);
}

double MemoryModel::modelChance(int question, qint64 atMs) const
{
    const QuestionMemory &known = memory(question);
    if (!known.answered())
        return priorChance(question);
    const double recall = known.retrievability(atMs);
    return recall + (1.0 - recall) * guessChance(question);
}

double MemoryModel::chanceRight(int question, qint64 atMs) const
{
    return memory(question).answered() ? calibrated(modelChance(question, atMs)) : priorChance(question);
}

double MemoryModel::calibrated(double chance) const
{
    // Each bin's shift at its centre: by how much its answers beat or fell
    // short of the model.
    const auto shift = [this](int b) {
        const Bin &bin = m_bins[size_t(b)];
        // With 30 answers, 20 right and 26 expected, the shift is -6 / 40 = -0.15; an empty bin
        // gives 0.
        return (bin.right - bin.chances) / (bin.answers + CalibrationWeight);
    };
    // Bin centres lie at half steps: 0.85 gives 16.5, halfway between bins 16 and 17. Beyond the
    // outermost centres the end bin's shift applies alone.
    const double place = chance * CalibrationBins - 0.5;
    const int below = std::clamp(int(std::floor(place)), 0, CalibrationBins - 1);
    const int above = std::min(below + 1, CalibrationBins - 1);
    const double between = std::clamp(place - below, 0.0, 1.0);
    return std::clamp(chance + (1.0 - between) * shift(below) + between * shift(above), 0.0, 1.0);
}

double MemoryModel::priorChance(int question) const
{
    // Before any first try this is the guess itself; after 8 right of 10, with four answers
    // offered, it is 9.5 / 16, about 0.59.
    return (m_firstTriesRight + PriorWeight * guessChance(question)) / (m_firstTries + PriorWeight);
}
