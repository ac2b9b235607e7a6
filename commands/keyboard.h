#pragma once

class Exam;
class QAbstractButton;
class QKeyEvent;
class QWidget;

// The two buttons that lead out of the program. F1 and F2 press them, so a
// key and a click take the same road, failures included.
struct LinkButtons
{
    QAbstractButton *lbTheory = nullptr;
    QAbstractButton *lbForum = nullptr;
};

// The window's keys: arrows choose the ticket, Enter presses Start/Answer,
// Escape closes the window, main-keyboard digits 1-6 toggle the answer boxes,
// F1 opens the theory and F2 the forum. A held key's repeats never press
// Start/Answer, toggle a box or open a link. Keys that scroll a text box
// scroll the report between tests; Ctrl+A selects it all and Ctrl+C copies
// it. Other keys do nothing. May throw BankError from the Start/Answer press.
void FormKeyDown(Exam &exam, QWidget &window, const LinkButtons &links, const QKeyEvent &event);
