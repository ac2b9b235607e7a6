#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

class QIODevice;

// Reading a question bank file into one text whose every line break is
// LineBreak (bankformat.h).
//
// A byte-order mark picks the encoding (ByteOrderMarks). Without one, bytes
// that are valid UTF-8 and hold some non-ASCII text are read as UTF-8 (a
// Russian text in a single-byte code page practically never is); any other
// file is read in the build's code page. Only a regular file of at most
// MaxBankBytes is read.

inline constexpr auto BankFileName = "questions.tgq";

// Far above any real bank (the demo bank is about 200 KB), and low enough that
// reading one never strains the memory of the machine it runs on.
inline constexpr qint64 MaxBankBytes = qint64(64) << 20;

// The code page of banks without a mark: a build setting.
QString bankCodePage();

// Something in the file that is not text: a NUL, a broken UTF-8 sequence, a
// lone UTF-16 surrogate, a UTF-16 file of an odd length.
struct TextFault
{
    int line = 0; // 1-based
    int column = 0; // 1-based, in characters
    QString message; // in Russian, without the place
};

// What was read, and how.
struct LoadedBank
{
    // Each fault is replaced by U+FFFD, so the rest can still be checked.
    QString text;
    QString encoding; // "UTF-8", "UTF-16LE", "UTF-16BE" or the build's code page
    bool byteOrderMark = false; // the encoding came from a mark
    int lineCount = 0; // as the validator counts them

    // Past this many faults only their count goes on.
    static constexpr qsizetype FaultLimit = 100;
    QList<TextFault> faults; // in file order, the first FaultLimit
    qsizetype faultTotal = 0;

    // "UTF-8 с меткой порядка байтов", "windows-1251 без метки"…
    QString encodingDescription() const;
};

// Reads BankFileName from the current working directory, or path.
// Throws BankError, naming the file's full path and the reason, if it cannot
// be read or is not text (listing where).
LoadedBank LoadBank();
LoadedBank LoadBank(const QString &path);

// As LoadBank, but a file that is not text comes back with its faults.
LoadedBank readBank(const QString &path);
// The same from a stream such as standard input, shown in messages as name.
LoadedBank readBank(QIODevice &input, const QString &name);

// The same rules applied to bytes already in memory.
LoadedBank decodeBank(QByteArrayView bytes);
