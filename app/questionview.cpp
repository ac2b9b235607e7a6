/*
 * Lays out and shows one question: wording, answers, picture, and in practice the marks and the
 * explanation. The widgets are made in two lazy groups and then reused, so a draw must set or hide
 * whatever an earlier question left in them. draw() makes the groups it needs, has layOut() place
 * the answer rows and choose the pane beside or under them, then fills the pane and the answers.
 * Measuring texts is the costly step, so its result is kept for the last question and reused until
 * the question or the practice flag changes.
 */
#include "questionview.h"

#include "designboxes.h"
#include "designfonts.h"
#include "designlayout.h"
#include "fittedlabel.h"
#include "picturefile.h"
#include "pictureview.h"
#include "questiononscreen.h"
#include "shownlabel.h"
#include "textcolor.h"
#include "theme.h"
#include "wrapcheckbox.h"
#include "zoom.h"

#include <QLabel>

namespace {

QColor markColor(AnswerMark mark, const Theme &theme)
{
    switch (mark) {
    case AnswerMark::RightTicked: return theme.rightTicked;
    case AnswerMark::RightMissed: return theme.rightMissed;
    case AnswerMark::WrongTicked: return theme.wrongTicked;
    case AnswerMark::Neither: return theme.muted;
    }
    return {};
}

} // namespace

QuestionView::QuestionView(QWidget &window, PictureCache &pictures, const Theme &theme)
    : QObject(&window)
    , m_theme(theme)
    , m_pictures(&pictures)
{
    // Fitted: a long wording is shown smaller or cut, and stays whole in the tooltip.
    lbQuestion = placeLabel(new FittedLabel(&window), QStringLiteral("lbQuestion"), Design::Question,
        Design::questionFont(), Ink::OnBand, theme);
}

void QuestionView::makeAnswerParts()
{
    // The picture view is made after the answer boxes, so it stands for the whole group: while it
    // is null, none of them may be used. draw() relies on the same check.
    if (imgQuestion)
        return;
    // The parent is the window given to the constructor, so the cast holds as long as this object
    // is not given another parent.
    QWidget &window = *static_cast<QWidget *>(parent());
    const Theme &theme = m_theme;
    for (int k = 1; k <= MaxAnswers; ++k) {
        lb[k - 1] = placeLabel(new QLabel(&window), QStringLiteral("lb%1").arg(k), Design::answerNumber(k),
            Design::answerNumberFont(), Ink::Plain, theme, QStringLiteral("%1.").arg(k));
        auto *box = new WrapCheckBox(k, &window);
        box->setObjectName(QStringLiteral("cb%1").arg(k));
        box->setGeometry(Design::answerBox(k));
        box->setFont(Design::answerFont());
        setInk(*box, Ink::Plain, theme);
        // k is captured by value and counts from 1, while the arrays count from 0. clicked comes
        // from the user's action only, so setChecked() in drawAnswers() does not come back through
        // this signal.
        connect(box, &QAbstractButton::clicked, this, [this, k](bool ticked) { emit boxClicked(k, ticked); });
        cb[k - 1] = box;
    }

    imgQuestion = new PictureView(*m_pictures, &window);
    imgQuestion->setObjectName(QStringLiteral("imgQuestion"));
    setInk(*imgQuestion, Ink::Muted, theme);
    imgQuestion->setGeometry(Design::QuestionArea);
    // A click shows it enlarged.
    imgQuestion->setCursor(Qt::PointingHandCursor);
    connect(imgQuestion, &PictureView::clicked, this, &QuestionView::pictureClicked);

    for (int k = 0; k < MaxAnswers; ++k) {
        lb[k]->hide();
        cb[k]->hide();
    }
    imgQuestion->hide();
}

