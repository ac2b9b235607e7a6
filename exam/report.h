#pragma once

#include <QString>

struct ExamControls;
struct TestState;

// Writes the verdict into lbLogo and the report (ticket, time spent, score and
// every mistake with its right answers) into Memo1.
void ShowReport(const TestState &state, const ExamControls &ui);

// Makes the state ready for the next test; its clock starts from 15 : 00.
void ResetTest(TestState &state, const ExamControls &ui);

// The time since the clock's 15 : 00 start, as "MM : SS".
QString TimeSpentText(const TestState &state);

// How a line-based text box shows text: each CR LF starts a new line, a lone
// CR or LF starts none and draws nothing.
QString MemoText(const QString &lines);
