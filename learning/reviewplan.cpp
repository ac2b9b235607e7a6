/*
 * Sorts the askable questions into missed, due and unseen by their memories, orders each group,
 * and cuts the unseen ones to what the day's number leaves. Only when nothing is left to ask does
 * it work out when to come back.
 */
#include "reviewplan.h"

#include "memorymodel.h"

#include <algorithm>

ReviewPlan reviewPlan(const MemoryModel &model, const QList<int> &askable, const QDateTime &now, int newPerDay)
{
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const QDate today = now.date();
    const qint64 todayMs = today.startOfDay(now.timeZone()).toMSecsSinceEpoch();

    ReviewPlan plan;
    QList<std::pair<double, int>> due;
    QList<int> unseen;
    int newToday = 0;
    std::optional<qint64> nextDue;
    // Counts over the whole bank, not just the askable questions, so new ones answered today use
    // up the day's number even if they can't be asked now.
    for (int question = 1; question <= model.questionCount(); ++question) {
        const QuestionMemory &memory = model.memory(question);
        if (memory.answered() && memory.firstAnsweredMs >= todayMs)
            ++newToday;
    }
    for (int question : askable) {
        if (question < 1 || question > model.questionCount())
            continue;
        const QuestionMemory &memory = model.memory(question);
        if (!memory.answered()) {
            // A question last answered wrong is asked whatever its recall, so this test comes
            // before the one for recall.
            unseen.append(question);
        } else if (!memory.lastRight) {
            plan.missed.append(question);
        } else if (const double recall = memory.retrievability(nowMs); recall < DueRecall) {
            due.append({recall, question});
        } else {
            // Keeps the earliest due time among the questions still remembered well enough.
            nextDue = std::min(nextDue.value_or(memory.dueAtMs()), memory.dueAtMs());
        }
    }

    std::stable_sort(plan.missed.begin(), plan.missed.end(),
        [&](int a, int b) { return model.memory(a).lastAnsweredMs > model.memory(b).lastAnsweredMs; });
    std::stable_sort(due.begin(), due.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[recall, question] : due)
        plan.due.append(question);
    std::sort(unseen.begin(), unseen.end());
    // With 20 a day and 23 already begun, -3 is raised to 0; with 12 left but 5 unseen, all 5 are
    // taken.
    plan.fresh = unseen.first(std::clamp(qsizetype(newPerDay - newToday), qsizetype(0), unseen.size()));

    if (plan.isEmpty()) {
        // New questions left over wait for tomorrow.
        if (!unseen.isEmpty() && newPerDay > 0) {
            // Fresh is empty here though unseen questions remain, so today's number is used up.
            // With a daily number of 0 they never come, and set no time.
            const qint64 tomorrowMs = today.addDays(1).startOfDay(now.timeZone()).toMSecsSinceEpoch();
            nextDue = std::min(nextDue.value_or(tomorrowMs), tomorrowMs);
        }
        plan.nextDueMs = nextDue;
    }
    return plan;
}
