#pragma once

// The report as a copy to keep, printed or saved as a file: the report as the
// window shows it after a test, headed by the bank file's name, the date and
// time of the test and its verdict, and each mistake with its question's
// number in the bank; after it, each mistake's answers marked as the review
// marks them, with the question's explanation.

#include "mistake.h"
#include "testoutcome.h"

#include <QString>

// One line a line. The candidate's name heads it when one is given.
QString reportCopyText(const QString &bankFileName, const TestOutcome &outcome, const QList<Mistake> &mistakes,
    const QString &candidateName = {});

// The name a saved copy is offered under, with no character a file system
// refuses: "Отчёт — билет 7 — 2026-12-15 14-03.pdf".
QString reportCopyFileName(const TestOutcome &outcome);

// The copy's title, for a PDF's properties and a print job's name.
QString reportCopyTitle(const TestOutcome &outcome);
