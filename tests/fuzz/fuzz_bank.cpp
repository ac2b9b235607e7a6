// Arbitrary bytes through loading, validation and everything the trainer
// does with a question. Aborts when the validator passes a question that the
// lookups would read wrongly, or when reading one crashes.

#include "bankerror.h"
#include "bankloader.h"
#include "bankvalidator.h"
#include "extraction.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what, int question)
{
    std::fprintf(stderr, "fuzz_bank: %s (question %d)\n", what, question);
    std::abort();
}

// What the trainer does with one question: wording, answers, key, grading.
void walkQuestion(QStringView bank, int question, bool mustRead)
{
    const QString block = SelectQuestionBlock(bank, question);
    const QString wording = ExtractQuestionText(block);
    const int n = CountAnswers(block);
    // A broken section can claim thousands of answers; a few show the lookups work.
    for (int k = 1; k <= std::clamp(n, 0, 8); ++k) {
        const QString answer = AnswerText(block, k);
        if (mustRead && (answer.size() < 3 || !answer.endsWith(QStringLiteral("\r\n"))))
            fail("a passed question has an answer without text or line break", question);
    }
    QList<int> key;
    bool keyRead = true;
    try {
        key = ReadAnswerKey(block);
    } catch (const BankError &) {
        keyRead = false;
    }
    if (!mustRead)
        return;
    if (wording.isEmpty())
        fail("a passed question has no wording", question);
    if (n < 2 || n > 6)
        fail("a passed question has not 2 to 6 answers", question);
    if (!keyRead)
        fail("the key of a passed question throws", question);
    if (key.size() != n)
        fail("the key of a passed question has not one flag per answer", question);
    for (int flag : key) {
        if (flag != 0 && flag != 1)
            fail("the key of a passed question has a flag other than 0 and 1", question);
    }
}

void checkBank(QStringView bank)
{
    const BankCheck check = ValidateBank(bank);

    if (check.questionCount < 0)
        fail("negative question count", check.questionCount);
    if (check.problems.isEmpty() != (check.problemTotal == 0))
        fail("problem list and total disagree", 0);
    if (check.problems.size() > BankCheck::ProblemLimit + 1)
        fail("problem list over the limit", 0);
    if (check.problems.isEmpty() && check.questionCount < 1)
        fail("a bank without questions passes", 0);
    if (check.questionCount > 0 && check.questionLines.size() != check.questionCount + 1)
        fail("question lines do not cover the closing header", 0);
    for (qsizetype i = 0; i < check.brokenQuestions.size(); ++i) {
        const int q = check.brokenQuestions.at(i);
        if (q < 1 || q > check.questionCount || (i > 0 && check.brokenQuestions.at(i - 1) >= q))
            fail("broken questions out of range or order", q);
    }
    for (qsizetype i = 1; i < check.problems.size(); ++i) {
        if (check.problems.at(i).line < check.problems.at(i - 1).line)
            fail("problems not in file order", check.problems.at(i).question);
    }

    // Ticket by ticket, as the trainer reads them, and one ticket past the end.
    const int tickets = check.questionCount / 12 + 1;
    for (int t = 1; t <= tickets; ++t) {
        for (int q = 12 * (t - 1) + 1; q <= 12 * t; ++q)
            walkQuestion(bank, q, q <= check.questionCount && !check.isBroken(q));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    // As loaded from a file, and as raw text with stray CRs, LFs and NULs,
    // which the validator must judge just as soundly.
    checkBank(decodeBank(bytes).text);
    checkBank(QString::fromLatin1(bytes));
    return 0;
}
