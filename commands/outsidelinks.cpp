/*
 * Resolves the target, gives it to QDesktopServices and turns a false return into a message. A
 * theory target that already carries a problem is reported without asking the desktop.
 */
#include "outsidelinks.h"

#include "outsidetarget.h"

#include <QDesktopServices>
#include <QUrl>

// "Theory" beside the bank, a folder or a file.
QString lbTheoryClick(const QString &bankFolder)
{
    const OutsideTarget theory = theoryTarget(bankFolder);
    if (!theory.problem.isEmpty())
        return theory.problem;
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(theory.argument)))
        return QStringLiteral("Не удалось открыть теорию %1: система не нашла программу, чтобы её открыть.")
            .arg(theory.shown);
    return {};
}

QString lbForumClick()
{
    const QUrl forum(forumTarget().argument);
    // The message uses the display form of the address, not the fully encoded argument.
    if (!QDesktopServices::openUrl(forum))
        return QStringLiteral("Не удалось открыть форум по адресу %1: система не нашла браузер.")
            .arg(forum.toDisplayString());
    return {};
}
