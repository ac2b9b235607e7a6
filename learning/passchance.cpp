/*
 * Builds the distribution of right answers one question at a time, sums its tail for a ticket, and
 * averages the tickets for the exam.
 */
#include "passchance.h"

#include "examrules.h"
#include "memorymodel.h"

#include <vector>

double chanceOfAtLeast(const QList<double> &chances, int least)
{
    if (least <= 0)
        return 1.0;
    // exactly[k]: the chance of k so far; each event moves the mass up by one.
    std::vector<double> exactly(size_t(chances.size()) + 1, 0.0);
    exactly[0] = 1.0;
    int seen = 0;
    for (double p : chances) {
        ++seen;
        // Runs downward so that k - 1 still holds its value from before this event. Two chances of
        // 0.5 give 0.25, 0.5, 0.25.
        for (int k = seen; k >= 1; --k)
            exactly[size_t(k)] = exactly[size_t(k)] * (1.0 - p) + exactly[size_t(k - 1)] * p;
        exactly[0] *= 1.0 - p;
    }
    double tail = 0.0;
    // Asking for more than there are events leaves the sum at 0.
    for (int k = least; k <= seen; ++k)
        tail += exactly[size_t(k)];
    return tail;
}

double ticketPassChance(const MemoryModel &model, int ticket, qint64 atMs)
{
    QList<double> chances;
    // A question beyond the bank's end counts as surely wrong.
    for (int question : ticketQuestions(ticket))
        chances.append(question <= model.questionCount() ? model.chanceRight(question, atMs) : 0.0);
    return chanceOfAtLeast(chances, PassMark);
}

double examPassChance(const MemoryModel &model, const QList<int> &tickets, qint64 atMs)
{
    if (tickets.isEmpty())
        return 0.0;
    double sum = 0.0;
    for (int ticket : tickets)
        sum += ticketPassChance(model, ticket, atMs);
    return sum / double(tickets.size());
}
