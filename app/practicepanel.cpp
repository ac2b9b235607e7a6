#include "practicepanel.h"

#include "answermarks.h"
#include "buttonfaces.h"
#include "designfonts.h"
#include "designlayout.h"
#include "examtexts.h"
#include "fittedlabel.h"
#include "picturefile.h"
#include "pictureview.h"
#include "pill.h"
#include "session.h"
#include "textcolor.h"
#include "theme.h"
#include "wrapcheckbox.h"
#include "zoom.h"

#include <QLabel>

namespace {

QLabel *setUpLabel(QLabel *label, const QString &name, const QRect &geometry, const QFont &font, Ink ink,
    const Theme &theme, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(font);
    setInk(*label, ink, theme);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    return label;
}

QLabel *addLabel(QWidget *parent, const QString &name, const QRect &geometry, const QFont &font, Ink ink,
    const Theme &theme, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    return setUpLabel(new QLabel(parent), name, geometry, font, ink, theme, alignment);
}

// The marks' symbols (✔ ✘) are not in the window's face: these labels may
// take them from another.
QFont withPixelSize(QFont font, int pixels)
{
    font.setPixelSize(pixels);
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

PracticePanel::PracticePanel(QWidget &window, PictureCache &pictures, const QString &bankFolder, const Theme &theme)
    : QObject(&window)
    , m_theme(theme)
    , m_bankFolder(bankFolder)
{
    // Transparent, so the band and the cream ground of the picture show through.
    m_panel = new QWidget(&window);
    m_panel->setObjectName(QStringLiteral("Practice"));
    m_panel->setGeometry(Design::AnswerArea);
    m_panel->hide();

    // Fitted as the question is: a long wording is shown smaller or cut, and
    // stays whole in the tooltip.
    m_wording = setUpLabel(new FittedLabel(m_panel), QStringLiteral("lbPracticeQuestion"), Design::Question,
        Design::questionFont(), Ink::OnBand, theme);

    for (int k = 1; k <= MaxAnswers; ++k) {
        QLabel *number = addLabel(m_panel, QStringLiteral("lbPractice%1").arg(k), Design::answerNumber(k),
            Design::answerNumberFont(), Ink::Plain, theme);
        number->setText(QStringLiteral("%1.").arg(k));
        m_numbers[k - 1] = number;

        // The answer keeps the test's place, narrowed to leave room for its mark.
        QRect place = Design::answerBox(k);
        place.setRight(Design::AnswerArea.right() - Design::MarkWidth - 4);
        auto *box = new WrapCheckBox(k, m_panel);
        box->setObjectName(QStringLiteral("cbPractice%1").arg(k));
        box->setGeometry(place);
        box->setFont(Design::answerFont());
        setInk(*box, Ink::Plain, theme);
        connect(box, &QAbstractButton::clicked, this, [this, k](bool ticked) { emit boxClicked(k, ticked); });
        m_boxes[k - 1] = box;

        const QRect markPlace(place.right() + 4, place.top(), Design::MarkWidth, place.height());
        m_marks[k - 1] = addLabel(m_panel, QStringLiteral("lbMark%1").arg(k), markPlace,
            withPixelSize(Design::answerNumberFont(), 13), Ink::Plain, theme, Qt::AlignLeft | Qt::AlignVCenter);
    }

    m_picture = new PictureView(pictures, m_panel);
    m_picture->setObjectName(QStringLiteral("imgPractice"));
    setInk(*m_picture, Ink::Muted, theme);
    m_picture->setGeometry(Design::SidePane);
    m_explanationHeading = addLabel(m_panel, QStringLiteral("lbExplanationHeading"),
        {Design::SidePane.topLeft(), QSize(Design::SidePane.width(), Design::ExplanationHeadingHeight)},
        Design::answerNumberFont(), Ink::Plain, theme);
    m_explanationHeading->setText(QStringLiteral("Пояснение:"));
    // Fitted as the wording is; the whole text stays in the tooltip.
    m_explanation = setUpLabel(new FittedLabel(m_panel), QStringLiteral("lbExplanation"), Design::SidePane,
        Design::answerFont(), Ink::Plain, theme);
    m_explanation->setWordWrap(true);
    for (QWidget *part : std::initializer_list<QWidget *> {m_picture, m_explanationHeading, m_explanation})
        part->hide();

    // The result box of the right column is taller than its label: two lines fit.
    const QFont noteFont = withPixelSize(Design::scoreFont(), 13);
    m_note = addLabel(&window, QStringLiteral("lbNote"), Design::Note, noteFont, Ink::Plain, theme, Qt::AlignCenter);
    m_reason = addLabel(&window, QStringLiteral("lbReason"), Design::Reason, noteFont, Ink::OnShape, theme,
        Qt::AlignLeft | Qt::AlignVCenter);
    m_reason->setWordWrap(true);
    m_ticketMark = addLabel(&window, QStringLiteral("lbTicketMark"), Design::TicketMark, noteFont, Ink::OnShape, theme,
        Qt::AlignHCenter | Qt::AlignTop);

    m_review = new Pill(window, QStringLiteral("lbReview"), Design::ReviewButton, theme);
    m_drill = new Pill(window, QStringLiteral("lbDrill"), Design::DrillButton, theme);
    connect(m_review, &Pill::clicked, this, &PracticePanel::reviewClicked);
    connect(m_drill, &Pill::clicked, this, &PracticePanel::drillClicked);
    for (QWidget *control : std::initializer_list<QWidget *> {m_note, m_reason, m_ticketMark, m_review, m_drill})
        control->hide();
}

void PracticePanel::draw(const ExamSession &session, Screen screen, const QLabel &headline)
{
    const bool underStatistics = screen == Screen::Statistics;
    drawQuestion(session);
    drawButtons(session, underStatistics);
    drawReason(session, headline, underStatistics);
    drawTicketMark(session);
}

void PracticePanel::drawQuestion(const ExamSession &session)
{
    const bool reviewing = session.mode() == ExamSession::Mode::Reviewing;
    const bool drilling = session.mode() == ExamSession::Mode::Drilling;
    m_panel->setVisible(reviewing || drilling);
    m_note->setVisible(reviewing || drilling);
    if (!reviewing && !drilling) {
        m_note->clear();
        return;
    }

    const Drill &drill = session.drill();
    const Mistake &mistake = reviewing ? session.mistakes().at(session.reviewAt()) : drill.current();
    const Question &question = mistake.question;
    const bool marked = reviewing || drill.answered();
    const QList<bool> &ticks = reviewing ? mistake.ticks : drill.ticks();

    QStringList note;
    if (reviewing) {
        note << QStringLiteral("Ошибка ") + outOfText(session.reviewAt() + 1, int(session.mistakes().size()));
        if (!question.hasRightAnswer())
            note << NoRightAnswerText;
    } else if (!drill.answered()) {
        note << QStringLiteral("Осталось: %1").arg(drill.remaining());
    } else {
        note << (drill.answeredRight() ? QStringLiteral("✔ Верно!") : QStringLiteral("✘ Неверно"));
        if (!question.hasRightAnswer())
            note << NoRightAnswerText;
        else if (!drill.answeredRight())
            note << QStringLiteral("вопрос вернётся");
    }
    m_note->setText(note.join(u'\n'));

    if (!m_wording->text().isSharedWith(question.wording))
        m_wording->setText(question.wording);
    drawPane(question, mistake.place, reviewing || drill.answered());
    const int n = int(question.answers.size());
    const QList<AnswerMark> marks = markAnswers(question.key, ticks);
    for (int k = 0; k < MaxAnswers; ++k) {
        const bool shown = k < n;
        QAbstractButton *box = m_boxes[k];
        m_numbers[k]->setVisible(shown);
        box->setVisible(shown);
        m_marks[k]->setVisible(shown && marked);
        // Boxes that show ticks take no click.
        box->setAttribute(Qt::WA_TransparentForMouseEvents, marked);
        if (!shown)
            continue;
        if (!box->text().isSharedWith(question.answers[k]))
            box->setText(question.answers[k]);
        box->setChecked(ticks.value(k));
        if (marked) {
            m_marks[k]->setText(markText(marks[k]));
            setTextColor(*m_marks[k], markColor(marks[k], m_theme));
            m_marks[k]->setAccessibleName(QStringLiteral("Ответ %1: %2").arg(k + 1).arg(markDescription(marks[k])));
            box->setAccessibleDescription(markDescription(marks[k]));
        } else {
            box->setAccessibleDescription(QString());
        }
    }
}

void PracticePanel::drawPane(const Question &question, int place, bool explained)
{
    // The pane stays while a drill's question waits for its answer, so the
    // answers do not move when the explanation comes.
    const bool pictured = !question.picture.isEmpty();
    const bool pane = pictured || !question.explanation.isEmpty();
    explained = explained && !question.explanation.isEmpty();
    for (int k = 1; k <= MaxAnswers; ++k) {
        // The answer narrowed to leave room for its mark, left of the pane if any.
        QRect answer = Design::answerBox(k);
        const int right = pane ? Design::SidePane.left() - Design::SidePaneGap : Design::AnswerArea.right();
        answer.setRight(right - Design::MarkWidth - 4);
        setDesignGeometry(*m_boxes[k - 1], answer);
        setDesignGeometry(*m_marks[k - 1], {answer.right() + 4, answer.top(), Design::MarkWidth, answer.height()});
    }

    m_picture->setVisible(pictured);
    if (pictured) {
        QRect picture = Design::SidePane;
        if (explained)
            picture.setHeight(Design::PictureAboveExplanation);
        setDesignGeometry(*m_picture, picture);
        m_picture->setPicture(picturePath(m_bankFolder, question.picture), place);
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
    if (!m_explanation->text().isSharedWith(question.explanation))
        m_explanation->setText(question.explanation);
}

void PracticePanel::drawButtons(const ExamSession &session, bool underStatistics)
{
    const ExamSession::Mode mode = session.mode();
    const bool betweenTests = mode == ExamSession::Mode::BetweenTests && !underStatistics;
    const bool mistakes = !session.mistakes().isEmpty();
    m_review->setFace(mode == ExamSession::Mode::Reviewing ? ButtonFaces::CloseReview : ButtonFaces::OpenReview);
    m_drill->setFace(mode == ExamSession::Mode::Drilling ? ButtonFaces::LeaveDrill : ButtonFaces::StartDrill);
    m_review->setVisible((betweenTests && mistakes) || mode == ExamSession::Mode::Reviewing);
    m_drill->setVisible(
        (betweenTests && mistakes) || mode == ExamSession::Mode::Reviewing || mode == ExamSession::Mode::Drilling);
}

void PracticePanel::drawReason(const ExamSession &session, const QLabel &headline, bool underStatistics)
{
    // Only while the headline shows the verdict the reason explains.
    const QString reason = !underStatistics && session.mode() == ExamSession::Mode::BetweenTests
            && session.headline() == ExamSession::Headline::Verdict
        ? session.lastTest().failReason()
        : QString();
    m_reason->setVisible(!reason.isEmpty());
    if (reason.isEmpty())
        return;
    m_reason->setText(reason);
    m_reason->setToolTip(reason);
    // Just after the verdict, whatever its font makes its width.
    const int left = headline.x() + headline.fontMetrics().horizontalAdvance(headline.text()) + 14;
    const int right = headline.geometry().right();
    m_reason->setGeometry(left, m_reason->y(), qMax(right - left, 120), m_reason->height());
}

void PracticePanel::drawTicketMark(const ExamSession &session)
{
    const std::optional<bool> passed = session.ticketPassed(session.ticket());
    m_ticketMark->setVisible(passed && session.mode() != ExamSession::Mode::Testing);
    if (!passed)
        return;
    m_ticketMark->setText(*passed ? QStringLiteral("✔ сдан") : QStringLiteral("✘ не сдан"));
    const QString said = QStringLiteral("Билет %1: последняя попытка — %2")
                             .arg(session.ticket())
                             .arg(*passed ? QStringLiteral("тест пройден") : QStringLiteral("тест не пройден"));
    m_ticketMark->setToolTip(said);
    m_ticketMark->setAccessibleName(said);
}
