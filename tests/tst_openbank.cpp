// Another bank opened between tests, on the controller alone: no window, no
// QApplication. What opens, what is refused and why, what the candidate
// keeps, and the list of recent banks.

#include "bankbuilder.h"
#include "prompt.h"
#include "recentbanks.h"
#include "settings.h"
#include "temporaryhome.h"
#include "trainercontroller.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Lets a Screen travel in a QVariant, as the test data column in opening_data() needs. It has to
// stand outside any namespace.
Q_DECLARE_METATYPE(Screen)

namespace {

// A global, so it is constructed before main() and before any controller exists.
const TemporaryHome home;

// Writes UTF-8 with its byte order mark, the same three bytes that begin the handmade "not text"
// row.
QByteArray utf8Bank(const QList<BankQuestion> &questions)
{
    return bankBytes(makeBank(questions), BankEncoding::Utf8WithMark);
}

// count questions, those numbered in broken with a single answer.
QByteArray bankWithBroken(int count, const QList<int> &broken)
{
    QList<BankQuestion> questions = standardQuestions(count);
    // Numbers count from 1 and must lie within count: 14 changes index 13, the second question of
    // ticket 2. One such question is enough to keep its whole ticket from starting.
    for (int number : broken)
        questions[number - 1].answers = {QStringLiteral("Единственный ответ")};
    return utf8Bank(questions);
}

} // namespace

