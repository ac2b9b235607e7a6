#pragma once

#include "sourcequestion.h"

class SourceText;

// Moodle's GIFT: multiple choice (one right answer by "=", several by
// positive weights "~%50%"), true/false, "::name::", "//" comments, "\"
// escapes, feedback, [html] and [markdown] texts. Every other type is
// skipped with a warning naming it.
ReadResult readGift(const SourceText &source);
