#pragma once

#include "bankformat.h"
#include "screen.h"
#include "trainercontroller.h"

#include <QObject>


class Pill;
class ExamSession;
class QLabel;
class QWidget;
struct Theme;

// What the review and the drill show around their question: the note in
// the result box (where in the review, how the drill's answer went), the
// reason beside the verdict, the label-buttons in the free places of the
// right column and the chosen ticket's mark. The question itself is the
// question view's. Built in design pixels; the zoom scales them as it meets them.
class PracticePanel : public QObject
{
    Q_OBJECT

public:
    // The pills take the theme's colours as they are drawn.
    PracticePanel(QWidget &window, const Theme &theme);

    // Shows what the session holds on that screen: the review or the drill,
    // else only the label-buttons, the reason and the ticket's mark. The
    // reason stands just after the headline's text. Under the statistics
    // only the ticket's mark shows, as the chooser gives it.
    void draw(const ExamSession &session, Screen screen, const QLabel &headline,
        const TrainerController::Chooser &chooser);

signals:
    void reviewClicked();
    void drillClicked();

private:
    void drawNote(const ExamSession &session);
    void drawButtons(const ExamSession &session, bool underStatistics);
    void drawReason(const ExamSession &session, const QLabel &headline, bool underStatistics);
    void drawTicketMark(const TrainerController::Chooser &chooser);

    QLabel *m_note = nullptr; // in the result box: where in the review, how the drill's answer went
    QLabel *m_reason = nullptr; // why the test did not pass, beside the verdict
    Pill *m_review = nullptr;
    Pill *m_drill = nullptr;
    QLabel *m_ticketMark = nullptr; // how the chosen ticket's last attempt went, or that it cannot start
};
