#pragma once

#include <QList>

struct ExamControls;
struct TestState;

// Grades the question on screen, which has n answers: right only if every box
// is ticked exactly as the key says. Updates the score and, for a wrong
// answer, keeps the question with its key and the candidate's ticks for the
// report and the review.
// Throws BankError if the key cannot be read; the score is then unchanged.
void GradeQuestion(TestState &state, const ExamControls &ui, int n);

// 1 for each ticked box among cb1 ... cbn, else 0.
QList<int> ReadTicks(const ExamControls &ui, int n);
