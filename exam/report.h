#pragma once

#include "mistakereview.h"

#include <QString>

struct ExamControls;
struct TestState;

// The report's list of mistakes: for each wrongly answered question, its place
// and wording, then each right answer on a line of its own.
QString mistakesText(const QList<GradedQuestion> &wrongQuestions);

// The verdict: enough right answers, given within the time.
bool testPassed(const TestState &state);
// Why a test did not pass, in a sentence; empty if it passed.
QString failReason(const TestState &state);

// Writes the verdict into lbLogo and the report (ticket, time spent, score and
// every mistake with its right answers) into Memo1.
void ShowReport(const TestState &state, const ExamControls &ui);

// Makes the state ready for the next test; its clock shows the whole time.
void ResetTest(TestState &state, const ExamControls &ui);
