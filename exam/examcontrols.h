#pragma once

#include "bankformat.h"

#include <array>

class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class QTimer;

// The window's controls the exam reads and writes. The window owns them.
struct ExamControls
{
    QLabel *lbQuestion = nullptr;
    QLabel *lbLogo = nullptr;
    QLabel *lbNumber = nullptr;
    QLabel *lbTime = nullptr;
    QLabel *lbResult = nullptr;
    QAbstractButton *lbLeft = nullptr;
    QLabel *lbTicket = nullptr;
    QAbstractButton *lbRight = nullptr;
    QAbstractButton *lbStart = nullptr;
    std::array<QAbstractButton *, MaxAnswers> cb {}; // cb1 ... cb6
    std::array<QLabel *, MaxAnswers> lb {}; // lb1 ... lb6
    QPlainTextEdit *Memo1 = nullptr;
    QTimer *Timer1 = nullptr;
};
