#pragma once

#include "bankformat.h"

#include <array>

class QAbstractButton;
class QLabel;
class QWidget;

// The controls of the review and the drill. The window owns them.
struct PracticeControls
{
    // Laid over the answers' area in the exam's own layout; hidden outside them.
    QWidget *panel = nullptr;
    QLabel *wording = nullptr; // in the band, where the question stands in a test
    std::array<QLabel *, MaxAnswers> numbers {};
    std::array<QAbstractButton *, MaxAnswers> boxes {};
    std::array<QLabel *, MaxAnswers> marks {};

    QLabel *lbNote = nullptr; // in the result box: where in the review, how the drill's answer went
    QLabel *lbReason = nullptr; // why the test did not pass, beside the verdict
    QAbstractButton *lbReview = nullptr; // label-button: opens and leaves the review
    QAbstractButton *lbDrill = nullptr; // label-button: starts and leaves the drill
    QLabel *lbTicketMark = nullptr; // how the chosen ticket's last attempt went
};