void QuestionView::makePracticeParts()
{
    // The explanation label is created last and stands for this group, as the picture view does
    // for the answers.
    if (m_explanation)
        return;
    QWidget &window = *static_cast<QWidget *>(parent());
    const Theme &theme = m_theme;
    for (int k = 1; k <= MaxAnswers; ++k) {
        m_marks[k - 1] = placeLabel(new QLabel(&window), QStringLiteral("lbMark%1").arg(k), Design::answerMark(k),
            Design::withMarks(Design::answerNumberFont(), 13), Ink::Plain, theme, {}, Qt::AlignLeft | Qt::AlignVCenter);
        m_marks[k - 1]->hide();
    }
    // A provisional place: drawPane() moves the heading and the text to the measured pane before
    // showing them.
    m_explanationHeading = placeLabel(new QLabel(&window), QStringLiteral("lbExplanationHeading"),
        {Design::QuestionArea.topLeft(), QSize(Design::NarrowestPane, Design::ExplanationHeadingHeight)},
        Design::answerNumberFont(), Ink::Plain, theme, QStringLiteral("Пояснение:"));
    // Fitted as the wording is; the whole text stays in the tooltip.
    m_explanation = placeLabel(new FittedLabel(&window), QStringLiteral("lbExplanation"), Design::QuestionArea,
        Design::answerFont(), Ink::Plain, theme);
    m_explanation->setWordWrap(true);
    m_explanationHeading->hide();
    m_explanation->hide();
}

void QuestionView::draw(const QuestionOnScreen &shown, const QString &bankFolder)
{
    if (shown.question)
        makeAnswerParts();
    if (shown.practice)
        makePracticeParts();
    // The wording's label exists from the start, so it is emptied here even when the other parts
    // were never made.
    setShownText(*lbQuestion, shown.question ? shown.question->wording : QString());
    if (!imgQuestion)
        return; // no question yet, and none of its parts
    // The layout comes first, since the pane drawn next is one of its results. With no question it
    // is empty, and the two calls below only hide what is there.
    const Layout layout = layOut(shown);
    drawPane(shown, layout, bankFolder);
    drawAnswers(shown);
}

int QuestionView::answerWidthNeeded(const Question &question, int widest, int height)
{
    // The narrowest box in which every answer keeps the design's size: a
    // picture gets all the room the answers can spare.
    const TextBox design = designAnswerBox();
    // The part of the box's width that the caption cannot use. If a box of 400 had a caption of
    // 370, this would be 30, and a box of 300 would be tried with a caption of 270.
    const int captionLeft = AnswerBoxSize.width() - design.size.width();
    const auto fits = [&](int width) {
        TextBox box = design;
        box.size = QSize(width - captionLeft, height);
        for (const QString &answer : question.answers) {
            const FittedText fitted = fitText(answer, box);
            if (fitted.cut || fitted.pixelSize < design.font.pixelSize())
                return false;
        }
        return true;
    };
    int low = Design::NarrowestAnswerBox;
    // If the widest allowed is below the narrowest box, the narrowest wins, so the result can
    // exceed widest.
    int high = qMax(low, widest);
    if (fits(low))
        return low;
    // Even the widest box is too small for some answer; it is used all the same, and that text
    // does not keep the design's size whole.
    if (!fits(high))
        return high;
    // Halving search: low is a width that does not fit, high one that does. From 200 and 400, a
    // fitting 300 becomes high, then a failing 250 becomes low. It stops within 4 pixels and
    // returns high, so the result has always been tested, or is at most 4 wider than needed.
    while (high - low > 4) {
        const int middle = (low + high) / 2;
        (fits(middle) ? high : low) = middle;
    }
    return high;
}

