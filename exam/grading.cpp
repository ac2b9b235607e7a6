#include "grading.h"

#include "examcontrols.h"
#include "extraction.h"
#include "teststate.h"

#include <QAbstractButton>
#include <QLabel>

QList<int> ReadTicks(const ExamControls &ui, int n)
{
    QList<int> ticks;
    for (int k = 0; k < n && k < int(ui.cb.size()); ++k)
        ticks.append(ui.cb[k]->isChecked() ? 1 : 0);
    return ticks;
}

void GradeQuestion(TestState &state, const ExamControls &ui, int n)
{
    n = qMax(n, 0);
    // Only the first n flags count: a longer key never reaches past the
    // question's answers.
    const QList<int> flags = ReadAnswerKey(state.questionBlock);
    QList<int> key(n, 0);
    for (int k = 1; k <= n && k <= flags.size(); ++k)
        key[k - 1] = flags[k - 1];

    const QList<int> ticks = ReadTicks(ui, n);
    int matching = 0;
    for (int k = 0; k < n && k < ticks.size(); ++k)
        matching += key[k] == ticks[k] ? 1 : 0;

    if (matching == n) {
        state.rightCount += 1;
    } else {
        // The wording is shared, not copied: it may be megabytes.
        state.wrongQuestions.append(
            {state.askedCount, state.questionText, AnswerTexts(state.questionBlock, n), key, ticks});
    }
    ui.lbResult->setText(
        QString::number(state.rightCount) + QStringLiteral(" из ") + QString::number(state.askedCount));
}
