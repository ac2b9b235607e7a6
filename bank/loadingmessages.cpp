/*
 * Builds the Russian sentences told to the candidate when a bank cannot be opened, outgrows its
 * limit, fails while being read or holds what is not text. Local helpers word the kind of a file,
 * a size, the place of a fault and the advice, and the functions in Loading set these into whole
 * sentences. openFailureReason and notAFile ask the file system again, so they describe the path
 * as it is at that moment, not as it was when open() failed. Functions that take a path make it
 * absolute themselves, while those that take a name or a shown path put it in as given.
 */
#include "loadingmessages.h"

#include "bankloader.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace Loading {

namespace {

// "папка", "устройство"… for what is not a regular file.
QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("папка");
    if (S_ISFIFO(mode))
        return QStringLiteral("именованный канал (FIFO)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("устройство");
    if (S_ISSOCK(mode))
        return QStringLiteral("сокет");
    // A regular file's mode would end up here too, so it has to be ruled out with S_ISREG before
    // the call, as openFailureReason does.
    return QStringLiteral("не обычный файл");
}

QString sizeText(qint64 bytes)
{
    // Exact bytes, unrounded, so a file one byte past the limit does not read as equal to it.
    return QStringLiteral("%1 байт").arg(bytes);
}

// What to do: a file already in UTF-8 with a mark needs no saving anew, only
// the places mended; any other needs to become such a file.
QString advice(const LoadedBank &loaded)
{
    // The mark alone is not enough, since a UTF-16 file can carry one too.
    if (loaded.byteOrderMark && loaded.encoding == QLatin1StringView("UTF-8"))
        return QStringLiteral("Файл уже в UTF-8 с меткой порядка байтов: удалите в этих местах испорченные символы "
                              "или наберите их заново и проверьте банк программой taigus-check.");
    return QStringLiteral("Пересохраните банк как текст, например в UTF-8 с меткой порядка байтов, и проверьте его "
                          "программой taigus-check.");
}

// "строка 5, столбец 3: нулевой байт (NUL)"
QString describe(const TextFault &fault)
{
    // The message goes in last, so a "%1" inside it is not taken for a place to fill.
    return QStringLiteral("строка %1, столбец %2: %3").arg(fault.line).arg(fault.column).arg(fault.message);
}

} // namespace

QString absolute(const QString &path)
{
    // Works on the path's text against the current directory: the file need not exist, and links
    // are not resolved.
    return QFileInfo(path).absoluteFilePath();
}

QString openFailure(const QString &path, const QString &reason)
{
    // Both values go in with one arg() call, so a file name that itself contains "%2" stays as it
    // is.
    return QStringLiteral("Не удалось открыть файл «%1»: %2.").arg(absolute(path), reason);
}

QString openFailureReason(const QString &path, int error)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info;
    // stat() follows links, so a link whose target is gone fails here and reads as a file not
    // found. The choice rests on the error from open(), not on the errno stat() leaves.
    if (::stat(native.constData(), &info) != 0)
        return error == EACCES ? QStringLiteral("нет прав на чтение") : QStringLiteral("файл не найден");
    // Asked before EACCES, so a folder without read rights is reported as a folder and not as a
    // matter of rights.
    if (!S_ISREG(info.st_mode))
        return notAFile(path, info.st_mode);
    if (error == EACCES)
        return QStringLiteral("нет прав на чтение");
    // strerror() answers in the locale's encoding, hence fromLocal8Bit.
    return QStringLiteral("ошибка ввода-вывода (%1)").arg(QString::fromLocal8Bit(::strerror(error)));
}

QString notAFile(const QString &path, mode_t mode)
{
    struct stat link;
    const QByteArray native = QFile::encodeName(path);
    // mode comes from stat() and so tells the target's kind; only lstat() shows that the path
    // itself is a link. If lstat() fails, the plain wording below still holds.
    if (::lstat(native.constData(), &link) == 0 && S_ISLNK(link.st_mode))
        return QStringLiteral("это ссылка на %1, а не на файл").arg(kindOf(mode));
    return QStringLiteral("это %1, а не файл").arg(kindOf(mode));
}

