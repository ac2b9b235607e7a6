#pragma once

#include "bankformat.h"

#include <QObject>

#include <array>

class Pill;
class ExamSession;
class QAbstractButton;
class QLabel;
class QWidget;

// The review's and the drill's controls on the window, in the exam's own
// layout: the question, number labels and boxes stand where the test's do,
// with their fonts; the label-buttons and the notes take the free places of
// the right column and of the band. Built in design pixels; the zoom scales
// them as it meets them.
class PracticePanel : public QObject
{
    Q_OBJECT

public:
    explicit PracticePanel(QWidget &window);

    // Shows what the session holds: the review or the drill when one is
    // open, else only the label-buttons, the reason and the ticket's mark.
    // The reason stands just after the headline's text. Under the statistics
    // only the ticket's mark shows.
    void draw(const ExamSession &session, const QLabel &headline, bool underStatistics = false);

signals:
    void reviewClicked();
    void drillClicked();
    // The candidate clicked answer k's box (from 1) in the drill.
    void boxClicked(int k, bool ticked);

private:
    void drawQuestion(const ExamSession &session);
    void drawButtons(const ExamSession &session, bool underStatistics);
    void drawReason(const ExamSession &session, const QLabel &headline, bool underStatistics);
    void drawTicketMark(const ExamSession &session);

    QWidget *m_panel = nullptr; // laid over the answers' area; hidden outside the review and drill
    QLabel *m_wording = nullptr; // in the band, where the question stands in a test
    std::array<QLabel *, MaxAnswers> m_numbers {};
    std::array<QAbstractButton *, MaxAnswers> m_boxes {};
    std::array<QLabel *, MaxAnswers> m_marks {};

    QLabel *m_note = nullptr; // in the result box: where in the review, how the drill's answer went
    QLabel *m_reason = nullptr; // why the test did not pass, beside the verdict
    Pill *m_review = nullptr;
    Pill *m_drill = nullptr;
    QLabel *m_ticketMark = nullptr; // how the chosen ticket's last attempt went
};
