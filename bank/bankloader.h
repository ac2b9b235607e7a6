#pragma once

#include <QByteArrayView>
#include <QString>

class QIODevice;

// Reading a question bank file into one text whose every line break is CR LF.
//
// A byte-order mark picks the encoding (UTF-8, UTF-16 LE, UTF-16 BE, tried in
// that order); without one the bytes are read in the build's single-byte code
// page. UTF-8 is strict: a file with invalid UTF-8 after its mark gives an
// empty text. A NUL character ends the text.

inline constexpr auto BankFileName = "questions.tgq";

// Reads BankFileName from the current working directory.
// Throws BankError, naming the file's full path and the reason, if it cannot be read.
QString LoadBank();
QString LoadBank(const QString &path);

// The same rules applied to bytes already in memory.
QString DecodeBank(QByteArrayView bytes);

// The same rules applied to a device opened for reading; false if reading failed.
bool DecodeBank(QIODevice &device, QString &text);
