#pragma once

#include "mistakereview.h"

#include <QString>

// Everything a test remembers, in one place. FormCreate gives the clock its
// start values once the bank is loaded; until then it reads 0 : 00.
struct TestState
{
    int questionNo = 0; // bank number of the next question to show
    int askedCount = 0; // 0 while no test runs, else questions shown so far (1-12)
    int answerCount = 0; // answers of the question on screen
    int rightCount = 0; // questions answered right in the running test
    int minutesLeft = 0;
    int secondsLeft = 0;

    QString bankText;
    QStringView questionBlock; // the section on screen, a view into bankText
    QString questionText;
    QList<GradedQuestion> wrongQuestions; // in the order asked; the report's mistakes
};
