// Learning's screens on the controller alone, with a real journal on disk:
// «Повторение», the favourites, the search and «Шанс сдать». No window, no
// QApplication.

#include "bankbuilder.h"
#include "journalkeeper.h"
#include "journalloading.h"
#include "journalstore.h"
#include "keymap.h"
#include "learningkeeper.h"
#include "learningtexts.h"
#include "prompt.h"
#include "temporaryhome.h"
#include "trainercontroller.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

// Drives a TrainerController by commands alone and checks what it shows, says and remembers, with
// a bank file written anew for each test. Most tests load the bank, start the controller, perform
// commands as the keys would, and then compare the screen, the question shown or the signals
// caught by a QSignalSpy. Where records must outlive a run, a first controller is destroyed in its
// own block and a second one is started on the same files. The metatypes declared here let a
// test's data rows carry screens, commands and optional commands, and have to stand ahead of the
// columns that use them.
Q_DECLARE_METATYPE(Screen)
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(std::optional<Command>)

namespace {

// Constructed before main runs, so it is in place before the first controller exists. init()
// clears it between tests.
const TemporaryHome home;

using Steps = QList<Command>;

// Enter twelve times on a fresh test: every question unanswered, so wrong.
const Steps FailedTicket(13, Command::StartOrAnswer);

// The first answer is the right one of every question of the bank.
Steps passedTicket()
{
    // The first command starts the test, and each of the 12 questions then takes a tick and an
    // answer: 1 + 12 * 2 = 25 commands in all.
    Steps steps {Command::StartOrAnswer};
    for (int q = 0; q < 12; ++q)
        steps << Command::Tick1 << Command::StartOrAnswer;
    return steps;
}

// Takes the first list by value, so the shared constants passed in are left as they are.
Steps joined(Steps steps, const Steps &more)
{
    return steps << more;
}

// Truncates, so a second call with the same folder replaces the bank under the same path;
// carriedOverWhenTheBankChanges() relies on that. The file is closed when the function returns,
// before a controller loads it.
QString writeBank(const QString &folder, const QList<BankQuestion> &questions)
{
    const QString path = folder + QStringLiteral("/questions.tgq");
    QFile file(path);
    // QVERIFY would not compile here, since it returns without a value, so a failure ends the
    // whole run.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the bank");
    file.write(bankBytes(makeBank(questions), BankEncoding::Utf8WithMark));
    return path;
}

// Unpacks the prompts a spy on prompted() has caught, in the order they came. The prompt has to be
// the signal's first argument.
QList<Prompt> promptsOf(const QSignalSpy &spy)
{
    QList<Prompt> prompts;
    for (const QList<QVariant> &arguments : spy)
        prompts << arguments.first().value<Prompt>();
    return prompts;
}

} // namespace

