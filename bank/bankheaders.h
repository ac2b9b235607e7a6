#pragma once

// The headers of a bank and the question each one heads: the frame the
// section checks and the lookup simulation work in.

#include "banklines.h"

#include <vector>

namespace Validation {

struct Header
{
    enum class Issue { None, OutOfPlace, WrongNumber, Gap };

    qsizetype pos = 0; // of its "["
    int line = 0;
    QStringView digits; // the number as written
    int number = -1; // -1 when the digits are no question number
    int role = 0; // the question it heads; 0 when it stands out of place
    int lastLine = 0; // the last line before the next header or the end
    bool hasBody = false; // a non-empty line before the next header
    Issue issue = Issue::None;
    int expected = 0; // the number due here, for an issue
};

struct BankLayout
{
    QStringView text;
    std::vector<Header> headers; // in file order
    std::vector<qsizetype> assigned; // question → index of its header, or -1
    int questionCount = 0; // sections 1..questionCount are closed by the next header
    int unclosed = 0; // the last section, when no header closes it

    QStringView lineText(const Line &line) const { return text.sliced(line.start, line.size); }

    // The question a section or header belongs to for the messages: 0 past
    // the closing header.
    int owner(int role) const
    {
        if ((role >= 1 && role <= questionCount) || (role > 0 && role == unclosed))
            return role;
        return 0;
    }

    // The header of question q (1..questionCount + 1), or nullptr.
    const Header *headerOf(int q) const
    {
        const qsizetype h = assigned[size_t(q)];
        return h >= 0 ? &headers[size_t(h)] : nullptr;
    }
};

// Finds the headers and numbers them; headers is empty when there is none.
BankLayout readLayout(QStringView text);

} // namespace Validation