QuestionView::Layout QuestionView::layOut(const QuestionOnScreen &shown)
{
    if (!shown.question)
        return {};
    const Question &question = *shown.question;
    // Measured once a question: each press onto it, and each tick, only draws.
    if (m_laidOut.question != &question || m_laidOut.practice != shown.practice
        || !m_laidOut.wording.isSharedWith(question.wording)) {
        m_laidOut.question = &question;
        m_laidOut.practice = shown.practice;
        // The copy shares the question's text and keeps it alive, so its buffer cannot be reused
        // for another wording. That lets the check above notice a different question which has
        // come to lie at the old one's address.
        m_laidOut.wording = question.wording;
        m_laidOut.layout = measure(shown);
    }
    // Only the measuring is skipped for a known question; the geometry below is set on each draw.
    const Layout &layout = m_laidOut.layout;
    for (int k = 1; k <= MaxAnswers; ++k) {
        const QRect answer(QPoint(Design::answerBox(1).left(), Design::answerBox(1).top() + layout.rowStep * (k - 1)),
            QSize(layout.answerWidth, layout.rowStep - (Design::AnswerRowStep - Design::answerBox(1).height())));
        setDesignGeometry(*cb[k - 1], answer);
        QRect number = Design::answerNumber(k);
        // Centres the number on its box: a box at 100 and 54 high with a number 30 high puts it at
        // 112.
        number.moveTop(answer.top() + (answer.height() - number.height()) / 2);
        setDesignGeometry(*lb[k - 1], number);
        if (shown.practice && m_marks[k - 1])
            setDesignGeometry(*m_marks[k - 1],
                {answer.right() + Design::MarkGap + 1, answer.top(), Design::MarkWidth, answer.height()});
    }
    return layout;
}

QuestionView::Layout QuestionView::measure(const QuestionOnScreen &shown)
{
    Layout layout;
    const Question &question = *shown.question;
    const QRect area = Design::QuestionArea;
    // Marks stand right of the answers, so their room is taken off the width in each case below,
    // whether or not the marks show yet.
    const int markRoom = shown.practice ? Design::MarkGap + Design::MarkWidth : 0;
    const bool pictured = !question.picture.isEmpty();
    // The explanation's pane is kept while a drill's question waits for its
    // answer, so the answers do not move when the explanation comes.
    const bool explanation = shown.practice && !question.explanation.isEmpty();

    // Without a pane the answers keep their whole width, less their marks' room.
    int answerWidth = shown.practice ? Design::AnswerArea.right() - area.left() + 1 - markRoom
                                     : Design::answerBox(1).width();
    if (pictured) {
        // Fewer answers may take taller rows, up to two of the design's each,
        // and so give the picture more of the width.
        const int answers = qMax(1, int(question.answers.size()));
        // The count is at least 1 to avoid dividing by zero. Were the design's step 40 and the
        // area 240 high, six answers would get 40 each, four would get 60, and two would be held
        // to 79 rather than 120.
        layout.rowStep = qBound(Design::AnswerRowStep, area.height() / answers, 2 * Design::AnswerRowStep - 1);
        // The gap between rows stays the design's; only the box grows with the step.
        const int boxHeight = layout.rowStep - (Design::AnswerRowStep - Design::answerBox(1).height());
        const int narrowestPane = shown.practice ? Design::NarrowestPane : Design::NarrowestPicture;
        // The widest allowed is what remains beside the narrowest pane: of an area of 900, with a
        // gap of 20, a pane of 300 and no marks, 580.
        answerWidth = answerWidthNeeded(
            question, area.width() - Design::SidePaneGap - narrowestPane - markRoom, boxHeight);
        layout.pane = QRect(QPoint(area.left() + answerWidth + markRoom + Design::SidePaneGap, area.top()),
            area.bottomRight());
    } else if (explanation) {
        // The answers get their width first; the explanation stands beside
        // them when it fits there whole, else under them when there is room.
        const int needed = answerWidthNeeded(question, answerWidth, Design::answerBox(1).height());
        const QRect beside(QPoint(area.left() + needed + markRoom + Design::SidePaneGap, area.top()),
            area.bottomRight());
        const int lastAnswerBottom = Design::answerBox(int(question.answers.size())).bottom();
        const QRect under(QPoint(Design::answerNumber(1).left(), lastAnswerBottom + 6), area.bottomRight());
        // The width is checked first, so a pane squeezed to nothing by wide answers is refused
        // before any text is fitted into it.
        if (beside.width() >= Design::NarrowestPane && explanationFits(question.explanation, beside)) {
            answerWidth = needed;
            layout.pane = beside;
        } else if (under.height() >= Design::ExplanationHeadingHeight + 2 * Design::AnswerRowStep / 3
            && explanationFits(question.explanation, under)) {
            layout.explanationUnder = true;
            layout.pane = under;
        } else {
            // The explanation fits whole in neither place: it gets the narrowest pane beside the
            // answers, which take the rest, and its label copes with the overflow.
            answerWidth = area.width() - Design::SidePaneGap - Design::NarrowestPane - markRoom;
            // QRect's corners are inclusive, hence the + 1 to get exactly the narrowest width.
            layout.pane = QRect(QPoint(area.right() - Design::NarrowestPane + 1, area.top()), area.bottomRight());
        }
    }
    layout.answerWidth = answerWidth;
    return layout;
}

