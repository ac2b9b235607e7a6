/*
 * Adds up the tickets' ready counts into one total.
 */
#include "journalstatistics.h"

#include <numeric>

int JournalStatistics::readyQuestions() const
{
    return std::accumulate(
        tickets.cbegin(), tickets.cend(), 0, [](int sum, const TicketRecord &ticket) { return sum + ticket.ready; });
}
