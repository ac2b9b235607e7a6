#pragma once

// Learning from a test, between tests: the review of the questions answered
// wrong («Разбор ошибок»), the drill that asks them again until each is right
// («Работа над ошибками»), the reason a test failed and the tickets' last
// results. What is shown comes from mistakereview.h and drill.h.

#include "drill.h"
#include "examcontrols.h"
#include "practicecontrols.h"

#include <QMap>

#include <functional>

struct TestState;

class Practice
{
public:
    explicit Practice(const ExamControls &exam);

    // Who makes the controls, once: when makeControls() is first called or a
    // test first ends, whichever comes first. None of them shows before.
    void setControlsMaker(std::function<PracticeControls()> make);
    void makeControls();
    const PracticeControls &controls() const { return m_ui; }

    // The exam's side.
    void testStarting();
    // Takes the test's mistakes and verdict; state is as graded, before the reset.
    void testEnded(const TestState &state, int ticket);
    void ticketShown(int ticket);

    bool hasMistakes() const { return !m_mistakes.isEmpty(); }
    int mistakeCount() const { return int(m_mistakes.size()); }
    bool reviewOpen() const { return m_reviewAt >= 0; }
    bool drillRunning() const { return m_drilling; }
    int reviewPlace() const { return m_reviewAt; }
    const Drill &drill() const { return m_drill; }

    void openReview();
    void closeReview();
    void toggleReview();
    // Steps through the mistakes, stopping at either end.
    void stepReview(int step);

    void startDrill();
    // Enter in the drill: grades the question asked, or goes on after the marks.
    void drillAnswer();
    // Back to the report, the mistakes kept.
    void leaveDrill();
    void toggleDrill();
    // Ticks or unticks box k (1-6) of the drill's question, while it is asked.
    void toggleBox(int k);

private:
    void showReport();
    void showReason();
    void showQuestion(const GradedQuestion &question, const QList<int> &ticks, bool marked);
    void showDrill();
    void setScreenOfTest(bool shown);

    ExamControls m_exam;
    std::function<PracticeControls()> m_makeControls;
    PracticeControls m_ui;
    QList<GradedQuestion> m_mistakes;
    QString m_failReason; // while the headline shows the verdict
    int m_reviewAt = -1; // the mistake shown, or -1 outside the review
    bool m_drilling = false;
    Drill m_drill;
    QMap<int, bool> m_ticketPassed; // memory only: since the program started
};
