#include "bankheaders.h"

namespace Validation {

namespace {

void readHeaders(BankLayout &layout)
{
    LineReader reader(layout.text);
    Line line;
    std::vector<Header> &headers = layout.headers;
    while (reader.next(line)) {
        const QStringView s = layout.lineText(line);
        if (isHeaderLine(s)) {
            Header h;
            h.pos = line.start;
            h.line = line.number;
            h.digits = s.sliced(1, digitRun(s, 1));
            h.number = numberFrom(h.digits);
            headers.push_back(h);
        } else if (!headers.empty() && !s.isEmpty()) {
            headers.back().hasBody = true;
        }
        if (!headers.empty())
            headers.back().lastLine = line.number;
    }
}

// Gives each header the question it heads, or none. A wrong number is
// taken for a typo of the due one, unless the numbering goes on from it:
// then questions were left out. The left-out ones are budgeted by the
// number of headers, so a stray huge number cannot blow up the count.
void numberHeaders(BankLayout &layout)
{
    std::vector<Header> &headers = layout.headers;
    int due = 1;
    qsizetype budget = qsizetype(headers.size());
    for (size_t i = 0; i < headers.size(); ++i) {
        Header &h = headers[i];
        const int w = h.number;
        if (w == due) {
            h.role = due++;
            continue;
        }
        h.expected = due;
        if (w > 0 && w < due) {
            h.issue = Header::Issue::OutOfPlace;
            continue;
        }
        const int next = i + 1 < headers.size() ? headers[i + 1].number : -1;
        if (w > due && next == w + 1 && w - due <= budget) {
            budget -= w - due;
            h.issue = Header::Issue::Gap;
            h.role = w;
            due = w + 1;
        } else {
            h.issue = Header::Issue::WrongNumber;
            h.role = due++;
        }
    }
    layout.assigned.assign(size_t(due) + 1, -1);
    for (size_t i = 0; i < headers.size(); ++i) {
        if (headers[i].role > 0)
            layout.assigned[size_t(headers[i].role)] = qsizetype(i);
    }
    const int last = due - 1;
    if (headers[size_t(layout.assigned[size_t(last)])].hasBody)
        layout.unclosed = last;
    layout.questionCount = last - 1;
}

} // namespace

BankLayout readLayout(QStringView text)
{
    BankLayout layout;
    layout.text = text;
    readHeaders(layout);
    if (!layout.headers.empty())
        numberHeaders(layout);
    return layout;
}

} // namespace Validation
