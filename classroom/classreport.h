#pragma once

// What a class's server tells a teacher: per candidate the tests taken and
// passed and each ticket's last and best result, then the questions most
// candidates missed. Read with the reader's own rights, so a teacher sees
// the groups they teach and the administrator every group.

#include <QList>
#include <QSqlDatabase>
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

// The report of one group, or of all the reader may see when group is empty.
// Throws ClassError.
ClassReport readClassReport(const QSqlDatabase &db, const QString &group = {},
                            int hardestCount = HardestQuestionsShown);

// The report as text for a terminal, and as CSV: a table of candidates by
// ticket (a row per candidate with ticket and bank empty holds the totals),
// an empty line, and the table of the hardest questions.
QString classReportText(const ClassReport &report);
QString classReportCsv(const ClassReport &report);
