/*
 * Gathers the bank's warnings into one UTF-8 text and writes it in a single call; without
 * warnings, nothing is printed.
 */
#include "authornotes.h"

#include "authorwarnings.h"
#include "diagnosticline.h"

#include <cstdio>

void printAuthorWarnings(const QString &bankPath, QStringView bankText, const QuestionBank &bank)
{
    QString lines;
    for (const AuthorWarning &warning : authorWarnings(bankText, bank))
        lines += diagnosticLine(bankPath, {warning.line, 0, false, warning.message});
    const QByteArray bytes = lines.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}
