#pragma once

class Exam;
class QWidget;

// Builds the review's and the drill's controls on the window, in the exam's
// own layout: the question, number labels and boxes stand where the exam's do,
// with their fonts. The label-buttons and the notes take the free places of
// the right column and of the band. Hands them to the exam's practice and
// connects the label-buttons.
void buildPracticeControls(QWidget &window, Exam &exam);
