#pragma once

#include "bankformat.h"
#include "designlayout.h"

#include <QObject>
#include <QRect>
#include <QString>

#include <array>

struct Question;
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
    // The answers and the picture: made after the first frame, or when a
    // question is first shown.
    void makeAnswerParts();
    // The marks and the explanation, which only the review and the drill
    // show: made after the first frame, or when first needed.
    void makePracticeParts();

signals:
    // The candidate clicked answer k's box (from 1), which ticked it.
    void boxClicked(int k, bool ticked);
    void pictureClicked();

private:
    // Where the picture and the explanation stand, in design pixels.
    struct Layout
    {
        int answerWidth = 0;
        int rowStep = Design::AnswerRowStep; // from one answer's top to the next
        QRect pane;
        bool explanationUnder = false; // under the answers rather than beside them
    };
    Layout layOut(const QuestionOnScreen &shown);
    static Layout measure(const QuestionOnScreen &shown);
    static int answerWidthNeeded(const Question &question, int widest, int height);
    static bool explanationFits(const QString &explanation, const QRect &pane);
    void drawPane(const QuestionOnScreen &shown, const Layout &layout, const QString &bankFolder);
    void drawAnswers(const QuestionOnScreen &shown);

    const Theme &m_theme;
    PictureCache *m_pictures;
    QLabel *lbQuestion = nullptr;
    std::array<QLabel *, MaxAnswers> lb {}; // lb1 ... lb6, the answers' numbers
    std::array<QAbstractButton *, MaxAnswers> cb {}; // cb1 ... cb6
    std::array<QLabel *, MaxAnswers> m_marks {};
    PictureView *imgQuestion = nullptr;
    QLabel *m_explanationHeading = nullptr;
    QLabel *m_explanation = nullptr;
    struct
    {
        const Question *question = nullptr;
        bool practice = false;
        QString wording;
        Layout layout;
    } m_laidOut; // the last question measured
};
