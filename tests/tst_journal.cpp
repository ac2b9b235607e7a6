// The journal with no window: what a session's answers and tests leave in it
// and what it tells of them, its schema's versions, the banks kept apart, and
// its faults: a damaged or newer file, a folder that cannot be made, two
// trainers writing at once, a trainer killed mid-test, a disk that fills up.

#include "bankbuilder.h"
#include "bankidentity.h"
#include "examrules.h"
#include "journal.h"
#include "journalerror.h"
#include "journalloading.h"
#include "journalopening.h"
#include "journalrecorder.h"
#include "journalschema.h"
#include "session.h"
#include "journaltexts.h"
#include "rawdatabase.h"
#include "statisticstexts.h"
#include "temporaryhome.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// Nothing here may reach the real home.
const TemporaryHome home;

const QString BankName = QStringLiteral("questions.tgq");

QString standardBank()
{
    return makeBank(standardQuestions(360));
}

// A folder for one test's journal, with a clock the test sets.
class JournalFolder
{
public:
    QString path() const { return m_dir.filePath(QStringLiteral("journal.sqlite")); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    JournalClock clock()
    {
        return [this] { return now; };
    }
    std::unique_ptr<Journal> open(const QString &bank = standardBank())
    {
        auto journal = std::make_unique<Journal>(path(), clock());
        journal->setBank(bankHash(bank), BankName);
        return journal;
    }

    QDateTime now {QDate(2025, 3, 3), QTime(10, 0)};

private:
    QTemporaryDir m_dir;
};

// A session on a bank whose answers and tests go into the journal.
class RecordedCandidate
{
public:
    RecordedCandidate(JournalStore &journal, const QString &bank)
        : session([this] { return clock; })
        , recorder(journal, [this](const JournalError &error) { failures << journalErrorText(error); })
    {
        session.setBankText(bank);
        session.setListener(&recorder);
    }

    // Answers the questions of the test under way, each right (as its key
    // says, wherever its answers are shown) but at the places given, where
    // nothing is ticked, until the count is reached.
    void answer(const QList<int> &wrongPlaces, int count = 1000)
    {
        for (int i = 0; i < count && session.mode() == ExamSession::Mode::Testing; ++i) {
            const bool wrong = wrongPlaces.contains(session.test().place());
            const QList<bool> &key = session.test().current().key;
            for (int k = 1; k <= key.size(); ++k)
                session.setTick(k, !wrong && key[k - 1]);
            clock += 5s;
            session.startOrAnswer();
        }
    }
    void takeTicket(int ticket, const QList<int> &wrongPlaces)
    {
        session.stepTicket(ticket - session.ticket());
        session.startOrAnswer();
        answer(wrongPlaces);
    }

    std::chrono::nanoseconds clock = 1h;
    ExamSession session;
    JournalRecorder recorder;
    QStringList failures;
};

QList<int> numbersOf(const QList<HardQuestion> &hardest)
{
    QList<int> numbers;
    for (const HardQuestion &question : hardest)
        numbers << question.question;
    return numbers;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}


// A child process of tests/journalchild.cpp, its lines read as they come.
class ChildTrainer
{
public:
    ChildTrainer(const QString &journal, const QString &bankFile, int tests, qint64 room = 0)
    {
        QStringList arguments {journal, bankFile, QString::number(tests)};
        if (room > 0)
            arguments << QString::number(room);
        m_process.setProgram(QStringLiteral(JOURNAL_CHILD));
        m_process.setArguments(arguments);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        if (!m_process.waitForStarted())
            qFatal("the child trainer did not start");
    }
    ~ChildTrainer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Lines printed so far.
    QStringList lines()
    {
        m_output += m_process.readAllStandardOutput();
        const qsizetype complete = m_output.lastIndexOf('\n');
        return complete < 0 ? QStringList() : QString::fromUtf8(m_output.first(complete)).split(u'\n');
    }
    // The last "answered N" printed, 0 before the first.
    int answered()
    {
        const QStringList printed = lines();
        for (auto line = printed.crbegin(); line != printed.crend(); ++line)
            if (line->startsWith(QLatin1StringView("answered ")))
                return line->mid(9).toInt();
        return 0;
    }
    bool finish()
    {
        return m_process.waitForFinished(60000) && m_process.exitStatus() == QProcess::NormalExit
            && m_process.exitCode() == 0;
    }
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
    QByteArray m_output;
};

} // namespace

