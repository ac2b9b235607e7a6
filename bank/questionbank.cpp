/*
 * Reads a bank's text into its check and the list of its sound questions. readQuestions lays the
 * text out once, has that layout validated, and cuts only the questions the check does not list as
 * broken; the cutting makes no checks of its own and relies on that verdict. find and addProblemIn
 * use binary search, so questions and brokenQuestions must both stay in ascending order.
 */
#include "questionbank.h"

#include "bankformat.h"
#include "bankheaders.h"
#include "layoutvalidation.h"

#include <algorithm>

using namespace Validation;

namespace {

// The validator accepts a section only when it stands on consecutive lines,
// each ending in LineBreak: header, wording, answers 1..n, key, the picture
// and the explanation if it has them, an empty line, and the next header
// right after. So each piece is a line's text
// after its prefix.
Question cutSoundQuestion(const BankLayout &layout, int number)
{
    // Both headers must exist, or a null pointer is followed; for the last question the second is
    // the closing header.
    const Header &header = *layout.headerOf(number);
    const qsizetype end = layout.headerOf(number + 1)->pos;
    const QStringView section = layout.text.sliced(header.pos, end - header.pos);
    LineReader reader(section);
    // The result of next() is not looked at: the loops below stop at the key and at the empty
    // line, which an accepted section has.
    auto nextLine = [&reader, section] {
        Line line;
        reader.next(line);
        return section.sliced(line.start, line.size);
    };

    Question question;
    question.number = number;
    question.line = header.line;
    nextLine(); // the header
    question.wording = nextLine().sliced(WordingPrefix.size()).toString();
    QStringView s = nextLine();
    // The prefix to cut is that of the next answer: with two gathered already, it is
    // answerPrefix(3).
    for (; !s.startsWith(KeyPrefix); s = nextLine())
        question.answers.append(s.sliced(answerPrefix(question.answers.size() + 1).size()).toString());
    for (QStringView flag : s.sliced(KeyPrefix.size()).split(FlagSeparator))
        question.key.append(flag == RightFlag);
    // What is not a picture is taken to be the explanation, as the validator lets nothing else
    // stand here.
    for (s = nextLine(); !s.isEmpty(); s = nextLine()) {
        if (s.startsWith(PicturePrefix))
            question.picture = s.sliced(PicturePrefix.size()).toString();
        else
            question.explanation = s.sliced(ExplanationPrefix.size()).toString();
    }
    return question;
}

} // namespace

QuestionBank readQuestions(QStringView bankText)
{
    const BankLayout layout = readLayout(bankText);
    QuestionBank bank {validateLayout(layout), {}};
    const BankCheck &check = bank.check;
    // The exact number to come: 10 questions with 2 broken leave 8.
    bank.questions.reserve(check.questionCount - check.brokenQuestions.size());
    auto broken = check.brokenQuestions.cbegin();
    for (int q = 1; q <= check.questionCount; ++q) {
        // Walks both sequences side by side, which needs the broken numbers ascending and without
        // repeats. A repeated number would hold the iterator back, and later broken questions
        // would be cut as sound.
        if (broken != check.brokenQuestions.cend() && *broken == q)
            ++broken;
        else
            bank.questions.append(cutSoundQuestion(layout, q));
    }
    return bank;
}

const Question *QuestionBank::find(int number) const
{
    // Gives the first question not below the number, which may be a later one when the number is
    // missing, hence the comparison after it.
    const auto at = std::lower_bound(questions.cbegin(), questions.cend(), number,
        [](const Question &question, int n) { return question.number < n; });
    return at != questions.cend() && at->number == number ? &*at : nullptr;
}

void QuestionBank::addProblemIn(int number)
{
    // Every call counts as a problem, even for a question already broken.
    ++check.problemTotal;
    if (number < 1 || number > check.questionCount) {
        ++check.problemsOutsideQuestions;
        return;
    }
    const auto broken = std::lower_bound(check.brokenQuestions.begin(), check.brokenQuestions.end(), number);
    // Inserted at its sorted place and only once, as the searches rely on it.
    if (broken == check.brokenQuestions.end() || *broken != number)
        check.brokenQuestions.insert(broken, number);
    const auto at = std::lower_bound(questions.begin(), questions.end(), number,
        [](const Question &question, int n) { return question.number < n; });
    // Erasing shifts the list, so a pointer got from find earlier must not be used afterwards.
    if (at != questions.end() && at->number == number)
        questions.erase(at);
}
