/*
 * Switches the exam's screen between the report of the last test, a review of its wrong answers
 * and a drill on them. testEnded() takes in the mistakes and the verdict, and showReport() is the
 * screen both modes return to. m_reviewAt and m_drilling tell which mode is on, and no more than
 * one is: starting a drill ends the review, and a review will not open over a drill. Both modes
 * draw through showQuestion() on the same boxes, so each redraw has to set whatever the other may
 * have left. Without mistakes neither mode starts.
 */
#include "practice.h"

#include "examrules.h"
#include "report.h"
#include "teststate.h"
#include "textcolor.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

QColor markColor(AnswerMark mark)
{
    switch (mark) {
    case AnswerMark::RightTicked: return {0, 120, 0};
    case AnswerMark::RightMissed: return {0, 70, 180};
    case AnswerMark::WrongTicked: return {190, 0, 0};
    case AnswerMark::Neither: return {105, 105, 105};
    }
    // Reached only by a value outside the enum; the colour is then an invalid QColor.
    return {};
}

// Boxes that show ticks but take no click.
void setBoxesLocked(const PracticeControls &ui, bool locked)
{
    // Only the mouse is shut out: the attribute leaves the boxes enabled, so they are not greyed,
    // and setChecked() still works on them.
    for (QAbstractButton *box : ui.boxes)
        box->setAttribute(Qt::WA_TransparentForMouseEvents, locked);
}

// A label-button's caption, and what it does with its key, for the pointer and the screen reader.
void setCaption(QAbstractButton *button, const QString &caption, const QString &said)
{
    button->setText(caption);
    button->setToolTip(said);
    button->setAccessibleName(said);
}

// Reads only the first n boxes, those of the question shown; n must not exceed the number of
// boxes.
QList<int> ticksOf(const PracticeControls &ui, int n)
{
    QList<int> ticks;
    for (int k = 0; k < n; ++k)
        ticks.append(ui.boxes[k]->isChecked() ? 1 : 0);
    return ticks;
}

} // namespace

Practice::Practice(const ExamControls &exam)
    : m_exam(exam)
{ }

void Practice::setControlsMaker(std::function<PracticeControls()> make)
{
    m_makeControls = std::move(make);
}

void Practice::makeControls()
{
    // A call before a maker is set does nothing, so a later one can still make the controls.
    if (m_ui.panel || !m_makeControls)
        return;
    m_ui = m_makeControls();
    m_ui.panel->hide();
    for (QWidget *control : std::initializer_list<QWidget *> {m_ui.lbNote, m_ui.lbReason, m_ui.lbReview, m_ui.lbDrill, m_ui.lbTicketMark})
        control->hide();
}

void Practice::testStarting()
{
    // m_ticketPassed is left alone: earlier results outlast the start of a new test.
    m_mistakes.clear();
    m_failReason.clear();
    if (!m_ui.panel)
        return;
    for (QWidget *control : std::initializer_list<QWidget *> {m_ui.lbReason, m_ui.lbReview, m_ui.lbDrill, m_ui.lbTicketMark})
        control->hide();
}

void Practice::testEnded(const TestState &state, int ticket)
{
    makeControls();
    m_mistakes = state.wrongQuestions;
    // Stored before ticketShown(), which looks the ticket up here to draw its mark.
    m_ticketPassed[ticket] = testPassed(state);
    ticketShown(ticket);
    // Set after ticketShown(), which clears it; in the other order showReport() would find no
    // reason to show.
    m_failReason = failReason(state);
    if (m_ui.panel)
        showReport();
}

void Practice::ticketShown(int ticket)
{
    // The headline names the ticket now, not the verdict the reason explains.
    m_failReason.clear();
    if (!m_ui.panel)
        return;
    m_ui.lbReason->hide();
    QLabel *mark = m_ui.lbTicketMark;
    // An iterator tells a ticket with no result yet from a failed one; value() would give false
    // for both.
    const auto result = m_ticketPassed.constFind(ticket);
    mark->setVisible(result != m_ticketPassed.cend());
    if (result == m_ticketPassed.cend())
        return;
    mark->setText(*result ? QStringLiteral("✔ сдан") : QStringLiteral("✘ не сдан"));
    const QString said = QStringLiteral("Билет %1: последняя попытка — %2")
                             .arg(ticket)
                             .arg(*result ? QStringLiteral("тест пройден") : QStringLiteral("тест не пройден"));
    mark->setToolTip(said);
    mark->setAccessibleName(said);
}