bool QuestionView::explanationFits(const QString &explanation, const QRect &pane)
{
    // The heading's height comes off the pane, plus one pixel, so the text is tested in a box
    // slightly lower than the one drawPane() gives it.
    const TextBox box {Design::answerFont(), pane.size() - QSize(0, Design::ExplanationHeadingHeight + 1),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap};
    const FittedText fitted = fitText(explanation, box);
    return !fitted.cut && !fitted.atFloor;
}

void QuestionView::drawPane(const QuestionOnScreen &shown, const Layout &layout, const QString &bankFolder)
{
    const Question *question = shown.question;
    const bool pictured = question && !question->picture.isEmpty();
    const bool explained = question && shown.explained && !question->explanation.isEmpty();
    imgQuestion->setVisible(pictured);
    if (pictured) {
        QRect picture = layout.pane;
        // Picture and explanation share one pane: the picture has all of it until the explanation
        // shows, then only a fixed height at the top.
        if (explained)
            picture.setHeight(Design::PictureAboveExplanation);
        setDesignGeometry(*imgQuestion, picture);
        imgQuestion->setPicture(picturePath(bankFolder, question->picture), shown.place);
    }

    if (!m_explanation)
        return; // no review nor drill yet
    m_explanationHeading->setVisible(explained);
    m_explanation->setVisible(explained);
    if (!explained)
        return;
    // Under a picture the heading starts 4 pixels below it: with a pane at 100 and a picture
    // height of 200, at 304.
    const int top = layout.pane.top() + (pictured ? Design::PictureAboveExplanation + 4 : 0);
    const QRect heading(layout.pane.left(), top, layout.pane.width(), Design::ExplanationHeadingHeight);
    setDesignGeometry(*m_explanationHeading, heading);
    setDesignGeometry(*m_explanation, QRect(QPoint(heading.left(), heading.bottom() + 1), layout.pane.bottomRight()));
    setShownText(*m_explanation, question->explanation);
}

void QuestionView::drawAnswers(const QuestionOnScreen &shown)
{
    const int answers = shown.question ? int(shown.question->answers.size()) : 0;
    // Marks need the practice parts, which draw() makes when shown.practice is set, and one mark
    // for each answer shown, as they are indexed alike below.
    const bool marked = !shown.marks.isEmpty();
    for (int k = 0; k < MaxAnswers; ++k) {
        QAbstractButton *box = cb[k];
        const bool visible = k < answers;
        lb[k]->setVisible(visible);
        box->setVisible(visible);
        if (m_marks[k])
            m_marks[k]->setVisible(visible && marked);
        if (!visible)
            continue;
        // Blocks the mouse without disabling the box, so it keeps its normal look while it only
        // shows an answer.
        box->setAttribute(Qt::WA_TransparentForMouseEvents, !shown.clickable);
        setShownText(*box, shown.question->answers[k]);
        // value() gives false for a missing entry, so a list of ticks shorter than the answers
        // leaves the rest unticked.
        box->setChecked(shown.ticks.value(k));
        if (!marked) {
            // The boxes are reused, so a description left from a marked question has to be
            // removed.
            box->setAccessibleDescription(QString());
            continue;
        }
        const AnswerMark mark = shown.marks[k];
        m_marks[k]->setText(markText(mark));
        setTextColor(*m_marks[k], markColor(mark, m_theme));
        m_marks[k]->setAccessibleName(QStringLiteral("Ответ %1: %2").arg(k + 1).arg(markDescription(mark)));
        box->setAccessibleDescription(markDescription(mark));
    }
}
