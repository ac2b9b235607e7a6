#pragma once

#include <QString>

// The floor every loader is measured against: the whole file read at once and
// decoded by one QStringDecoder, with no line-break or NUL handling.
QString readAndDecode(const QString &path);
