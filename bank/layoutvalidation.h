#pragma once

// The validator's verdict on a layout already read, so that whoever needs the
// layout too (readQuestions) reads the bank once.

#include "bankvalidator.h"

namespace Validation {

struct BankLayout;

BankCheck validateLayout(const BankLayout &layout);

} // namespace Validation
