#pragma once

// What a class's server tells a teacher: per candidate the tests taken and
// passed and each ticket's last and best result, then the questions most
// candidates missed. Read with the reader's own rights, so a teacher sees
// the groups they teach and the administrator every group.

#include "classreportdata.h"

#include <QSqlDatabase>
#include <QString>

// The report of one group, or of all the reader may see when group is empty.
// Throws ClassError.
ClassReport readClassReport(const QSqlDatabase &db, const QString &group = {},
                            int hardestCount = HardestQuestionsShown);

// The report as text for a terminal, and as CSV: a table of candidates by
// ticket (a row per candidate with ticket and bank empty holds the totals),
// an empty line, and the table of the hardest questions.
QString classReportText(const ClassReport &report);
QString classReportCsv(const ClassReport &report);