// QtTest runs the private slots in the order declared, and feeds a test from the slot of the same
// name ending in _data, one row at a time. The tests share only the home folder and m_bankPath,
// both set up again by init(), so none may count on what another left behind.
class TestLearningScreens : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and again before every data row. The bank has 24 questions,
    // which make two tickets of 12: 1 to 12 and 13 to 24. The numbers expected in the tests below
    // follow from that.
    void init()
    {
        home.clear();
        QVERIFY(QDir().mkpath(home.path() + QStringLiteral("/bank")));
        m_bankPath = writeBank(home.path() + QStringLiteral("/bank"), standardQuestions(24));
    }

    // Each row reaches a screen by commands, presses a key there, and checks
    // the command the key table gives and the screen the controller shows next.
    void keysOnScreens_data()
    {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<std::optional<Command>>("command");
        QTest::addColumn<Screen>("next");

        const int none = Qt::NoModifier;
        const int ctrl = Qt::ControlModifier;
        const Steps start;
        const Steps learning {Command::StartLearning};
        const Steps statistics {Command::ToggleStatistics};
        const Steps search {Command::OpenSearch};
        const Steps test {Command::StartOrAnswer};
        const Steps review = joined(FailedTicket, {Command::ToggleReview});
        // An empty optional means the key table has no command for the key on that screen. It
        // differs from Command::None, which is a command given that changes nothing.
        const std::optional<Command> nothing;

        QTest::newRow("start: F10 starts learning") << start << Screen::Start << int(Qt::Key_F10) << none
                                                    << std::optional(Command::StartLearning) << Screen::Learning;
        QTest::newRow("report: F10 too") << FailedTicket << Screen::Report << int(Qt::Key_F10) << none
                                         << std::optional(Command::StartLearning) << Screen::Learning;
        QTest::newRow("statistics: F10 over them") << statistics << Screen::Statistics << int(Qt::Key_F10) << none
                                                   << std::optional(Command::StartLearning) << Screen::Learning;
        QTest::newRow("test: no F10") << test << Screen::Test << int(Qt::Key_F10) << none << nothing << Screen::Test;
        // Nothing is ticked, yet Enter still counts as an answer. The screen stays because the
        // marks of that answer are shown before the next question.
        QTest::newRow("learning: Enter answers") << learning << Screen::Learning << int(Qt::Key_Return) << none
                                                 << std::optional(Command::StartOrAnswer) << Screen::Learning;
        QTest::newRow("learning: a digit ticks") << learning << Screen::Learning << int(Qt::Key_2) << none
                                                 << std::optional(Command::Tick2) << Screen::Learning;
        QTest::newRow("learning: Esc stops") << learning << Screen::Learning << int(Qt::Key_Escape) << none
                                             << std::optional(Command::StopLearning) << Screen::Start;
        // Learning returns to the screen it was opened from, here the statistics, where the row
        // above goes back to the start.
        QTest::newRow("learning: Esc back to statistics")
            << joined(statistics, learning) << Screen::Learning << int(Qt::Key_Escape) << none
            << std::optional(Command::StopLearning) << Screen::Statistics;
        // Expects Command::None and not an empty optional: the key table does answer for this key,
        // but with a command that leaves the screen alone.
        QTest::newRow("learning: → chooses no ticket") << learning << Screen::Learning << int(Qt::Key_Right) << none
                                                       << std::optional(Command::None) << Screen::Learning;
        QTest::newRow("learning: F5 is not its key")
            << learning << Screen::Learning << int(Qt::Key_F5) << none << nothing << Screen::Learning;
        QTest::newRow("learning: Ctrl+D marks") << learning << Screen::Learning << int(Qt::Key_D) << ctrl
                                                << std::optional(Command::ToggleFavourite) << Screen::Learning;
        QTest::newRow("start: Ctrl+F searches")
            << start << Screen::Start << int(Qt::Key_F) << ctrl << std::optional(Command::OpenSearch) << Screen::Search;
        QTest::newRow("test: no search") << test << Screen::Test << int(Qt::Key_F) << ctrl << nothing << Screen::Test;
        QTest::newRow("search: Esc goes back") << search << Screen::Search << int(Qt::Key_Escape) << none
                                               << std::optional(Command::CloseSearch) << Screen::Start;
        QTest::newRow("search: ↓ chooses") << search << Screen::Search << int(Qt::Key_Down) << none
                                           << std::optional(Command::NextFound) << Screen::Search;
        // The query is still empty, so there is no question to open, and the command must leave
        // the search as it is.
        QTest::newRow("search: Enter with nothing found") << search << Screen::Search << int(Qt::Key_Return) << none
                                                          << std::optional(Command::OpenFound) << Screen::Search;
        // With no command for it, a digit is left to be typed into the query, whereas the same
        // kind of key ticks an answer in learning.
        QTest::newRow("search: digits are the field's")
            << search << Screen::Search << int(Qt::Key_1) << none << nothing << Screen::Search;
        // The settings are no Screen of their own: the command is given, and screen() still says
        // Search.
        QTest::newRow("search: F9 reaches past the field") << search << Screen::Search << int(Qt::Key_F9) << none
                                                           << std::optional(Command::OpenSettings) << Screen::Search;
        QTest::newRow("test: Ctrl+D marks") << test << Screen::Test << int(Qt::Key_D) << ctrl
                                            << std::optional(Command::ToggleFavourite) << Screen::Test;
        QTest::newRow("review: Ctrl+D marks") << review << Screen::Review << int(Qt::Key_D) << ctrl
                                              << std::optional(Command::ToggleFavourite) << Screen::Review;
        QTest::newRow("start: Ctrl+D, no question")
            << start << Screen::Start << int(Qt::Key_D) << ctrl << nothing << Screen::Start;
        // The command is given even with nothing marked; it is the controller that refuses to
        // leave the start screen.
        QTest::newRow("start: Ctrl+F10, no favourites") << start << Screen::Start << int(Qt::Key_F10) << ctrl
                                                        << std::optional(Command::StartFavourites) << Screen::Start;
    }

    // Checks the key table and the controller in one go. The steps bring a fresh controller to the
    // row's screen, commandForKey() is asked about the key there, and the command it gives is
    // performed.
    void keysOnScreens()
    {
        QFETCH(Steps, steps);
        QFETCH(Screen, screen);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(std::optional<Command>, command);
        QFETCH(Screen, next);

        TrainerController controller;
        controller.loadBank(m_bankPath);
        controller.start();
        for (Command step : steps)
            controller.perform(step);
        // Checked before the key is pressed, so that a row whose steps lead elsewhere fails here
        // and not with a misleading result below.
        QCOMPARE(controller.screen(), screen);

        // The columns hold plain ints, so the modifiers are turned back into flags here.
        const std::optional<Command> given = commandForKey(key, Qt::KeyboardModifiers(modifiers), screen);
        QCOMPARE(given, command);
        // Without a command nothing is performed, so such a row has to name the same screen twice.
        if (given)
            controller.perform(*given);
        QCOMPARE(controller.screen(), next);
    }

    // «Повторение» asks the questions missed first, the most recent first,
    // then new ones; each answer is marked and explained at once, recorded
    // as learning, and counts in no test.
    void learningAsksMissedFirst()
    {
        TrainerController controller;
        controller.loadBank(m_bankPath);
        controller.start();
        controller.setKeepJournal(true);
        for (Command step : passedTicket())
            controller.perform(step);
        // Ticket 1 is done with all its answers right; this moves on to ticket 2, questions 13 to
        // 24.
        controller.perform(Command::NextTicket);
        // Ticket 2 with only its first three questions right.
        controller.perform(Command::StartOrAnswer);
        for (int q = 0; q < 12; ++q) {
            // Questions 13, 14 and 15 get the right tick. Questions 16 to 24 are answered with
            // none and so are wrong, which makes 9 missed.
            if (q < 3)
                controller.perform(Command::Tick1);
            // Each answered at a moment of its own, as a candidate would.
            QThread::msleep(2);
            // The pause before this matters: history times are in milliseconds, and two misses
            // within the same one would leave the "most recent first" order below undecided.
            controller.perform(Command::StartOrAnswer);
        }
        QCOMPARE(controller.screen(), Screen::Report);
        QVERIFY(controller.journal().journal());
        // Taken before learning begins, to show at the end that the session added no test.
        const int testsBefore = controller.journal().journal()->statistics().tests;

        QSignalSpy announced(&controller, &TrainerController::announced);
        controller.perform(Command::StartLearning);
        QCOMPARE(controller.screen(), Screen::Learning);
        // Nine and no more: all 24 questions have been answered, so no new ones are left to add,
        // and those just answered right are not asked again.
        QVERIFY(announced.last().first().toString().startsWith(QStringLiteral("Повторение: 9 вопросов")));
        QList<int> asked;
        // Goes on until the controller leaves the learning screen by itself. The place is counted
        // from 1 alongside, and compared with the session's own at each question.
        for (int place = 1; controller.screen() == Screen::Learning; ++place) {
            const QuestionOnScreen shown = controller.questionOnScreen();
            QVERIFY(shown.practice);
            // Before the answer, nothing on the screen may give it away: no marks and no
            // explanation.
            QVERIFY(shown.marks.isEmpty());
            QVERIFY(!shown.explained);
            asked << shown.question->number;
            QCOMPARE(controller.learning().place(), place);
            controller.perform(Command::Tick1);
            // This first Enter answers and shows the marks while the question stays on screen; the
            // second one, below, moves on.
            controller.perform(Command::StartOrAnswer);
            const QuestionOnScreen answered = controller.questionOnScreen();
            QCOMPARE(answered.marks.size(), answered.question->answers.size());
            // The first answer is the right one and was ticked, so its mark shows both.
            QCOMPARE(answered.marks.first(), AnswerMark::RightTicked);
            QVERIFY(answered.explained);
            QVERIFY(!answered.clickable);
            QVERIFY(announced.last().first().toString().startsWith(QStringLiteral("Верно.")));
            controller.perform(Command::StartOrAnswer);
            // The next question is read out as a test's is.
            if (controller.screen() == Screen::Learning)
                QCOMPARE(announced.last().first().toString(),
                    QStringLiteral("Вопрос %1 из 9. Вопрос %2. Ответов: %3.")
                        .arg(place + 1)
                        .arg(controller.questionOnScreen().question->number)
                        .arg(controller.questionOnScreen().question->answers.size()));
        }
        // Missed: 24 down to 16 (each missed later than the one before it).
        const QList<int> missed {24, 23, 22, 21, 20, 19, 18, 17, 16};
        QCOMPARE(asked.first(missed.size()), missed);
        // Together with the comparison above this proves the list exact: the nine missed
        // questions, each asked once, and nothing after them.
        QCOMPARE(asked.size(), missed.size());
        JournalStore &journal = *controller.journal().journal();
        QCOMPARE(journal.statistics().tests, testsBefore);
        // The history holds the tests' answers as well as learning's, so only those flagged as
        // learning are counted: one for each of the nine questions.
        int learned = 0;
        for (const RecordedAnswer &answer : journal.answerHistory())
            learned += answer.learning ? 1 : 0;
        QCOMPARE(learned, missed.size());
    }

    // With every question answered right just now and none new left, it says when one falls due.
    void nothingDueSaysWhen()
    {
        TrainerController controller;
        controller.loadBank(m_bankPath);
        controller.start();
        controller.perform(Command::StartMarathon);
        // Ticks the right answer each time until the marathon ends by itself, which leaves every
        // question of the bank answered right.
        while (controller.screen() == Screen::Marathon) {
            controller.perform(Command::Tick1);
            controller.perform(Command::StartOrAnswer);
        }
        // Created only now, so that whatever was prompted during the marathon is not counted
        // below.
        QSignalSpy prompted(&controller, &TrainerController::prompted);
        controller.perform(Command::StartLearning);
        // With nothing to ask, no session opens: the controller stays on the marathon's report and
        // explains itself in a prompt.
        QCOMPARE(controller.screen(), Screen::Report);
        QCOMPARE(prompted.size(), 1);
        const QString text = promptsOf(prompted).first().text;
        QVERIFY2(text.contains(QStringLiteral("Следующий вопрос пора будет повторить")), qPrintable(text));
    }

    // Esc stops with a summary of the answers given.
    void stopSaysSummary()
    {
        TrainerController controller;
        controller.loadBank(m_bankPath);
        controller.start();
        controller.perform(Command::StartLearning);
        controller.perform(Command::Tick1);
        controller.perform(Command::StartOrAnswer);
        controller.perform(Command::StartOrAnswer);
        // The Enter before this one only left the first question's marks. This one answers, which
        // makes two answers with one right, as the summary says.
        controller.perform(Command::StartOrAnswer); // the second, unticked: wrong
        QSignalSpy prompted(&controller, &TrainerController::prompted);
        // Stopped while the second question's marks are still shown; its answer is counted all the
        // same.
        controller.perform(Command::StopLearning);
        QCOMPARE(controller.screen(), Screen::Start);
        QCOMPARE(prompted.size(), 1);
        QCOMPARE(promptsOf(prompted).first().text,
            QStringLiteral("Повторение закончено: отвечено на 2 вопроса, верно 1. Ответы учтены в модели памяти и "
                           "не влияют на результаты тестов."));
    }

    // Without a journal the first mark says favourites live until the trainer closes; with one they stay.
    void favourites_data()
    {
        QTest::addColumn<bool>("journal");
        QTest::newRow("no journal") << false;
        QTest::newRow("journal") << true;
    }

    // Marks questions 1 and 3 during a test, marks and unmarks 2, and asks for the favourites
    // first in the same run and then in a new one. Only the second part should depend on the
    // journal.
    void favourites()
    {
        QFETCH(bool, journal);
        {
            TrainerController controller;
            controller.loadBank(m_bankPath);
            controller.start();
            controller.setKeepJournal(journal);
            QSignalSpy prompted(&controller, &TrainerController::prompted);
            QSignalSpy announced(&controller, &TrainerController::announced);
            controller.perform(Command::StartOrAnswer);
            controller.perform(Command::ToggleFavourite);
            QVERIFY(controller.questionOnScreen().favourite);
            // The warning that marks will not last is a prompt and comes only without a journal;
            // with one, the mark is just announced.
            QCOMPARE(prompted.size(), journal ? 0 : 1);
            if (!journal)
                QCOMPARE(promptsOf(prompted).first().text, FavouritesWithoutJournalText);
            else
                QCOMPARE(announced.last().first().toString(), favouriteSaid(1, true));
            // Answers question 1 and so brings up question 2, where marking twice has to end
            // unmarked.
            controller.perform(Command::StartOrAnswer);
            controller.perform(Command::ToggleFavourite);
            controller.perform(Command::ToggleFavourite);
            QVERIFY(!controller.questionOnScreen().favourite);
            QCOMPARE(announced.last().first().toString(), favouriteSaid(2, false));
            controller.perform(Command::StartOrAnswer);
            controller.perform(Command::ToggleFavourite);
            QCOMPARE(prompted.size(), journal ? 0 : 1); // said once
            // Answers the rest without ticks, to reach the end of the test before the favourites
            // are started.
            while (controller.screen() == Screen::Test)
                controller.perform(Command::StartOrAnswer);

            controller.perform(Command::StartFavourites);
            QCOMPARE(controller.screen(), Screen::Learning);
            QCOMPARE(controller.learning().kind(), LearningSession::Kind::Favourites);
            // Questions 1 and 3. Question 2 was unmarked again and must not be among them.
            QCOMPARE(controller.learning().length(), 2);
            QCOMPARE(controller.questionOnScreen().question->number, 1);
            QVERIFY(controller.questionOnScreen().favourite);
        }
        // The next run has them only from the journal.
        TrainerController controller;
        // setKeepJournal() is not called in this run, so the marks have to come back through
        // start() alone.
        controller.loadBank(m_bankPath);
        controller.start();
        QSignalSpy prompted(&controller, &TrainerController::prompted);
        controller.perform(Command::StartFavourites);
        // Without a journal nothing survived the first controller, so the start screen stays and a
        // prompt says there are no favourites.
        QCOMPARE(controller.screen(), journal ? Screen::Learning : Screen::Start);
        if (!journal)
            QCOMPARE(promptsOf(prompted).first().text, NoFavouritesText);
        else
            QCOMPARE(controller.learning().length(), 2);
    }

    // Words typed find questions; ↑ ↓ choose; Enter opens one to answer; Esc goes back to the list, then out.
    void searchFlow()
    {
        TrainerController controller;
        controller.loadBank(m_bankPath);
        controller.start();
        controller.perform(Command::OpenSearch);
        QCOMPARE(controller.screen(), Screen::Search);
        QVERIFY(controller.found().isEmpty());
        controller.setSearchQuery(QStringLiteral("ОТВЕТ 7.3"));
        // One question alone out of 24, although the number 7 is also part of 17.
        QCOMPARE(controller.found(), QList<int>({7}));
        controller.setSearchQuery(QStringLiteral("вопрос"));
        QCOMPARE(controller.found().size(), 24);
        // The choice is already at the top of the list, and going up from there neither wraps
        // round nor goes below 0.
        controller.perform(Command::PreviousFound);
        QCOMPARE(controller.foundAt(), 0);
        controller.perform(Command::NextFound);
        controller.perform(Command::NextFound);
        // Counted from 0, so this is the third entry, and with all 24 questions listed it is
        // question 3.
        QCOMPARE(controller.foundAt(), 2);
        // In the search the mark goes to the question chosen in the list, without opening it.
        controller.perform(Command::ToggleFavourite);
        QVERIFY(controller.isFavourite(3));
        controller.perform(Command::OpenFound);
        QCOMPARE(controller.screen(), Screen::Learning);
        QCOMPARE(controller.learning().kind(), LearningSession::Kind::Found);
        QCOMPARE(controller.questionOnScreen().question->number, 3);
        QVERIFY(controller.questionOnScreen().favourite);
        controller.perform(Command::StopLearning);
        QCOMPARE(controller.screen(), Screen::Search);
        // The way back keeps the place in the list, so that the reader can go on from the question
        // just seen.
        QCOMPARE(controller.foundAt(), 2);
        // Answered, the question found goes back to the list too.
        controller.perform(Command::OpenFound);
        // A session opened from the search has a single question: this Enter answers it, and the
        // next one finds nothing more to ask and returns to the list.
        controller.perform(Command::StartOrAnswer);
        controller.perform(Command::StartOrAnswer);
        QCOMPARE(controller.screen(), Screen::Search);
        controller.perform(Command::CloseSearch);
        QCOMPARE(controller.screen(), Screen::Start);
        // A test started closes nothing it should not: the search is gone once it ends.
        controller.perform(Command::OpenSearch);
        // Closing the search does not clear it: opened again, it still has the words last set.
        QCOMPARE(controller.searchQuery(), QStringLiteral("вопрос"));
    }

    // A ticket passed has a better chance than one failed; the exam's lies between; the
    // cells' names end with it.
    void chanceFollowsResults()
    {
        TrainerController controller;
        controller.loadBank(m_bankPath);
        controller.start();
        controller.setKeepJournal(true);
        // A moment fixed, so every chance below is reckoned at the same one.
        controller.setExamAt(QDateTime::currentDateTime().addDays(1));
        // The chance with no answers given yet, as the mark that passing the ticket has to beat.
        const double before = controller.ticketChance(1);
        for (Command step : passedTicket())
            controller.perform(step);
        controller.perform(Command::NextTicket);
        for (Command step : FailedTicket)
            controller.perform(step);
        const double well = controller.ticketChance(1);
        const double badly = controller.ticketChance(2);
        QVERIFY2(well > 0.9, qPrintable(QString::number(well)));
        // Both chances go into the message, since a bare failure would not tell which of the two
        // had moved.
        QVERIFY2(well > badly + 0.2, qPrintable(QStringLiteral("%1 %2").arg(well).arg(badly)));
        QVERIFY(well > before);
        const double exam = controller.examChance();
        QVERIFY(exam > badly && exam < well);
        // The 24 questions give two tickets, so the exam's chance is their plain mean. Were they
        // 0.96 and 0.10, for example, it would be 0.53.
        QCOMPARE(exam, (well + badly) / 2); // the only two tickets that can start

        controller.perform(Command::ToggleStatistics);
        QVERIFY(controller.hasStatistics());
        const QString said = ticketCellSaid(controller.statistics(), 2, badly);
        // Anchored at both ends, so the chance must be the last thing said. The middle is left
        // open and the percentage may be any number, as neither is what this test is about.
        QVERIFY2(QRegularExpression(QStringLiteral("^Билет 2: тестов 1, последний 0 из 12, не сдан, .*, шанс сдать "
                                                   "\\d+ %$"))
                     .match(said)
                     .hasMatch(),
            qPrintable(said));
        // Ticket 2 is still the chosen one after NextTicket above, so the line speaks of it and
        // not of ticket 1.
        QVERIFY(controller.examChanceLine().startsWith(QStringLiteral("Шанс сдать билет 2 — ")));
        // Twelve right first answers come from ticket 1 and none from ticket 2, out of 24 given.
        QVERIFY(controller.examChanceSaid().contains(QStringLiteral("ваши верные первые ответы, 12 из 24")));
    }

    // The drill's answers are learning: the model and the journal have them, no test does.
    void drillIsLearning()
    {
        TrainerController controller;
        controller.loadBank(m_bankPath);
        controller.start();
        controller.setKeepJournal(true);
        for (Command step : FailedTicket)
            controller.perform(step);
        QVERIFY(controller.journal().journal());
        JournalStore &journal = *controller.journal().journal();
        // A copy taken before the drill, to compare with once its answer is recorded.
        const JournalStatistics before = journal.statistics();
        controller.perform(Command::ToggleDrill);
        // Read before answering, while the question to be answered is surely the one on screen.
        const int asked = controller.questionOnScreen().question->number;
        controller.perform(Command::Tick1);
        controller.perform(Command::StartOrAnswer);
        // Two answers: the wrong one in the ticket and the right one in the drill. The model
        // counts both kinds, while the tests' statistics below stay as they were.
        QCOMPARE(controller.memory().model().memory(asked).answers, 2);
        QVERIFY(controller.memory().model().memory(asked).lastRight);
        const QList<RecordedAnswer> history = journal.answerHistory();
        QVERIFY(history.last().learning);
        QCOMPARE(history.last().question, asked);
        QVERIFY(history.last().right);
        QCOMPARE(journal.statistics().answered, before.answered);
        QCOMPARE(journal.statistics().tickets[0].ready, before.tickets[0].ready);
    }

    // «Забыть журнал» forgets what the model and the favourites knew too.
    void forgettingForgetsMemory()
    {
        TrainerController controller;
        controller.loadBank(m_bankPath);
        controller.start();
        controller.setKeepJournal(true);
        controller.perform(Command::StartOrAnswer);
        controller.perform(Command::ToggleFavourite);
        for (int q = 0; q < 12; ++q)
            controller.perform(Command::StartOrAnswer);
        // Answered, though wrongly: the model has to know the question first, or forgetting it
        // below would prove nothing.
        QVERIFY(controller.memory().model().memory(1).answered());
        controller.perform(Command::ToggleStatistics);
        QSignalSpy prompted(&controller, &TrainerController::prompted);
        controller.perform(Command::ForgetJournal);
        // The command only asks. Nothing is forgotten until the prompt is answered, by its id,
        // with a yes.
        QCOMPARE(prompted.size(), 1);
        controller.answer(promptsOf(prompted).first().id, true);
        QVERIFY(!controller.memory().model().memory(1).answered());
        QVERIFY(!controller.isFavourite(1));
    }

    // An updated bank keeps every unchanged question's records, whatever its number, and says how many.
    void carriedOverWhenTheBankChanges()
    {
        {
            TrainerController controller;
            controller.loadBank(m_bankPath);
            controller.start();
            controller.setKeepJournal(true);
            // A bank seen for the first time has nothing to carry over, so the line is empty.
            QCOMPARE(controller.carriedOverLine(), QString());
            for (Command step : passedTicket())
                controller.perform(step);
        }
        QList<BankQuestion> questions = standardQuestions(24);
        // Index 4 is question 5. Its changed wording makes it another question to the journal, so
        // its record is not carried over.
        questions[4].wording += QStringLiteral(" (исправлен)");
        // Questions 1 and 14 change places with their texts untouched, so the records should
        // follow them to the new numbers.
        questions.swapItemsAt(0, 13);
        writeBank(home.path() + QStringLiteral("/bank"), questions);
        TrainerController controller;
        controller.loadBank(m_bankPath);
        controller.start();
        // Twelve questions were answered and question 5 is lost to its new wording, which leaves
        // 11. Question 1 is among them under its new number.
        QCOMPARE(controller.carriedOverLine(), carriedOverText(11));
        QVERIFY(controller.examChanceLine().startsWith(carriedOverText(11) + QStringLiteral(" Шанс сдать билет 1 — ")));
        // Question 1 is now number 14: its right answer still counts.
        QVERIFY(controller.memory().model().memory(14).answered());
        QVERIFY(!controller.memory().model().memory(5).answered());
        // Number 1 now belongs to the former question 14, which was never answered. Matching
        // records by number would wrongly find an answer here.
        QVERIFY(!controller.memory().model().memory(1).answered());
    }

    // A long history is read on a thread of its own; the model is whole once it is in.
    void longHistoryReadAside()
    {
        {
            TrainerController controller;
            controller.loadBank(m_bankPath);
            controller.start();
            controller.setKeepJournal(true);
            for (Command step : passedTicket())
                controller.perform(step);
        }
        // Copies of question 1's answer, a second apart, in one statement.
        {
            // A named connection of the test's own, apart from the controller's. It lives in this
            // block with its query, because removeDatabase() must not be called while either still
            // exists.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
            db.setDatabaseName(journalPath());
            QVERIFY(db.open());
            QSqlQuery fill(db);
            // The recursive part counts k from 1 to ReadAsideFrom, and the one answer to question
            // 1 is joined with each k, which gives ReadAsideFrom rows. Each is dated k seconds
            // before the original, so the original stays the latest. With the ticket's 12 answers
            // the history is then ReadAsideFrom + 12 long.
            QVERIFY2(fill.exec(QStringLiteral(
                         "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < %1) "
                         "INSERT INTO learning_answers (bank, question, identity, ticks, right, seconds, answered_at) "
                         "SELECT bank, question, identity, '1', right, 5, answered_at - k * 1000 FROM answers, n "
                         "WHERE question = 1")
                                   .arg(LearningKeeper::ReadAsideFrom)),
                qPrintable(fill.lastError().text()));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fill"));

        TrainerController controller;
        controller.loadBank(m_bankPath);
        // Set up before start(), so that no change signalled during the loading is missed.
        QSignalSpy changed(&controller, &TrainerController::changed);
        controller.start();
        // Must hold straight after start(): it shows that the history was not read before start()
        // returned.
        QVERIFY(controller.memory().loading());
        // Keeps the event loop running while it waits, which a result coming from another thread
        // needs in order to be taken in.
        QTRY_VERIFY(!controller.memory().loading());
        QVERIFY(!changed.isEmpty());
        // The copies and the original answer. Question 12, below, has just its answer from the
        // ticket, so the rows of one question have not leaked into another.
        QCOMPARE(controller.memory().model().memory(1).answers, LearningKeeper::ReadAsideFrom + 1);
        QCOMPARE(controller.memory().model().memory(12).answers, 1);
    }

private:
    // Written by init() before each test; the file behind it may be replaced within a test, but
    // the path stays the same.
    QString m_bankPath;
};

// Runs the tests under a QCoreApplication, which provides the event loop without needing a
// display.
QTEST_GUILESS_MAIN(TestLearningScreens)
#include "tst_learningscreens.moc"
