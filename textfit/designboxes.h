#pragma once

// The boxes of the design that bank texts are fitted into, at 100 %. The
// window is built from them, and the start-up check and taigus-check measure
// in them, so the trainer and the checker warn of the same texts whatever the
// window's zoom (which scales fonts and boxes together).

#include "textfit.h"

#include <QSize>

inline constexpr QSize QuestionBoxSize(495, 49);

// An answer's check box: its tick, a gap, then its caption.
inline constexpr QSize AnswerBoxSize(470, 40);
inline constexpr int AnswerTickWidth = 14; // the tick of Qt's own style at 96 dpi
inline constexpr int AnswerTickSpacing = 4;
inline constexpr int AnswerTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

// The question's label: Verdana 12 px, the text at its top left.
TextBox designQuestionBox();
// An answer's caption: Tahoma 11 px, right of the tick, centred in height.
TextBox designAnswerBox();

// Every wording and answer of the questions that needs the floor in the design's boxes.
QList<FitWarning> textsNeedingFloor(const QList<Question> &questions);
