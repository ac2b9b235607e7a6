/*
 * Composes the exam's phrases from plain numbers and flags, the longer ones out of the shorter, so
 * a count or a clock reads the same wherever it appears. Only headlineText looks at a session, and
 * it picks the phrase by the session's headline state.
 */
#include "examtexts.h"

#include "session.h"

namespace {

// Two digits, with a leading zero below ten.
QString twoDigits(int value)
{
    return (value < 10 ? QStringLiteral("0") : QString()) + QString::number(value);
}

} // namespace

QString outOfText(int part, int whole)
{
    return QString::number(part) + QStringLiteral(" из ") + QString::number(whole);
}

QString clockText(int seconds)
{
    // Minutes are not folded into hours: 65 seconds give "01 : 05" and 3725 give "62 : 05".
    return twoDigits(seconds / 60) + QStringLiteral(" : ") + twoDigits(seconds % 60);
}

QString ticketLine(int ticket)
{
    return TicketCaption + QStringLiteral(": ") + QString::number(ticket);
}

QString verdictText(bool passed)
{
    return passed ? QStringLiteral("Тест успешно пройден!") : QStringLiteral("Тест не пройден!");
}

QString marathonLine(int answered, int length)
{
    return QStringLiteral("Марафон: отвечено вопросов — ") + outOfText(answered, length);
}

QString hardestLine(int length)
{
    return HardestCaption + QStringLiteral(" из журнала: ") + QString::number(length);
}

QString drillAnswerNote(bool right, bool hasRightAnswer)
{
    // Without a right answer the second line says so, and even a wrong reply gets no promise that
    // the question will return.
    if (!hasRightAnswer)
        return (right ? QStringLiteral("✔ Верно!\n") : QStringLiteral("✘ Неверно\n")) + NoRightAnswerText;
    return right ? QStringLiteral("✔ Верно!") : QStringLiteral("✘ Неверно,\nвопрос вернётся");
}

QString reportSavedText(const QString &path)
{
    return QStringLiteral("Отчёт сохранён: ") + path;
}

QString headlineText(const ExamSession &session)
{
    switch (session.headline()) {
    // None falls through to the empty string at the end, so the headline is blank.
    case ExamSession::Headline::None: break;
    case ExamSession::Headline::Welcome: return WelcomeText;
    case ExamSession::Headline::Ticket: return ticketLine(session.ticket());
    // The kind is tested first because a marathon only ends: it gets its own text whatever
    // passed() would say, and other tests get the verdict.
    case ExamSession::Headline::Verdict:
        return session.lastTest().kind == TestKind::Marathon ? MarathonOverText
                                                             : verdictText(session.lastTest().passed());
    }
    return {};
}
