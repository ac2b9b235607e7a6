#pragma once

#include "bankvalidator.h"

#include <vector>

namespace Validation {

// Keeps the first BankCheck::ProblemLimit problems in file order however many
// are added, and every question any of them breaks.
class ProblemSink
{
public:
    explicit ProblemSink(int questionCount);

    void add(int line, int question, const QString &text, int column = 0);

    bool isBroken(int question) const { return m_broken[size_t(question)]; }
    qsizetype total() const { return m_total; }

    // Moves the problems and broken questions into check.
    void finish(BankCheck &check);

private:
    struct Entry
    {
        int line;
        qsizetype seq; // keeps problems of one line in the order they were found
        BankProblem problem;
    };

    static bool before(const Entry &a, const Entry &b) { return a.line != b.line ? a.line < b.line : a.seq < b.seq; }
    void dropped(int line);

    std::vector<Entry> m_kept; // a max-heap, so the last in file order goes first
    std::vector<bool> m_broken;
    qsizetype m_total = 0;
    qsizetype m_outside = 0;
    int m_questionCount = 0;
    int m_firstDroppedLine = 0;
};

} // namespace Validation
