#pragma once

// Running the first-occurrence lookups of extraction.h over the whole bank
// and comparing the pieces they cut with the sections found line by line:
// every question whose piece is wrong is marked, wherever the cause.

namespace Validation {

struct BankLayout;
class ProblemSink;

// After checkSections: a question already marked broken needs no further cause.
void checkLookups(const BankLayout &layout, ProblemSink &sink);

} // namespace Validation
