// The screens' rules on the controller alone: no window, no QApplication.
// Each row reaches a screen by commands, presses a key there, and checks
// the command the key table gives and the screen the controller shows next.

#include "bankbuilder.h"
#include "keymap.h"
#include "prompt.h"
#include "settings.h"
#include "trainercontroller.h"

#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

// Drives a TrainerController through lists of commands and compares the screen, prompts,
// announcements and texts it then gives with expected values. Most tests are pairs: a _data slot
// fills a table of rows, and the slot of the same name runs once for each row. Tests that need a
// controller build their own, so they share no progress; what they do share is the bank file
// written by initTestCase(), a fixed clock and the settings file. Keys go through commandForKey()
// first, so the key table and the controller's own refusals are checked separately. The metatype
// declarations let these types travel through QVariant, which the row columns and the signal spies
// need.
Q_DECLARE_METATYPE(Screen)
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(std::optional<Command>)

namespace {

using Steps = QList<Command>;

// Enter twelve times on a fresh test: every question unanswered, so wrong.
Steps failedTest()
{
    // One press starts the test and twelve answer its questions, 1 + 12 = 13, which ends on the
    // report. Run again from a report, the same list starts and fails the next test, because Enter
    // there starts one.
    Steps steps(13, Command::StartOrAnswer);
    return steps;
}

// Lets a row extend a path without changing it: the list is taken by value, so the append touches
// a copy and the caller's list can be reused. In the rows below + binds tighter than <<, so "steps
// << open + Command::NextTicketRow << 11" needs no brackets.
Steps operator+(Steps steps, Command command)
{
    // The one << in this function is QList's append, not the << that fills a row's cells.
    steps << command;
    return steps;
}

} // namespace

