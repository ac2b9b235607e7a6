/*
 * Takes a bank from a file, standard input or memory through one path, convertLoaded(): read by
 * source format, fit or warn by target format, check the pictures, then write to bytes in memory.
 * Problems with questions gather as diagnostics in the Conversion, while failures to open or save
 * files are thrown as BankError. A trainer bank is also read back before it is returned. Nothing
 * reaches the output until writeConversion() is called with the result.
 */
#include "conversion.h"

#include "aikenreader.h"
#include "bankerror.h"
#include "bankloader.h"
#include "banksafety.h"
#include "csvreader.h"
#include "embeddedpicture.h"
#include "giftreader.h"
#include "giftwriter.h"
#include "moodlexmlreader.h"
#include "moodlexmlwriter.h"
#include "questionbank.h"
#include "sourcetext.h"
#include "tgqreader.h"
#include "tgqwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>

namespace {

ReadResult readSource(const LoadedBank &loaded, ConvertFormat from, const QString &folder)
{
    switch (from) {
    case ConvertFormat::Gift: return readGift(SourceText(loaded.text));
    case ConvertFormat::MoodleXml: return readMoodleXml(SourceText(loaded.text));
    case ConvertFormat::Aiken: return readAiken(SourceText(loaded.text));
    case ConvertFormat::Csv: return readCsv(SourceText(loaded.text), folder);
    case ConvertFormat::Tgq: return readTgq(loaded.text, folder);
    }
    return {};
}

// A picture the trainer would not show refuses its question: a question
// about a picture is not the same question without it.
void checkPictures(ReadResult &read)
{
    PictureCheck check;
    QList<SourceQuestion> kept;
    for (SourceQuestion &question : read.questions) {
        if (!question.picture.isEmpty()) {
            const QString problem = check.problem(question.picture);
            if (!problem.isEmpty()) {
                read.error(question.line, 0, problem + QStringLiteral(": вопрос не перенесён"));
                continue;
            }
        }
        kept.append(std::move(question));
    }
    read.questions = std::move(kept);
}

// The written bank read back by the trainer's own library: a fault of the
// converter is reported at the source's question, never left for the trainer.
void checkWritten(Conversion &conversion)
{
    const QuestionBank written = readQuestions(decodeBank(conversion.bank).text);
    for (const BankProblem &problem : written.check.problems) {
        const SourceQuestion *source
            = problem.question > 0 ? &conversion.read.questions.at(problem.question - 1) : nullptr;
        conversion.read.error(source ? source->line : 0, 0,
            QStringLiteral("записанный банк не прошёл проверку (%1); банк не записан").arg(problem.message));
    }
    // One problem is enough to discard the whole output, pictures included, so that no part of it
    // is left to save.
    if (written.check.problemTotal > 0) {
        conversion.bank.clear();
        conversion.pictures.clear();
    }
}

Conversion convertLoaded(
    const LoadedBank &loaded, ConvertFormat from, ConvertFormat to, const QString &output, const QString &folder)
{
    Conversion conversion;
    ReadResult &read = conversion.read;
    // Text that did not decode is not given to a reader. The listed faults become errors, and if
    // there were more, the last line says how many: 25 found and 20 listed gives 5.
    if (loaded.faultTotal > 0) {
        for (const TextFault &fault : loaded.faults)
            read.error(fault.line, fault.column, fault.message);
        if (loaded.faultTotal > loaded.faults.size())
            read.error(loaded.faults.back().line, 0,
                QStringLiteral("…и ещё %1 мест, где файл не является текстом")
                    .arg(loaded.faultTotal - loaded.faults.size()));
        return conversion;
    }
    read = readSource(loaded, from, folder);
    // The trainer's limits on texts and answers apply only to its own format. For the other
    // formats the questions pass unchanged, with a warning where no answer is marked right.
    if (to == ConvertFormat::Tgq)
        fitForBank(read);
    else
        for (const SourceQuestion &question : read.questions) {
            if (!question.key.contains(true))
                read.warning(question.line,
                    QStringLiteral("ни один ответ не отмечен верным: Moodle такой вопрос не примет, отметьте "
                                   "верный ответ в Moodle"));
        }
    checkPictures(read);
    // The reader, the fitting and the picture check each add their diagnostics in turn; sorting
    // brings them into source order. A stable sort keeps the order of the steps within one line.
    // Errors from checkWritten() come later and stay at the end.
    std::stable_sort(read.diagnostics.begin(), read.diagnostics.end(),
        [](const Diagnostic &a, const Diagnostic &b) { return a.line < b.line; });
    // With no question left the bank stays empty and the diagnostics tell why.
    if (read.questions.isEmpty())
        return conversion;

    switch (to) {
    case ConvertFormat::Tgq: {
        WrittenBank bank = writeTgq(read.questions, pictureFolderFor(output));
        conversion.bank = std::move(bank.bytes);
        for (WrittenPicture &picture : bank.pictures)
            conversion.pictures.append({picture.path, std::move(picture.bytes)});
        // Must follow the filling of bank and pictures, as it reads the first and may clear both.
        checkWritten(conversion);
        break;
    }
    case ConvertFormat::MoodleXml: conversion.bank = writeMoodleXml(read.questions); break;
    case ConvertFormat::Gift: conversion.bank = writeGift(read.questions); break;
    case ConvertFormat::Aiken:
    case ConvertFormat::Csv: break; // main() offers no such output
    }
    return conversion;
}

void save(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves an existing file as it was. A short write counts as a failure too.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw BankError(QStringLiteral("Не удалось записать «%1»: %2.")
                            .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), file.errorString()));
}

} // namespace

