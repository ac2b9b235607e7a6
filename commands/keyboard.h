#pragma once

class Exam;
class QKeyEvent;
class QWidget;

// The window's keys: arrows choose the ticket, Enter presses Start/Answer,
// Escape closes the window, main-keyboard digits 1-6 toggle the answer boxes.
// Keys that scroll a text box scroll the report between tests; Ctrl+A selects
// it all and Ctrl+C copies it. Other keys do nothing. May throw BankError from the Start/Answer press.
void FormKeyDown(Exam &exam, QWidget &window, const QKeyEvent &event);