// Qt Test finds the private slots by name: initTestCase() runs once before the rest, and a slot
// ending in _data runs before its partner to supply the rows. Add a slot without such a partner
// and it simply runs once.
class TestScreens : public QObject
{
    Q_OBJECT

private slots:
    // Writes the bank that the other tests load through m_bankPath. A failed QVERIFY in this slot
    // makes Qt Test skip the tests, so none of them runs against a bank that was not written.
    void initTestCase()
    {
        // Settings go to a folder of the tests' own, never the user's.
        QStandardPaths::setTestModeEnabled(true);
        // QTemporaryDir reports a failed creation only through isValid(); the path built on the
        // next line means nothing without this check.
        QVERIFY(m_dir.isValid());
        m_bankPath = m_dir.filePath(QStringLiteral("questions.tgq"));
        QFile file(m_bankPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 24 questions make two full tickets of twelve, 1 and 2, so ticket 3 and above can be
        // chosen but not started. The file is closed, and its buffer written out, when the QFile
        // goes out of scope at the end of this slot, before a test reads it.
        file.write(bankBytes(makeBank(standardQuestions(24)), BankEncoding::Utf8WithMark));
    }

    // Each row holds the steps that lead to a screen, the screen expected there, the key with its
    // modifiers, the command the table should give, and the screen after that command is
    // performed.
    void keysOnScreens_data()
    {
        // Column names and types have to match the QFETCH lines of keysOnScreens() exactly, since
        // Qt Test looks them up by name and aborts on a different type. That is why keys are cast
        // with int() and commands are wrapped in std::optional.
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<std::optional<Command>>("command");
        QTest::addColumn<Screen>("next");

        // Held as plain ints to suit the "modifiers" column; keysOnScreens() turns them back into
        // Qt::KeyboardModifiers.
        const int none = Qt::NoModifier;
        const int ctrl = Qt::ControlModifier;
        // No steps at all: a controller that has just loaded its bank is already on the start
        // screen.
        const Steps start;
        const Steps test {Command::StartOrAnswer};
        // The paths build on one another: thirteen Enters reach the report, and one more command
        // from there opens the review or the drill.
        const Steps report = failedTest();
        const Steps review = report + Command::ToggleReview;
        const Steps drill = report + Command::ToggleDrill;
        const Steps marathon {Command::StartMarathon};
        const Steps statistics {Command::ToggleStatistics};
        // An empty optional means the table has no command for the key on that screen. It differs
        // from Command::None, which is a command that is performed and changes nothing, so the
        // rows below must not mix the two.
        const std::optional<Command> nothing;

        QTest::newRow("start: Enter starts the test") << start << Screen::Start << int(Qt::Key_Return) << none
                                                      << std::optional(Command::StartOrAnswer) << Screen::Test;
        QTest::newRow("start: the keypad's Enter too") << start << Screen::Start << int(Qt::Key_Enter) << none
                                                       << std::optional(Command::StartOrAnswer) << Screen::Test;
        QTest::newRow("start: → chooses the ticket") << start << Screen::Start << int(Qt::Key_Right) << none
                                                     << std::optional(Command::NextTicket) << Screen::Start;
        QTest::newRow("start: F5 opens the statistics") << start << Screen::Start << int(Qt::Key_F5) << none
                                                        << std::optional(Command::ToggleStatistics)
                                                        << Screen::Statistics;
        QTest::newRow("start: F7 starts a marathon") << start << Screen::Start << int(Qt::Key_F7) << none
                                                     << std::optional(Command::StartMarathon) << Screen::Marathon;
        // The table knows the screen but not whether a report exists, so it still gives the
        // command; it is the controller that stays on the start screen.
        QTest::newRow("start: F3 without a report") << start << Screen::Start << int(Qt::Key_F3) << none
                                                    << std::optional(Command::ToggleReview) << Screen::Start;
        QTest::newRow("start: Ctrl+S without a report") << start << Screen::Start << int(Qt::Key_S) << ctrl
                                                        << std::optional(Command::SaveReport) << Screen::Start;
        // No command comes back, so nothing is performed and the last column has to repeat the
        // screen the key was pressed on.
        QTest::newRow("start: a letter is not the window's") << start << Screen::Start << int(Qt::Key_Q) << none
                                                             << nothing << Screen::Start;

        QTest::newRow("test: 2 ticks") << test << Screen::Test << int(Qt::Key_2) << none
                                       << std::optional(Command::Tick2) << Screen::Test;
        QTest::newRow("test: 7 is no answer") << test << Screen::Test << int(Qt::Key_7) << none << nothing
                                              << Screen::Test;
        QTest::newRow("test: ← does not change the ticket") << test << Screen::Test << int(Qt::Key_Left) << none
                                                            << std::optional(Command::PreviousTicket) << Screen::Test;
        // The same key and command open the statistics from the start screen; during a test the
        // controller keeps the test on screen.
        QTest::newRow("test: F5 keeps the test") << test << Screen::Test << int(Qt::Key_F5) << none
                                                 << std::optional(Command::ToggleStatistics) << Screen::Test;
        QTest::newRow("test: F12 tells the time") << test << Screen::Test << int(Qt::Key_F12) << none
                                                  << std::optional(Command::TellTime) << Screen::Test;

        QTest::newRow("report: F3 opens the review") << report << Screen::Report << int(Qt::Key_F3) << none
                                                     << std::optional(Command::ToggleReview) << Screen::Review;
        QTest::newRow("report: F4 starts the drill") << report << Screen::Report << int(Qt::Key_F4) << none
                                                     << std::optional(Command::ToggleDrill) << Screen::Drill;
        QTest::newRow("report: ↓ scrolls it") << report << Screen::Report << int(Qt::Key_Down) << none
                                              << std::optional(Command::ScrollLineDown) << Screen::Report;
        QTest::newRow("report: Ctrl+C copies it") << report << Screen::Report << int(Qt::Key_C) << ctrl
                                                  << std::optional(Command::CopyReport) << Screen::Report;
        QTest::newRow("report: Enter starts the next test") << report << Screen::Report << int(Qt::Key_Return)
                                                            << none << std::optional(Command::StartOrAnswer)
                                                            << Screen::Test;

        // The same arrow gives NextTicket on the start screen and NextMistake here, so the screen
        // passed to commandForKey() decides the meaning of a key.
        QTest::newRow("review: → the next mistake") << review << Screen::Review << int(Qt::Key_Right) << none
                                                    << std::optional(Command::NextMistake) << Screen::Review;
        // Enter and the digits are taken in the review but mapped to Command::None, so they cannot
        // start a test or tick an answer while mistakes are being read.
        QTest::newRow("review: Enter does nothing") << review << Screen::Review << int(Qt::Key_Return) << none
                                                    << std::optional(Command::None) << Screen::Review;
        QTest::newRow("review: 1 does nothing") << review << Screen::Review << int(Qt::Key_1) << none
                                                << std::optional(Command::None) << Screen::Review;
        QTest::newRow("review: Esc back to the report") << review << Screen::Review << int(Qt::Key_Escape) << none
                                                        << std::optional(Command::CloseReview) << Screen::Report;
        QTest::newRow("review: F4 to the drill") << review << Screen::Review << int(Qt::Key_F4) << none
                                                 << std::optional(Command::ToggleDrill) << Screen::Drill;
        // Unlike Enter above, this key has no command here at all, so the expected optional is
        // empty rather than holding Command::None.
        QTest::newRow("review: F5 is not taken") << review << Screen::Review << int(Qt::Key_F5) << none << nothing
                                                 << Screen::Review;

        QTest::newRow("drill: 1 ticks") << drill << Screen::Drill << int(Qt::Key_1) << none
                                        << std::optional(Command::Tick1) << Screen::Drill;
        QTest::newRow("drill: → does nothing") << drill << Screen::Drill << int(Qt::Key_Right) << none
                                               << std::optional(Command::None) << Screen::Drill;
        QTest::newRow("drill: Esc leaves it") << drill << Screen::Drill << int(Qt::Key_Escape) << none
                                              << std::optional(Command::LeaveDrill) << Screen::Report;
        QTest::newRow("drill: F3 is not taken") << drill << Screen::Drill << int(Qt::Key_F3) << none << nothing
                                                << Screen::Drill;

        // The command only raises a question, so the marathon is still on screen afterwards.
        // promptsAnsweredBack() covers what a yes and a no then do.
        QTest::newRow("marathon: Esc asks first") << marathon << Screen::Marathon << int(Qt::Key_Escape) << none
                                                  << std::optional(Command::StopMarathon) << Screen::Marathon;
        QTest::newRow("marathon: 3 ticks") << marathon << Screen::Marathon << int(Qt::Key_3) << none
                                           << std::optional(Command::Tick3) << Screen::Marathon;

        // The whole question lies over the test, so its path is the test's path with one command
        // more.
        const Steps whole = test + Command::ShowWholeQuestion;
        QTest::newRow("test: F11 shows the question whole") << test << Screen::Test << int(Qt::Key_F11) << none
                                                            << std::optional(Command::ShowWholeQuestion)
                                                            << Screen::WholeQuestion;
        // On the overlay F11 gives CloseOverlay, not ShowWholeQuestion again, and the screen that
        // was underneath comes back.
        QTest::newRow("whole: F11 goes back") << whole << Screen::WholeQuestion << int(Qt::Key_F11) << none
                                              << std::optional(Command::CloseOverlay) << Screen::Test;
        QTest::newRow("whole: Esc goes back, the window stays") << whole << Screen::WholeQuestion
                                                                << int(Qt::Key_Escape) << none
                                                                << std::optional(Command::CloseOverlay) << Screen::Test;
        // Answering keys are mapped to None on the overlay, so the question underneath cannot be
        // answered or ticked by accident while its text is being read.
        QTest::newRow("whole: Enter answers nothing") << whole << Screen::WholeQuestion << int(Qt::Key_Return)
                                                      << none << std::optional(Command::None)
                                                      << Screen::WholeQuestion;
        QTest::newRow("whole: 1 ticks nothing") << whole << Screen::WholeQuestion << int(Qt::Key_1) << none
                                                << std::optional(Command::None) << Screen::WholeQuestion;
        QTest::newRow("whole: ↓ scrolls it") << whole << Screen::WholeQuestion << int(Qt::Key_Down) << none
                                             << std::optional(Command::ScrollLineDown) << Screen::WholeQuestion;
        QTest::newRow("review: F11 shows it whole") << review << Screen::Review << int(Qt::Key_F11) << none
                                                    << std::optional(Command::ShowWholeQuestion)
                                                    << Screen::WholeQuestion;
        QTest::newRow("start: F11 is not taken") << start << Screen::Start << int(Qt::Key_F11) << none << nothing
                                                 << Screen::Start;
        // The shared bank's first question has no picture, so the command is given but no overlay
        // opens. overQuestion() makes a bank with a picture for the other case.
        QTest::newRow("test: Space without a picture") << test << Screen::Test << int(Qt::Key_Space) << none
                                                       << std::optional(Command::EnlargePicture) << Screen::Test;

        QTest::newRow("statistics: Esc goes back") << statistics << Screen::Statistics << int(Qt::Key_Escape) << none
                                                   << std::optional(Command::CloseStatistics) << Screen::Start;
        // Esc and F5 leave the statistics by different commands, CloseStatistics and
        // ToggleStatistics, and both end on the start screen.
        QTest::newRow("statistics: F5 goes back") << statistics << Screen::Statistics << int(Qt::Key_F5) << none
                                                  << std::optional(Command::ToggleStatistics) << Screen::Start;
        QTest::newRow("statistics: Enter starts a test") << statistics << Screen::Statistics << int(Qt::Key_Return)
                                                         << none << std::optional(Command::StartOrAnswer)
                                                         << Screen::Test;
        // Up and down step by rows of tickets on this screen; ticketRows() checks which ticket
        // each step lands on.
        QTest::newRow("statistics: ↓ a row of tickets down") << statistics << Screen::Statistics << int(Qt::Key_Down)
                                                             << none << std::optional(Command::NextTicketRow)
                                                             << Screen::Statistics;
        QTest::newRow("statistics: → chooses under it") << statistics << Screen::Statistics << int(Qt::Key_Right)
                                                        << none << std::optional(Command::NextTicket)
                                                        << Screen::Statistics;
    }

    // Checks three things in order: that the steps reached the expected screen, that the table
    // gives the expected command there, and that performing it leads to the expected next screen.
    void keysOnScreens()
    {
        QFETCH(Steps, steps);
        QFETCH(Screen, screen);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(std::optional<Command>, command);
        QFETCH(Screen, next);

        // The controller takes its time from this function instead of the system clock. As m_now
        // stays at one hour, no test time passes while a row runs, however slow the machine is.
        TrainerController controller([this] { return m_now; });
        controller.loadBank(m_bankPath);
        for (Command step : steps)
            controller.perform(step);
        // Guards the rest of the row: the key is looked up for the screen in the row, which is
        // only meaningful if the controller is really on it.
        QCOMPARE(controller.screen(), screen);

        const std::optional<Command> given = commandForKey(key, Qt::KeyboardModifiers(modifiers), screen);
        QCOMPARE(given, command);
        // An empty optional performs nothing, whereas Command::None does reach the controller and
        // must leave the screen as it was.
        if (given)
            controller.perform(*given);
        QCOMPARE(controller.screen(), next);
    }

    // A held key's repeats never answer, tick or start anything.
    void heldKeys_data()
    {
        // No steps here: the key table is asked directly, with the screen named in the row, and no
        // controller takes part.
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<int>("key");
        QTest::addColumn<std::optional<Command>>("repeated");

        // A repeat of an answering key gives None rather than an empty optional. Without this,
        // Enter held a moment too long on one question would go on to answer the following ones.
        QTest::newRow("Enter") << Screen::Test << int(Qt::Key_Return) << std::optional(Command::None);
        QTest::newRow("a digit") << Screen::Test << int(Qt::Key_4) << std::optional(Command::None);
        QTest::newRow("F1") << Screen::Start << int(Qt::Key_F1) << std::optional(Command::None);
        QTest::newRow("Ctrl+P") << Screen::Report << int(Qt::Key_P) << std::optional(Command::None);
        // Moving and scrolling are meant to run on while the key is down, so their repeats give
        // the same command as the first press.
        QTest::newRow("an arrow goes on") << Screen::Start << int(Qt::Key_Right) << std::optional(Command::NextTicket);
        QTest::newRow("scrolling goes on") << Screen::Report << int(Qt::Key_PageDown)
                                           << std::optional(Command::ScrollPageDown);
    }

    void heldKeys()
    {
        QFETCH(Screen, screen);
        QFETCH(int, key);
        QFETCH(std::optional<Command>, repeated);
        // Only the Ctrl+P row needs a modifier, so it is worked out from the key instead of taking
        // up a column. A new row with another Ctrl key would have to be added to this condition.
        const auto modifiers = key == Qt::Key_P ? Qt::ControlModifier : Qt::NoModifier;
        // The last argument marks the press as an automatic repeat; the calls in the other tests
        // leave it out and so ask about a first press.
        QCOMPARE(commandForKey(key, modifiers, screen, true), repeated);
    }

    // What only the window can do is asked of it only where it applies.
    void windowCommands_data()
    {
        // The "asked" column says whether the controller should pass the command on through its
        // windowAsked signal or keep it to itself.
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<Command>("command");
        QTest::addColumn<bool>("asked");

        QTest::newRow("copy on the report") << failedTest() << Command::CopyReport << true;
        QTest::newRow("copy with no report") << Steps {} << Command::CopyReport << false;
        QTest::newRow("open a bank from the start") << Steps {} << Command::OpenBank << true;
        QTest::newRow("open a bank during a test") << Steps {Command::StartOrAnswer} << Command::OpenBank << false;
        QTest::newRow("scroll during a test") << Steps {Command::StartOrAnswer} << Command::ScrollPageDown << false;
        QTest::newRow("save after a test") << failedTest() << Command::SaveReport << true;
        // The report exists and could be saved one step earlier, but under the review the same
        // command is not passed on.
        QTest::newRow("save in the review") << failedTest() + Command::ToggleReview << Command::SaveReport << false;
        QTest::newRow("print during a test") << Steps {Command::StartOrAnswer} << Command::PrintReport << false;
        // Settings may be opened in the middle of a test, while opening a bank, scrolling and
        // printing are held back there.
        QTest::newRow("settings during a test") << Steps {Command::StartOrAnswer} << Command::OpenSettings << true;
        QTest::newRow("close from the start") << Steps {} << Command::CloseWindow << true;
    }

    // Performs the steps, then the one command in question, and counts how often the window was
    // asked to act.
    void windowCommands()
    {
        QFETCH(Steps, steps);
        QFETCH(Command, command);
        QFETCH(bool, asked);

        TrainerController controller([this] { return m_now; });
        controller.loadBank(m_bankPath);
        for (Command step : steps)
            controller.perform(step);
        // The spy is made after the steps, so requests raised on the way to the screen are not
        // counted.
        QSignalSpy windowAsked(&controller, &TrainerController::windowAsked);
        controller.perform(command);
        // Compares the exact count, so a command that was passed on twice fails just as one that
        // was not passed on at all. A mismatch leaves the test here, before first() could be
        // called on an empty list.
        QCOMPARE(windowAsked.size(), asked ? 1 : 0);
        if (asked)
            QCOMPARE(windowAsked.first().first().value<Command>(), command);
    }

    // A question the controller asks is answered back by its id: only a yes acts.
    void promptsAnsweredBack_data()
    {
        // The two rows are named after the button pressed: the first ends the marathon on its
        // report, the second goes on with it.
        QTest::addColumn<bool>("yes");
        QTest::addColumn<Screen>("after");
        QTest::newRow("Закончить") << true << Screen::Report;
        QTest::newRow("Продолжить") << false << Screen::Marathon;
    }

    // Shows that stopping a marathon takes two steps: the command emits a prompt with an id, and
    // only answer() with that id and a yes changes the screen.
    void promptsAnsweredBack()
    {
        QFETCH(bool, yes);
        QFETCH(Screen, after);

        TrainerController controller([this] { return m_now; });
        controller.loadBank(m_bankPath);
        controller.perform(Command::StartMarathon);
        QSignalSpy prompted(&controller, &TrainerController::prompted);
        controller.perform(Command::StopMarathon);
        QCOMPARE(prompted.size(), 1);
        // The spy keeps the signal's arguments as QVariants; the first argument of the first
        // emission is the prompt itself, whose id is needed for the answer.
        const auto prompt = prompted.first().first().value<Prompt>();
        QCOMPARE(prompt.kind, Prompt::Kind::Question);
        QCOMPARE(prompt.yes, QStringLiteral("Закончить"));
        QCOMPARE(controller.screen(), Screen::Marathon); // nothing before the answer
        controller.answer(prompt.id, yes);
        QCOMPARE(controller.screen(), after);
        // An answer given twice acts once.
        controller.answer(prompt.id, true);
        // This matters most in the row that answered no: the second call says yes with the id
        // already used, and the marathon still has to be on screen. In the other row the report
        // stays.
        QCOMPARE(controller.screen(), after);
    }

    // The enlarged picture and the whole question lie over the question: any
    // key returns from the picture, and neither changes the test under them.
    void overQuestion_data()
    {
        // One key of each sort that would do something different on the test itself: a letter with
        // no command, Enter that answers, a digit that ticks, and Esc.
        QTest::addColumn<int>("key");
        QTest::newRow("a letter") << int(Qt::Key_Q);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("a digit") << int(Qt::Key_2);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }

    // Opens and closes both overlays over one question, then finishes the test and opens the whole
    // question again from the review, where the text also carries marks and the explanation.
    void overQuestion()
    {
        QFETCH(int, key);
        // The test changes its questions, so it writes a bank of its own rather than use the
        // shared one. Twelve questions make exactly one ticket.
        QList<BankQuestion> questions = standardQuestions(12);
        questions[0].picture = QStringLiteral("road.jpg");
        questions[0].explanation = QStringLiteral("Знак 2.4 требует уступить дорогу.");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("questions.tgq"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bankBytes(makeBank(questions), BankEncoding::Utf8WithMark));
        // Closed by hand because the controller reads the path in this same function; until then
        // part of the text could still be in the file's buffer.
        file.close();

        TrainerController controller([this] { return m_now; });
        controller.loadBank(path);
        controller.perform(Command::StartOrAnswer);
        controller.perform(Command::Tick2);
        // Made after the start and the tick, so that last() below can only be something announced
        // since then.
        QSignalSpy announced(&controller, &TrainerController::announced);
        controller.perform(*commandForKey(Qt::Key_Space, Qt::NoModifier, controller.screen()));
        QCOMPARE(controller.screen(), Screen::Picture);
        QCOMPARE(announced.last().first().toString(), QStringLiteral("Рисунок увеличен: road.jpg. Любая клавиша — назад."));
        QCOMPARE(controller.questionOnScreen().question->picture, QStringLiteral("road.jpg"));
        // Enlarging the picture does not stop the test's clock.
        QVERIFY(controller.clockRuns());

        // The table is asked for the Picture screen, where each of the row's keys closes the
        // overlay. Enter and the digit therefore give CloseOverlay here and neither answers nor
        // ticks.
        const std::optional<Command> back = commandForKey(key, Qt::NoModifier, controller.screen());
        QCOMPARE(back, std::optional(Command::CloseOverlay));
        controller.perform(*back);
        QCOMPARE(controller.screen(), Screen::Test);
        // Still on the first question: closing the picture with Enter did not count as an answer.
        QCOMPARE(controller.session().test().place(), 1);
        // Ticks are counted from 0 and the commands from 1, so Tick2 made before the picture is
        // found at index 1.
        QCOMPARE(controller.session().test().ticks().value(1), true);

        // In the test the whole question has no marks and no explanation yet.
        controller.perform(Command::ShowWholeQuestion);
        QCOMPARE(controller.screen(), Screen::WholeQuestion);
        // Answer 2 is ticked at this point, yet the text shows the answers bare, so the overlay
        // gives nothing away during the test.
        QCOMPARE(controller.wholeQuestionText(),
            QStringLiteral("Вопрос 1 из 12\nВопрос 1\n\n1. Ответ 1.1\n\n2. Ответ 1.2"));
        controller.perform(Command::CloseOverlay);

        // In the review it has both.
        for (int place = 1; place <= 12; ++place)
            controller.perform(Command::StartOrAnswer);
        // The loop above answered all twelve places. The first went in with answer 2 ticked and
        // the others with nothing, so question 1 is a mistake and the review opens on it.
        controller.perform(Command::ToggleReview);
        controller.perform(Command::ShowWholeQuestion);
        // Answer 1 is right and was not ticked, so it is marked as missed; answer 2 was ticked and
        // is wrong, so it is marked as superfluous. The explanation follows the answers, after an
        // empty line.
        QCOMPARE(controller.wholeQuestionText(),
            QStringLiteral("Вопрос 1 из 12\nВопрос 1\n\n1. ○ пропущен — Ответ 1.1\n\n2. ✘ лишний — Ответ 1.2\n\n"
                           "Пояснение: Знак 2.4 требует уступить дорогу."));
    }

    // A ticket that cannot start is refused with a warning; the screen stays.
    void refusedStartWarns()
    {
        TrainerController controller([this] { return m_now; });
        controller.loadBank(m_bankPath);
        // Two presses, for steps 1 and 2, move the choice from ticket 1 to ticket 3. The bank's 24
        // questions fill tickets 1 and 2 only, so ticket 3 has nothing to start with.
        for (int step = 1; step < 3; ++step)
            controller.perform(Command::NextTicket);
        QSignalSpy prompted(&controller, &TrainerController::prompted);
        controller.perform(Command::StartOrAnswer);
        QCOMPARE(controller.screen(), Screen::Start);
        QCOMPARE(prompted.size(), 1);
        // A refused start is a Warning with nothing to answer, unlike the Question raised when a
        // marathon is stopped.
        QCOMPARE(prompted.first().first().value<Prompt>().kind, Prompt::Kind::Warning);
    }

    // The bank read ahead on another thread while the window builds: the
    // controller ends as a plain load leaves it, the file's faults included.
    void bankReadAhead_data()
    {
        // Whether the bytes are null, not whether they are empty, decides if a file is written, so
        // the row without a file uses a default QByteArray.
        QTest::addColumn<QByteArray>("bytes"); // null: no file
        QTest::addColumn<bool>("aheadOfAnother"); // read ahead for another file than the one loaded
        QTest::addColumn<bool>("read");
        const QByteArray bank = bankBytes(makeBank(standardQuestions(24)), BankEncoding::Utf8WithMark);
        QTest::newRow("a bank") << bank << false << true;
        QTest::newRow("no file") << QByteArray() << false << false;
        // The length is given because the bytes contain zeros: built from the bare literal, the
        // array would end at the first one and be empty. The 12 counts the literal's closing zero
        // as well.
        QTest::newRow("not text") << QByteArray("\x00\x01\x02[1]\x00que=", 12) << false << false;
        // The bytes read ahead belong to other.tgq, a file that does not exist, while the bank
        // that is loaded does. The result must come from the loaded path, so a bank is still
        // expected.
        QTest::newRow("ahead of another file") << bank << true << true;
    }

    // Runs two controllers side by side, one with a plain loadBank() and one with readBankAhead()
    // before it, and requires the same bank text, headline, notes and start from both.
    void bankReadAhead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, aheadOfAnother);
        QFETCH(bool, read);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("questions.tgq"));
        if (!bytes.isNull()) {
            // The file lives in this inner block so that it is closed and fully written before
            // either controller opens the path.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }

        TrainerController plain([this] { return m_now; });
        plain.loadBank(path);
        TrainerController ahead([this] { return m_now; });
        // Has to come before loadBank(), which is where the text read ahead is either taken up or,
        // for another path, passed over.
        ahead.readBankAhead(aheadOfAnother ? dir.filePath(QStringLiteral("other.tgq")) : path);
        ahead.loadBank(path);

        QCOMPARE(ahead.session().hasBank(), read);
        QCOMPARE(ahead.session().bankText(), plain.session().bankText());
        QCOMPARE(ahead.session().headline(), plain.session().headline());
        const QStringList notes = ahead.takeStartupNotes();
        // Notes appear exactly when the bank could not be read: with a good bank the list is empty
        // and both sides are true.
        QCOMPARE(notes.isEmpty(), read);
        QCOMPARE(notes, plain.takeStartupNotes());

        // A start goes as it goes after a plain load: a test, or the same warning.
        QSignalSpy plainPrompted(&plain, &TrainerController::prompted);
        // Both spies start only now, so they hold just what the start itself raises, and the
        // counts can be compared.
        QSignalSpy aheadPrompted(&ahead, &TrainerController::prompted);
        plain.perform(Command::StartOrAnswer);
        ahead.perform(Command::StartOrAnswer);
        // A bank that was read starts its first ticket; without one the controller remains on the
        // start screen.
        QCOMPARE(ahead.screen(), read ? Screen::Test : Screen::Start);
        QCOMPARE(ahead.screen(), plain.screen());
        QCOMPARE(aheadPrompted.size(), plainPrompted.size());
        if (!read)
            QCOMPARE(aheadPrompted.first().first().value<Prompt>().text, plainPrompted.first().first().value<Prompt>().text);
    }

    // ↑ and ↓ on «Статистика» step by the grid's rows of ten, and stop at its edges.
    void ticketRows_data()
    {
        // The "ticket" column is the ticket chosen after the steps, which begin from ticket 1.
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<int>("ticket");

        // The statistics have to be open first, as stepping by rows belongs to that screen.
        const Steps open {Command::ToggleStatistics};
        // One row is ten tickets: 1 + 10 = 11, and a second step gives 21.
        QTest::newRow("↓ from 1") << open + Command::NextTicketRow << 11;
        QTest::newRow("↓ to the last row") << open + Command::NextTicketRow + Command::NextTicketRow << 21;
        QTest::newRow("↓ past the last row stays")
            << open + Command::NextTicketRow + Command::NextTicketRow + Command::NextTicketRow << 21;
        // One step right gives ticket 2. A row up would be 2 - 10 = -8, so the choice stays on 2
        // instead of jumping to 1. In the row before, 21 + 10 = 31 is past ticket 30, and the
        // choice stays on 21 in the same way.
        QTest::newRow("↑ on the first row stays") << open + Command::NextTicket + Command::PreviousTicketRow << 2;
        QTest::newRow("↓ then ↑") << open + Command::NextTicketRow + Command::PreviousTicketRow << 1;
    }

    void ticketRows()
    {
        QFETCH(Steps, steps);
        QFETCH(int, ticket);
        TrainerController controller([this] { return m_now; });
        controller.loadBank(m_bankPath);
        for (Command step : steps)
            controller.perform(step);
        // The bank holds only tickets 1 and 2, and yet 11 and 21 can be chosen: the choice runs
        // over the whole grid, and whether a ticket can start is a separate matter.
        QCOMPARE(controller.session().ticket(), ticket);
        QCOMPARE(controller.screen(), Screen::Statistics);
    }

    // What stands in the chooser's place, on a bank of 24 questions (tickets 1 and 2).
    void chooser_data()
    {
        // "ticket" and "underway" stand in for one another: a row has a ticket number or the name
        // of what is running, and the other cell is empty. Plain literals work in these columns
        // because Qt Test converts them to QString.
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QString>("ticket");
        QTest::addColumn<QString>("underway");
        QTest::addColumn<int>("mark");
        QTest::addColumn<QString>("said"); // the start of what a screen reader reads

        using Mark = TrainerController::Chooser::Mark;
        // From ticket 1, two steps choose ticket 3, the first one the shared bank cannot fill.
        const Steps third {Command::NextTicket, Command::NextTicket};
        const Steps marathon {Command::StartMarathon};
        QTest::newRow("a ticket that can start") << Steps {} << "1" << "" << int(Mark::None) << "";
        QTest::newRow("a ticket that cannot") << third << "3" << "" << int(Mark::CannotStart)
                                              << "Билет 3 недоступен. В банке вопросов нет билета 3";
        // 29 steps from ticket 1 reach ticket 30, the last; 1 + 29 = 30.
        QTest::newRow("the last one") << Steps(29, Command::NextTicket) << "30" << "" << int(Mark::CannotStart)
                                      << "Билет 30 недоступен.";
        QTest::newRow("a ticket failed") << failedTest() << "1" << "" << int(Mark::Failed)
                                         << "Билет 1: последняя попытка — тест не пройден";
        QTest::newRow("a failed ticket's review") << failedTest() + Command::ToggleReview << "1" << "" << int(Mark::Failed)
                                    << "Билет 1";
        // During a test the ticket's number stays but carries no mark, even though the same ticket
        // would be marked as failed once the test is over.
        QTest::newRow("in a test, no mark") << Steps {Command::StartOrAnswer} << "1" << "" << int(Mark::None) << "";
        QTest::newRow("a marathon") << marathon << "" << "Марафон" << int(Mark::None) << "";
        QTest::newRow("a marathon under its whole question") << marathon + Command::ShowWholeQuestion << ""
                                                             << "Марафон" << int(Mark::None) << "";
        QTest::newRow("a failed ticket's review under its whole question")
            << failedTest() + Command::ToggleReview + Command::ShowWholeQuestion << "1" << "" << int(Mark::Failed)
            << "Билет 1";
        // One question is answered with nothing ticked before the marathon is stopped, which gives
        // the review a mistake to show. The review still belongs to the marathon, so no ticket
        // number stands there.
        QTest::newRow("its review") << marathon + Command::StartOrAnswer + Command::StopMarathon + Command::ToggleReview
                                    << "" << "Марафон"
                                    << int(Mark::None) << "";
        QTest::newRow("its report chooses, with no mark") << marathon + Command::StopMarathon << "1" << ""
                                                          << int(Mark::None) << "";
        // Ticket 1 was failed just before, but the report on screen is the marathon's, so the
        // number comes back without the failed mark.
        QTest::newRow("a ticket failed, then a marathon's report")
            << failedTest() + Command::StartMarathon + Command::StopMarathon << "1" << "" << int(Mark::None) << "";
        QTest::newRow("a ticket chosen after it") << marathon + Command::StopMarathon + Command::NextTicket << "2"
                                                  << "" << int(Mark::None) << "";
    }

    // Performs the steps, saying yes to the question that stops a marathon, and then compares the
    // controller's chooser() with the row field by field.
    void chooser()
    {
        QFETCH(Steps, steps);
        QFETCH(QString, ticket);
        QFETCH(QString, underway);
        QFETCH(int, mark);
        QFETCH(QString, said);

        TrainerController controller([this] { return m_now; });
        controller.loadBank(m_bankPath);
        // Without this call no ticket would be marked, since marks wait until the bank has been
        // read into questions; chooserWaitsForTheBank() checks that side.
        controller.takeStartupNotes(); // the bank is read into questions
        for (Command step : steps) {
            // A new spy for each step, so that first() below is the prompt raised by this very
            // step and its id is the one to answer.
            QSignalSpy prompted(&controller, &TrainerController::prompted);
            controller.perform(step);
            // «Закончить?» answered yes.
            if (step == Command::StopMarathon)
                controller.answer(prompted.first().first().value<Prompt>().id, true);
        }
        const TrainerController::Chooser shown = controller.chooser();
        QCOMPARE(shown.ticket, ticket);
        QCOMPARE(shown.underway, underway);
        QCOMPARE(int(shown.mark), mark);
        // The visible text and the mark go together: the text is empty exactly when there is no
        // mark.
        QCOMPARE(shown.markText.isEmpty(), mark == int(TrainerController::Chooser::Mark::None));
        // An empty cell has to mean that nothing is said. Every string starts with the empty one,
        // so startsWith() alone would let any text through in those rows.
        QVERIFY2(said.isEmpty() ? shown.markSaid.isEmpty() : shown.markSaid.startsWith(said),
            qPrintable(shown.markSaid));
    }

    // Before the bank is read into questions nothing is marked: the window opens without reading it.
    void chooserWaitsForTheBank()
    {
        // Walks to ticket 3, which cannot start, and looks at its mark before and after the bank
        // is read into questions.
        TrainerController controller([this] { return m_now; });
        controller.loadBank(m_bankPath);
        controller.perform(Command::NextTicket);
        controller.perform(Command::NextTicket);
        // Ticket 3 would be marked if the questions were known, so no mark here shows that
        // loadBank() and the steps have not brought them in.
        QCOMPARE(int(controller.chooser().mark), int(TrainerController::Chooser::Mark::None));
        QSignalSpy changed(&controller, &TrainerController::changed);
        controller.takeStartupNotes();
        // The reading announces itself once through changed(), which tells a listener to ask for
        // the chooser again and find the mark.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(int(controller.chooser().mark), int(TrainerController::Chooser::Mark::CannotStart));
    }

    // F6 picks only among the tickets that can start, and says so when there is none.
    void randomTicket_data()
    {
        // Each row gives the size of the bank, the ticket each draw begins from, the tickets that
        // may come up, and the start of the note shown if there is no other ticket to go to.
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("from");
        QTest::addColumn<QList<int>>("picked");
        QTest::addColumn<QString>("note");

        // Two tickets can start and the current one is not drawn again, which leaves 2 alone. From
        // ticket 30, in the next row, both remain possible.
        QTest::newRow("24 questions, from 1") << 24 << 1 << QList<int> {2} << "";
        QTest::newRow("24 questions, from 30") << 24 << 30 << QList<int> {1, 2} << "";
        // The one ticket there is has already been chosen, so the draw stays on it and says so.
        // From ticket 5 the same bank still offers a move, to ticket 1, and needs no note.
        QTest::newRow("12 questions, from 1") << 12 << 1 << QList<int> {1} << "Другого билета";
        QTest::newRow("12 questions, from 5") << 12 << 5 << QList<int> {1} << "";
        // Five questions do not fill a ticket of twelve, so no ticket can start and the choice
        // stays on 1.
        QTest::newRow("5 questions") << 5 << 1 << QList<int> {1} << "В этом банке нет ни одного билета";
    }

    void randomTicket()
    {
        QFETCH(int, questions);
        QFETCH(int, from);
        QFETCH(QList<int>, picked);
        QFETCH(QString, note);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("questions.tgq"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bankBytes(makeBank(standardQuestions(questions)), BankEncoding::Utf8WithMark));
        file.close();
        TrainerController controller([this] { return m_now; });
        controller.loadBank(path);
        // A fixed seed gives the same 40 draws on each run, so a row cannot pass on one run and
        // fail on the next by chance.
        controller.session().seedRandom(5);
        QSet<int> seen;
        QSignalSpy prompted(&controller, &TrainerController::prompted);
        for (int draw = 0; draw < 40; ++draw) {
            // A draw may have moved the choice, so it is stepped back to the row's ticket before
            // the next one. From 1 to 30 that is 29 steps to the right.
            while (controller.session().ticket() != from)
                controller.perform(controller.session().ticket() < from ? Command::NextTicket : Command::PreviousTicket);
            controller.perform(Command::RandomTicket);
            seen << controller.session().ticket();
        }
        // Comparing sets works both ways: no ticket outside the row's list was drawn, and each one
        // inside it came up at least once.
        QCOMPARE(seen, QSet<int>(picked.begin(), picked.end()));
        if (note.isEmpty()) {
            QVERIFY(prompted.isEmpty());
            return;
        }
        // One note for each of the 40 draws, and none from the steps that return to the starting
        // ticket.
        QCOMPARE(prompted.size(), 40);
        const auto prompt = prompted.first().first().value<Prompt>();
        QCOMPARE(prompt.kind, Prompt::Kind::Information);
        QVERIFY2(prompt.text.startsWith(note), qPrintable(prompt.text));
    }

    // F6 and F7 do nothing during a test: not offered, and a screen reader is told why.
    void notDuringATest_data()
    {
        // "offered" is what offers() should answer; the rows with false go on to perform the
        // command anyway.
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<Command>("command");
        QTest::addColumn<bool>("offered");

        QTest::newRow("F6 at the start") << Steps {} << Command::RandomTicket << true;
        QTest::newRow("F7 on the report") << failedTest() << Command::StartMarathon << true;
        QTest::newRow("F6 in a test") << Steps {Command::StartOrAnswer} << Command::RandomTicket << false;
        QTest::newRow("F7 in a test") << Steps {Command::StartOrAnswer} << Command::StartMarathon << false;
        QTest::newRow("F6 in a marathon") << Steps {Command::StartMarathon} << Command::RandomTicket << false;
        // The review counts as part of a test here, although the report one step before it does
        // offer the marathon.
        QTest::newRow("F7 in the review") << failedTest() + Command::ToggleReview << Command::StartMarathon << false;
        QTest::newRow("F6 under a test's whole question")
            << Steps {Command::StartOrAnswer, Command::ShowWholeQuestion} << Command::RandomTicket << false;
    }

    void notDuringATest()
    {
        QFETCH(Steps, steps);
        QFETCH(Command, command);
        QFETCH(bool, offered);

        TrainerController controller([this] { return m_now; });
        controller.loadBank(m_bankPath);
        for (Command step : steps)
            controller.perform(step);
        QCOMPARE(controller.offers(command), offered);
        // An offered command is not performed, as what it does is checked in other tests.
        if (offered)
            return;
        const Screen before = controller.screen();
        const int ticket = controller.session().ticket();
        QSignalSpy announced(&controller, &TrainerController::announced);
        // Performed although it is not offered, as a key press would do. The screen and the ticket
        // must stay as they were, and one announcement gives the reason.
        controller.perform(command);
        QCOMPARE(controller.screen(), before);
        QCOMPARE(controller.session().ticket(), ticket);
        QCOMPARE(announced.size(), 1);
        QVERIFY2(announced.first().first().toString().contains(QStringLiteral("недоступен во время теста")),
            qPrintable(announced.first().first().toString()));
    }

    // A drill done to its end goes back to the report it came from, which can still be reviewed and saved.
    void drillEndsOnTheReport()
    {
        // Fails a whole test, drills its mistakes until none is left, and checks that the report
        // is back unchanged with its commands still working.
        TrainerController controller([this] { return m_now; });
        controller.loadBank(m_bankPath);
        for (Command step : failedTest() + Command::ToggleDrill)
            controller.perform(step);
        // Kept from before the drill's answers, so that the comparison after the loop shows they
        // did not alter the report.
        const QString report = controller.reportCopy().text;
        while (controller.screen() == Screen::Drill) {
            const QList<bool> &key = controller.session().drill().current().question.key;
            // Ticks are numbered from 1 and the key from 0, so answer k is looked up at k - 1:
            // tick 1 is set when key[0] is true.
            for (int k = 1; k <= key.size(); ++k)
                if (key[k - 1])
                    controller.setTick(k, true);
            controller.perform(Command::StartOrAnswer); // answered right
            controller.perform(Command::StartOrAnswer); // on to the next
        }
        QCOMPARE(controller.screen(), Screen::Report);
        QCOMPARE(controller.reportCopy().text, report);
        // Seeing the report is not enough: saving is passed on to the window only where there is a
        // report to save, so the request shows that the report is really in force.
        QSignalSpy windowAsked(&controller, &TrainerController::windowAsked);
        controller.perform(Command::SaveReport);
        QCOMPARE(windowAsked.size(), 1);
        controller.perform(Command::ToggleReview);
        QCOMPARE(controller.screen(), Screen::Review);
    }

    // The candidate's name heads the copy; the settings keep it only once one is entered.
    void candidateName()
    {
        // A second handle on the settings file the controllers use. The "report" group is removed
        // and synced first, so a name left by an earlier run cannot answer for this one.
        QSettings settings(Settings::path(), QSettings::IniFormat);
        settings.remove(QStringLiteral("report"));
        settings.sync();
        TrainerController controller([this] { return m_now; });
        controller.loadBank(m_bankPath);
        controller.start();
        for (Command step : failedTest())
            controller.perform(step);
        // Nothing has been entered yet, not even an empty name, so the question is still open.
        QVERIFY(!controller.candidateNameAsked());

        // A name of spaces counts as an answer: the question is settled, but nothing is stored and
        // the copy gets no line for the candidate.
        controller.setCandidateName(QStringLiteral("  "));
        QVERIFY(controller.candidateNameAsked());
        settings.sync();
        QVERIFY(!settings.contains(QStringLiteral("report/candidateName")));
        QVERIFY(!controller.reportCopy().text.contains(QStringLiteral("Кандидат")));

        // Spaces at the ends are dropped and a run of them inside becomes one, and this tidied
        // form is what is shown, copied and stored.
        controller.setCandidateName(QStringLiteral(" Иван  Петров "));
        QCOMPARE(controller.candidateName(), QStringLiteral("Иван Петров"));
        QVERIFY(controller.reportCopy().text.contains(QStringLiteral("Иван Петров")));
        // Synced before the file is looked at, so that the check sees what the controller has
        // written.
        settings.sync();
        QCOMPARE(settings.value(QStringLiteral("report/candidateName")).toString(), QStringLiteral("Иван Петров"));

        // The next run knows it and does not ask again.
        TrainerController next([this] { return m_now; });
        // This controller is given no bank and no name, so what it knows can only come from the
        // settings.
        next.start();
        QCOMPARE(next.candidateName(), QStringLiteral("Иван Петров"));
        QVERIFY(next.candidateNameAsked());
        // Clears the group again, so the stored name does not reach the tests that follow.
        settings.remove(QStringLiteral("report"));
    }

    // After a save the report says where the file went until another test ends; its folder is offered next.
    void reportSaved()
    {
        QSettings settings(Settings::path(), QSettings::IniFormat);
        // A folder remembered from an earlier run would break the check below that none is offered
        // at first.
        settings.remove(QStringLiteral("report"));
        settings.sync();
        TrainerController controller([this] { return m_now; });
        controller.loadBank(m_bankPath);
        for (Command step : failedTest())
            controller.perform(step);
        QCOMPARE(controller.savedLine(), QString());
        QCOMPARE(controller.saveFolder(), QString());

        const QString path = m_dir.filePath(QStringLiteral("отчёты/Отчёт.pdf"));
        QSignalSpy announced(&controller, &TrainerController::announced);
        // Called directly with a path, the way a finished save is reported. No file is written and
        // the folder does not exist: the controller works from the path alone.
        controller.reportSaved(path);
        QCOMPARE(controller.savedLine(), QStringLiteral("Отчёт сохранён: ") + path);
        QCOMPARE(announced.size(), 1);
        QCOMPARE(controller.saveFolder(), m_dir.filePath(QStringLiteral("отчёты")));
        // Not under the review, nor after the next test.
        controller.perform(Command::ToggleReview);
        QCOMPARE(controller.savedLine(), QString());
        // The same command closes the review, and the line returns with the report, so it was
        // hidden and not forgotten.
        controller.perform(Command::ToggleReview);
        QVERIFY(!controller.savedLine().isEmpty());
        for (Command step : failedTest())
            controller.perform(step);
        // The first Enter of the list left the report for a new test and the other twelve finished
        // it. The new report has not been saved, so its line is empty, while the folder is kept
        // for the next save.
        QCOMPARE(controller.savedLine(), QString());
        QCOMPARE(controller.saveFolder(), m_dir.filePath(QStringLiteral("отчёты")));
        settings.remove(QStringLiteral("report"));
    }

    // The README's and the man page's key tables name the keys the table binds, and no others.
    void keysDocumented_data()
    {
        // The documents are read while the rows are built, so a file that cannot be opened stops
        // the program here, before any comparison.
        QTest::addColumn<QStringList>("documented");
        QTest::newRow("README") << readmeKeys();
        QTest::newRow("taigus(1)") << manPageKeys();
    }

    // Compares the two lists in both directions: the first loop finds a bound key that a document
    // leaves out, the second a documented key that is no longer bound.
    void keysDocumented()
    {
        QFETCH(QStringList, documented);
        // The zoom takes its own keys before the table.
        const QStringList zoomKeys {QStringLiteral("Ctrl+Plus"), QStringLiteral("Ctrl+="),
            QStringLiteral("Ctrl+Minus"), QStringLiteral("Ctrl+0")};
        // The zoom keys are allowed only in the second loop. They are not in the table, so they
        // may be documented without being bound, and the test does not insist that they are.
        QStringList bound = boundKeyNames();
        for (const QString &key : bound)
            QVERIFY2(documented.contains(key), qPrintable(key + QStringLiteral(" is not documented")));
        for (const QString &key : documented)
            QVERIFY2(bound.contains(key) || zoomKeys.contains(key), qPrintable(key + QStringLiteral(" is not bound")));
    }

