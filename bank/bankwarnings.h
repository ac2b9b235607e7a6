#pragma once

// What is not wrong in a bank but is likely not what its author meant: the
// warnings taigus-check prints beside the problems.

#include <QList>
#include <QString>

struct BankCheck;

struct BankWarning
{
    enum class Kind { Tickets, RepeatedWording };

    int line = 0; // 1-based line in the file
    Kind kind = Kind::Tickets;
    QString message; // in Russian, without the line number
};

// In file order; text is the bank's, as read (LoadedBank::text).
QList<BankWarning> bankWarnings(QStringView text, const BankCheck &check);
