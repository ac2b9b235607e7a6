#pragma once

#include <QString>

// The bank format as its authors are told it: sections line by line with an
// example of each, tickets, what texts must avoid, the encodings and the size
// limit. Lines end in "\n", ready for a terminal.
QString bankFormatHelp();