private:
    // Key names as the help gives them, from a cell of keys in either document.
    static QStringList keyNames(QString cell)
    {
        // The documents use English key names while boundKeyNames() gives arrows and translated
        // names; a token not listed here is kept as it is.
        static const QHash<QString, QString> Aliases {{QStringLiteral("Left"), QStringLiteral("←")},
            {QStringLiteral("Right"), QStringLiteral("→")}, {QStringLiteral("Up"), QStringLiteral("↑")},
            {QStringLiteral("Down"), QStringLiteral("↓")}, {QStringLiteral("Escape"), QStringLiteral("Esc")},
            {QStringLiteral("Space"), QStringLiteral("Пробел")}};
        // Remarks in brackets go first, since their words would otherwise be split up and taken
        // for keys.
        cell.remove(QRegularExpression(QStringLiteral("\\([^)]*\\)")));
        // The range is closed up to "1…6" before the split, because spaces separate keys there. "1
        // .. 6" would otherwise fall apart into "1", ".." and "6"; after the split it gets its
        // spaces back to match the table's name.
        cell.replace(QRegularExpression(QStringLiteral("\\b1\\s*(…|\\.\\.)\\s*6\\b")), QStringLiteral("1…6"));
        QStringList names;
        // Keys are parted by spaces, commas, slashes or the word "or". "Left / Right" gives two
        // tokens, which become ← and →.
        for (QString token : cell.split(QRegularExpression(QStringLiteral("[\\s,/]+|\\bor\\b")), Qt::SkipEmptyParts)) {
            if (token == QStringLiteral("1…6"))
                token = QStringLiteral("1 … 6");
            names << Aliases.value(token, token);
        }
        return names;
    }

    static QString sourceFile(const QString &name)
    {
        // SOURCE_DIR has to be a string literal set by the build, as it is joined to the slash at
        // compile time.
        QFile file(QStringLiteral(SOURCE_DIR "/") + name);
        // QVERIFY returns without a value and so cannot be used in a function that returns one;
        // qFatal ends the run instead of letting an empty text pass for a document.
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(name));
        return QString::fromUtf8(file.readAll());
    }

    // The first column of every "| Key | Does |" table.
    static QStringList readmeKeys()
    {
        QStringList keys;
        // Set by the header row and cleared by the first line that does not begin with a bar, so
        // other tables in the document are left out and several key tables add up in one list.
        bool inTable = false;
        for (const QString &line : sourceFile(QStringLiteral("README.md")).split(u'\n')) {
            if (line.startsWith(QStringLiteral("| Key | Does |"))) {
                inTable = true;
                continue;
            }
            if (!line.startsWith(u'|')) {
                inTable = false;
                continue;
            }
            // Skips the rule under the header. As the line begins with a bar, section 0 is the
            // empty text before it and section 1 is the first column.
            if (inTable && !line.startsWith(QStringLiteral("|---")))
                keys << keyNames(line.section(u'|', 1, 1));
        }
        return keys;
    }

    // The bold words of the KEYS section's tags, their quoted separators dropped.
    static QStringList manPageKeys()
    {
        QStringList keys;
        const QString page = sourceFile(QStringLiteral("packaging/man/taigus.1"));
        // Takes what follows the KEYS heading up to the next section heading. If the heading is
        // missing the text is empty, no keys are found, and the test fails on the first bound key.
        const QString section = page.section(QStringLiteral(".SH KEYS\n"), 1).section(QStringLiteral("\n.SH "), 0, 0);
        const QStringList lines = section.split(u'\n');
        // A tag stands on the line after its .TP, so the loop stops one line early and lines[i +
        // 1] stays in range.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            if (lines[i] != QStringLiteral(".TP"))
                continue;
            QString tag = lines[i + 1];
            // Removes the font macro in front, .B or .BR, which would otherwise be read as a key.
            tag.remove(QRegularExpression(QStringLiteral("^\\.BR? ")));
            // Must come before the next line drops quoted text: '1 " .. " 6' has to keep its dots
            // to be recognised as a range, and would otherwise leave "1" and "6" as two keys.
            tag.replace(QStringLiteral("\" .. \""), QStringLiteral(" .. "));
            tag.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"")));
            keys << keyNames(tag);
        }
        return keys;
    }

    // Holds the shared bank and gives reportSaved() its paths; the folder is removed when the test
    // object is destroyed.
    QTemporaryDir m_dir;
    QString m_bankPath;
    // The time handed to the controllers. The lambdas capture this and read the field at each
    // call, so a test that changed it would move the clock of a controller already built.
    std::chrono::nanoseconds m_now {std::chrono::hours(1)};
};

QTEST_GUILESS_MAIN(TestScreens)
#include "tst_screens.moc"
