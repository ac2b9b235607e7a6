#pragma once

// The bank's pictures that cannot be shown, found as the trainer starts, so
// the candidate hears of them once, on the start screen, and not in the
// middle of a test; the bank's author gets them on standard error as
// taigus-check prints them.

#include "diagnosticline.h"

#include <QList>
#include <QString>

struct Question;

// A finding about the question's picture, in its line (an error at the path's column),
// as taigus-check prints it: «Вопрос N: message».
Diagnostic pictureFinding(const Question &question, const QString &message, bool error);

struct PictureSurvey
{
    int unshownPictures = 0; // files: a picture several questions name counts once
    // «Не показать рисунков: N — подробности: taigus-check»; empty when every picture can be shown.
    QString startLine;
    // One line per question whose picture cannot be shown, as taigus-check
    // prints its error (FILE:LINE:COLUMN at the path), the first ShownPerKind
    // of them and one line for the rest, each ended by "\n"; empty when none.
    QString errorLines;
};

// Every question's picture checked with pictureProblemUndecoded, each file
// once: a file's checks and its bytes read, no pixel decoded and no image
// plugin loaded, so it may run before the first frame. bankPath is the bank
// file as the trainer names it; pictures are found from its folder.
PictureSurvey surveyPictures(const QList<Question> &questions, const QString &bankPath);
