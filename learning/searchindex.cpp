#include "searchindex.h"

#include "russianstem.h"

#include <QHash>

#include <algorithm>

SearchIndex::SearchIndex(const QList<Question> &questions)
{
    QHash<QString, std::vector<int>> byStem;
    // A bank says the same words over and over: each is cut once.
    QHash<QString, QString> stemOf;
    for (const Question &question : questions) {
        const int place = int(m_numbers.size());
        m_numbers.push_back(question.number);
        QStringList words = searchWords(question.wording);
        for (const QString &answer : question.answers)
            words += searchWords(answer);
        words += searchWords(question.explanation);
        for (const QString &word : words) {
            auto stem = stemOf.constFind(word);
            if (stem == stemOf.cend())
                stem = stemOf.insert(word, russianStem(word));
            std::vector<int> &posting = byStem[*stem];
            if (posting.empty() || posting.back() != place)
                posting.push_back(place);
        }
    }
    m_stems.reserve(size_t(byStem.size()));
    for (auto stem = byStem.cbegin(); stem != byStem.cend(); ++stem)
        m_stems.push_back(stem.key());
    std::sort(m_stems.begin(), m_stems.end());
    m_postings.reserve(m_stems.size());
    for (const QString &stem : m_stems)
        m_postings.push_back(std::move(byStem[stem]));
}

QList<int> SearchIndex::find(QStringView query) const
{
    const QStringList words = searchWords(query);
    if (words.isEmpty())
        return {};
    // One bit per question: those that hold every word so far.
    const size_t blocks = (m_numbers.size() + 63) / 64;
    std::vector<quint64> found(blocks, ~quint64(0));
    std::vector<quint64> holding(blocks);
    for (const QString &word : words) {
        const QString stem = russianStem(word);
        std::fill(holding.begin(), holding.end(), 0);
        for (auto at = std::lower_bound(m_stems.cbegin(), m_stems.cend(), stem);
             at != m_stems.cend() && at->startsWith(stem); ++at) {
            for (int place : m_postings[size_t(at - m_stems.cbegin())])
                holding[size_t(place) / 64] |= quint64(1) << (place % 64);
        }
        for (size_t block = 0; block < blocks; ++block)
            found[block] &= holding[block];
    }
    QList<int> numbers;
    for (size_t place = 0; place < m_numbers.size(); ++place) {
        if (found[place / 64] >> (place % 64) & 1)
            numbers.append(m_numbers[place]);
    }
    return numbers;
}
