/*
 * Puts the journal's statistics into Russian: the summary, a ticket's record, the chart told in
 * words and the hardest questions. The figures arrive already counted; what is reckoned here is
 * the percentages, the total of ticket questions and the best day. The functions keep no state,
 * and statisticsSaid() wraps a text already shown into what the screen reader says.
 */
#include "statisticstexts.h"

#include "examrules.h"
#include "examtexts.h"

#include <QLocale>

const QString JournalOffText = QStringLiteral(
    "Журнал результатов выключен, поэтому статистики нет.\n\n"
    "Включите «Вести журнал результатов» в настройках (F9). С этого момента каждый ответ и каждый тест "
    "сохраняются на этом компьютере, а здесь появятся результаты по билетам, график по дням "
    "и трудные вопросы, из которых собирается тест (F8).");

const QString StatisticsTitle = QStringLiteral("Статистика");

namespace {

QString dayText(const QDate &day)
{
    return QLocale(QLocale::Russian).toString(day, QStringLiteral("d MMMM yyyy"));
}

} // namespace

// The 100.0 makes the division a fractional one, rounded only at the end: 2 of 3 gives 67, where
// whole numbers would give 66. An empty whole gives «0 %» instead of a division by zero.
QString percentText(int part, int whole)
{
    return QStringLiteral("%1 %").arg(whole > 0 ? qRound(100.0 * part / whole) : 0);
}

QString statisticsSummary(const JournalStatistics &statistics, const QString &bankFileName)
{
    // Readiness is counted over the questions of all the tickets together, not over those answered
    // so far.
    const int ticketQuestions = TicketCount * QuestionsPerTicket;
    return QStringLiteral("Банк «%1». Тестов: %2, из них по билетам: %3, сдано: %4.\n"
                          "Ответов: %5, верных: %6 (%7). Готовность: %8 из %9 вопросов.")
        .arg(bankFileName)
        .arg(statistics.tests)
        .arg(statistics.ticketTests)
        .arg(statistics.ticketTestsPassed)
        .arg(statistics.answered)
        .arg(statistics.answeredRight)
        .arg(percentText(statistics.answeredRight, statistics.answered))
        .arg(statistics.readyQuestions())
        .arg(ticketQuestions);
}

QString ticketDescription(const JournalStatistics &statistics, int ticket)
{
    // ticket counts from 1, the list from 0.
    const TicketRecord &record = statistics.tickets.at(ticket - 1);
    QString text = QStringLiteral("Билет %1. Тестов: %2.").arg(ticket).arg(record.tests);
    if (record.tests > 0)
        text += QStringLiteral(" Последний: %1, %2. Лучший: %3.")
                    .arg(outOfText(record.lastRight, QuestionsPerTest),
                        record.lastPassed ? QStringLiteral("сдан") : QStringLiteral("не сдан"),
                        outOfText(record.bestRight, QuestionsPerTest));
    return text + QStringLiteral(" Готовность: %1.").arg(outOfText(record.ready, QuestionsPerTicket));
}

// Expects the days oldest first, since the first and last entries are named as the ends of the
// period.
QString chartSummary(const JournalStatistics &statistics)
{
    const QList<DayResult> &days = statistics.days;
    if (days.isEmpty())
        return QStringLiteral("График верных ответов по дням: законченных тестов ещё нет.");
    const auto share = [](const DayResult &day) { return percentText(day.right, day.answered); };
    // There is a first day to start from only because the empty list has returned above.
    const DayResult *best = &days.first();
    // Shares are compared by cross-multiplying, without rounding: 15 of 20 beats 7 of 10, as 15 ×
    // 10 = 150 is more than 7 × 20 = 140. The qint64 keeps the products from overflowing an int. A
    // tie leaves the earlier day as the best.
    for (const DayResult &day : days)
        if (qint64(day.right) * best->answered > qint64(best->right) * day.answered)
            best = &day;
    // With one day the first, the last and the best are the same, so it is told once.
    if (days.size() == 1)
        return QStringLiteral("График верных ответов по дням: один день с тестами, %1: %2 верных ответов.")
            .arg(dayText(days.first().day), share(days.first()));
    return QStringLiteral("График верных ответов по дням: дней с тестами — %1, с %2 по %3. "
                          "В первый день %4, в последний %5, лучший день — %6: %7.")
        .arg(QString::number(days.size()), dayText(days.first().day), dayText(days.last().day), share(days.first()),
            share(days.last()), dayText(best->day), share(*best));
}

QString hardestLabel(const HardQuestion &question)
{
    return QStringLiteral("№ %1").arg(question.question);
}

QString hardestMisses(const HardQuestion &question)
{
    return QStringLiteral("✘ %1 из %2").arg(question.misses).arg(question.asked);
}

QString hardestSaid(const HardQuestion &question, const QString &wording)
{
    const QString said = QStringLiteral("Вопрос %1, ошибок: %2 из %3.")
                             .arg(question.question)
                             .arg(question.misses)
                             .arg(question.asked);
    // Without a wording the sentence ends at the counts, with no trailing space.
    return wording.isEmpty() ? said : said + u' ' + wording;
}

QString hardestHeading(const JournalStatistics &statistics)
{
    if (statistics.hardest.isEmpty())
        return QStringLiteral("Трудных вопросов нет: ошибок в журнале пока нет.");
    return QStringLiteral("Трудные вопросы (F8) — ошибок из ответов:");
}

// simplified() turns line breaks and runs of spaces into single spaces, so a text laid out in
// lines, such as statisticsSummary(), is read as one passage.
QString statisticsSaid(const QString &shown)
{
    return StatisticsTitle + QStringLiteral(". ") + shown.simplified() + QStringLiteral(" Esc — назад.");
}
