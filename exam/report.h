#pragma once

// The report a test ends with: the ticket, the time spent, the score and
// every mistake with its right answers spelled out.

#include "mistake.h"
#include "testoutcome.h"

#include <QString>

// Whether each mistake also gives its question's number in the bank, as a
// copy kept on paper or in a file does: "2. (№ 14 в банке) …".
enum class BankNumbers { LeftOut, Given };

// A wording or an answer as the report shows it: whole, or its start and "…".
QString reportClipped(const QString &text);

// The report's list of mistakes, each line ended by CR LF: for each question
// answered wrong, its place in a ticket's test (its number in the bank in a
// marathon) and wording, then each right answer on a line of its own.
QString mistakesText(const QList<Mistake> &mistakes, TestKind kind = TestKind::Ticket,
    BankNumbers numbers = BankNumbers::LeftOut);

// The whole report, one line of the memo a line.
QString reportText(
    const TestOutcome &outcome, const QList<Mistake> &mistakes, BankNumbers numbers = BankNumbers::LeftOut);
