/*
 * Shortens a list of like findings to its first few and one line that stands for the rest.
 */
#include "repeatedfindings.h"

Diagnostic hiddenFindings(int line, qsizetype count, bool error)
{
    return {line, 0, error,
        QStringLiteral("…и ещё %1 таких же %2, начиная с этой строки")
            .arg(QString::number(count), error ? QStringLiteral("ошибок") : QStringLiteral("предупреждений"))};
}

std::vector<Diagnostic> cappedFindings(const std::vector<Diagnostic> &sameKind)
{
    if (sameKind.size() <= size_t(ShownPerKind))
        return sameKind;
    std::vector<Diagnostic> out(sameKind.begin(), sameKind.begin() + ShownPerKind);
    // The first one left out lends its line and severity to the summary: of 25 findings, 20 are
    // kept and the 21st places the line for the other 5.
    const Diagnostic &firstHidden = sameKind[ShownPerKind];
    out.push_back(hiddenFindings(firstHidden.line, qsizetype(sameKind.size()) - ShownPerKind, firstHidden.error));
    return out;
}
