#include "russianstem.h"

#include <QList>

#include <initializer_list>

namespace {

bool isVowel(QChar c)
{
    return QStringView(u"аеиоуыэюя").contains(c);
}

using Endings = std::initializer_list<const char16_t *>;

// Endings of one kind, the longest first; a "preceded" kind counts only
// after а or я, which stays.
const Endings PerfectiveGerundPreceded = {u"вшись", u"вши", u"в"};
const Endings PerfectiveGerund = {u"ившись", u"ывшись", u"ивши", u"ывши", u"ив", u"ыв"};
const Endings Reflexive = {u"ся", u"сь"};
const Endings Adjective = {u"ими", u"ыми", u"его", u"ого", u"ему", u"ому", u"ее", u"ие", u"ые", u"ое", u"ей", u"ий",
    u"ый", u"ой", u"ем", u"им", u"ым", u"ом", u"их", u"ых", u"ую", u"юю", u"ая", u"яя", u"ою", u"ею"};
const Endings ParticiplePreceded = {u"ем", u"нн", u"вш", u"ющ", u"щ"};
const Endings Participle = {u"ивш", u"ывш", u"ующ"};
const Endings VerbPreceded = {u"ете", u"йте", u"ешь", u"нно", u"ла", u"на", u"ли", u"ем", u"ло", u"но", u"ет", u"ют",
    u"ны", u"ть", u"й", u"л", u"н"};
const Endings Verb
    = {u"ейте", u"уйте", u"ила", u"ыла", u"ена", u"ите", u"или", u"ыли", u"ило", u"ыло", u"ено", u"ует", u"уют", u"ены",
        u"ить", u"ыть", u"ишь", u"ей", u"уй", u"ил", u"ыл", u"им", u"ым", u"ен", u"ят", u"ит", u"ыт", u"ую", u"ю"};
const Endings Noun = {u"иями", u"ями", u"ами", u"ией", u"иям", u"ием", u"иях", u"ев", u"ов", u"ие", u"ье", u"еи", u"ии",
    u"ей", u"ой", u"ий", u"ям", u"ем", u"ам", u"ом", u"ах", u"ях", u"ию", u"ью", u"ия", u"ья", u"а", u"е", u"и", u"й",
    u"о", u"у", u"ы", u"ь", u"ю", u"я"};
const Endings Superlative = {u"ейше", u"ейш"};
const Endings Derivational = {u"ость", u"ост"};

// The word's stem as it is cut: endings come off only at or after `from`.
class Cut
{
public:
    Cut(QString word, qsizetype from)
        : m_word(std::move(word))
        , m_from(from)
    { }

    const QString &word() const { return m_word; }
    void append(QChar c) { m_word += c; }

    // Removes the longest of the endings that lies wholly in the region,
    // preceded by а or я if asked; says whether one did.
    bool remove(const Endings &endings, bool preceded = false, qsizetype from = -1)
    {
        const qsizetype start = from < 0 ? m_from : from;
        for (const char16_t *ending : endings) {
            const QStringView tail(ending);
            if (!m_word.endsWith(tail))
                continue;
            const qsizetype at = m_word.size() - tail.size();
            if (at < start)
                continue;
            if (preceded && (at - 1 < start || (m_word[at - 1] != u'а' && m_word[at - 1] != u'я')))
                continue;
            m_word.truncate(at);
            return true;
        }
        return false;
    }

private:
    QString m_word;
    qsizetype m_from;
};

// After the first vowel that follows a consonant that follows a vowel.
qsizetype regionAfter(const QString &word, qsizetype from)
{
    for (qsizetype i = from + 1; i < word.size(); ++i) {
        if (!isVowel(word[i]) && isVowel(word[i - 1]))
            return i + 1;
    }
    return word.size();
}

} // namespace

QStringList searchWords(QStringView text)
{
    QStringList words;
    QString word;
    for (QChar c : text) {
        if (c.isLetterOrNumber()) {
            word += c == u'ё' || c == u'Ё' ? QChar(u'е') : c.toLower();
        } else if (!word.isEmpty()) {
            words.append(word);
            word.clear();
        }
    }
    if (!word.isEmpty())
        words.append(word);
    return words;
}

QString russianStem(QStringView word)
{
    qsizetype rv = 0;
    while (rv < word.size() && !isVowel(word[rv]))
        ++rv;
    if (rv == word.size())
        return word.toString();
    ++rv;
    const qsizetype r1 = regionAfter(word.toString(), 0);
    const qsizetype r2 = regionAfter(word.toString(), r1);

    Cut cut(word.toString(), rv);
    if (!cut.remove(PerfectiveGerundPreceded, true) && !cut.remove(PerfectiveGerund)) {
        cut.remove(Reflexive);
        if (cut.remove(Adjective)) {
            if (!cut.remove(ParticiplePreceded, true))
                cut.remove(Participle);
        } else if (!cut.remove(VerbPreceded, true) && !cut.remove(Verb)) {
            cut.remove(Noun);
        }
    }
    cut.remove({u"и"});
    cut.remove(Derivational, false, r2);
    // A doubled н is halved, after a superlative if one goes; or a soft sign goes.
    const bool superlative = cut.remove(Superlative);
    if (cut.remove({u"нн"}))
        cut.append(u'н');
    else if (!superlative)
        cut.remove({u"ь"});
    return cut.word();
}
