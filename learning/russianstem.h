#pragma once

#include <QString>
#include <QStringList>

// The words of a text as the search compares them: runs of letters and
// digits, in lower case, ё read as е.
QStringList searchWords(QStringView text);

// The stem of a lower-case Russian word, so that its forms meet: Snowball's
// Russian stemmer in its steps (a gerund's or a reflexive ending, then an
// adjective's, a participle's, a verb's or a noun's, a final и, a derivational
// -ост(ь), a superlative, a doubled н, a soft sign), taken only from after the
// word's first vowel. A word of other letters is left as it is.
QString russianStem(QStringView word);
