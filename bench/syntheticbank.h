#pragma once

#include "bankbuilder.h"

#include <QByteArray>

// Well-formed banks of any size for measuring the loader: numbered sections
// of Russian wording, two to six answers with one right, and the closing
// header of the next number. The same seed always gives the same bytes.

// Grows whole sections until the file reaches targetBytes, so it ends up at
// most one section larger.
QByteArray makeSyntheticBank(BankEncoding encoding, qsizetype targetBytes, int *questionCount = nullptr);

const char *encodingName(BankEncoding encoding);
