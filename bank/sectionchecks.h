#pragma once

// The line-by-line checks of every section: header, wording, answers, key,
// picture, explanation and the closing empty line, against the bank format.

namespace Validation {

struct BankLayout;
class ProblemSink;

void checkSections(const BankLayout &layout, ProblemSink &sink);

} // namespace Validation
