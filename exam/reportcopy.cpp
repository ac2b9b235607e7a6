/*
 * Builds the text, the file name and the title of a report to be kept. The text is gathered as a
 * list of lines and joined at the end, so an empty string makes a blank line and an empty list
 * adds nothing. The file name and the title both take their wording from whatWasTaken(), and so
 * name the test alike.
 */
#include "reportcopy.h"

#include "answermarks.h"
#include "examtexts.h"
#include "report.h"

#include <QStringList>

namespace {

// Each mistake again, as the review shows it: every answer with its mark,
// then the explanation. On paper there is no review to turn to.
QStringList answersGiven(const QList<Mistake> &mistakes, TestKind kind)
{
    // Without mistakes the heading is left out too.
    if (mistakes.isEmpty())
        return {};
    QStringList lines {QString(), QStringLiteral("Ответы в вопросах с ошибками:")};
    for (const Mistake &mistake : mistakes) {
        const Question &question = mistake.question;
        // Numbered as in the report above.
        const bool marathon = kind == TestKind::Marathon;
        QString head = QString::number(marathon ? question.number : mistake.place) + QStringLiteral(". ");
        if (!marathon)
            head += QStringLiteral("(№ %1 в банке) ").arg(question.number);
        lines << QString() << head + reportClipped(question.wording);
        const QList<AnswerMark> marks = markAnswers(question.key, mistake.ticks);
        // Bounded by both lists: there is one mark per entry of the key, whose length may differ
        // from that of the answers.
        for (qsizetype k = 0; k < question.answers.size() && k < marks.size(); ++k)
            lines << QStringLiteral("   %1 — %2").arg(markText(marks[k]), reportClipped(question.answers[k]));
        if (!question.explanation.isEmpty())
            lines << ExplanationCaption + QStringLiteral(": ") + reportClipped(question.explanation);
    }
    return lines;
}

} // namespace

QString reportCopyText(const QString &bankFileName, const TestOutcome &outcome, const QList<Mistake> &mistakes,
    const QString &candidateName)
{
    QStringList lines {ProductName + QStringLiteral(" — отчёт о тесте")};
    // simplified() trims the ends and turns each inner run of whitespace, line breaks included,
    // into one space. A name of blanks thus counts as none, and no name can spread over two lines.
    if (const QString name = candidateName.simplified(); !name.isEmpty())
        lines << QStringLiteral("Кандидат: %1").arg(name);
    lines << QStringLiteral("Банк вопросов: %1").arg(bankFileName)
          << QStringLiteral("Дата и время: %1").arg(outcome.ended.toString(QStringLiteral("dd.MM.yyyy HH:mm")))
          << QString() << verdictText(outcome.passed());
    if (const QString reason = outcome.failReason(); !reason.isEmpty())
        lines << reason;
    // A single entry holding many lines, already parted by the line feed that the join uses.
    lines << QString() << reportText(outcome, mistakes, BankNumbers::Given);
    lines << answersGiven(mistakes, outcome.kind);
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
    // The time is written with a hyphen, as Windows refuses a colon in file names. Two tests of
    // one ticket that end in the same minute get the same name.
    return QStringLiteral("Отчёт — %1 — %2.pdf")
        .arg(whatWasTaken(outcome), outcome.ended.toString(QStringLiteral("yyyy-MM-dd HH-mm")));
}

QString reportCopyTitle(const TestOutcome &outcome)
{
    return QStringLiteral("Отчёт о тесте — ") + whatWasTaken(outcome);
}
