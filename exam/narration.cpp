#include "narration.h"

#include "examrules.h"
#include "examtexts.h"
#include "report.h"
#include "russiantext.h"
#include "session.h"

namespace {

constexpr qsizetype AnnouncedWording = 1000;
constexpr int ReportLinesAnnounced = 3; // ticket, time spent, right answers

// A text as a sentence of its own: ending in a full stop unless it ends in
// another mark.
QString sentence(const QString &text)
{
    return text.isEmpty() || text.back().isPunct() ? text : text + u'.';
}

} // namespace

QString Narration::questionSaid(int place, int length, const Question &question)
{
    const QString picture = question.picture.isEmpty() ? QString() : QStringLiteral("К вопросу есть рисунок. ");
    return QStringLiteral("Вопрос %1. %2 %3Ответов: %4.")
        .arg(outOfText(place, length), sentence(clipped(question.wording, AnnouncedWording)), picture,
            QString::number(question.answers.size()));
}

namespace {

// Said after the question in the review, and after the answer in the drill.
QString explanationSaid(const Question &question)
{
    return question.explanation.isEmpty()
        ? QString()
        : QStringLiteral(" Пояснение: ") + sentence(clipped(question.explanation, AnnouncedWording));
}

// The headline, and the report's head when it is shown; the mistakes that
// follow may be long, and stay in the report for reading.
QString startScreenSaid(const ExamSession &session)
{
    QStringList said {sentence(headlineText(session))};
    if (session.reportShown()) {
        for (const QString &line : reportText(session.lastTest(), {}).split(u'\n')) {
            if (said.size() > ReportLinesAnnounced)
                break;
            if (!line.isEmpty())
                said << sentence(line);
        }
    }
    return said.join(u' ');
}

// "Осталось 12 минут 5 секунд.", "Осталась 1 минута.", "Осталось 45 секунд."
QString timeLeftSaid(int seconds)
{
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    QStringList parts;
    if (minutes > 0)
        parts << counted(minutes, QStringLiteral("минута"), QStringLiteral("минуты"), QStringLiteral("минут"));
    if (rest > 0 || minutes == 0)
        parts << counted(rest, QStringLiteral("секунда"), QStringLiteral("секунды"), QStringLiteral("секунд"));
    // The verb agrees with the first count; both nouns are feminine.
    const int first = minutes > 0 ? minutes : rest;
    const bool singular = pluralForm(first) == PluralForm::One;
    return (singular ? QStringLiteral("Осталась ") : QStringLiteral("Осталось ")) + parts.join(u' ') + u'.';
}

} // namespace

QString Narration::timeAndPlace(const ExamSession &session)
{
    if (session.mode() != ExamSession::Mode::Testing)
        return QStringLiteral("Тест не идёт: время не отсчитывается.");
    const int left = TestSeconds - session.clockReading().value_or(0);
    const QString time = left < 0 ? TimeOverText + u'.' : timeLeftSaid(left);
    const TestRun &test = session.test();
    return time + QStringLiteral(" Вопрос ") + outOfText(test.place(), test.length()) + u'.';
}

QStringList Narration::update(const ExamSession &session)
{
    QStringList said;
    if (const QString scene = sceneChange(session); !scene.isEmpty())
        said << scene;
    if (const QString clock = clockChange(session); !clock.isEmpty())
        said << clock;
    return said;
}

QString Narration::sceneChange(const ExamSession &session)
{
    Scene scene {session.mode(), session.testsEnded()};
    switch (session.mode()) {
    case ExamSession::Mode::BetweenTests: break;
    case ExamSession::Mode::Testing: scene.place = session.test().place(); break;
    case ExamSession::Mode::Reviewing: scene.place = session.reviewAt(); break;
    case ExamSession::Mode::Drilling:
        // A question is said as it is asked, and how the answer went once given.
        scene.place = session.drill().current().place;
        scene.remaining = session.drill().remaining();
        scene.answered = session.drill().answered();
        break;
    }
    if (scene == m_scene)
        return {};
    m_scene = scene;

    switch (session.mode()) {
    case ExamSession::Mode::BetweenTests: return startScreenSaid(session);
    case ExamSession::Mode::Testing: {
        const TestRun &test = session.test();
        return questionSaid(test.place(), test.length(), test.current());
    }
    case ExamSession::Mode::Reviewing: {
        const Mistake &mistake = session.mistakes().at(session.reviewAt());
        return questionSaid(mistake.place, session.lastTest().length, mistake.question)
            + explanationSaid(mistake.question);
    }
    case ExamSession::Mode::Drilling: {
        const Drill &drill = session.drill();
        const Mistake &mistake = drill.current();
        if (drill.answered())
            return (drill.answeredRight() ? QStringLiteral("Верно.") : QStringLiteral("Неверно."))
                + explanationSaid(mistake.question);
        return questionSaid(mistake.place, session.lastTest().length, mistake.question);
    }
    }
    return {};
}

QString Narration::clockChange(const ExamSession &session)
{
    ClockLevel level = ClockLevel::Plenty;
    if (const std::optional<int> elapsed = session.clockReading()) {
        const int left = TestSeconds - *elapsed;
        if (left < 0)
            level = ClockLevel::Over;
        else if (left <= 60)
            level = ClockLevel::OneMinute;
        else if (left <= 5 * 60)
            level = ClockLevel::FiveMinutes;
    }
    // Said once as the clock passes each mark; a clock that jumps past two
    // marks at once says only the later.
    const bool passed = level > m_clock;
    m_clock = level;
    if (!passed)
        return {};
    switch (level) {
    case ClockLevel::FiveMinutes: return QStringLiteral("Осталось 5 минут.");
    case ClockLevel::OneMinute: return QStringLiteral("Осталась 1 минута.");
    case ClockLevel::Over: return TimeOverText + u'.';
    case ClockLevel::Plenty: break;
    }
    return {};
}
