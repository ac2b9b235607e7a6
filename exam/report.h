#pragma once

#include <QString>

struct ExamControls;
struct TestState;

// The verdict: enough right answers, given within the time.
bool testPassed(const TestState &state);
// Why a test did not pass, in a sentence; empty if it passed.
QString failReason(const TestState &state);

// Writes the verdict into lbLogo and the report (ticket, time spent, score and
// every mistake with its right answers) into Memo1.
void ShowReport(const TestState &state, const ExamControls &ui);

// Makes the state ready for the next test; its clock shows the whole time.
void ResetTest(TestState &state, const ExamControls &ui);
