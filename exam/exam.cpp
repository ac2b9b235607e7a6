/*
 * Drives a whole test from one button: each press grades the question on screen, then shows the
 * next one or ends the test. askedCount carries the phase, 0 between tests and otherwise the place
 * of the question on screen. The question's block is a view into the bank text held in the same
 * state, so that text must not change while a question is in use. A running drill takes the press
 * before any of this.
 */
#include "exam.h"

#include "bankerror.h"
#include "bankformat.h"
#include "clock.h"
#include "examrules.h"
#include "extraction.h"
#include "grading.h"
#include "report.h"
#include "ticketreadiness.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

Exam::Exam(const ExamControls &controls, QObject *parent)
    : QObject(parent)
    , m_ui(controls)
{
    connect(m_ui.Timer1, &QTimer::timeout, this, &Exam::Timer1Timer);
}

void Exam::setBank(QString bankText)
{
    // The cached check and the block both belong to the old text, so they are dropped before it is
    // replaced; the next bankCheck() validates the new one.
    m_bankCheck.reset();
    m_state.questionBlock = {};
    m_state.bankText = std::move(bankText);
}

const BankCheck &Exam::bankCheck()
{
    if (!m_bankCheck)
        m_bankCheck = validateBank(m_state.bankText);
    return *m_bankCheck;
}

int Exam::shownTicket() const
{
    // The label is the only record of the chosen ticket; text that is not a number reads as 0.
    return m_ui.lbTicket->text().toInt();
}

void Exam::lbStartClick()
{
    if (m_practice.drillRunning()) {
        m_practice.drillAnswer();
        return;
    }
    if (m_state.askedCount == 0) {
        // A broken ticket never starts, so no test can get stuck on a bad key.
        if (const QString problem = ticketProblem(m_state.bankText, bankCheck(), shownTicket()); !problem.isEmpty())
            throw BankError(problem);
        FirstQuestionOfTicket();
        BeginTest();
    }
    // BeginTest leaves askedCount at 0, so the press that starts a test grades nothing. Grading
    // has to come before the next block is selected and the boxes are cleared, as it reads both.
    if (m_state.askedCount > 0)
        GradeQuestion(m_state, m_ui, m_state.answerCount);
    // The first press shows question 1 and makes askedCount 1, so in a test of twelve the
    // thirteenth press grades the last question and ends the test.
    if (m_state.askedCount == QuestionsPerTest) {
        // The verdict and the time spent hold at this press, whenever the timer last refreshed.
        setTimeLeft(m_state, m_clock.elapsedSeconds());
        // EndTest blanks the labels, so it runs before the report is shown. The report and the
        // practice still need the test's results, so the state is reset last.
        EndTest();
        ShowReport(m_state, m_ui);
        m_practice.testEnded(m_state, shownTicket());
        ResetTest(m_state, m_ui);
        return;
    }

    m_state.questionBlock = SelectQuestionBlock(m_state.bankText, m_state.questionNo);
    // The question is not counted until AdvanceTest below, hence the added one.
    m_ui.lbNumber->setText(questionCounterText(m_state.askedCount + 1));
    // Shown, graded and reviewed without a copy, as a wording may be megabytes;
    // the bank text it lies in stays unchanged while the window lives.
    const QStringView wording = ExtractQuestionText(m_state.questionBlock);
    m_state.questionText = QString::fromRawData(wording.data(), wording.size());
    m_ui.lbQuestion->setText(m_state.questionText);
    const int n = CountAnswers(m_state.questionBlock);
    ShowAnswerCaptions(n);
    LayoutAnswers(n);
    AdvanceTest(n);
}

void Exam::ticketChanged()
{
    m_practice.ticketShown(shownTicket());
}

void Exam::Timer1Timer()
{
    ::Timer1Timer(m_state, m_clock.elapsedSeconds(), *m_ui.lbTime);
}

void Exam::FirstQuestionOfTicket()
{
    m_state.questionNo = firstQuestionOf(shownTicket());
}

void Exam::BeginTest()
{
    m_practice.closeReview();
    m_practice.testStarting();
    m_ui.lbLeft->hide();
    m_ui.lbRight->hide();
    m_ui.lbStart->setText(QStringLiteral("Ответить"));
    m_ui.Memo1->hide();
    m_ui.lbLogo->hide();
    // The clock starts before the timer, so even the first refresh measures from this test's
    // start.
    m_clock.start();
    m_ui.Timer1->start();
}

void Exam::EndTest()
{
    m_state.askedCount = 0;
    m_ui.lbLeft->show();
    m_ui.lbRight->show();
    LayoutAnswers(0);
    for (QLabel *label : {m_ui.lbNumber, m_ui.lbResult, m_ui.lbTime, m_ui.lbQuestion})
        label->setText(QString());
    m_ui.lbStart->setText(QStringLiteral("Начать"));
    m_ui.Memo1->show();
    m_ui.lbLogo->show();
    m_ui.Timer1->stop();
}

// A count outside the allowed range leaves the old captions alone; within it, n also stays inside
// the array of boxes.
void Exam::ShowAnswerCaptions(int n)
{
    if (n < MinAnswers || n > MaxAnswers)
        return;
    const QStringList answers = AnswerTexts(m_state.questionBlock, n);
    for (int k = 1; k <= n; ++k)
        m_ui.cb[k - 1]->setText(answers[k - 1]);
}

// Shows the first n rows and hides the rest; 0 hides them all, and any other count out of range
// changes nothing. The shown boxes are unticked so that ticks from the previous question don't
// carry over.
void Exam::LayoutAnswers(int n)
{
    if (n != 0 && (n < MinAnswers || n > MaxAnswers))
        return;
    for (int k = 1; k <= MaxAnswers; ++k) {
        m_ui.cb[k - 1]->setVisible(k <= n);
        m_ui.lb[k - 1]->setVisible(k <= n);
    }
    for (int k = 1; k <= n; ++k)
        m_ui.cb[k - 1]->setChecked(false);
}

// Keeps n for grading at the next press. questionNo then runs one ahead of the screen: with
// question 13 of the bank shown first, it is already 14 while askedCount is 1.
void Exam::AdvanceTest(int n)
{
    m_state.answerCount = n;
    m_state.questionNo += 1;
    m_state.askedCount += 1;
}
