#pragma once

#include "question.h"

// A question answered wrong in a test, with the ticks it was given: what the
// report lists, the review shows and the drill asks again.
struct Mistake
{
    int place = 0; // in the test, from 1
    Question question; // its answers in the order shown
    QList<bool> ticks;
    int secondsSpent = 0;
};
