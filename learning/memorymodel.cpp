#include "memorymodel.h"

#include <algorithm>

MemoryModel::MemoryModel(const QList<int> &answerCounts)
    : m_questions(size_t(answerCounts.size()))
{
    m_answerCounts.reserve(size_t(answerCounts.size()));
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
    }
    memory.record(right, atMs);
}

double MemoryModel::chanceRight(int question, qint64 atMs) const
{
    const QuestionMemory &known = memory(question);
    if (!known.answered())
        return priorChance(question);
    const double recall = known.retrievability(atMs);
    return recall + (1.0 - recall) * guessChance(question);
}

double MemoryModel::priorChance(int question) const
{
    return (m_firstTriesRight + PriorWeight * guessChance(question)) / (m_firstTries + PriorWeight);
}
