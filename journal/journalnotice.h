#pragma once

#include <QString>

// What the candidate is told when no journal can be kept this run, and why:
// by the journal's module, and by the trainer when that module is missing.
inline QString journalNotKept(const QString &why)
{
    return QStringLiteral("Журнал результатов в этот раз не ведётся: %1. Тренажёр работает как обычно, "
                          "но ответы не сохраняются.")
        .arg(why);
}
