#include "practicepanel.h"

#include "answermarks.h"
#include "buttonfaces.h"
#include "designfonts.h"
#include "designlayout.h"
#include "examtexts.h"
#include "fittedlabel.h"
#include "pill.h"
#include "session.h"
#include "textcolor.h"
#include "wrapcheckbox.h"

#include <QLabel>

namespace {

QLabel *setUpLabel(QLabel *label, const QString &name, const QRect &geometry, const QFont &font, const QColor &color,
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(font);
    setTextColor(*label, color);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    return label;
}

QLabel *addLabel(QWidget *parent, const QString &name, const QRect &geometry, const QFont &font, const QColor &color,
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    return setUpLabel(new QLabel(parent), name, geometry, font, color, alignment);
}

// The marks' symbols (✔ ✘) are not in the window's face: these labels may
// take them from another.
QFont withPixelSize(QFont font, int pixels)
{
    font.setPixelSize(pixels);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

QColor markColor(AnswerMark mark)
{
    switch (mark) {
    case AnswerMark::RightTicked: return {0, 120, 0};
    case AnswerMark::RightMissed: return {0, 70, 180};
    case AnswerMark::WrongTicked: return {190, 0, 0};
    case AnswerMark::Neither: return {105, 105, 105};
    }
    return {};
}

} // namespace

PracticePanel::PracticePanel(QWidget &window)
    : QObject(&window)
{
    const QColor windowText = window.palette().color(QPalette::WindowText);
    // Transparent, so the band and the cream ground of the picture show through.
    m_panel = new QWidget(&window);
    m_panel->setObjectName(QStringLiteral("Practice"));
    m_panel->setGeometry(Design::AnswerArea);
    m_panel->hide();

    // Fitted as the question is: a long wording is shown smaller or cut, and
    // stays whole in the tooltip.
    m_wording = setUpLabel(new FittedLabel(m_panel), QStringLiteral("lbPracticeQuestion"), Design::Question,
        Design::questionFont(), Qt::black);

    for (int k = 1; k <= MaxAnswers; ++k) {
        QLabel *number = addLabel(m_panel, QStringLiteral("lbPractice%1").arg(k), Design::answerNumber(k),
            Design::answerNumberFont(), Qt::black);
        number->setText(QStringLiteral("%1.").arg(k));
        m_numbers[k - 1] = number;

        // The answer keeps the test's place, narrowed to leave room for its mark.
        QRect place = Design::answerBox(k);
        place.setRight(Design::AnswerArea.right() - Design::MarkWidth - 4);
        auto *box = new WrapCheckBox(k, m_panel);
        box->setObjectName(QStringLiteral("cbPractice%1").arg(k));
        box->setGeometry(place);
        box->setFont(Design::answerFont());
        setTextColor(*box, k == 1 ? QColor(Qt::black) : windowText);
        connect(box, &QAbstractButton::clicked, this, [this, k](bool ticked) { emit boxClicked(k, ticked); });
        m_boxes[k - 1] = box;

        const QRect markPlace(place.right() + 4, place.top(), Design::MarkWidth, place.height());
        m_marks[k - 1] = addLabel(m_panel, QStringLiteral("lbMark%1").arg(k), markPlace,
            withPixelSize(Design::answerNumberFont(), 13), Qt::black, Qt::AlignLeft | Qt::AlignVCenter);
    }

    // The result box of the right column is taller than its label: two lines fit.
    const QFont noteFont = withPixelSize(Design::scoreFont(), 13);
    m_note = addLabel(&window, QStringLiteral("lbNote"), Design::Note, noteFont, Qt::black, Qt::AlignCenter);
    m_reason = addLabel(
        &window, QStringLiteral("lbReason"), Design::Reason, noteFont, Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
    m_reason->setWordWrap(true);
    m_ticketMark = addLabel(&window, QStringLiteral("lbTicketMark"), Design::TicketMark, noteFont, Qt::white,
        Qt::AlignHCenter | Qt::AlignTop);

    m_review = new Pill(window, QStringLiteral("lbReview"), Design::ReviewButton);
    m_drill = new Pill(window, QStringLiteral("lbDrill"), Design::DrillButton);
    connect(m_review, &Pill::clicked, this, &PracticePanel::reviewClicked);
    connect(m_drill, &Pill::clicked, this, &PracticePanel::drillClicked);
    for (QWidget *control : std::initializer_list<QWidget *> {m_note, m_reason, m_ticketMark, m_review, m_drill})
        control->hide();
}

void PracticePanel::draw(const ExamSession &session, const QLabel &headline, bool underStatistics)
{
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
            setTextColor(*m_marks[k], markColor(marks[k]));
            m_marks[k]->setAccessibleName(QStringLiteral("Ответ %1: %2").arg(k + 1).arg(markDescription(marks[k])));
            box->setAccessibleDescription(markDescription(marks[k]));
        } else {
            box->setAccessibleDescription(QString());
        }
    }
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
