#pragma once

// The learning library: what the candidate remembers of each question of the
// bank (FSRS-6, fsrs.h), the chance to pass a ticket and the exam from it,
// what is due for review, and the search over the bank. Qt Core only; it
// computes, and leaves the texts to the caller.

#include "questionmemory.h"

#include <QList>

#include <array>
#include <vector>

class MemoryModel
{
public:
    // One entry per question of the bank, question n at n - 1: how many
    // answers it offers. A guess is right with one chance in that many.
    explicit MemoryModel(const QList<int> &answerCounts);

    int questionCount() const { return int(m_questions.size()); }

    // One answer, in the order given (oldest first); a question outside the
    // bank is ignored.
    void record(int question, bool right, qint64 atMs);

    const QuestionMemory &memory(int question) const { return m_questions[size_t(question - 1)]; }
    double guessChance(int question) const { return 1.0 / m_answerCounts[size_t(question - 1)]; }

    // The chance the question would be answered right at the moment: what
    // FSRS-6 says is recalled, and of the rest a lucky guess, set right by
    // how such forecasts fared on this candidate's answers so far; for a
    // question never answered, the prior.
    double chanceRight(int question, qint64 atMs) const;
    // The same before it is set right by the candidate's answers.
    double modelChance(int question, qint64 atMs) const;

    // A question never answered is a first try: its chance is the share the
    // candidate got right at their first tries, shrunk toward a guess by
    // PriorWeight imagined first tries at the guess's chance.
    double priorChance(int question) const;
    static constexpr double PriorWeight = 6.0;

    int firstTries() const { return m_firstTries; }
    int firstTriesRight() const { return m_firstTriesRight; }

    // The published weights were fitted on flash cards, whose forgetting is
    // not everyone's: each answer after the first is held against the
    // model's chance for it, in bins of that chance; a forecast is moved by
    // how far its bin's answers beat or fell short of the model, shrunk by
    // CalibrationWeight imagined answers that did neither, read between the
    // bins' centres.
    static constexpr int CalibrationBins = 20;
    static constexpr double CalibrationWeight = 10.0;
    double calibrated(double chance) const;

private:
    std::vector<QuestionMemory> m_questions;
    std::vector<int> m_answerCounts;
    int m_firstTries = 0;
    int m_firstTriesRight = 0;
    struct Bin
    {
        int answers = 0;
        int right = 0;
        double chances = 0; // the model's, summed
    };
    std::array<Bin, CalibrationBins> m_bins {};
};