class TestJournal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void recordsWhatTheSessionTells();
    void hardestQuestions_data();
    void hardestQuestions();
    void banksAreKeptApart();
    void forgottenByAnotherTrainerMidTest();
    void bankIdentity();
    void upgradesFromEveryOlderVersion_data();
    void upgradesFromEveryOlderVersion();
    void badFileIsSetAside_data();
    void badFileIsSetAside();
    void unusablePlaceKeepsNoJournal_data();
    void unusablePlaceKeepsNoJournal();
    void twoTrainersAtOnce();
    void killedMidTestKeepsEveryAnswer();
    void fullDiskStopsOnlyTheJournal();
    void statisticsTexts();
};

void TestJournal::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")));
    QVERIFY(journalPath().startsWith(home.path()));
}

void TestJournal::recordsWhatTheSessionTells()
{
    JournalFolder folder;
    const QString bank = standardBank();
    {
        std::unique_ptr<Journal> journal = folder.open();
        RecordedCandidate candidate(*journal, bank);
        // Day 1: ticket 1 passed with 10 right, ticket 2 failed with 9.
        candidate.takeTicket(1, {2, 5});
        candidate.takeTicket(2, {5, 7, 9});
        // Day 2: ticket 1 again, 11 right.
        folder.now = folder.now.addDays(1);
        candidate.takeTicket(1, {5});
        // Day 3: a marathon with shuffled answers stopped after three, the
        // second answered wrong with the bank's second answer ticked.
        folder.now = folder.now.addDays(1);
        candidate.session.setShuffleAnswers(true);
        candidate.session.seedRandom(6);
        candidate.session.startMarathon();
        candidate.answer({}, 1);
        const Question shown = candidate.session.test().current();
        QCOMPARE(shown.answers.indexOf(QStringLiteral("Ответ 2.2")), 0); // moved
        candidate.session.setTick(int(shown.answers.indexOf(QStringLiteral("Ответ 2.2"))) + 1, true);
        candidate.session.startOrAnswer();
        candidate.answer({}, 1);
        candidate.session.stopMarathon();
        candidate.session.setShuffleAnswers(false);
        // Then ticket 3, cut short after four answers, the second wrong.
        candidate.session.stepTicket(+2);
        candidate.session.startOrAnswer();
        candidate.answer({2}, 4);
        QVERIFY(candidate.failures.isEmpty());
    }

    // Read back by another journal on the same file, as the next run would.
    std::unique_ptr<Journal> journal = folder.open();
    const JournalStatistics statistics = journal->statistics();
    // Finished: three tickets and the marathon; the cut test is not one.
    QCOMPARE(statistics.tests, 4);
    QCOMPARE(statistics.ticketTests, 3);
    QCOMPARE(statistics.ticketTestsPassed, 2);
    // 36 ticket answers, the marathon's 3, the cut test's 4.
    QCOMPARE(statistics.answered, 43);
    QCOMPARE(statistics.answeredRight, 10 + 9 + 11 + 2 + 3);

    const TicketRecord &first = statistics.tickets[0];
    QCOMPARE(first.tests, 2);
    QCOMPARE(first.lastRight, 11);
    QVERIFY(first.lastPassed);
    QCOMPARE(first.bestRight, 11);
    // Last asked: 1 and 3 right and 2 wrong in the marathon; 4-12 on day 2, 5 wrong.
    QCOMPARE(first.ready, 10);
    const TicketRecord &second = statistics.tickets[1];
    QCOMPARE(second.tests, 1);
    QCOMPARE(second.lastRight, 9);
    QVERIFY(!second.lastPassed);
    QCOMPARE(second.ready, 9);
    const TicketRecord &third = statistics.tickets[2];
    QCOMPARE(third.tests, 0);
    QCOMPARE(third.ready, 3);
    QCOMPARE(statistics.readyQuestions(), 22);
    QCOMPARE(journal->lastTicketVerdicts(), (QMap<int, bool> {{1, true}, {2, false}}));

    // Missed twice: 2 (last in the marathon) and 5 (last on day 2); then once
    // each, the latest first: 26 in the cut test, 21, 19 and 17 on day 1.
    QCOMPARE(numbersOf(statistics.hardest), (QList<int> {2, 5, 26, 21, 19, 17}));
    QCOMPARE(statistics.hardest[0].misses, 2);
    QCOMPARE(statistics.hardest[0].asked, 3);
    QCOMPARE(statistics.hardest[1].asked, 2);
    QCOMPARE(journal->hardestQuestions(3), statistics.hardest.first(3));

    QCOMPARE(statistics.days.size(), 3);
    QCOMPARE(statistics.days[0].day, QDate(2025, 3, 3));
    QCOMPARE(statistics.days[0].tests, 2);
    QCOMPARE(statistics.days[0].answered, 24);
    QCOMPARE(statistics.days[0].right, 19);
    QCOMPARE(statistics.days[1].right, 11);
    QCOMPARE(statistics.days[2].tests, 1);
    QCOMPARE(statistics.days[2].answered, 3);
    QCOMPARE(statistics.days[2].right, 2);

    // The rows themselves: ticks in the bank's order however they were shown,
    // and the cut test's row without an end.
    RawDatabase raw(folder.path());
    QCOMPARE(
        raw.value(QStringLiteral("SELECT ticks FROM answers WHERE question = 2 ORDER BY id DESC LIMIT 1")).toString(),
        QStringLiteral("010"));
    QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM tests WHERE ended_at IS NULL")).toInt(), 1);
    QCOMPARE(raw.value(QStringLiteral("SELECT kind || ticket FROM tests ORDER BY id DESC LIMIT 1")).toString(),
        QStringLiteral("ticket3"));
    QCOMPARE(raw.value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
}

void TestJournal::hardestQuestions_data()
{
    // Answers in the order given: +n right, -n missed.
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QList<int>>("hardest");

    QTest::newRow("the most missed first") << QList<int> {-9, -7, -3, -7, -3, -7} << QList<int> {7, 3, 9};
    QTest::newRow("ties: the most recently missed first") << QList<int> {-4, -8, -6} << QList<int> {6, 8, 4};
    QTest::newRow("a right answer since is no miss") << QList<int> {-5, -6, +5, +5} << QList<int> {6, 5};
    QTest::newRow("never missed, never hard") << QList<int> {+1, +1, -2, +3} << QList<int> {2};
    QTest::newRow("none missed") << QList<int> {+1, +2} << QList<int>();
    QList<int> fifteen;
    for (int q = 1; q <= 15; ++q)
        fifteen << -q;
    QTest::newRow("twelve of fifteen") << fifteen << QList<int> {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4};
}

void TestJournal::hardestQuestions()
{
    QFETCH(QList<int>, answers);
    QFETCH(QList<int>, hardest);

    JournalFolder folder;
    std::unique_ptr<Journal> journal = folder.open();
    for (int answer : answers) {
        QuestionResult result;
        result.question = qAbs(answer);
        result.right = answer > 0;
        result.ticks = {result.right, !result.right};
        journal->recordAnswer(TestKind::Marathon, 0, 360, result);
    }
    QCOMPARE(numbersOf(journal->hardestQuestions(HardestQuestionCount)), hardest);
    QCOMPARE(numbersOf(journal->statistics().hardest), hardest);
}

void TestJournal::banksAreKeptApart()
{
    JournalFolder folder;
    const QString first = standardBank();
    QList<BankQuestion> changed = standardQuestions(360);
    changed[100].wording += QStringLiteral("?");
    const QString second = makeBank(changed);

    std::unique_ptr<Journal> journal = folder.open(first);
    {
        RecordedCandidate candidate(*journal, first);
        candidate.takeTicket(1, {1});
    }
    // A bank whose text changed is another bank, with no records yet.
    journal->setBank(bankHash(second), BankName);
    QCOMPARE(journal->statistics().tests, 0);
    QVERIFY(journal->lastTicketVerdicts().isEmpty());
    journal->forgetBank(); // nothing of the first goes
    {
        RecordedCandidate candidate(*journal, second);
        candidate.takeTicket(2, {});
    }
    journal->setBank(bankHash(first), BankName);
    QCOMPARE(journal->statistics().tests, 1);
    QCOMPARE(journal->statistics().tickets[0].tests, 1);

    // Forgotten, the first bank's records are gone for good; the second's stay.
    journal->forgetBank();
    QCOMPARE(journal->statistics().tests, 0);
    QCOMPARE(journal->statistics().answered, 0);
    QVERIFY(journal->hardestQuestions(12).isEmpty());
    journal.reset();
    journal = folder.open(second);
    QCOMPARE(journal->statistics().tests, 1);
    QCOMPARE(journal->statistics().tickets[1].lastRight, 12);
    RawDatabase raw(folder.path());
    QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM banks")).toInt(), 1);
    QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM answers")).toInt(), 12);

    // With no bank set, nothing is recorded or read.
    Journal bankless(folder.path(), folder.clock());
    bankless.recordAnswer(TestKind::Ticket, 1, 12, QuestionResult {1, {true}, true, 1, {}});
    QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM answers")).toInt(), 12);
    QCOMPARE(bankless.statistics().answered, 0);
}

void TestJournal::forgottenByAnotherTrainerMidTest()
{
    JournalFolder folder;
    std::unique_ptr<Journal> taking = folder.open();
    std::unique_ptr<Journal> forgetting = folder.open();
    RecordedCandidate candidate(*taking, standardBank());
    candidate.session.startOrAnswer();
    candidate.answer({}, 3);
    forgetting->forgetBank();
    // The test goes on into the journal as a test of its own.
    candidate.answer({});
    QVERIFY(candidate.failures.isEmpty());
    const JournalStatistics statistics = forgetting->statistics();
    QCOMPARE(statistics.answered, 9);
    QCOMPARE(statistics.tests, 1);
    QCOMPARE(statistics.tickets[0].tests, 1);
}

void TestJournal::bankIdentity()
{
    const QString bank = standardBank();
    QCOMPARE(bankHash(bank), bankHash(QString(bank)));
    QCOMPARE(bankHash(bank).size(), 64);
    QVERIFY(bankHash(bank) != bankHash(bank + u' '));
    // Hashed in pieces, as a whole text would be, however pieces fall: here a
    // surrogate pair across the first piece's end.
    QString large(64 * 1024 - 1, u'а');
    large += QString::fromUcs4(U"𝔸") + QStringLiteral("конец");
    QCOMPARE(bankHash(large),
        QString::fromLatin1(QCryptographicHash::hash(large.toUtf8(), QCryptographicHash::Sha256).toHex()));
}

void TestJournal::upgradesFromEveryOlderVersion_data()
{
    QTest::addColumn<int>("from");
    QTest::newRow("a new file") << 0;
    QTest::newRow("version 1") << 1;
    QTest::newRow("version 2") << 2;
}

void TestJournal::upgradesFromEveryOlderVersion()
{
    QFETCH(int, from);

    JournalFolder folder;
    if (from > 0) {
        // A journal as version `from` wrote it, with one finished ticket.
        RawDatabase raw(folder.path());
        upgradeJournalSchema(raw.db(), 0, from);
        raw.run(QStringLiteral("INSERT INTO banks VALUES (1, '%1', 'old.tgq')").arg(bankHash(standardBank())));
        raw.run(QStringLiteral("INSERT INTO tests VALUES (1, 1, 'ticket', 4, 12, 1000, 2000, 12, 11, 300, 1)"));
        for (int q = 37; q <= 48; ++q)
            raw.run(QStringLiteral("INSERT INTO answers VALUES (%1, 1, 1, %2, '10', %3, 25, 1500)")
                        .arg(q)
                        .arg(q)
                        .arg(q == 40 ? 0 : 1));
    }
    std::unique_ptr<Journal> journal = folder.open();
    RawDatabase raw(folder.path());
    QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")).toInt(), JournalSchemaVersion);
    QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name NOT LIKE "
                                      "'sqlite_%'"))
                 .toInt(),
        4);
    const JournalStatistics statistics = journal->statistics();
    QCOMPARE(statistics.tests, from > 0 ? 1 : 0);
    QCOMPARE(statistics.tickets[3].lastRight, from > 0 ? 11 : 0);
    QCOMPARE(statistics.tickets[3].ready, from > 0 ? 11 : 0);
    QCOMPARE(numbersOf(statistics.hardest), from > 0 ? QList<int> {40} : QList<int>());
    // Opened again, it is left as it is.
    journal.reset();
    journal = folder.open();
    QCOMPARE(journal->statistics().tests, from > 0 ? 1 : 0);
}

