#pragma once

// The bank's first-occurrence lookups, one question and one answer at a
// time, as the format describes them: what the tests, the benchmarks and the
// fuzzer hold the library's one-pass readers (extraction.h) against.

#include "bankformat.h"
#include "textprimitives.h"

#include <QString>

// The section of question questionNo: from its header's "[" up to the
// character before the next number's header, or empty if there is none. A
// view into bankText.
inline QStringView SelectQuestionBlock(QStringView bankText, int questionNo)
{
    const qsizetype from = Text::search(bankText, headerStart(questionNo));
    const qsizetype to = Text::search(bankText, headerStart(questionNo + 1));
    return Text::cut(bankText, from, to - from);
}

// The text of answer k, keeping the CR LF that ends its line.
inline QString AnswerText(QStringView questionBlock, int k)
{
    // The lookups step over "k=" as two characters: right for every answer the format allows.
    constexpr qsizetype AnswerPrefixSize = 2;
    static_assert(MaxAnswers < 10);
    const qsizetype b = Text::search(questionBlock, answerPrefix(k));
    const qsizetype c = Text::search(questionBlock, answerPrefix(k + 1));
    const qsizetype d = c != 0 ? c : Text::search(questionBlock, KeyPrefix);
    return Text::cut(questionBlock, b + AnswerPrefixSize, d - b - AnswerPrefixSize).toString();
}
