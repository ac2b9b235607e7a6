/*
 * Draws the verdict from a finished test's results. passed() and failReason() share passMark() and
 * timeRanOut(), so the sentence shown agrees with the verdict. A marathon is neither passed nor
 * given a reason.
 */
#include "testoutcome.h"

#include "examrules.h"

#include <algorithm>

// Ticks [true, false, false] shown in the order [2, 0, 1] come back as [false, false, true]: the
// tick at the first place belongs to the bank's answer 2.
QList<bool> QuestionResult::ticksInBankOrder() const
{
    if (answerOrder.isEmpty())
        return ticks;
    QList<bool> inBankOrder(ticks.size(), false);
    for (qsizetype shown = 0; shown < ticks.size() && shown < answerOrder.size(); ++shown)
        inBankOrder[answerOrder[shown]] = ticks[shown];
    return inBankOrder;
}

int TestOutcome::rightCount() const
{
    return int(std::count_if(results.cbegin(), results.cend(), [](const QuestionResult &r) { return r.right; }));
}

int TestOutcome::passMark() const
{
    return kind == TestKind::Hardest ? passMarkFor(length) : PassMark;
}

bool TestOutcome::timeRanOut() const
{
    // An answer given at exactly TestSeconds is still in time.
    return isTimed(kind) && secondsSpent > TestSeconds;
}

bool TestOutcome::passed() const
{
    // A marathon has no pass mark and no clock: only its mistakes count.
    if (kind == TestKind::Marathon)
        return false;
    return rightCount() >= passMark() && !timeRanOut();
}

QString TestOutcome::failReason() const
{
    if (kind == TestKind::Marathon)
        return {};
    const bool tooFew = rightCount() < passMark();
    if (timeRanOut())
        return tooFew ? QStringLiteral("Причина: время истекло, и правильных ответов меньше %1.").arg(passMark())
                      : QStringLiteral("Причина: время истекло до последнего ответа.");
    return tooFew ? QStringLiteral("Причина: правильных ответов меньше %1.").arg(passMark()) : QString();
}