void TestJournal::badFileIsSetAside_data()
{
    QTest::addColumn<QString>("fault"); // how the file is spoiled
    QTest::addColumn<QString>("said"); // in the notice; empty: none, the file is used

    QTest::newRow("not a database") << "garbage"
                                    << "файл повреждён";
    QTest::newRow("damaged pages") << "damaged"
                                   << "файл повреждён";
    QTest::newRow("a newer version") << "newer"
                                     << "файл записан более новой версией тренажёра";
    QTest::newRow("an empty file is a new journal") << "empty"
                                                    << "";
}

void TestJournal::badFileIsSetAside()
{
    QFETCH(QString, fault);
    QFETCH(QString, said);

    JournalFolder folder;
    const QString path = folder.path();
    if (fault == QLatin1StringView("garbage")) {
        writeFile(path, QByteArray(20000, 'x'));
    } else if (fault == QLatin1StringView("damaged")) {
        {
            std::unique_ptr<Journal> journal = folder.open();
            journal->setDurable(false);
            RecordedCandidate candidate(*journal, standardBank());
            for (int ticket = 1; ticket <= 30; ++ticket)
                candidate.takeTicket(ticket, {3});
        }
        {
            RawDatabase raw(path);
            raw.run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
        // Past the first page's header: the tables' pages, not the file's name for itself.
        QByteArray bytes = readFile(path);
        QVERIFY(bytes.size() > 5 * 4096);
        for (qsizetype at = 4096; at < bytes.size(); at += 3)
            bytes[at] = char(0x5a);
        writeFile(path, bytes);
    } else if (fault == QLatin1StringView("newer")) {
        RawDatabase raw(path);
        raw.run(QStringLiteral("PRAGMA user_version = %1").arg(JournalSchemaVersion + 1));
    } else {
        writeFile(path, QByteArray());
    }
    const QByteArray before = readFile(path);

    OpenedJournal opened = openJournal(path, folder.clock());
    QVERIFY(opened.journal);
    const QStringList files = QDir(QFileInfo(path).path()).entryList({QStringLiteral("journal*")}, QDir::Files);
    if (said.isEmpty()) {
        QCOMPARE(openingNotice(opened), QString());
        QVERIFY2(!files.join(u' ').contains(QStringLiteral("2025")), qPrintable(files.join(u' ')));
    } else {
        QVERIFY2(openingNotice(opened).contains(said), qPrintable(openingNotice(opened)));
        // Never deleted: renamed beside itself with the date, and named in the notice.
        const QString aside = QStringLiteral("journal-2025-03-03-100000.sqlite");
        QVERIFY2(files.contains(aside), qPrintable(files.join(u' ')));
        QCOMPARE(readFile(folder.filePath(aside)), before);
        QVERIFY(openingNotice(opened).contains(aside));
    }
    // The journal opened is sound and records.
    opened.journal->setBank(bankHash(standardBank()), BankName);
    RecordedCandidate candidate(*opened.journal, standardBank());
    candidate.takeTicket(1, {});
    QVERIFY(candidate.failures.isEmpty());
    QCOMPARE(opened.journal->statistics().tests, 1);

    // Set aside twice in the same second, nothing is overwritten.
    if (!said.isEmpty()) {
        QCOMPARE(setAsidePath(path, folder.now), folder.filePath(QStringLiteral("journal-2025-03-03-100000-2.sqlite")));
    }
}

void TestJournal::unusablePlaceKeepsNoJournal_data()
{
    QTest::addColumn<QString>("place"); // what stands in the way
    QTest::addColumn<QString>("said");

    QTest::newRow("a file where the folder should be") << "file for folder"
                                                       << "нельзя создать";
    QTest::newRow("a folder where the file should be") << "folder for file"
                                                       << "файл нельзя открыть";
}

void TestJournal::unusablePlaceKeepsNoJournal()
{
    QFETCH(QString, place);
    QFETCH(QString, said);

    JournalFolder folder;
    QString path = folder.path();
    if (place == QLatin1StringView("file for folder")) {
        writeFile(folder.filePath(QStringLiteral("data")), "not a folder");
        path = folder.filePath(QStringLiteral("data/journal.sqlite"));
    } else {
        QVERIFY(QDir().mkpath(path));
    }
    const OpenedJournal opened = openJournal(path, folder.clock());
    QVERIFY(!opened.journal);
    QVERIFY2(openingNotice(opened).contains(said), qPrintable(openingNotice(opened)));
    QVERIFY2(openingNotice(opened).startsWith(QStringLiteral("Журнал результатов в этот раз не ведётся")),
        qPrintable(openingNotice(opened)));
    // Nothing was moved or made.
    QCOMPARE(QDir(folder.filePath(QString())).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 1);
}

void TestJournal::twoTrainersAtOnce()
{
    JournalFolder folder;
    const QString bankFile = folder.filePath(BankName);
    writeFile(bankFile, bankBytes(standardBank(), BankEncoding::Utf8WithMark));
    // Made first, so both children meet a journal of the current version.
    folder.open();

    constexpr int Tests = 10;
    ChildTrainer first(folder.path(), bankFile, Tests);
    ChildTrainer second(folder.path(), bankFile, Tests);
    QVERIFY(first.finish());
    QVERIFY(second.finish());
    for (ChildTrainer *child : {&first, &second}) {
        QCOMPARE(child->answered(), Tests * 12);
        QVERIFY2(
            !child->lines().join(u'\n').contains(QStringLiteral("stopped")), qPrintable(child->lines().join(u'\n')));
    }
    const JournalStatistics statistics = folder.open()->statistics();
    QCOMPARE(statistics.tests, 2 * Tests);
    QCOMPARE(statistics.answered, 2 * Tests * 12);
    QCOMPARE(statistics.tickets[0].tests + statistics.tickets[1].tests, 2 * Tests);
}

void TestJournal::killedMidTestKeepsEveryAnswer()
{
    JournalFolder folder;
    const QString bankFile = folder.filePath(BankName);
    writeFile(bankFile, bankBytes(standardBank(), BankEncoding::Utf8WithMark));
    folder.open();

    int before = 0;
    for (int round = 0; round < 5; ++round) {
        ChildTrainer child(folder.path(), bankFile, 0);
        // Killed at a moment nobody chose, at least a few answers in.
        const int after = 5 + int(QRandomGenerator::global()->bounded(40));
        QTRY_VERIFY_WITH_TIMEOUT(child.answered() >= after, 30000);
        QTest::qWait(int(QRandomGenerator::global()->bounded(30)));
        child.kill();
        QCOMPARE(child.process().exitStatus(), QProcess::CrashExit);
        const int printed = child.answered();

        // Every answer it had told of is there; at most the one it was telling of besides.
        std::unique_ptr<Journal> journal = folder.open();
        const int recorded = journal->statistics().answered - before;
        QVERIFY2(recorded == printed || recorded == printed + 1,
            qPrintable(QStringLiteral("printed %1, recorded %2").arg(printed).arg(recorded)));
        before += recorded;
    }
    RawDatabase raw(folder.path());
    QCOMPARE(raw.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

void TestJournal::fullDiskStopsOnlyTheJournal()
{
    JournalFolder folder;
    const QString bankFile = folder.filePath(BankName);
    writeFile(bankFile, bankBytes(standardBank(), BankEncoding::Utf8WithMark));
    folder.open();

    // Room for a few answers only; the trainer takes all three tests anyway.
    ChildTrainer child(folder.path(), bankFile, 3, 40 * 1024);
    QVERIFY(child.finish());
    const QStringList lines = child.lines();
    QCOMPARE(lines.last(), QStringLiteral("ended 3"));
    const QStringList stopped = lines.filter(QStringLiteral("stopped "));
    QCOMPARE(stopped.size(), 1); // told once
    QVERIFY2(stopped[0].contains(QStringLiteral("disk error")) || stopped[0].contains(QStringLiteral("disk full")),
        qPrintable(stopped[0]));
    const int told = int(lines.indexOf(stopped[0]));
    const int answeredBefore = int(lines.first(told).filter(QStringLiteral("answered ")).size());
    QVERIFY(answeredBefore > 0);

    // What was written before stays, and the file is sound.
    OpenedJournal opened = openJournal(folder.path(), folder.clock());
    QVERIFY(opened.journal);
    QCOMPARE(openingNotice(opened), QString());
    opened.journal->setBank(bankHash(standardBank()), BankName);
    QCOMPARE(opened.journal->statistics().answered, answeredBefore);
}

void TestJournal::statisticsTexts()
{
    JournalStatistics statistics;
    statistics.tests = 5;
    statistics.ticketTests = 4;
    statistics.ticketTestsPassed = 3;
    statistics.answered = 50;
    statistics.answeredRight = 43;
    statistics.tickets[6] = {3, 9, false, 11, 10};
    statistics.tickets[0].ready = 2;
    QCOMPARE(statisticsSummary(statistics, BankName),
        QStringLiteral("Банк «questions.tgq». Тестов: 5, из них по билетам: 4, сдано: 3.\n"
                       "Ответов: 50, верных: 43 (86 %). Готовность: 12 из 360 вопросов."));
    QCOMPARE(ticketDescription(statistics, 7),
        QStringLiteral("Билет 7. Тестов: 3. Последний: 9 из 12, не сдан. Лучший: 11 из 12. Готовность: 10 из 12."));
    QCOMPARE(ticketDescription(statistics, 1), QStringLiteral("Билет 1. Тестов: 0. Готовность: 2 из 12."));

    QCOMPARE(chartSummary(statistics), QStringLiteral("График верных ответов по дням: законченных тестов ещё нет."));
    statistics.days = {{QDate(2025, 3, 3), 2, 24, 14}, {QDate(2025, 3, 9), 1, 12, 12}, {QDate(2025, 4, 1), 1, 12, 11}};
    QCOMPARE(chartSummary(statistics),
        QStringLiteral("График верных ответов по дням: дней с тестами — 3, с 3 марта 2025 по 1 апреля 2025. "
                       "В первый день 58 %, в последний 92 %, лучший день — 9 марта 2025: 100 %."));

    const HardQuestion hard {145, 5, 7};
    QCOMPARE(hardestLabel(hard), QStringLiteral("№ 145"));
    QCOMPARE(hardestMisses(hard), QStringLiteral("✘ 5 из 7"));
    QCOMPARE(hardestSaid(hard, QStringLiteral("Сколько будет 2 + 2?")),
        QStringLiteral("Вопрос 145, ошибок: 5 из 7. Сколько будет 2 + 2?"));
    QCOMPARE(hardestSaid(hard, QString()), QStringLiteral("Вопрос 145, ошибок: 5 из 7."));
}

QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
