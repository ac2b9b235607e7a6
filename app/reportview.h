#pragma once

#include "command.h"

class QPlainTextEdit;

// The report never takes the keyboard focus (the window keeps the keys), so
// the window scrolls, selects and copies it for the reader.
void scrollReport(QPlainTextEdit &memo, Command command);
// The report's selected part, or all of it; the memo never has the focus, so
// its own Copy shortcut never fires.
void copyReport(const QPlainTextEdit &memo);
