#pragma once

// A class's report as read from its server (classreport.h), in Qt Core
// alone, for the trainer that gets it from the class's module.

#include <QList>
#include <QString>

struct TicketResult
{
    QString bankName;
    int ticket = 0;
    int tests = 0;
    int passed = 0;
    int last = 0; // right answers in the last test of the ticket
    int best = 0;
    int length = 0; // questions a test of it asks
};

struct CandidateReport
{
    QString candidate;
    QString group;
    int tests = 0; // of every kind
    int passed = 0;
    QList<TicketResult> tickets; // by bank, then ticket
};

struct MissedQuestion
{
    QString question; // its identity
    QString bankName;
    int number = 0;
    int candidates = 0; // who missed it at least once
};

struct ClassReport
{
    QList<CandidateReport> candidates; // by group, then name
    QList<MissedQuestion> hardest; // most candidates first
};

// As many hardest questions as a test of them asks.
inline constexpr int HardestQuestionsShown = 12;
