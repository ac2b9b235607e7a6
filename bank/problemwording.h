#pragma once

// How the validator's problems read: Russian wording shared by its passes.

#include "russiantext.h"

#include <QString>

namespace Validation {

// «text», cut to QuoteLimit characters.
QString quoted(QStringView s);

// The word around s[from, to), quoted, so the author can find the spot with a search.
QString quotedWord(QStringView s, qsizetype from, qsizetype to);

// «[number]»
QString headerName(qsizetype number);

// "Вопрос 7: …", or the text alone, capitalised, when it is no question's.
QString say(int question, const QString &text);

} // namespace Validation
