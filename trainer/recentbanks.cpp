/*
 * Builds a new list with the opened bank at its head and copies the earlier ones after it in their
 * order until it is full; the list passed in is left as it was.
 */
#include "recentbanks.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

QStringList withRecentBank(const QStringList &recent, const QString &path)
{
    // The same file reached by another spelling is the same bank.
    const auto same = [](const QString &a, const QString &b) {
        return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
    };
    QStringList list {QDir::cleanPath(QFileInfo(path).absoluteFilePath())};
    for (const QString &earlier : recent) {
        if (list.size() == RecentBankCount)
            break;
        // Compared with everything kept so far, not just the new path, so repeats within the
        // earlier list go too.
        if (!earlier.isEmpty() && !std::any_of(list.cbegin(), list.cend(), [&](const QString &kept) { return same(kept, earlier); }))
            list << earlier;
    }
    return list;
}
