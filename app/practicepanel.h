#pragma once

#include "practicecontrols.h"

class Exam;
class QWidget;

// Builds the review's and the drill's controls on the window, in the exam's
// own layout: the question, number labels and boxes stand where the exam's do,
// with their fonts, in design pixels whatever the zoom is now. The
// label-buttons and the notes take the free places of the right column and of
// the band. Connects the label-buttons to the exam's practice.
PracticeControls buildPracticeControls(QWidget &window, Exam &exam);
