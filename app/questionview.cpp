#include "questionview.h"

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

// The marks' symbols (✔ ✘) are not in the window's face: these labels may
// take them from another.
QFont markFont()
{
    QFont font = Design::answerNumberFont();
    font.setPixelSize(13);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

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
{
    // Fitted: a long wording is shown smaller or cut, and stays whole in the tooltip.
    lbQuestion = placeLabel(new FittedLabel(&window), QStringLiteral("lbQuestion"), Design::Question,
        Design::questionFont(), Ink::OnBand, theme);
    for (int k = 1; k <= MaxAnswers; ++k) {
        lb[k - 1] = placeLabel(new QLabel(&window), QStringLiteral("lb%1").arg(k), Design::answerNumber(k),
            Design::answerNumberFont(), Ink::Plain, theme, QStringLiteral("%1.").arg(k));
        auto *box = new WrapCheckBox(k, &window);
        box->setObjectName(QStringLiteral("cb%1").arg(k));
        box->setGeometry(Design::answerBox(k));
        box->setFont(Design::answerFont());
        setInk(*box, Ink::Plain, theme);
        connect(box, &QAbstractButton::clicked, this, [this, k](bool ticked) { emit boxClicked(k, ticked); });
        cb[k - 1] = box;
        m_marks[k - 1] = placeLabel(new QLabel(&window), QStringLiteral("lbMark%1").arg(k), Design::answerMark(k),
            markFont(), Ink::Plain, theme, {}, Qt::AlignLeft | Qt::AlignVCenter);
    }

    imgQuestion = new PictureView(pictures, &window);
    imgQuestion->setObjectName(QStringLiteral("imgQuestion"));
    setInk(*imgQuestion, Ink::Muted, theme);
    imgQuestion->setGeometry(Design::SidePane);
    m_explanationHeading = placeLabel(new QLabel(&window), QStringLiteral("lbExplanationHeading"),
        {Design::SidePane.topLeft(), QSize(Design::SidePane.width(), Design::ExplanationHeadingHeight)},
        Design::answerNumberFont(), Ink::Plain, theme, QStringLiteral("Пояснение:"));
    // Fitted as the wording is; the whole text stays in the tooltip.
    m_explanation = placeLabel(new FittedLabel(&window), QStringLiteral("lbExplanation"), Design::SidePane,
        Design::answerFont(), Ink::Plain, theme);
    m_explanation->setWordWrap(true);

    for (int k = 0; k < MaxAnswers; ++k) {
        lb[k]->hide();
        cb[k]->hide();
        m_marks[k]->hide();
    }
    for (QWidget *part : std::initializer_list<QWidget *> {imgQuestion, m_explanationHeading, m_explanation})
        part->hide();
}

void QuestionView::draw(const QuestionOnScreen &shown, const QString &bankFolder)
{
    setShownText(*lbQuestion, shown.question ? shown.question->wording : QString());
    layOut(shown);
    drawPane(shown, bankFolder);
    drawAnswers(shown);
}

void QuestionView::layOut(const QuestionOnScreen &shown)
{
    if (!shown.question)
        return;
    // A picture, and in practice an explanation, stand in a pane beside the
    // answers, which then narrow to its left; in practice each answer also
    // leaves room for its mark. The pane stays while a drill's question
    // waits for its answer, so the answers do not move when the explanation comes.
    const Question &question = *shown.question;
    const bool pane = !question.picture.isEmpty() || (shown.practice && !question.explanation.isEmpty());
    for (int k = 1; k <= MaxAnswers; ++k) {
        QRect answer = pane ? Design::answerBoxBesidePane(k) : Design::answerBox(k);
        if (shown.practice) {
            answer.setRight((pane ? Design::SidePane.left() - Design::SidePaneGap : Design::AnswerArea.right())
                - Design::MarkWidth - Design::MarkGap);
            setDesignGeometry(*m_marks[k - 1],
                {answer.right() + Design::MarkGap, answer.top(), Design::MarkWidth, answer.height()});
        }
        setDesignGeometry(*cb[k - 1], answer);
    }
}

void QuestionView::drawPane(const QuestionOnScreen &shown, const QString &bankFolder)
{
    const Question *question = shown.question;
    const bool pictured = question && !question->picture.isEmpty();
    const bool explained = question && shown.explained && !question->explanation.isEmpty();
    imgQuestion->setVisible(pictured);
    if (pictured) {
        QRect picture = Design::SidePane;
        if (explained)
            picture.setHeight(Design::PictureAboveExplanation);
        setDesignGeometry(*imgQuestion, picture);
        imgQuestion->setPicture(picturePath(bankFolder, question->picture), shown.place);
    }

    m_explanationHeading->setVisible(explained);
    m_explanation->setVisible(explained);
    if (!explained)
        return;
    const int top = Design::SidePane.top() + (pictured ? Design::PictureAboveExplanation + 4 : 0);
    const QRect heading(Design::SidePane.left(), top, Design::SidePane.width(), Design::ExplanationHeadingHeight);
    setDesignGeometry(*m_explanationHeading, heading);
    setDesignGeometry(
        *m_explanation, QRect(QPoint(heading.left(), heading.bottom() + 1), Design::SidePane.bottomRight()));
    setShownText(*m_explanation, question->explanation);
}

void QuestionView::drawAnswers(const QuestionOnScreen &shown)
{
    const int answers = shown.question ? int(shown.question->answers.size()) : 0;
    const bool marked = !shown.marks.isEmpty();
    for (int k = 0; k < MaxAnswers; ++k) {
        QAbstractButton *box = cb[k];
        const bool visible = k < answers;
        lb[k]->setVisible(visible);
        box->setVisible(visible);
        m_marks[k]->setVisible(visible && marked);
        if (!visible)
            continue;
        box->setAttribute(Qt::WA_TransparentForMouseEvents, !shown.clickable);
        setShownText(*box, shown.question->answers[k]);
        box->setChecked(shown.ticks.value(k));
        if (!marked) {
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
