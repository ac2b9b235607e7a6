/*
 * Words the journal's errors at two levels: journalErrorText() gives the bare cause, without a
 * capital or a full stop, and the other functions set it into whole sentences about the opening or
 * a failure during the run.
 */
#include "journaltexts.h"

#include <QFileInfo>

namespace {

QString notKeptText(const QString &why)
{
    return QStringLiteral("Журнал результатов в этот раз не ведётся: %1. Тренажёр работает как обычно, "
                          "но ответы не сохраняются.")
        .arg(why);
}

} // namespace

QString journalErrorText(const JournalError &error)
{
    using Cause = JournalError::Cause;
    switch (error.cause()) {
    case Cause::FolderNotMade: return QStringLiteral("папку «%1» нельзя создать").arg(error.detail());
    case Cause::NewerVersion: return QStringLiteral("файл записан более новой версией тренажёра");
    case Cause::Damaged: return QStringLiteral("файл повреждён");
    case Cause::NoWriteAheadLog: return QStringLiteral("файл нельзя перевести в режим WAL");
    case Cause::DiskFull: return QStringLiteral("диск заполнен");
    case Cause::NoPermission: return QStringLiteral("нет права записи");
    case Cause::CannotOpen: return QStringLiteral("файл нельзя открыть");
    case Cause::DiskError: return QStringLiteral("ошибка чтения или записи на диске");
    case Cause::Busy: return QStringLiteral("файл долго занят другой программой");
    // These causes have no fixed wording: the error's own detail is put into the sentence.
    case Cause::Database:
    case Cause::ModuleMissing: return error.detail();
    }
    // Reached by a cause that has no case above. Without a default label, a compiler can warn of
    // an enumerator left out.
    return error.detail();
}

QString openingNotice(const OpenedJournal &opened)
{
    // The file was neither read nor moved away, so this one reason is told in place of the two
    // below.
    if (opened.unread && opened.setAsideTo.isEmpty())
        return notKeptText(QStringLiteral("файл «%1» не прочитан (%2), а отложить его не удалось")
                               .arg(opened.path, journalErrorText(*opened.unread)));
    // Both parts can apply: the old file is set aside and the new journal cannot be kept either,
    // which gives two paragraphs. With neither, joining the empty list gives the empty text that
    // means all went well.
    QStringList told;
    if (opened.unread)
        told << QStringLiteral("Файл журнала результатов не прочитан: %1. Он не удалён, а сохранён под именем «%2»; "
                               "начат новый журнал.")
                    .arg(journalErrorText(*opened.unread), QFileInfo(opened.setAsideTo).fileName());
    if (opened.notKept)
        told << notKeptText(journalErrorText(*opened.notKept));
    return told.join(QStringLiteral("\n\n"));
}

QString journalStoppedText(const JournalError &error)
{
    return QStringLiteral("Журнал результатов больше не ведётся до следующего запуска: %1. Тренажёр работает "
                          "как обычно, но ответы не сохраняются.")
        .arg(journalErrorText(error));
}
