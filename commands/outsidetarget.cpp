/*
 * Works out what the two buttons open and words the reasons why it did not open. theoryTarget()
 * looks at the disk and returns either something to open or a filled problem; forumTarget() builds
 * an address without any such check. The kind and shown text stored in the target then drive the
 * messages: the opener functions join shown, a reason and an advice through failure(), and the
 * kind picks the wording where the cause is the handling program.
 */
#include "outsidetarget.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

const QString TheoryName = QStringLiteral("Theory");
const QStringList IndexPages {QStringLiteral("index.html"), QStringLiteral("index.htm")};

QString named(const QString &path)
{
    // Native separators are for the message only; the argument given to the opener keeps Qt's
    // forward slashes.
    return QStringLiteral("«%1»").arg(QDir::toNativeSeparators(path));
}

// By the name of the file itself, where Theory is a link to it.
OutsideTarget::Kind kindOfFile(const QFileInfo &file)
{
    // canonicalFilePath() follows links, so a link Theory to notes.HTM has the suffix "htm" and
    // counts as an HTML page, although the link's own name has no suffix.
    const QString suffix = QFileInfo(file.canonicalFilePath()).suffix().toLower();
    return suffix == QLatin1StringView("html") || suffix == QLatin1StringView("htm") ? OutsideTarget::Kind::HtmlPage
                                                                                     : OutsideTarget::Kind::OtherFile;
}

// "Не удалось открыть «…»: reason. advice"
QString failure(const OutsideTarget &target, const QString &reason, const QString &advice)
{
    // One arg() call with three strings fills all the places in a single pass, so a "%2" inside a
    // path stays as it is. Chained calls would replace it.
    return QStringLiteral("Не удалось открыть %1: %2. %3").arg(target.shown, reason, advice);
}

// What opens such a target, as the messages name it.
QString handlerOf(OutsideTarget::Kind kind)
{
    // These words follow "нет" in openerFailed(), hence the genitive. OtherFile leaves the switch
    // for the return below it, and without a default label a compiler can warn about a kind added
    // later.
    switch (kind) {
    case OutsideTarget::Kind::Folder: return QStringLiteral("программы для папок");
    case OutsideTarget::Kind::HtmlPage: return QStringLiteral("программы для страниц HTML (браузера)");
    case OutsideTarget::Kind::WebPage: return QStringLiteral("браузера");
    case OutsideTarget::Kind::OtherFile: break;
    }
    return QStringLiteral("программы для файлов такого типа");
}

// What such a target is, among what the system opens.
QString kindName(OutsideTarget::Kind kind)
{
    switch (kind) {
    case OutsideTarget::Kind::Folder: return QStringLiteral("папки");
    case OutsideTarget::Kind::HtmlPage: return QStringLiteral("страницы HTML");
    case OutsideTarget::Kind::WebPage: return QStringLiteral("веб-адреса");
    case OutsideTarget::Kind::OtherFile: break;
    }
    return QStringLiteral("такие файлы");
}

QString handlerAdvice(OutsideTarget::Kind kind)
{
    switch (kind) {
    case OutsideTarget::Kind::Folder: return QStringLiteral("Установите файловый менеджер или откройте папку вручную.");
    case OutsideTarget::Kind::HtmlPage:
        return QStringLiteral("Установите браузер или откройте страницу в нём вручную.");
    case OutsideTarget::Kind::WebPage:
        return QStringLiteral("Установите браузер или откройте этот адрес в нём вручную.");
    case OutsideTarget::Kind::OtherFile: break;
    }
    return QStringLiteral("Откройте файл вручную.");
}

} // namespace

OutsideTarget theoryTarget(const QString &bankFolder)
{
    const QFileInfo theory(QDir(bankFolder).absoluteFilePath(TheoryName));
    const QString path = theory.absoluteFilePath();
    // Starts as a folder with no problem; the checks below change only what differs.
    OutsideTarget target {OutsideTarget::Kind::Folder, path, named(path), {}};
    // exists() follows the link, so a link to a missing path is a link that does not exist. This
    // test must precede the plain one, which would otherwise claim that Theory itself is absent.
    if (theory.isSymLink() && !theory.exists()) {
        target.problem = QStringLiteral("Не удалось открыть теорию: %1 — ссылка на несуществующий путь %2.")
                             .arg(target.shown, named(theory.symLinkTarget()));
        return target;
    }
    if (!theory.exists()) {
        target.problem = QStringLiteral("Не удалось открыть теорию: нет папки или файла %1.").arg(target.shown);
        return target;
    }
    if (!theory.isDir()) {
        target.kind = kindOfFile(theory);
        return target;
    }
    // The order decides: with both pages present index.html wins. isFile() passes over a folder
    // that bears a page's name.
    for (const QString &page : IndexPages) {
        const QFileInfo index(QDir(path).filePath(page));
        if (index.isFile()) {
            target.kind = OutsideTarget::Kind::HtmlPage;
            target.argument = index.absoluteFilePath();
            // shown moves along with argument, so a later failure names the page and not the
            // folder around it.
            target.shown = named(target.argument);
            break;
        }
    }
    return target;
}

OutsideTarget forumTarget()
{
    // The host is checked when the build is configured, so it cannot change
    // the address's scheme, path or query.
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setAuthority(QStringLiteral(TAIGUS_FORUM_HOST));
    url.setPath(QStringLiteral("/viewtopic.php"));
    url.setQuery(QStringLiteral("f=13&t=3649"));
    // The opener gets the fully encoded address, while the candidate reads the display form.
    return {OutsideTarget::Kind::WebPage, url.toString(QUrl::FullyEncoded),
        QStringLiteral("форум по адресу %1").arg(url.toDisplayString()), {}};
}

QString openerMissing(const OutsideTarget &target)
{
    return failure(target,
        QStringLiteral("в системе нет программы %1, которой тренажёр передаёт папки, файлы и адреса")
            .arg(OpenerProgram),
        QStringLiteral("Установите пакет xdg-utils."));
}

QString openerCrashed(const OutsideTarget &target)
{
    return failure(target, QStringLiteral("программа %1 завершилась аварийно").arg(OpenerProgram),
        QStringLiteral("Попробуйте ещё раз."));
}

QString openerFailed(const OutsideTarget &target, int exitCode)
{
    // Codes 1 to 4 have a cause that can be named. Any other code falls through to the last
    // message, which quotes the number.
    switch (exitCode) {
    case 1:
        return failure(target, QStringLiteral("программа %1 не приняла вызов (код 1)").arg(OpenerProgram),
            QStringLiteral("Проверьте, что пакет xdg-utils установлен целиком."));
    case 2:
        return failure(target, QStringLiteral("программа %1 его не нашла").arg(OpenerProgram),
            QStringLiteral("Проверьте, что он на месте, и попробуйте ещё раз."));
    case 3:
        return failure(target, QStringLiteral("в системе нет ") + handlerOf(target.kind), handlerAdvice(target.kind));
    case 4:
        return failure(target,
            QStringLiteral("программа, которой система открывает %1, завершилась с ошибкой").arg(kindName(target.kind)),
            handlerAdvice(target.kind));
    default: break;
    }
    return failure(target, QStringLiteral("программа %1 завершилась с кодом %2").arg(OpenerProgram).arg(exitCode),
        QStringLiteral("Попробуйте ещё раз."));
}
