#pragma once

#include "question.h"

#include <QList>
#include <QString>

#include <vector>

// The bank's words, for finding questions as the candidate types: each
// question by the stems (russianstem.h) of the words of its wording, its
// answers and its explanation.
class SearchIndex
{
public:
    explicit SearchIndex(const QList<Question> &questions);

    // The questions (bank numbers, in bank order) that hold every word of
    // the query: a word whose stem begins with the query word's stem, so a
    // word still being typed finds too. None for a query without words.
    QList<int> find(QStringView query) const;

private:
    std::vector<QString> m_stems; // sorted, each once
    std::vector<std::vector<int>> m_postings; // per stem, the questions' places in m_numbers, ascending
    std::vector<int> m_numbers; // bank numbers, in bank order
};