void Practice::showReport()
{
    m_reviewAt = -1;
    m_drilling = false;
    // Leaves the memo and the headline hidden, so both are shown again below.
    setScreenOfTest(false);
    m_exam.Memo1->show();
    m_exam.lbLogo->show();
    // The drill puts its own captions on this button, and each mode renames its label-button, so
    // all three are put back here.
    m_exam.lbStart->setText(QStringLiteral("Начать"));
    showReason();
    setCaption(m_ui.lbReview, QStringLiteral("Разбор ошибок"), QStringLiteral("Разбор ошибок (F3)"));
    setCaption(m_ui.lbDrill, QStringLiteral("Работа над ошибками"), QStringLiteral("Работа над ошибками (F4)"));
    m_ui.lbReview->setVisible(hasMistakes());
    m_ui.lbDrill->setVisible(hasMistakes());
}

void Practice::showReason()
{
    QLabel &reason = *m_ui.lbReason;
    reason.setVisible(!m_failReason.isEmpty());
    if (m_failReason.isEmpty())
        return;
    reason.setText(m_failReason);
    reason.setToolTip(m_failReason);
    // Just after the verdict, whatever its font makes its width.
    const QLabel &verdict = *m_exam.lbLogo;
    // With the verdict at x 10, its text 200 wide and its right edge at 400, the reason starts at
    // 224 and is 176 wide. Were the edge at 300, the 76 left would be raised to 120, running past
    // the verdict's edge.
    const int left = verdict.x() + verdict.fontMetrics().horizontalAdvance(verdict.text()) + 14;
    const int right = verdict.geometry().right();
    reason.setGeometry(left, reason.y(), qMax(right - left, 120), reason.height());
}

// The panel stands where the report and the headline were, and the ticket
// cannot change under it.
void Practice::setScreenOfTest(bool shown)
{
    m_ui.panel->setVisible(shown);
    m_ui.lbNote->setVisible(shown);
    m_exam.lbLeft->setVisible(!shown);
    m_exam.lbRight->setVisible(!shown);
    if (shown) {
        m_exam.Memo1->hide();
        m_exam.lbLogo->hide();
        m_ui.lbReason->hide();
    } else {
        m_exam.lbNumber->clear();
        m_ui.lbNote->clear();
    }
}

void Practice::showQuestion(const GradedQuestion &question, const QList<int> &ticks, bool marked)
{
    m_ui.wording->setText(question.wording);
    m_exam.lbNumber->setText(questionCounterText(question.place));
    const int n = int(question.answers.size());
    const QList<AnswerMark> marks = markAnswers(question.key, ticks);
    // Goes over every box, not just the answers, so that a question with three answers hides what
    // a longer one left in the rest. With marks on, the key needs an entry for each answer, since
    // marks[k] is read for each box shown.
    for (int k = 0; k < int(m_ui.boxes.size()); ++k) {
        const bool shown = k < n;
        m_ui.numbers[k]->setVisible(shown);
        m_ui.boxes[k]->setVisible(shown);
        m_ui.marks[k]->setVisible(shown && marked);
        if (!shown)
            continue;
        m_ui.boxes[k]->setText(question.answers[k]);
        // value() gives 0 past the end, so an empty list clears every box shown.
        m_ui.boxes[k]->setChecked(ticks.value(k) == 1);
        if (marked) {
            m_ui.marks[k]->setText(markText(marks[k]));
            setTextColor(*m_ui.marks[k], markColor(marks[k]));
            const QString said = QStringLiteral("Ответ %1: %2").arg(k + 1).arg(markDescription(marks[k]));
            m_ui.marks[k]->setAccessibleName(said);
            m_ui.boxes[k]->setAccessibleDescription(markDescription(marks[k]));
        } else {
            // Otherwise a screen reader could still read out the mark of a question shown here
            // before.
            m_ui.boxes[k]->setAccessibleDescription(QString());
        }
    }
}

void Practice::openReview()
{
    if (!hasMistakes() || m_drilling)
        return;
    // Set before stepReview(), which does nothing while the review is closed; the step of 0 then
    // just draws the first mistake.
    m_reviewAt = 0;
    setScreenOfTest(true);
    setBoxesLocked(m_ui, true);
    setCaption(m_ui.lbReview, QStringLiteral("К отчёту"), QStringLiteral("Вернуться к отчёту (F3 или Esc)"));
    stepReview(0);
}

