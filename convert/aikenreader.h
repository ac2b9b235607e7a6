#pragma once

#include "sourcequestion.h"

class SourceText;

// Aiken: the wording, then answers "A) …" or "A. …", then "ANSWER: B",
// questions apart by empty lines.
ReadResult readAiken(const SourceText &source);
