/*
 * Turns a bank's layout into a BankCheck. The section checks and the lookup simulation report into
 * one ProblemSink, whose finish() fills in the result; a bank without text or headers gets a
 * single problem instead.
 */
#include "bankvalidator.h"

#include "bankheaders.h"
#include "layoutvalidation.h"
#include "lookupsimulation.h"
#include "problemsink.h"
#include "sectionchecks.h"

using namespace Validation;

namespace {

BankCheck single(const QString &text)
{
    BankCheck check;
    ProblemSink sink(0);
    sink.add(1, 0, text);
    sink.finish(check);
    return check;
}

} // namespace

BankCheck Validation::validateLayout(const BankLayout &layout)
{
    if (layout.text.isEmpty())
        return single(QStringLiteral("банк пуст: в нём нет ни одной строки"));
    // Must return before headerOf() is used below: without headers, layout.assigned is empty and
    // cannot be indexed.
    if (layout.headers.empty())
        return single(QStringLiteral("в банке нет ни одного заголовка вопроса вида «%1»").arg(headerText(1)));

    ProblemSink sink(layout.questionCount);
    checkSections(layout, sink);
    checkLookups(layout, sink);
    // A bank of just "[1]" gets here: its only header counts as the closing one, leaving no
    // question.
    if (layout.questionCount == 0 && sink.total() == 0)
        sink.add(layout.headers.front().line, 0, QStringLiteral("в банке нет ни одного вопроса"));

    BankCheck check;
    check.questionCount = layout.questionCount;
    check.questionLines.reserve(layout.questionCount + 1);
    for (int q = 1; q <= layout.questionCount + 1; ++q) {
        // A number skipped by a gap gets 0, which keeps question q at index q - 1.
        const Header *h = layout.headerOf(q);
        check.questionLines.append(h ? h->line : 0);
    }
    sink.finish(check);
    return check;
}

BankCheck validateBank(QStringView bankText)
{
    return validateLayout(readLayout(bankText));
}

int BankCheck::usableTicketCount() const
{
    int tickets = 0;
    for (int t = 1; lastQuestionOf(t) <= questionCount; ++t)
        tickets += firstBrokenQuestion(t) == 0 ? 1 : 0;
    return tickets;
}

int BankCheck::questionAt(int line) const
{
    for (int q = questionCount; q >= 1; --q) {
        const int header = questionLines.value(q - 1);
        if (header == 0 || header > line)
            continue;
        const int next = questionLines.value(q);
        return next == 0 || line < next ? q : 0;
    }
    return 0;
}
