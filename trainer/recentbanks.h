#pragma once

#include <QStringList>

// The banks the candidate opened last, most recent first, for «Настройки».
inline constexpr int RecentBankCount = 5;

// The list after path was opened: path first, by its absolute clean form,
// any earlier mention of it dropped, at most RecentBankCount long.
QStringList withRecentBank(const QStringList &recent, const QString &path);