void Practice::closeReview()
{
    if (reviewOpen())
        showReport();
}

void Practice::toggleReview()
{
    if (reviewOpen())
        closeReview();
    else
        openReview();
}

void Practice::stepReview(int step)
{
    if (!reviewOpen())
        return;
    // Of three mistakes, a step of 1 from index 2 stays at 2, and a step of -1 from 0 stays at 0.
    m_reviewAt = qBound(0, m_reviewAt + step, int(m_mistakes.size()) - 1);
    const GradedQuestion &question = m_mistakes[m_reviewAt];
    showQuestion(question, question.ticks, true);
    QString note = QStringLiteral("Ошибка %1 из %2").arg(m_reviewAt + 1).arg(m_mistakes.size());
    if (!hasRightAnswer(question.key))
        note += u'\n' + NoRightAnswerText;
    m_ui.lbNote->setText(note);
}

void Practice::startDrill()
{
    if (!hasMistakes() || m_drilling)
        return;
    // The drill may be started from an open review, which ends here without passing through
    // showReport().
    m_reviewAt = -1;
    m_drilling = true;
    m_drill = Drill(m_mistakes);
    setScreenOfTest(true);
    // Its button would do nothing now, as openReview() returns at once while the drill runs.
    m_ui.lbReview->hide();
    setCaption(m_ui.lbDrill, QStringLiteral("Закончить"), QStringLiteral("Закончить работу над ошибками (F4 или Esc)"));
    showDrill();
}

void Practice::showDrill()
{
    const GradedQuestion &question = m_drill.current();
    const bool answered = m_drill.answered();
    // Draws both halves of a turn: before the answer, clear boxes without marks; after it, the
    // ticks given, with their marks.
    showQuestion(question, answered ? m_drill.ticks() : QList<int>(), answered);
    setBoxesLocked(m_ui, answered);
    m_exam.lbStart->setText(answered ? QStringLiteral("Далее") : QStringLiteral("Ответить"));
    const bool right = answered && answeredRight(question.key, m_drill.ticks());
    QStringList note;
    if (!answered)
        note << QStringLiteral("Осталось: %1").arg(m_drill.remaining());
    else
        note << (right ? QStringLiteral("✔ Верно!") : QStringLiteral("✘ Неверно"));
    if (answered && !hasRightAnswer(question.key))
        note << NoRightAnswerText;
    else if (answered && !right)
        note << QStringLiteral("вопрос вернётся");
    m_ui.lbNote->setText(note.join(u'\n'));
}

void Practice::drillAnswer()
{
    if (!m_drilling)
        return;
    // The same call does two things in turn: the first grades the boxes as they stand, the next
    // goes on. The ticks are read before showDrill() redraws the boxes.
    if (!m_drill.answered()) {
        m_drill.answer(ticksOf(m_ui, int(m_drill.current().answers.size())));
        showDrill();
        return;
    }
    m_drill.next();
    // Checked before showDrill(), which reads the current question.
    if (!m_drill.finished()) {
        showDrill();
        return;
    }
    // Every mistake is now answered right: back to the start screen.
    m_mistakes.clear();
    m_failReason.clear();
    // With the mistakes and the reason already cleared, this hides both label-buttons and the
    // reason. It also shows the memo and the headline, so those are changed only after it.
    showReport();
    m_exam.Memo1->hide();
    m_exam.lbLogo->setText(QStringLiteral("Добро пожаловать!"));
}

void Practice::leaveDrill()
{
    if (m_drilling)
        showReport();
}

void Practice::toggleDrill()
{
    if (m_drilling)
        leaveDrill();
    else
        startDrill();
}

void Practice::toggleBox(int k)
{
    // k counts from 1, and its limit is the question's answers, not the boxes: with three answers,
    // 4 is ignored rather than ticking a hidden box. Locking stops only the mouse, so an answered
    // question is refused here as well.
    if (!m_drilling || m_drill.answered() || k < 1 || k > int(m_drill.current().answers.size()))
        return;
    QAbstractButton *box = m_ui.boxes[k - 1];
    box->setChecked(!box->isChecked());
}
