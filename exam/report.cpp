#include "report.h"

#include "bankformat.h"
#include "clock.h"
#include "examcontrols.h"
#include "examrules.h"
#include "teststate.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {
const QString CrLf = LineBreak.toString();
const QString Bullet = QStringLiteral("   ▪ ");

// The report shows this much of a wording or an answer: more than any real
// bank holds, and little enough that a huge text is laid out in milliseconds.
// The review shows the whole text.
constexpr qsizetype LongestReportText = 5000;

// A text as the report shows it: whole, or its start and "…", keeping the
// line break that ends it.
QString clipped(const QString &text)
{
    const bool ended = text.endsWith(CrLf);
    if (text.size() - (ended ? CrLf.size() : 0) <= LongestReportText)
        return text;
    return text.first(LongestReportText) + u'…' + (ended ? CrLf : QString());
}

// The time since the test began, as "MM : SS".
QString timeSpentText(const TestState &state)
{
    const int elapsed = elapsedSeconds(state);
    return twoDigits(elapsed / 60) + QStringLiteral(" : ") + twoDigits(elapsed % 60);
}

// How a line-based text box shows text: each CR LF starts a new line, a lone
// CR or LF starts none and draws nothing.
QString memoText(const QString &lines)
{
    QStringList shown = lines.split(CrLf);
    // The last line's own break ends the text; it starts no further line.
    if (shown.size() > 1 && shown.last().isEmpty())
        shown.removeLast();
    for (QString &line : shown) {
        line.remove(u'\r');
        line.remove(u'\n');
    }
    return shown.join(u'\n');
}

} // namespace

QString mistakesText(const QList<GradedQuestion> &wrongQuestions)
{
    QString text;
    for (const GradedQuestion &question : wrongQuestions) {
        text += CrLf + QString::number(question.place) + QStringLiteral(". ") + clipped(question.wording) + CrLf;
        for (qsizetype k = 0; k < question.key.size() && k < question.answers.size(); ++k) {
            if (question.key[k] == 1)
                text += CrLf + Bullet + clipped(question.answers[k]);
        }
    }
    return text;
}

bool testPassed(const TestState &state)
{
    return state.rightCount >= PassMark && !timeRanOut(state);
}

QString failReason(const TestState &state)
{
    const bool tooFew = state.rightCount < PassMark;
    if (timeRanOut(state))
        return tooFew ? QStringLiteral("Причина: время истекло, и правильных ответов меньше %1.").arg(PassMark)
                      : QStringLiteral("Причина: время истекло до последнего ответа.");
    return tooFew ? QStringLiteral("Причина: правильных ответов меньше %1.").arg(PassMark) : QString();
}

void ShowReport(const TestState &state, const ExamControls &ui)
{
    ui.lbLogo->setText(
        testPassed(state) ? QStringLiteral("Тест успешно пройден!") : QStringLiteral("Тест не пройден!"));

    // Each line is added with its own CR LF, as to a line-based text box.
    QString report = QStringLiteral("Номер билета: ") + ui.lbTicket->text() + CrLf;
    report += CrLf + QStringLiteral("Затрачено времени: ") + timeSpentText(state) + CrLf;
    report += CrLf + QStringLiteral("Количество правильных ответов: ") + QString::number(state.rightCount) + CrLf;
    QString mistakes = mistakesText(state.wrongQuestions);
    if (!mistakes.isEmpty()) {
        // The last entry's closing line break would leave an empty last line.
        mistakes.remove(mistakes.size() - 2, 1);
        report += CrLf + QStringLiteral("Допущены ошибки в вопросах:") + CrLf + mistakes + CrLf;
    }

    // Laid out once, with the scroll bar it keeps: a long report is written in
    // one go, and opens at its beginning.
    QPlainTextEdit &memo = *ui.Memo1;
    memo.setVerticalScrollBarPolicy(mistakes.isEmpty() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    memo.setPlainText(memoText(report));
}

void ResetTest(TestState &state, const ExamControls &ui)
{
    state.questionNo = 0;
    state.askedCount = 0;
    state.answerCount = 0;
    state.rightCount = 0;
    setTimeLeft(state, 0);
    state.wrongQuestions.clear();
    ui.lbNumber->setText(QString());
}
