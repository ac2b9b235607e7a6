/*
 * Turns the state of a learning session, a review plan, the chances and the search results into
 * Russian sentences for the screen and the screen reader. The functions keep no state: each builds
 * its text from its arguments alone. Small helpers give counts, moments and percentages one form
 * throughout, and the longer texts are built on the shorter ones, as examChanceSaid() is on
 * examChanceText(). Places, tickets and answers are numbered from 1 in the texts, while the lists
 * behind them start from 0.
 */
#include "learningtexts.h"

#include "examrules.h"
#include "examtexts.h"
#include "russiantext.h"

#include <QLocale>

namespace {

// Russian needs three forms of the noun: 1 вопрос, 2 вопроса, 5 вопросов.
QString questionsCounted(qint64 n)
{
    return counted(n, u"вопрос", u"вопроса", u"вопросов");
}

// The locale is fixed to Russian, so the month's name does not follow the system's language. H is
// the hour without a leading zero, as in 9:05; the year is left out.
QString momentText(const QDateTime &at)
{
    return QLocale(QLocale::Russian).toString(at, QStringLiteral("d MMMM в H:mm"));
}

const QString LearningKeys
    = QStringLiteral("После каждого ответа сразу видно, верен ли он, и объяснение; Enter — дальше, Esc — закончить.");

} // namespace

// A group with no questions is left out of the brackets: 2 missed, 3 due and none new give «с
// ошибками — 2, пора повторить — 3». The plan should hold at least one question, or the brackets
// would stand empty.
QString learningStartedSaid(const ReviewPlan &plan)
{
    QStringList parts;
    if (!plan.missed.isEmpty())
        parts << QStringLiteral("с ошибками — %1").arg(plan.missed.size());
    if (!plan.due.isEmpty())
        parts << QStringLiteral("пора повторить — %1").arg(plan.due.size());
    if (!plan.fresh.isEmpty())
        parts << QStringLiteral("новых — %1").arg(plan.fresh.size());
    return QStringLiteral("Повторение: %1 (%2). %3")
        .arg(questionsCounted(plan.questions().size()), parts.join(QStringLiteral(", ")), LearningKeys);
}

QString favouritesStartedSaid(int count)
{
    return QStringLiteral("Избранное: %1. %2").arg(questionsCounted(count), LearningKeys);
}

QString nothingDueText(const std::optional<qint64> &nextDueMs)
{
    const QString now = QStringLiteral("Сейчас повторять нечего: ошибки исправлены, ничего не забыто, "
                                       "новые вопросы на сегодня пройдены.");
    // No moment at all means that no question will ever fall due, which is not the same as one due
    // later.
    if (!nextDueMs)
        return now + QStringLiteral(" В банке нет вопросов, которые можно повторить.");
    // The moment comes as milliseconds since the epoch and is shown in local time.
    return now
        + QStringLiteral(" Следующий вопрос пора будет повторить %1.")
              .arg(momentText(QDateTime::fromMSecsSinceEpoch(*nextDueMs)));
}

const QString NoFavouritesText = QStringLiteral(
    "Избранных вопросов пока нет. Отметьте вопрос клавишами Ctrl+D в тесте, разборе ошибок, повторении "
    "или поиске (Ctrl+F), и он появится здесь.");

// Reads the question's state as it stands between answer() and next(): next() clears the answered
// mark, and the note goes back to the place in the session.
QString learningNote(const LearningSession &session)
{
    if (!session.answered())
        return QStringLiteral("Вопрос ") + outOfText(session.place(), session.length());
    // Unlike the drill's, a question missed here does not come back in this session.
    return session.answeredRight() ? QStringLiteral("✔ Верно!") : QStringLiteral("✘ Неверно,\nсм. объяснение");
}

// To be called after answer() and before next(), while current() is still the question just
// graded.
QString learningAnswerSaid(const LearningSession &session)
{
    const Question &question = session.current();
    QString said = session.answeredRight() ? QStringLiteral("Верно.") : QStringLiteral("Неверно.");
    QStringList right;
    // The key holds a flag for each answer from 0, but answers are named from 1: a key of true,
    // false, true is read as «1, 3».
    for (qsizetype k = 0; k < question.key.size(); ++k)
        if (question.key[k])
            right << QString::number(k + 1);
    if (!right.isEmpty())
        said += QStringLiteral(" Правильный ответ: %1.").arg(right.join(QStringLiteral(", ")));
    if (!question.explanation.isEmpty())
        said += QStringLiteral(" Объяснение: ") + question.explanation;
    return said + QStringLiteral(" Enter — дальше.");
}

// Can be called once the session is over, since it uses only the kind and the counts, which end()
// leaves alone. It must come before the next begin(), which sets them anew.
QString learningSummary(const LearningSession &session)
{
    // Both words are neuter, and «закончено» in the sentences below agrees with either; another
    // word here must do so too.
    const QString what = session.kind() == LearningSession::Kind::Favourites ? QStringLiteral("Избранное")
                                                                             : QStringLiteral("Повторение");
    if (session.answeredCount() == 0)
        return QStringLiteral("%1 закончено, ни на один вопрос не дан ответ.").arg(what);
    return QStringLiteral("%1 закончено: %2, верно %3. Ответы учтены в модели памяти и не влияют на результаты "
                          "тестов.")
        .arg(what, QStringLiteral("отвечено на ") + questionsCounted(session.answeredCount()),
            QString::number(session.rightCount()));
}

