#include "reportcopy.h"

#include "examtexts.h"
#include "report.h"

#include <QStringList>

QString reportCopyText(const QString &bankFileName, const TestOutcome &outcome, const QList<Mistake> &mistakes)
{
    QStringList lines {QStringLiteral("Тайгус 2012 — отчёт о тесте"),
        QStringLiteral("Банк вопросов: %1").arg(bankFileName),
        QStringLiteral("Дата и время: %1").arg(outcome.ended.toString(QStringLiteral("dd.MM.yyyy HH:mm"))), QString(),
        verdictText(outcome.passed())};
    if (const QString reason = outcome.failReason(); !reason.isEmpty())
        lines << reason;
    lines << QString() << reportText(outcome, mistakes, BankNumbers::Given);
    return lines.join(u'\n');
}

QString reportCopyFileName(const TestOutcome &outcome)
{
    return QStringLiteral("Отчёт — билет %1 — %2.pdf")
        .arg(QString::number(outcome.ticket), outcome.ended.toString(QStringLiteral("yyyy-MM-dd HH-mm")));
}

QString reportCopyTitle(const TestOutcome &outcome)
{
    return QStringLiteral("Отчёт о тесте — билет %1").arg(outcome.ticket);
}