Conversion convert(const ConversionRequest &request)
{
    if (request.input != u"-")
        return convertLoaded(
            readBank(request.input), request.from, request.to, request.output, QFileInfo(request.input).absolutePath());
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        throw BankError(QStringLiteral("Не удалось открыть стандартный ввод: %1.").arg(input.errorString()));
    // Standard input has no folder of its own, so the current one takes the place of the input
    // file's folder.
    return convertLoaded(
        readBank(input, QStringLiteral("<stdin>")), request.from, request.to, request.output, QDir::currentPath());
}

Conversion convertBytes(
    QByteArrayView bytes, ConvertFormat from, ConvertFormat to, const QString &output, const QString &pictureFolder)
{
    // Here output is not written to; it only serves to derive the picture folder for a trainer
    // bank.
    return convertLoaded(decodeBank(bytes), from, to, output, pictureFolder);
}

void writeConversion(const Conversion &conversion, const QString &output)
{
    // Relative picture paths are resolved against the folder of the output, or the current one
    // when the bank goes to standard output.
    const QDir folder = output == u"-" ? QDir::current() : QFileInfo(output).absoluteDir();
    for (const auto &[path, bytes] : conversion.pictures) {
        const QString file = folder.filePath(path);
        if (!QDir().mkpath(QFileInfo(file).absolutePath()))
            throw BankError(QStringLiteral("Не удалось создать папку «%1» для рисунков.")
                                .arg(QDir::toNativeSeparators(QFileInfo(file).absolutePath())));
        // Pictures are saved before the bank, so a failure here throws while an existing bank file
        // is still untouched. Pictures saved by then remain.
        save(file, bytes);
    }
    if (output != u"-")
        return save(output, conversion.bank);
    QFile out;
    // Output is buffered, so a write error may show only at flush(); without it the failure would
    // go unreported.
    if (!out.open(stdout, QIODevice::WriteOnly) || out.write(conversion.bank) != conversion.bank.size() || !out.flush())
        throw BankError(QStringLiteral("Не удалось записать в стандартный вывод: %1.").arg(out.errorString()));
}