// There is no default case, so a compiler can warn when a new kind has no title; the empty return
// serves only a value outside the enumeration.
QString learningTitle(LearningSession::Kind kind)
{
    switch (kind) {
    case LearningSession::Kind::Review: return QStringLiteral("Повторение");
    case LearningSession::Kind::Favourites: return QStringLiteral("Избранное");
    case LearningSession::Kind::Found: return QStringLiteral("Найденный вопрос");
    }
    return {};
}

QString favouriteSaid(int question, bool favourite)
{
    return favourite ? QStringLiteral("Вопрос № %1 добавлен в избранное.").arg(question)
                     : QStringLiteral("Вопрос № %1 убран из избранного.").arg(question);
}

const QString FavouritesWithoutJournalText = QStringLiteral(
    "Вопрос добавлен в избранное. Журнал результатов не ведётся, поэтому избранное хранится только до закрытия "
    "тренажёра. Чтобы оно сохранялось, включите «Вести журнал результатов» в настройках (F9).");
const QString FavouriteMark = QStringLiteral("★");
const QString FavouriteMarkSaid = QStringLiteral("Избранный вопрос");

// Takes a share from 0 to 1 and rounds to the nearest whole: 0.874 gives «87 %». So 0.996 already
// reads as «100 %» and 0.004 as «0 %».
QString chanceText(double chance)
{
    return QStringLiteral("%1 %").arg(qRound(100.0 * chance));
}

QString ticketCellSaid(const JournalStatistics &statistics, int ticket, double chance)
{
    // Tickets count from 1 and the list from 0, so ticket must lie between 1 and the list's size.
    const TicketRecord &record = statistics.tickets.at(ticket - 1);
    // With no tests there is no last or best result to speak of, so those fields are not read.
    // Results are out of a test's questions, while readiness below is out of the ticket's; the two
    // totals are separate constants.
    QString tests = record.tests == 0
        ? QStringLiteral("тестов не было")
        : QStringLiteral("тестов %1, последний %2, %3, лучший %4")
              .arg(QString::number(record.tests), outOfText(record.lastRight, QuestionsPerTest),
                  record.lastPassed ? QStringLiteral("сдан") : QStringLiteral("не сдан"),
                  outOfText(record.bestRight, QuestionsPerTest));
    return QStringLiteral("Билет %1: %2, готовность %3, шанс сдать %4")
        .arg(QString::number(ticket), tests, outOfText(record.ready, QuestionsPerTicket), chanceText(chance));
}

// The short form ends in a full stop; the long one runs on after a colon with the pass mark and
// what the percentage means.
QString examChanceText(int ticket, double ticketChance, double examChance, const QDateTime &examAt, bool meaning)
{
    const QString chances = QStringLiteral("Шанс сдать билет %1 — %2, экзамен %3 — %4")
                                .arg(QString::number(ticket), chanceText(ticketChance), momentText(examAt),
                                    chanceText(examChance));
    if (!meaning)
        return chances + u'.';
    return chances
        + QStringLiteral(": вероятность %1 и более верных из %2 по вашим ответам.")
              .arg(QString::number(PassMark), QString::number(QuestionsPerTest));
}

QString examChanceSaid(int ticket, double ticketChance, double examChance, const QDateTime &examAt, int firstTries,
    int firstTriesRight, double prior)
{
    // With no first answers there is no share to quote, so prior is not used and the text speaks
    // of guessing. With 6 right of 10 and a prior of 0.62 it says «62 %» and then «6 из 10».
    const QString unanswered = firstTries == 0
        ? QStringLiteral("для ещё не отвеченных — как угадывание")
        : QStringLiteral("для ещё не отвеченных — %1: ваши верные первые ответы, %2 из %3, с поправкой на угадывание")
              .arg(chanceText(prior), QString::number(firstTriesRight), QString::number(firstTries));
    // examChanceText() is asked for its long form, which ends in a full stop, so a new sentence
    // can follow it directly.
    return QStringLiteral("%1 Для экзамена это среднее по билетам, ведь билет выпадает случайно; для каждого вопроса "
                          "вероятность верного ответа в момент экзамена считается по модели памяти FSRS, %2. Дату "
                          "экзамена можно задать в настройках (F9).")
        .arg(examChanceText(ticket, ticketChance, examChance, examAt, true), unanswered);
}

QString carriedOverText(int questions)
{
    if (questions <= 0)
        return {};
    return QStringLiteral("Перенесено из прежнего текста банка: %1.").arg(questionsCounted(questions));
}

const QString SearchFieldName = QStringLiteral("Поиск по вопросам");
const QString SearchHint = QStringLiteral("Слова из вопроса, ответов или объяснения; ↑ ↓ — выбрать, Enter — открыть");
const QString SearchTitle = QStringLiteral("Поиск");

// The wording goes through clipped() with a limit of 90 to suit a line in the list; foundSaid()
// reads it whole.
QString foundLabel(int number, const QString &wording)
{
    return QStringLiteral("№ %1. %2").arg(QString::number(number), clipped(wording, 90));
}

QString foundSaid(int count, int chosen, int number, const QString &wording)
{
    // With nothing found, chosen, number and wording have no meaning and are not looked at.
    if (count == 0)
        return QStringLiteral("Ничего не найдено.");
    // chosen is the place in the results from 1, number the question's own: 12 found, the third
    // chosen, gives «3 из 12: № 45». All the values go into one arg() call, so a percent sign with
    // a digit in the wording is not taken for a place to fill.
    return QStringLiteral("Найдено: %1. %2 из %3: № %4. %5")
        .arg(
            questionsCounted(count), QString::number(chosen), QString::number(count), QString::number(number), wording);
}
