/*
 * Collects problems in any order and keeps a bounded number of them, the earliest in the file,
 * while counting them all and marking the questions they touch. add feeds a heap whose front is
 * the latest problem kept; finish sorts it and moves the entries out, so it is to be called once,
 * after the last add.
 */
#include "problemsink.h"

#include "problemwording.h"

#include <algorithm>

namespace Validation {

// One slot more than there are questions, so a question's number is its index.
ProblemSink::ProblemSink(int questionCount)
    : m_broken(size_t(questionCount) + 1, false)
    , m_questionCount(questionCount)
{ }

void ProblemSink::add(int line, int question, const QString &text, int column)
{
    ++m_total;
    if (question >= 1 && question <= m_questionCount)
        m_broken[size_t(question)] = true;
    else
        ++m_outside;
    // The running total doubles as the sequence number, so no two entries compare equal.
    Entry entry {line, m_total, {line, question, say(question, text), column}};
    if (qsizetype(m_kept.size()) < BankCheck::ProblemLimit) {
        m_kept.push_back(std::move(entry));
        std::push_heap(m_kept.begin(), m_kept.end(), before);
    } else if (before(entry, m_kept.front())) {
        std::pop_heap(m_kept.begin(), m_kept.end(), before);
        dropped(m_kept.back().line);
        m_kept.back() = std::move(entry);
        std::push_heap(m_kept.begin(), m_kept.end(), before);
    } else {
        dropped(line);
    }
}

void ProblemSink::finish(BankCheck &check)
{
    std::sort_heap(m_kept.begin(), m_kept.end(), before);
    check.problems.reserve(qsizetype(m_kept.size()) + 1);
    for (Entry &entry : m_kept)
        check.problems.append(std::move(entry.problem));
    // The summary is an extra entry beyond the limit, placed at the earliest dropped line.
    const qsizetype rest = m_total - qsizetype(m_kept.size());
    if (rest > 0)
        check.problems.append({m_firstDroppedLine, 0,
            QStringLiteral("…и ещё %1 (исправьте найденные и проверьте банк снова)")
                .arg(counted(rest, u"проблема", u"проблемы", u"проблем"))});
    check.problemTotal = m_total;
    check.problemsOutsideQuestions = m_outside;
    for (int q = 1; q <= m_questionCount; ++q) {
        if (m_broken[size_t(q)])
            check.brokenQuestions.append(q);
    }
}

void ProblemSink::dropped(int line)
{
    // 0 means nothing has been dropped yet. The minimum is needed because entries are not dropped
    // in file order.
    if (m_firstDroppedLine == 0 || line < m_firstDroppedLine)
        m_firstDroppedLine = line;
}

} // namespace Validation
