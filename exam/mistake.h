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
    // The bank's answer (from 0) shown at each place; empty when shown in the bank's order.
    QList<int> answerOrder = {};
};
