/*
 * Turns the session's state into the small controls around a question: a note, a reason, a ticket
 * mark and two pills. They are made once, hidden, as children of the window, and each draw()
 * decides anew from the session's mode, the screen and the chooser which of them show and what
 * they say. Nothing of the session is stored here, so draw() must be called after each change to
 * it. Clicks on the pills are only passed on as signals.
 */
#include "practicepanel.h"

#include "buttonfaces.h"
#include "designfonts.h"
#include "designlayout.h"
#include "examtexts.h"
#include "pill.h"
#include "session.h"
#include "shownlabel.h"
#include "theme.h"

#include <QLabel>

namespace {

QLabel *addLabel(QWidget *parent, const QString &name, const QRect &geometry, const QFont &font, Ink ink,
    const Theme &theme, Qt::Alignment alignment)
{
    return placeLabel(new QLabel(parent), name, geometry, font, ink, theme, {}, alignment);
}


} // namespace

PracticePanel::PracticePanel(QWidget &window, const Theme &theme)
    : QObject(&window)
{
    // The result box of the right column is taller than its label: two lines fit.
    const QFont noteFont = Design::withMarks(Design::scoreFont(), 13);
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
    // A child that is not hidden explicitly would appear with the window, before the first draw()
    // has given it any text.
    for (QWidget *control : std::initializer_list<QWidget *> {m_note, m_reason, m_ticketMark, m_review, m_drill})
        control->hide();
}

void PracticePanel::draw(
    const ExamSession &session, Screen screen, const QLabel &headline, const TrainerController::Chooser &chooser)
{
    // Under the statistics, learning and the search only the ticket's mark shows.
    const bool underStatistics
        = screen == Screen::Statistics || screen == Screen::Learning || screen == Screen::Search;
    drawNote(session);
    drawButtons(session, underStatistics);
    drawReason(session, headline, underStatistics);
    drawTicketMark(chooser);
}

void PracticePanel::drawNote(const ExamSession &session)
{
    const bool reviewing = session.mode() == ExamSession::Mode::Reviewing;
    const bool drilling = session.mode() == ExamSession::Mode::Drilling;
    m_note->setVisible(reviewing || drilling);
    if (!reviewing && !drilling) {
        m_note->clear();
        return;
    }

    const Drill &drill = session.drill();
    // The review's index must lie within the mistakes, as at() does not tolerate one outside; so
    // the reviewing mode needs at least one mistake. In a drill the current question is taken
    // instead.
    const Question &question = reviewing ? session.mistakes().at(session.reviewAt()).question : drill.current().question;
    QStringList note;
    if (reviewing) {
        // reviewAt() counts from 0 and the note from 1: index 2 of 5 mistakes is passed on as 3
        // and 5.
        note << QStringLiteral("Ошибка ") + outOfText(session.reviewAt() + 1, int(session.mistakes().size()));
        if (!question.hasRightAnswer())
            note << NoRightAnswerText;
    } else if (!drill.answered()) {
        // Before the answer the note gives only the count left; whether the question has a right
        // answer at all is told after it.
        note << QStringLiteral("Осталось: %1").arg(drill.remaining());
    } else {
        note << drillAnswerNote(drill.answeredRight(), question.hasRightAnswer());
    }
    m_note->setText(note.join(u'\n'));
}

void PracticePanel::drawButtons(const ExamSession &session, bool underStatistics)
{
    const ExamSession::Mode mode = session.mode();
    const bool betweenTests = mode == ExamSession::Mode::BetweenTests && !underStatistics;
    const bool mistakes = !session.mistakes().isEmpty();
    // Each pill serves two actions, so its face follows the mode: the same button that opens the
    // review closes it. The receiver of the click has to look at the mode too, as the signal
    // carries nothing.
    m_review->setFace(mode == ExamSession::Mode::Reviewing ? ButtonFaces::CloseReview : ButtonFaces::OpenReview);
    m_drill->setFace(mode == ExamSession::Mode::Drilling ? ButtonFaces::LeaveDrill : ButtonFaces::StartDrill);
    // Between tests both pills need mistakes to work on. In the review both show, so a drill can
    // be started from there; in a drill only the one that leaves it does.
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
    // An empty reason covers both cases, a state with no verdict on show and a test that gives no
    // reason, so one check hides the label for either.
    m_reason->setVisible(!reason.isEmpty());
    if (reason.isEmpty())
        return;
    m_reason->setText(reason);
    m_reason->setToolTip(reason);
    // Just after the verdict, whatever its font makes its width.
    const int left = headline.x() + headline.fontMetrics().horizontalAdvance(headlineText(session)) + 14;
    const int right = headline.geometry().right();
    // With the headline at x = 20, its text 150 wide and its right edge at 600, the reason starts
    // at 184 and is 416 wide. A long verdict leaves less, but never under 120, even if the label
    // then passes the headline's edge. Only x and width change.
    m_reason->setGeometry(left, m_reason->y(), qMax(right - left, 120), m_reason->height());
}

void PracticePanel::drawTicketMark(const TrainerController::Chooser &chooser)
{
    m_ticketMark->setVisible(!chooser.markText.isEmpty());
    if (chooser.markText.isEmpty())
        return;
    // Reached only with a text to show; an empty one hides the mark above and leaves its old text
    // in place unseen.
    setShownText(*m_ticketMark, chooser.markText);
    m_ticketMark->setToolTip(chooser.markSaid);
    m_ticketMark->setAccessibleName(chooser.markSaid);
}
