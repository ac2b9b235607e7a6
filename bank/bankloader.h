#pragma once

#include <QByteArrayView>
#include <QString>

// Reading a question bank file into one text whose every line break is
// LineBreak (bankformat.h).
//
// A byte-order mark picks the encoding (ByteOrderMarks); without one the
// bytes are read in the build's single-byte code page. UTF-8 is strict: a
// file with invalid UTF-8 after its mark gives an empty text. A NUL
// character ends the text.

inline constexpr auto BankFileName = "questions.tgq";

// The code page of banks without a mark: a build setting.
QString bankCodePage();

// What was read, and how.
struct LoadedBank
{
    QString text;
    QString encoding; // "UTF-8", "UTF-16LE", "UTF-16BE" or the build's code page
    bool byteOrderMark = false; // the encoding came from a mark
    int lineCount = 0; // as the validator counts them

    // Bytes without a mark that are valid UTF-8 with some non-ASCII text, read
    // in the code page all the same: the line of the first such character; else 0.
    int misreadUtf8Line = 0;
};

// Reads BankFileName from the current working directory.
// Throws BankError, naming the file's full path and the reason, if it cannot be read.
LoadedBank LoadBank();
LoadedBank LoadBank(const QString &path);

// The same rules applied to bytes already in memory.
LoadedBank decodeBank(QByteArrayView bytes);
