#pragma once

// The question on screen told whole, for those who cannot read it in its
// boxes: every text uncut, the answers numbered, in the review and the drill
// with their marks and the explanation.

#include "questiononscreen.h"

#include <QString>

// "Вопрос 3 из 12", the wording, "1. …" each answer ("1. ✔ верно — …" once
// marked), and "Пояснение: …" once explained.
QString wholeQuestion(const QuestionOnScreen &shown, int testLength);

// What a screen reader hears as the view opens, and as the picture is enlarged.
QString wholeQuestionSaid(const QString &whole);
QString pictureEnlargedSaid(const Question &question);
inline const QString BackToQuestionText = QStringLiteral("Снова вопрос.");
