#pragma once

struct ExamControls;
struct TestState;

// Writes the verdict into lbLogo and the report (ticket, time spent, score and
// every mistake with its right answers) into Memo1.
void ShowReport(const TestState &state, const ExamControls &ui);

// Makes the state ready for the next test; its clock shows the whole time.
void ResetTest(TestState &state, const ExamControls &ui);
