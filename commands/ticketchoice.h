#pragma once

class Exam;

// The ticket arrows: between tests they step the ticket number within 1-30
// and name the ticket in the headline; during a test they do nothing.
void lbLeftClick(Exam &exam);
void lbRightClick(Exam &exam);
