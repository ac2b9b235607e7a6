#include "testoutcome.h"

#include "examrules.h"

#include <algorithm>

int TestOutcome::rightCount() const
{
    return int(std::count_if(results.cbegin(), results.cend(), [](const QuestionResult &r) { return r.right; }));
}

bool TestOutcome::timeRanOut() const
{
    return kind == TestKind::Ticket && secondsSpent > TestSeconds;
}

bool TestOutcome::passed() const
{
    // A marathon has no pass mark and no clock: only its mistakes count.
    if (kind == TestKind::Marathon)
        return false;
    return rightCount() >= PassMark && !timeRanOut();
}

QString TestOutcome::failReason() const
{
    if (kind == TestKind::Marathon)
        return {};
    const bool tooFew = rightCount() < PassMark;
    if (timeRanOut())
        return tooFew ? QStringLiteral("Причина: время истекло, и правильных ответов меньше %1.").arg(PassMark)
                      : QStringLiteral("Причина: время истекло до последнего ответа.");
    return tooFew ? QStringLiteral("Причина: правильных ответов меньше %1.").arg(PassMark) : QString();
}