QString tooBig(const QString &path, qint64 size)
{
    // The whole explanation is passed as the reason of openFailure, which adds the path and the
    // final full stop. Shifting by 20 bits divides by 1048576, turning bytes into whole MiB.
    return openFailure(path,
        QStringLiteral("он занимает %1, а банк может занимать не больше %2 (%3 МиБ)")
            .arg(sizeText(size), sizeText(MaxBankBytes))
            .arg(MaxBankBytes >> 20));
}

QString outOfMemory(const QString &name, qint64 size)
{
    return QStringLiteral("Не удалось прочитать файл «%1»: не хватило памяти (размер файла — %2).")
        .arg(name, sizeText(size));
}

QString readFailure(const QString &shownPath, const QString &reason)
{
    return QStringLiteral("Не удалось прочитать файл «%1»: %2.").arg(shownPath, reason);
}

QString grewPastLimit(const QString &shownPath)
{
    return QStringLiteral("Не удалось прочитать файл «%1»: он вырос во время чтения больше "
                          "допустимых %2 байт.")
        .arg(shownPath, QString::number(MaxBankBytes));
}

QString streamTooBig(const QString &name)
{
    // The name is not passed through absolute(), because a stream has no path to complete.
    return QStringLiteral("Не удалось прочитать «%1»: банк может занимать не больше %2 (%3 МиБ).")
        .arg(name, sizeText(MaxBankBytes))
        .arg(MaxBankBytes >> 20);
}

QString streamReadFailure(const QString &name, const QString &reason)
{
    return QStringLiteral("Не удалось прочитать «%1»: %2.").arg(name, reason);
}

QString streamOutOfMemory(const QString &name)
{
    return QStringLiteral("Не удалось прочитать «%1»: не хватило памяти.").arg(name);
}

QString unsupportedCodePage()
{
    return QStringLiteral("Кодировка «%1» для банков без метки порядка байтов не поддерживается.").arg(bankCodePage());
}

QString notText(const QString &path, const LoadedBank &loaded)
{
    // The window shows only the first few; the checker lists them all.
    constexpr qsizetype Shown = 5;
    QString message = QStringLiteral("Файл «%1» прочитан в кодировке %2, но в нём есть то, что не является текстом:")
                          .arg(absolute(path), loaded.encodingDescription());
    // Each fault ends in ";", and the last one is chopped off below so that a full stop or the
    // line for the rest can follow. With no faults the chop would take the colon instead, so the
    // list must not be empty.
    for (qsizetype i = 0; i < loaded.faults.size() && i < Shown; ++i)
        message += QStringLiteral("\n%1;").arg(describe(loaded.faults[i]));
    message.chop(1);
    // Counts from faultTotal, not from the length of the list: with a total of 7, five are shown
    // and the line says 2 more.
    if (loaded.faultTotal > Shown)
        message += QStringLiteral("\n…и ещё %1.").arg(loaded.faultTotal - Shown);
    else
        message += u'.';
    return message + u'\n' + advice(loaded);
}

QString firstNotText(const QString &path, const LoadedBank &loaded)
{
    // first() needs a list that is not empty, so this is for banks with at least one fault.
    const TextFault &first = loaded.faults.first();
    QString message
        = QStringLiteral("Файл «%1» не прочитан: в строке %2, столбце %3 — %4.")
              .arg(absolute(path), QString::number(first.line), QString::number(first.column), first.message);
    // The total includes the fault just named, so a single one adds no sentence.
    if (loaded.faultTotal > 1)
        message += QStringLiteral(" Таких мест в файле: %1.").arg(loaded.faultTotal);
    return message + u'\n' + advice(loaded);
}

} // namespace Loading

QString LoadedBank::encodingDescription() const
{
    return byteOrderMark ? QStringLiteral("%1 с меткой порядка байтов").arg(encoding)
                         : QStringLiteral("%1 без метки порядка байтов").arg(encoding);
}
