#pragma once

// What a trainer sends to the class's server: each answer as it is given and
// each test as it ends, with ids made here, so a row sent twice is one row.

#include <QDateTime>
#include <QString>

struct ClassAnswer
{
    QString id; // a UUID, newClassId()
    QString test; // the id of the test it belongs to
    QString bank; // the hash of the bank's text (bankidentity.h)
    QString bankName; // its file name, for display
    QString question; // the question's identity: the same question whatever its number
    int number = 0; // its number in the bank
    QString ticks; // "1" or "0" per answer, in the bank's order
    bool right = false;
    int seconds = 0;
    QDateTime answeredAt;
};

struct ClassTest
{
    QString id;
    QString bank;
    QString bankName;
    QString kind; // "ticket", "marathon" or "hardest", as the journal names them
    int ticket = 0; // of a ticket's test; 0 for the others
    int length = 0;
    int answered = 0;
    int rightCount = 0;
    int seconds = 0;
    bool passed = false;
    QDateTime endedAt;
};

// A new random id, as the server's uuid type reads it.
QString newClassId();
