#pragma once

#include <QString>

// The three text operations every bank lookup is made of. Positions are
// 1-based and 0 means "not found", as in the bank's extraction rules.
namespace Text {

// Position of the first exact, case-sensitive occurrence of pattern, or 0.
qsizetype search(QStringView text, QStringView pattern);

// Up to count characters from start on; empty if count <= 0 or start is past
// the end. A start below 1 counts as 1 without shortening count. A view into
// text, so cutting a megabyte-long section copies nothing.
QStringView cut(QStringView text, qsizetype start, qsizetype count);

} // namespace Text
