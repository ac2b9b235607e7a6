/*
 * Joins the bank's own warnings and the text-fit warnings into one list ordered by line.
 */
#include "authorwarnings.h"

#include "bankwarnings.h"
#include "designboxes.h"
#include "questionbank.h"

#include <algorithm>

QList<AuthorWarning> authorWarnings(QStringView bankText, const QuestionBank &bank)
{
    QList<AuthorWarning> warnings;
    for (const BankWarning &warning : bankWarnings(bankText, bank.check))
        warnings.append({warning.line, int(warning.kind), warning.message});
    for (const FitWarning &warning : textsNeedingFloor(bank.questions))
        warnings.append({warning.line, AuthorWarning::NeedsFloor, fitWarningText(warning)});
    // Stable, so warnings on one line keep their order, the bank's ahead of the text-fit ones.
    std::stable_sort(warnings.begin(), warnings.end(),
        [](const AuthorWarning &a, const AuthorWarning &b) { return a.line < b.line; });
    return warnings;
}