// The tests share one temporary folder. start.tgq is written anew before each run and other.tgq by
// the tests that need it, so no row depends on the file another one left.
class TestOpenBank : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // A failure here makes Qt Test skip all the tests, which could not write their banks
        // anyway.
        QVERIFY(m_dir.isValid());
    }

    void init()
    {
        // Runs before every data row too. The recent banks are kept in this file, so removing it
        // lets a refused row expect an empty list.
        QFile::remove(Settings::path());
        m_startPath = write(QStringLiteral("start.tgq"), utf8Bank(standardQuestions(24)));
    }

    // The candidate failed ticket 2 of the start bank, so the report is up,
    // then opens another; a null file is one that is not there.
    void opening_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<int>("ticket");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<QStringList>("toldParts"); // in one warning; none told when empty

        const QString other = QStringLiteral("other.tgq");
        const QString start = QStringLiteral("start.tgq");
        // Shared by the rows that are refused: each must also say that the former bank stays open.
        const QStringList kept {QStringLiteral("Открытым остался прежний банк «start.tgq»")};
        QTest::newRow("a sound bank") << utf8Bank(standardQuestions(36)) << true << Screen::Start << 1 << other
                                      << QStringList();
        // Question 14 belongs to ticket 2, questions 13 to 24. Ticket 1 can still start, so the
        // bank opens with a warning.
        QTest::newRow("a bank with one broken ticket opens, and says which")
            << bankWithBroken(24, {14}) << true << Screen::Start << 1 << other
            << QStringList {QStringLiteral("Эти билеты нельзя начать: 2.")};
        // A null QByteArray stands for the missing file, which is not the same as an empty one.
        // The slash in the expected text shows that the path is told, not just the name.
        QTest::newRow("missing") << QByteArray() << false << Screen::Report << 2 << start
                                 << QStringList {QStringLiteral("/other.tgq"), kept.first()};
        QTest::newRow("not text: its line and column")
            << QByteArray("\xEF\xBB\xBF[1]\nque=\x01\x00\x02\n", 13) << false << Screen::Report << 2 << start
            << QStringList {QStringLiteral("/other.tgq»"), QStringLiteral("строка 2, столбец 6: нулевой байт"), kept.first()};
        // Twelve questions make a single ticket, so one broken question leaves nothing to start
        // and the bank is refused.
        QTest::newRow("every ticket broken: the first error located")
            << bankWithBroken(12, {3}) << false << Screen::Report << 2 << start
            << QStringList {QStringLiteral("нет ни одного билета, который можно начать"), QStringLiteral("/other.tgq:"),
                   QStringLiteral(": ошибка: "), kept.first()};
        // Five questions do not fill one ticket of twelve.
        QTest::newRow("fewer questions than a ticket")
            << utf8Bank(standardQuestions(5)) << false << Screen::Report << 2 << start
            << QStringList {QStringLiteral("а в банке их 5"), kept.first()};
    }

    void opening()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, opened);
        QFETCH(Screen, screen);
        QFETCH(int, ticket);
        QFETCH(QString, shownName);
        QFETCH(QStringList, toldParts);

        const QString path = bytes.isNull() ? m_dir.filePath(QStringLiteral("other.tgq"))
                                            : write(QStringLiteral("other.tgq"), bytes);
        // Earlier rows write other.tgq into the same folder, so it has to be removed for the file
        // to be really missing.
        if (bytes.isNull())
            QFile::remove(path);
        TrainerController controller;
        controller.loadBank(m_startPath);
        controller.takeStartupNotes();
        // Moves from ticket 1 to 2, so a refusal that keeps ticket 2 can be told from an opening
        // that goes back to 1.
        controller.perform(Command::NextTicket);
        // The <= gives one step more than there are questions: the first starts the ticket and the
        // other twelve answer with nothing ticked, which fails it.
        for (int k = 0; k <= QuestionsPerTicket; ++k)
            controller.perform(Command::StartOrAnswer);
        QCOMPARE(controller.screen(), Screen::Report);
        QCOMPARE(controller.session().ticketPassed(2), std::optional(false));

        // Attached only now, so it counts the prompts of openBank() and none from loading or from
        // the test just taken.
        QSignalSpy prompted(&controller, &TrainerController::prompted);
        QCOMPARE(controller.openBank(path), opened);
        QCOMPARE(controller.screen(), screen);
        QCOMPARE(controller.session().ticket(), ticket);
        QCOMPARE(controller.shownBankName(), shownName);
        // The old bank's marks and mistakes go with it, and stay when it stays.
        QCOMPARE(controller.session().ticketPassed(2), opened ? std::nullopt : std::optional(false));
        QCOMPARE(controller.session().mistakes().isEmpty(), opened);
        // True either way, because both banks lie in the same folder.
        QCOMPARE(controller.bankFolder(), m_dir.path());

        // Exactly one warning or none; a second box for the same refusal would fail here.
        QCOMPARE(prompted.size(), toldParts.isEmpty() ? 0 : 1);
        if (!toldParts.isEmpty()) {
            const auto prompt = prompted.first().first().value<Prompt>();
            QCOMPARE(prompt.kind, Prompt::Kind::Warning);
            // Parts are compared and not the whole text, since the temporary folder's path differs
            // from run to run.
            for (const QString &part : toldParts)
                QVERIFY2(prompt.text.contains(part), qPrintable(prompt.text));
        }
        // The new bank's tickets start; after a refusal, the old one's still do.
        controller.perform(Command::StartOrAnswer);
        QCOMPARE(controller.screen(), Screen::Test);
        // The first question of the ticket: 1 for ticket 1 of the new bank, (2 - 1) * 12 + 1 = 13
        // for ticket 2 of the old one.
        QCOMPARE(controller.session().test().current().number, (ticket - 1) * QuestionsPerTicket + 1);
        // Only a bank opened is remembered.
        QCOMPARE(controller.recentBanks(), opened ? QStringList {path} : QStringList());
    }

    // Another bank only between tests: never in a test, the review or the drill.
    void onlyBetweenTests_data()
    {
        QTest::addColumn<QList<Command>>("steps");
        QTest::addColumn<bool>("opens");
        // No steps at all: the controller is still on the start screen.
        QTest::newRow("start") << QList<Command> {} << true;
        QTest::newRow("statistics") << QList<Command> {Command::ToggleStatistics} << true;
        QTest::newRow("test") << QList<Command> {Command::StartOrAnswer} << false;
        QTest::newRow("marathon") << QList<Command> {Command::StartMarathon} << false;
        // Thirteen times the same command: one starts the ticket and twelve answer it, which ends
        // at the report. The review and the drill go on from there.
        QList<Command> review(QuestionsPerTicket + 1, Command::StartOrAnswer);
        QTest::newRow("report") << review << true;
        QTest::newRow("review") << review + QList<Command> {Command::ToggleReview} << false;
        QTest::newRow("drill") << review + QList<Command> {Command::ToggleDrill} << false;
    }

    void onlyBetweenTests()
    {
        QFETCH(QList<Command>, steps);
        QFETCH(bool, opens);
        const QString other = write(QStringLiteral("other.tgq"), utf8Bank(standardQuestions(12)));
        TrainerController controller;
        controller.loadBank(m_startPath);
        for (Command step : steps)
            controller.perform(step);
        const Screen before = controller.screen();
        // Made after the steps, so only the OpenBank command below is counted.
        QSignalSpy windowAsked(&controller, &TrainerController::windowAsked);
        // Both ways in are tried: the command must not ask for the window, and openBank() called
        // directly must refuse as well.
        controller.perform(Command::OpenBank);
        QCOMPARE(windowAsked.size(), opens ? 1 : 0);
        QCOMPARE(controller.openBank(other), opens);
        QCOMPARE(controller.bankFileName(), opens ? QStringLiteral("other.tgq") : QStringLiteral("start.tgq"));
        // Compared only on a refusal, since opening a bank leads to the start screen from wherever
        // it was done.
        if (!opens)
            QCOMPARE(controller.screen(), before);
    }

    // Most recent first, each bank once however it is spelt, five at most.
    void recentOrder_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QStringList>("after");

        QTest::newRow("the first") << QStringList() << QStringLiteral("/b/a.tgq") << QStringList {QStringLiteral("/b/a.tgq")};
        QTest::newRow("a new one goes first")
            << QStringList {QStringLiteral("/b/a.tgq")} << QStringLiteral("/b/c.tgq")
            << QStringList {QStringLiteral("/b/c.tgq"), QStringLiteral("/b/a.tgq")};
        QTest::newRow("one opened again moves up, not twice")
            << QStringList {QStringLiteral("/1.tgq"), QStringLiteral("/2.tgq"), QStringLiteral("/3.tgq")}
            << QStringLiteral("/3.tgq")
            << QStringList {QStringLiteral("/3.tgq"), QStringLiteral("/1.tgq"), QStringLiteral("/2.tgq")};
        // The path is cleaned before it is compared: /b/./x/../a.tgq becomes /b/a.tgq, so the list
        // keeps its length and order.
        QTest::newRow("another spelling of the same file")
            << QStringList {QStringLiteral("/b/a.tgq"), QStringLiteral("/c.tgq")} << QStringLiteral("/b/./x/../a.tgq")
            << QStringList {QStringLiteral("/b/a.tgq"), QStringLiteral("/c.tgq")};
        // The new path goes in front and the list is cut back to five, so /5.tgq at the end falls
        // out.
        QTest::newRow("the sixth drops the oldest")
            << QStringList {QStringLiteral("/1.tgq"), QStringLiteral("/2.tgq"), QStringLiteral("/3.tgq"),
                   QStringLiteral("/4.tgq"), QStringLiteral("/5.tgq")}
            << QStringLiteral("/6.tgq")
            << QStringList {QStringLiteral("/6.tgq"), QStringLiteral("/1.tgq"), QStringLiteral("/2.tgq"),
                   QStringLiteral("/3.tgq"), QStringLiteral("/4.tgq")};
        // The expected path is worked out at run time, as it depends on the folder the test is
        // started in.
        QTest::newRow("a relative path is kept absolute")
            << QStringList() << QStringLiteral("a.tgq") << QStringList {QDir::current().absoluteFilePath(QStringLiteral("a.tgq"))};
    }

    void recentOrder()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, opened);
        QFETCH(QStringList, after);
        // withRecentBank() works on the list alone, so the order can be tested with paths that
        // name no files.
        QCOMPARE(withRecentBank(before, opened), after);
    }

    // The list is a setting: nothing is written at start-up nor by a refusal,
    // and each bank opened heads it, across controllers.
    void recentWrittenOnlyOnOpening()
    {
        {
            TrainerController controller;
            controller.loadBank(m_startPath);
            controller.start();
            // A refused bank leaves no settings file behind, and neither do loadBank() and start()
            // before it.
            QVERIFY(!controller.openBank(m_dir.filePath(QStringLiteral("absent.tgq"))));
            QVERIFY(!QFile::exists(Settings::path()));
        }
        // Prepending leaves the paths as bank6 to bank1, so the loop below opens bank6 first and
        // bank1 last.
        QStringList paths;
        for (int n = 1; n <= 6; ++n)
            paths.prepend(write(QStringLiteral("bank%1.tgq").arg(n), utf8Bank(standardQuestions(12))));
        {
            TrainerController controller;
            controller.loadBank(m_startPath);
            for (const QString &path : std::as_const(paths))
                QVERIFY(controller.openBank(path));
        }
        // A new controller that has opened nothing itself, so its list can only come from the
        // stored settings. The start bank it loads is not in the list: loading is not opening.
        TrainerController later;
        later.loadBank(m_startPath);
        QVERIFY(QFile::exists(Settings::path()));
        // Reversed, the paths run from bank1, the last opened, to bank6. The first five are
        // expected, and bank6, the oldest, has dropped out.
        std::reverse(paths.begin(), paths.end());
        QCOMPARE(later.recentBanks(), paths.mid(0, RecentBankCount));
    }

private:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        // Opening with WriteOnly empties a file that is already there. A failure ends the run
        // through qFatal(), because QVERIFY returns without a value and cannot stand in a function
        // that returns a QString.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        // The QFile closes as it goes out of scope, so the bytes are flushed before the caller
        // opens the path.
        return path;
    }

    // The folder and the banks in it are removed when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_startPath;
};

// Runs on a QCoreApplication, where creating a widget would abort, so the tests also show that the
// controller works without a window.
QTEST_GUILESS_MAIN(TestOpenBank)
#include "tst_openbank.moc"
