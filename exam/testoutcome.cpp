#include "testoutcome.h"

#include "examrules.h"

#include <algorithm>

int TestOutcome::rightCount() const
{
    return int(std::count_if(results.cbegin(), results.cend(), [](const QuestionResult &r) { return r.right; }));
}

bool TestOutcome::timeRanOut() const
{
    return secondsSpent > TestSeconds;
}

bool TestOutcome::passed() const
{
    return rightCount() >= PassMark && !timeRanOut();
}

QString TestOutcome::failReason() const
{
    const bool tooFew = rightCount() < PassMark;
    if (timeRanOut())
        return tooFew ? QStringLiteral("Причина: время истекло, и правильных ответов меньше %1.").arg(PassMark)
                      : QStringLiteral("Причина: время истекло до последнего ответа.");
    return tooFew ? QStringLiteral("Причина: правильных ответов меньше %1.").arg(PassMark) : QString();
}
