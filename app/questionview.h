#pragma once

#include "bankformat.h"

#include <QObject>

#include <array>

struct QuestionOnScreen;
class PictureCache;
class PictureView;
class QAbstractButton;
class QLabel;
class QWidget;
struct Theme;

// The question on the window, for every screen that asks or reviews one:
// the wording in the band, up to six answers with their numbers and boxes,
// and beside them the pane of the picture and, in the review and the drill,
// the marks and the explanation. The only place answer boxes are made.
// Built in design pixels; the zoom scales them as it meets them.
class QuestionView : public QObject
{
    Q_OBJECT

public:
    // Pictures are decoded by pictures; the marks take the theme's colours as they are drawn.
    QuestionView(QWidget &window, PictureCache &pictures, const Theme &theme);

    // Shows the question, or nothing when shown holds none; pictures are
    // looked for from bankFolder.
    void draw(const QuestionOnScreen &shown, const QString &bankFolder);

signals:
    // The candidate clicked answer k's box (from 1), which ticked it.
    void boxClicked(int k, bool ticked);

private:
    void layOut(const QuestionOnScreen &shown);
    void drawPane(const QuestionOnScreen &shown, const QString &bankFolder);
    void drawAnswers(const QuestionOnScreen &shown);

    const Theme &m_theme;
    QLabel *lbQuestion = nullptr;
    std::array<QLabel *, MaxAnswers> lb {}; // lb1 ... lb6, the answers' numbers
    std::array<QAbstractButton *, MaxAnswers> cb {}; // cb1 ... cb6
    std::array<QLabel *, MaxAnswers> m_marks {};
    PictureView *imgQuestion = nullptr;
    QLabel *m_explanationHeading = nullptr;
    QLabel *m_explanation = nullptr;
};
