#pragma once

#include <QString>

#include <optional>

// Peak memory of loading one file, each measured in a fresh child process so
// that sizes and loaders never share a heap.

enum class PeakLoader { Nothing, LoadBank, readAndDecode };

// Runs this program again as a child that loads path with the given loader and
// returns the child's resident high-water mark (VmHWM) in bytes.
qint64 childPeakBytes(PeakLoader loader, const QString &path);

// The child's side: when argv asks for a peak measurement, does it, prints the
// high-water mark and returns the exit code; nothing for any other argv.
std::optional<int> runPeakChild(int argc, char **argv);
