#pragma once

#include "sourcequestion.h"

#include <QByteArray>

// GIFT in UTF-8: every question as multiple choice, "=" for the one right
// answer, weights "~%50%" and "~%-50%" when several are right; the
// explanation as general feedback ("####"); the picture embedded in the
// [html] wording as a data: address.
QByteArray writeGift(const QList<SourceQuestion> &questions);
