#pragma once

#include "sourcequestion.h"

class SourceText;

// Moodle XML: "multichoice" (single and multiple) and "truefalse"; HTML
// reduced to plain text; a picture embedded as base64, in a <file> named by
// @@PLUGINFILE@@ or in the old <image_base64>. Categories are ignored, other
// types skipped with a warning. Hostile XML (a DTD with its entities, deep
// nesting) is refused whole.
ReadResult readMoodleXml(const SourceText &source);

// Deeper than Moodle ever nests its elements.
inline constexpr int MaxXmlDepth = 32;
