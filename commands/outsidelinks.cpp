#include "outsidelinks.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// "Theory" in the current working directory, a folder or a file.
QUrl TheoryUrl()
{
    return QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("Theory")));
}

QUrl ForumUrl()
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

void lbTheoryClick()
{
    const QUrl theory = TheoryUrl();
    if (QFileInfo::exists(theory.toLocalFile()))
        QDesktopServices::openUrl(theory);
}

void lbForumClick()
{
    QDesktopServices::openUrl(ForumUrl());
}
