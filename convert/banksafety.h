#pragma once

#include "sourcequestion.h"

// Questions made fit for the bank format where their meaning cannot change,
// each change a warning at the question's line: a line break becomes a
// space, "1=" becomes "1 =", "[1" becomes "[ 1", "res=" becomes "res =",
// wrong answers past the sixth are dropped. A question that cannot be made
// fit (fewer than two answers, more than six right ones, an empty text) is
// an error and left out. Numbering into tickets follows the order kept.
void fitForBank(ReadResult &read);
