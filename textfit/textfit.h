#pragma once

// Fitting bank texts into the boxes of the design. A text that fits keeps the
// design's font; a longer one is drawn smaller, a pixel at a time, down to a
// readable floor; past the floor its start is shown with an ellipsis and the
// whole text stays in the tooltip and the accessible name. Only as much text
// as the box could ever show is laid out, so a huge text costs no more than a
// full box.

#include "question.h"

#include <QFont>
#include <QList>
#include <QSize>
#include <QString>

// The smallest font size, in pixels, a candidate is asked to read.
inline constexpr int FloorPixelSize = 9;

struct TextBox
{
    QFont font; // the design's font
    QSize size;
    int flags = 0; // Qt::AlignmentFlag and Qt::TextFlag values, as for QPainter::drawText
};

struct FittedText
{
    QString shown; // what is drawn: the text, or its start ending in "…"
    int pixelSize = 0; // the size of the font it is drawn in
    bool atFloor = false; // it needed the floor: drawn at the floor size, or cut
    bool cut = false; // even the floor did not fit it: only its start is shown
};

FittedText fitText(const QString &text, const TextBox &box);

// What a tooltip shows of a cut text: wrapped, as plain text, and no longer
// than a screen holds.
QString tooltipText(const QString &text);

// A text of the bank that needs the floor, for the bank's author.
struct FitWarning
{
    int line = 0; // 1-based line in the bank file
    int question = 0;
    int answer = 0; // 0 for the wording
    bool cut = false;
};

// Every wording and answer of the questions that needs the floor in these
// boxes, in file order: each question's wording, then its answers.
QList<FitWarning> textsNeedingFloor(const QList<Question> &questions, const TextBox &question, const TextBox &answer);

// What a warning says, without its line: "ответ 2 вопроса 7 не помещается
// целиком: в окне тренажёра даже шрифтом 9 пикселей видно только начало…".
QString fitWarningText(const FitWarning &warning);
