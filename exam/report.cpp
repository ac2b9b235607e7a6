#include "report.h"

#include "bankformat.h"
#include "examtexts.h"
#include "russiantext.h"

#include <QStringList>

namespace {
const QString CrLf = LineBreak.toString();
const QString Bullet = QStringLiteral("   ▪ ");

// The report shows this much of a wording or an answer: more than any real
// bank holds, and little enough that a huge text is laid out in milliseconds.
// The review shows the whole text.
constexpr qsizetype LongestReportText = 5000;

// How a line-based text box shows text: each CR LF starts a new line, a lone
// CR or LF starts none and draws nothing.
QString memoText(const QString &lines)
{
    QStringList shown = lines.split(CrLf);
    // The last line's own break ends the text; it starts no further line.
    if (shown.size() > 1 && shown.last().isEmpty())
        shown.removeLast();
    for (QString &line : shown) {
        line.remove(u'\r');
        line.remove(u'\n');
    }
    return shown.join(u'\n');
}

QString firstLine(const TestOutcome &outcome)
{
    switch (outcome.kind) {
    case TestKind::Ticket: break;
    case TestKind::Marathon: return marathonLine(int(outcome.results.size()), outcome.length);
    case TestKind::Hardest: return hardestLine(outcome.length);
    }
    return ticketLine(outcome.ticket);
}

} // namespace

QString reportClipped(const QString &text)
{
    return clipped(text, LongestReportText);
}

QString mistakesText(const QList<Mistake> &mistakes, TestKind kind, BankNumbers numbers)
{
    QString text;
    for (const Mistake &mistake : mistakes) {
        const Question &question = mistake.question;
        // A marathon numbers them by the bank already.
        const bool marathon = kind == TestKind::Marathon;
        text += CrLf + QString::number(marathon ? question.number : mistake.place) + QStringLiteral(". ");
        if (numbers == BankNumbers::Given && !marathon)
            text += QStringLiteral("(№ %1 в банке) ").arg(question.number);
        text += reportClipped(question.wording) + CrLf;
        for (qsizetype k = 0; k < question.key.size() && k < question.answers.size(); ++k) {
            if (question.key[k])
                text += CrLf + Bullet + reportClipped(question.answers[k]) + CrLf;
        }
    }
    return text;
}

QString reportText(const TestOutcome &outcome, const QList<Mistake> &mistakes, BankNumbers numbers)
{
    // Each line is added with its own CR LF, as to a line-based text box.
    QString report = firstLine(outcome) + CrLf;
    report += CrLf + QStringLiteral("Затрачено времени: ") + clockText(outcome.secondsSpent) + CrLf;
    report += CrLf + QStringLiteral("Количество правильных ответов: ") + QString::number(outcome.rightCount()) + CrLf;
    QString listed = mistakesText(mistakes, outcome.kind, numbers);
    if (!listed.isEmpty()) {
        // The last entry's closing line break would leave an empty last line.
        listed.remove(listed.size() - 2, 1);
        report += CrLf + QStringLiteral("Допущены ошибки в вопросах:") + CrLf + listed + CrLf;
    }
    return memoText(report);
}
