#pragma once

// What the candidate is told when a bank cannot be read: whole Russian
// sentences, each naming the file, ready for BankError.

#include <QString>

#include <sys/types.h>

struct LoadedBank;

namespace Loading {

QString absolute(const QString &path);

// "Не удалось открыть файл «…»: reason."
QString openFailure(const QString &path, const QString &reason);
// Why open() failed with error, as far as the file system tells.
QString openFailureReason(const QString &path, int error);
// "это папка, а не файл", or "это ссылка на устройство, а не на файл".
QString notAFile(const QString &path, mode_t mode);
QString tooBig(const QString &path, qint64 size);
QString outOfMemory(const QString &name, qint64 size);

// While a file is read: shownPath is already absolute.
QString readFailure(const QString &shownPath, const QString &reason);
QString grewPastLimit(const QString &shownPath);

// A stream such as standard input, shown as name.
QString streamTooBig(const QString &name);
QString streamReadFailure(const QString &name, const QString &reason);
QString streamOutOfMemory(const QString &name);

QString unsupportedCodePage();

// A file read whole that holds what is not text: the first faults, and what to do.
QString notText(const QString &path, const LoadedBank &loaded);
// The same with only the first fault, located by file, line and column.
QString firstNotText(const QString &path, const LoadedBank &loaded);

} // namespace Loading
