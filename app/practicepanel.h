#pragma once

#include "bankformat.h"
#include "screen.h"

#include <QObject>

#include <array>

class Pill;
class ExamSession;
class PictureCache;
class PictureView;
struct Question;
class QAbstractButton;
class QLabel;
class QWidget;
struct Theme;

// The review's and the drill's controls on the window, in the exam's own
// layout: the question, number labels and boxes stand where the test's do,
// with their fonts; the label-buttons and the notes take the free places of
// the right column and of the band. Built in design pixels; the zoom scales
// them as it meets them.
class PracticePanel : public QObject
{
    Q_OBJECT

public:
    // Pictures are looked for from bankFolder and decoded by pictures; the
    // marks and the pills take the theme's colours as they are drawn.
    PracticePanel(QWidget &window, PictureCache &pictures, const QString &bankFolder, const Theme &theme);

    // Shows what the session holds on that screen: the review or the drill,
    // else only the label-buttons, the reason and the ticket's mark. The
    // reason stands just after the headline's text. Under the statistics
    // only the ticket's mark shows.
    void draw(const ExamSession &session, Screen screen, const QLabel &headline);

signals:
    void reviewClicked();
    void drillClicked();
    // The candidate clicked answer k's box (from 1) in the drill.
    void boxClicked(int k, bool ticked);

private:
    void drawQuestion(const ExamSession &session);
    // The answers at full width, or beside the pane of the picture and the explanation.
    void drawPane(const Question &question, int place, bool explained);
    void drawButtons(const ExamSession &session, bool underStatistics);
    void drawReason(const ExamSession &session, const QLabel &headline, bool underStatistics);
    void drawTicketMark(const ExamSession &session);

    const Theme &m_theme;
    QWidget *m_panel = nullptr; // laid over the answers' area; hidden outside the review and drill
    QLabel *m_wording = nullptr; // in the band, where the question stands in a test
    std::array<QLabel *, MaxAnswers> m_numbers {};
    std::array<QAbstractButton *, MaxAnswers> m_boxes {};
    std::array<QLabel *, MaxAnswers> m_marks {};
    PictureView *m_picture = nullptr;
    QLabel *m_explanationHeading = nullptr;
    QLabel *m_explanation = nullptr;
    QString m_bankFolder;

    QLabel *m_note = nullptr; // in the result box: where in the review, how the drill's answer went
    QLabel *m_reason = nullptr; // why the test did not pass, beside the verdict
    Pill *m_review = nullptr;
    Pill *m_drill = nullptr;
    QLabel *m_ticketMark = nullptr; // how the chosen ticket's last attempt went
};
