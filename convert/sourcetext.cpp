/*
 * Notes the start of each line once, so that a position becomes a line and column by binary search
 * instead of a rescan.
 */
#include "sourcetext.h"

#include "sourcequestion.h"

#include <algorithm>

SourceText::SourceText(QString text)
    : m_text(std::move(text))
{
    m_lineStarts.append(0);
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        if (m_text[i] == u'\n')
            m_lineStarts.append(i + 1);
    }
}

int SourceText::lineOf(qsizetype position) const
{
    return int(std::upper_bound(m_lineStarts.cbegin(), m_lineStarts.cend(), position) - m_lineStarts.cbegin());
}

int SourceText::columnOf(qsizetype position) const
{
    return int(position - m_lineStarts[lineOf(position) - 1]) + 1;
}

qsizetype ReadResult::errorCount() const
{
    return std::count_if(diagnostics.cbegin(), diagnostics.cend(), [](const Diagnostic &d) { return d.error; });
}
