#include "reportcopy.h"

#include "examtexts.h"
#include "report.h"

#include <QStringList>

QString reportCopyText(const QString &bankFileName, const TestOutcome &outcome, const QList<Mistake> &mistakes)
{
    QStringList lines {ProductName + QStringLiteral(" — отчёт о тесте"),
        QStringLiteral("Банк вопросов: %1").arg(bankFileName),
        QStringLiteral("Дата и время: %1").arg(outcome.ended.toString(QStringLiteral("dd.MM.yyyy HH:mm"))), QString(),
        verdictText(outcome.passed())};
    if (const QString reason = outcome.failReason(); !reason.isEmpty())
        lines << reason;
    lines << QString() << reportText(outcome, mistakes, BankNumbers::Given);
    return lines.join(u'\n');
}

namespace {

// "билет 7", or "марафон": what the test was, in a copy's name and title.
QString whatWasTaken(const TestOutcome &outcome)
{
    switch (outcome.kind) {
    case TestKind::Ticket: break;
    case TestKind::Marathon: return QStringLiteral("марафон");
    case TestKind::Hardest: return HardestCaption.toLower();
    }
    return QStringLiteral("билет %1").arg(outcome.ticket);
}

} // namespace

QString reportCopyFileName(const TestOutcome &outcome)
{
    return QStringLiteral("Отчёт — %1 — %2.pdf")
        .arg(whatWasTaken(outcome), outcome.ended.toString(QStringLiteral("yyyy-MM-dd HH-mm")));
}

QString reportCopyTitle(const TestOutcome &outcome)
{
    return QStringLiteral("Отчёт о тесте — ") + whatWasTaken(outcome);
}
