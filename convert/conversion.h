#pragma once

#include "convertformat.h"
#include "sourcequestion.h"

#include <QByteArray>
#include <QList>

class QIODevice;

struct ConversionRequest
{
    QString input; // a path, or "-" for standard input
    ConvertFormat from = ConvertFormat::Tgq;
    QString output; // a path, or "-" for standard output
    ConvertFormat to = ConvertFormat::Tgq;
};

// What a conversion found and made, nothing written yet.
struct Conversion
{
    ReadResult read; // the questions as they will be written, and every finding in the input
    QByteArray bank; // the output file's bytes; empty when nothing can be written
    QList<std::pair<QString, QByteArray>> pictures; // beside a .tgq: path from its folder, bytes
};

// Reads the input the way the checker reads a bank (a regular file or a
// stream of at most 64 MiB, text in UTF-8 with or without a mark or in
// windows-1251), converts it and checks every picture as the trainer
// would. Throws BankError when the input cannot be read at all.
Conversion convert(const ConversionRequest &request);
// The same from bytes in memory; pictures a CSV names are looked for from pictureFolder.
Conversion convertBytes(
    QByteArrayView bytes, ConvertFormat from, ConvertFormat to, const QString &output, const QString &pictureFolder);

// Writes the bank and its pictures (into the folder beside it; for standard
// output, into the working directory). Throws BankError naming the file
// that could not be written.
void writeConversion(const Conversion &conversion, const QString &output);
