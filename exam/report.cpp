#include "report.h"

#include "clock.h"
#include "examcontrols.h"
#include "teststate.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace {
const QString CrLf = QStringLiteral("\r\n");
constexpr int TestSeconds = 15 * 60;
} // namespace

QString TimeSpentText(const TestState &state)
{
    const int elapsed = TestSeconds - (60 * state.minutesLeft + state.secondsLeft);
    return TwoDigits(elapsed / 60) + QStringLiteral(" : ") + TwoDigits(elapsed % 60);
}

void MemoAdd(QPlainTextEdit &memo, const QString &text)
{
    // The memo's first line is created by the first append after clear().
    const QStringList lines = text.split(CrLf);
    for (QString line : lines) {
        line.remove(u'\r');
        line.remove(u'\n');
        memo.appendPlainText(line);
    }
}

void ShowReport(const TestState &state, const ExamControls &ui)
{
    QPlainTextEdit &memo = *ui.Memo1;
    memo.clear();
    memo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    const bool passed = state.rightCount >= 10 && state.minutesLeft >= 0;
    ui.lbLogo->setText(passed ? QStringLiteral("Тест успешно пройден!") : QStringLiteral("Тест не пройден!"));

    MemoAdd(memo, QStringLiteral("Номер билета: ") + ui.lbTicket->text());
    MemoAdd(memo, CrLf + QStringLiteral("Затрачено времени: ") + TimeSpentText(state));
    MemoAdd(memo, CrLf + QStringLiteral("Количество правильных ответов: ") + QString::number(state.rightCount));
    if (!state.mistakesText.isEmpty()) {
        QString mistakes = state.mistakesText;
        // The last entry's closing line break would leave an empty last line.
        mistakes.remove(mistakes.size() - 2, 1);
        MemoAdd(memo, CrLf + QStringLiteral("Допущены ошибки в вопросах:") + CrLf + mistakes);
        memo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    // A long report opens at its beginning, with the ticket and the verdict's figures.
    memo.moveCursor(QTextCursor::Start);
    memo.verticalScrollBar()->setValue(0);
}

void ResetTest(TestState &state, const ExamControls &ui)
{
    state.questionNo = 0;
    state.askedCount = 0;
    state.answerCount = 0;
    state.rightCount = 0;
    state.secondsLeft = 0;
    state.minutesLeft = 15;
    state.mistakesText.clear();
    ui.lbNumber->setText(QString());
}
