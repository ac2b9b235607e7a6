#include "outsidelinks.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

QUrl forumUrl()
{
    // The host is checked when the build is configured, so it cannot change
    // the address's scheme, path or query.
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setAuthority(QStringLiteral(TAIGUS_FORUM_HOST));
    url.setPath(QStringLiteral("/viewtopic.php"));
    url.setQuery(QStringLiteral("f=13&t=3649"));
    return url;
}

} // namespace

// "Theory" beside the bank, a folder or a file.
QString lbTheoryClick(const QString &bankFolder)
{
    const QFileInfo theory(QDir(bankFolder).absoluteFilePath(QStringLiteral("Theory")));
    const QString path = QDir::toNativeSeparators(theory.absoluteFilePath());
    if (theory.isSymLink() && !theory.exists())
        return QStringLiteral("Не удалось открыть теорию: «%1» — ссылка на несуществующий путь «%2».")
            .arg(path, QDir::toNativeSeparators(theory.symLinkTarget()));
    if (!theory.exists())
        return QStringLiteral("Не удалось открыть теорию: нет папки или файла «%1».").arg(path);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(theory.absoluteFilePath())))
        return QStringLiteral("Не удалось открыть теорию «%1»: система не нашла программу, чтобы её открыть.")
            .arg(path);
    return {};
}

QString lbForumClick()
{
    const QUrl forum = forumUrl();
    if (!QDesktopServices::openUrl(forum))
        return QStringLiteral("Не удалось открыть форум по адресу %1: система не нашла браузер.")
            .arg(forum.toDisplayString());
    return {};
}
