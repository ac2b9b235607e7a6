#pragma once

#include <QString>

struct BankCheck;
struct QuestionBank;

// Whether a ticket can be taken: a bank with text is loaded (bank is not null), holds
// all of the ticket's questions and none of them is broken. Empty if it can,
// otherwise the reason, for the candidate. Without a bank, bankRefusal says
// why the file there was refused; empty when there was none.
QString ticketProblem(const QuestionBank *bank, int ticket, const QString &bankRefusal = {});

// What the candidate is told at start-up about a bank with problems: how many,
// the first few with their lines, and which tickets cannot be taken. Empty
// for a sound bank.
QString bankProblemsSummary(const BankCheck &check);
