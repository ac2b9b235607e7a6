#pragma once

#include "question.h"

#include <QString>

// How a question is known across editions of its bank: a hash of its wording
// and of the set of its answers, each with its mark in the key. The answers'
// order does not count (a right answer moved up is the same question), nor
// do its number, picture or explanation; any other change to the text, even
// of a space, makes another question. 32 hex digits (128 bits of SHA-256).
QString questionIdentity(const Question &question);
