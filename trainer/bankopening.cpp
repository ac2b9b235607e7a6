/*
 * Judges a bank twice: what was dropped is narrowed to one path before anything is read, and the
 * bank read from a path is then weighed by its check. An empty path is a refusal, while an empty
 * reason is consent.
 */
#include "bankopening.h"

#include "diagnosticline.h"
#include "bankformat.h"
#include "questionbank.h"

#include <QFileInfo>

QString droppedBankPath(const QList<QUrl> &urls)
{
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return {};
    const QString path = urls.first().toLocalFile();
    const QFileInfo file(path);
    // suffix() is what follows the last dot: "a.b.TGQ" passes, a folder named "x.tgq" does not.
    if (file.suffix().compare(QLatin1StringView("tgq"), Qt::CaseInsensitive) != 0 || file.isDir())
        return {};
    return path;
}

QString unopenableBank(const QString &path, const QuestionBank &bank)
{
    const BankCheck &check = bank.check;
    if (check.usableTicketCount() > 0)
        return {};
    const QString file = QFileInfo(path).absoluteFilePath();
    const QString head
        = QStringLiteral("Банк вопросов «%1» не открыт: в нём нет ни одного билета, который можно начать.\n\n").arg(file);
    // The check's problems are told before the count, which explains the refusal only when the
    // file has none.
    if (!check.problems.isEmpty()) {
        const BankProblem &first = check.problems.first();
        return head + diagnosticLine(file, {first.line, first.column, true, first.message})
            + QStringLiteral("Проверьте файл программой taigus-check и исправьте ошибки.");
    }
    return head
        + QStringLiteral("Билету нужно %1 вопросов, а в банке их %2. Добавьте вопросы и откройте банк снова.")
              .arg(QuestionsPerTicket)
              .arg(check.questionCount);
}
