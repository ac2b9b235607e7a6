#include "questionbank.h"

#include "extraction.h"

#include <algorithm>

const Question *QuestionBank::find(int number) const
{
    const auto found = std::lower_bound(questions.cbegin(), questions.cend(), number,
        [](const Question &question, int n) { return question.number < n; });
    return found != questions.cend() && found->number == number ? &*found : nullptr;
}

// Stand-in until the layout-based reader lands: sound questions read by the lookups.
QuestionBank readQuestions(QStringView bankText)
{
    QuestionBank bank {validateBank(bankText), {}};
    for (int q = 1; q <= bank.check.questionCount; ++q) {
        if (bank.check.isBroken(q))
            continue;
        const QStringView block = SelectQuestionBlock(bankText, q);
        Question question;
        question.number = q;
        question.wording = ExtractQuestionText(block).toString();
        for (QString answer : AnswerTexts(block, CountAnswers(block))) {
            answer.chop(2);
            question.answers.append(answer);
        }
        for (int flag : ReadAnswerKey(block))
            question.key.append(flag == 1);
        question.line = bank.check.questionLines.value(q - 1);
        bank.questions.append(question);
    }
    return bank;
}
