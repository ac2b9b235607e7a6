// The journal by the questions' content: an old journal migrated with every
// record, a bank changed in one question keeping the others' records, the
// answers of learning kept out of the tests' statistics, the favourites.

#include "bankbuilder.h"
#include "bankidentity.h"
#include "journal.h"
#include "journalschema.h"
#include "questionbank.h"
#include "questionidentity.h"
#include "rawdatabase.h"
#include "temporaryhome.h"

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

const TemporaryHome home;

const QDateTime Start(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);

QStringList identitiesOf(const QString &bank)
{
    QStringList identities;
    for (const Question &question : readQuestions(bank).questions)
        identities.append(questionIdentity(question));
    return identities;
}

// A journal file of the test's own, with a clock one minute on per write.
class JournalFile
{
public:
    QString path() const { return m_dir.filePath(QStringLiteral("journal.sqlite")); }
    std::unique_ptr<Journal> open(const QString &bank)
    {
        auto journal = std::make_unique<Journal>(path(), [this] { return now = now.addSecs(60); });
        journal->setBank(bankHash(bank), QStringLiteral("questions.tgq"));
        journal->setQuestionIdentities(identitiesOf(bank));
        return journal;
    }

    QDateTime now = Start;

private:
    QTemporaryDir m_dir;
};


QuestionResult answer(int question, bool right)
{
    return {question, {right}, right, 20, {}};
}

// The questions the history names, each once, in the order first met.
QList<int> questionsIn(const QList<RecordedAnswer> &history)
{
    QList<int> questions;
    for (const RecordedAnswer &answer : history) {
        if (!questions.contains(answer.question))
            questions.append(answer.question);
    }
    return questions;
}

} // namespace

class TestLearningJournal : public QObject
{
    Q_OBJECT

private slots:
    void oldJournalMigratesWithEveryRecord();
    void bankChangedInOneQuestion_data();
    void bankChangedInOneQuestion();
    void learningStaysOutOfTests();
    void favourites();
};

void TestLearningJournal::oldJournalMigratesWithEveryRecord()
{
    const QString bank = makeBank(standardQuestions(360));
    JournalFile file;
    {
        // As the previous version wrote it: ticket 4 finished, 11 of 12 right.
        RawDatabase raw(file.path());
        upgradeJournalSchema(raw.db(), 0, 2);
        raw.run(QStringLiteral("INSERT INTO banks VALUES (1, '%1', 'old.tgq')").arg(bankHash(bank)));
        raw.run(QStringLiteral("INSERT INTO tests VALUES (1, 1, 'ticket', 4, 12, 1000, 2000, 12, 11, 300, 1)"));
        for (int q = 37; q <= 48; ++q)
            raw.run(QStringLiteral("INSERT INTO answers VALUES (%1, 1, 1, %2, '10', %3, 25, %4)")
                        .arg(q)
                        .arg(q)
                        .arg(q == 40 ? 0 : 1)
                        .arg(1000 + q));
    }
    std::unique_ptr<Journal> journal = file.open(bank);
    RawDatabase raw(file.path());
    QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")).toInt(), JournalSchemaVersion);
    QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM answers")).toInt(), 12);
    QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM answers WHERE identity IS NULL")).toInt(), 0);
    QCOMPARE(raw.value(QStringLiteral("SELECT identity FROM answers WHERE question = 40")).toString(),
        identitiesOf(bank)[39]);

    const QList<RecordedAnswer> history = journal->answerHistory();
    QCOMPARE(history.size(), 12);
    QCOMPARE(history.first(), (RecordedAnswer {37, true, 1037, false}));
    QCOMPARE(history[3], (RecordedAnswer {40, false, 1040, false}));
    const JournalStatistics statistics = journal->statistics();
    QCOMPARE(statistics.tests, 1);
    QCOMPARE(statistics.tickets[3].lastRight, 11);
    QCOMPARE(statistics.tickets[3].ready, 11);
    // The same text: nothing carried over from another.
    QCOMPARE(journal->carriedOverQuestions(), 0);
}

void TestLearningJournal::bankChangedInOneQuestion_data()
{
    QTest::addColumn<bool>("learning"); // the answers were given in learning, not in tests
    QTest::newRow("answers of tests") << false;
    QTest::newRow("answers of learning") << true;
}

void TestLearningJournal::bankChangedInOneQuestion()
{
    QFETCH(bool, learning);
    QList<BankQuestion> questions = standardQuestions(48);
    const QString before = makeBank(questions);

    JournalFile file;
    {
        std::unique_ptr<Journal> journal = file.open(before);
        for (int q = 1; q <= 24; ++q) {
            for (bool right : {false, true}) {
                if (learning)
                    journal->recordLearningAnswer(answer(q, right));
                else
                    journal->recordAnswer(TestKind::Marathon, 0, 48, answer(q, right));
            }
        }
        journal->setFavourite(3, true);
        journal->setFavourite(5, true);
    }

    // The next edition: question 5 corrected, questions 1 and 2 swapped, the
    // answers of 3 in another order, question 24 left out.
    questions[4].wording += QStringLiteral(" (исправлено)");
    std::swap(questions[0], questions[1]);
    questions[2].answers.swapItemsAt(0, 1);
    questions[2].key = QStringLiteral("0 1 0 0");
    questions.removeAt(23);
    const QString after = makeBank(questions);

    std::unique_ptr<Journal> journal = file.open(after);
    const QList<RecordedAnswer> history = journal->answerHistory();
    QList<int> expected {2, 1, 3, 4};
    for (int q = 6; q <= 23; ++q)
        expected << q;
    QCOMPARE(questionsIn(history), expected);
    QCOMPARE(history.size(), 2 * 22);
    for (const RecordedAnswer &answer : history)
        QCOMPARE(answer.learning, learning);
    QCOMPARE(journal->carriedOverQuestions(), 22);
    QCOMPARE(journal->favourites(), QList<int> {3});
    // The tests' statistics of each question follow it too, not learning's:
    // each was missed once, then answered right.
    const JournalStatistics statistics = journal->statistics();
    QCOMPARE(statistics.tests, 0);
    QCOMPARE(statistics.answered, learning ? 0 : 44);
    QCOMPARE(statistics.tickets[0].ready, learning ? 0 : 11);
    QCOMPARE(statistics.tickets[1].ready, learning ? 0 : 11);
    QList<int> hardest;
    for (const HardQuestion &question : statistics.hardest) {
        QCOMPARE(question.misses, 1);
        QCOMPARE(question.asked, 2);
        hardest << question.question;
    }
    // Of those missed as often, the most recently missed first.
    QCOMPARE(hardest, learning ? QList<int>() : (QList<int> {23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12}));

    // The records of the changed and the removed question stay in the file.
    RawDatabase raw(file.path());
    const QString table = learning ? QStringLiteral("learning_answers") : QStringLiteral("answers");
    QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(), 48);
    QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM favourites")).toInt(), 2);

    // Back to the first edition, every record is there as it was.
    journal = file.open(before);
    QCOMPARE(journal->answerHistory().size(), 48);
    QCOMPARE(journal->favourites(), (QList<int> {3, 5}));

    // Forgetting the new edition forgets what it showed, not the rest.
    journal = file.open(after);
    journal->forgetBank();
    QVERIFY(journal->answerHistory().isEmpty());
    journal = file.open(before);
    QCOMPARE(questionsIn(journal->answerHistory()), (QList<int> {5, 24}));
    QCOMPARE(journal->favourites(), QList<int> {5});
}

void TestLearningJournal::learningStaysOutOfTests()
{
    const QString bank = makeBank(standardQuestions(360));
    JournalFile file;
    std::unique_ptr<Journal> journal = file.open(bank);
    journal->recordAnswer(TestKind::Ticket, 1, 12, answer(1, true));
    journal->recordTest({TestKind::Ticket, 1, 12, {answer(1, true)}, 60, Start});
    for (int q = 1; q <= 12; ++q)
        journal->recordLearningAnswer(answer(q, false));
    // Past the bank: no identity, nothing written.
    journal->recordLearningAnswer(answer(361, false));

    const JournalStatistics statistics = journal->statistics();
    QCOMPARE(statistics.tests, 1);
    QCOMPARE(statistics.answered, 1);
    QCOMPARE(statistics.answeredRight, 1);
    QCOMPARE(statistics.tickets[0].ready, 1);
    QVERIFY(statistics.hardest.isEmpty());
    QVERIFY(journal->hardestQuestions(12).isEmpty());

    const QList<RecordedAnswer> history = journal->answerHistory();
    QCOMPARE(history.size(), 13);
    QCOMPARE(history.first(), (RecordedAnswer {1, true, Start.addSecs(60).toMSecsSinceEpoch(), false}));
    QCOMPARE(history.last().learning, true);
    QCOMPARE(history.last().question, 12);
}

void TestLearningJournal::favourites()
{
    const QString bank = makeBank(standardQuestions(360));
    JournalFile file;
    std::unique_ptr<Journal> journal = file.open(bank);
    QVERIFY(journal->favourites().isEmpty());
    for (int q : {30, 7, 7, 200, 0, 361})
        journal->setFavourite(q, true);
    QCOMPARE(journal->favourites(), (QList<int> {7, 30, 200}));
    journal->setFavourite(30, false);
    journal->setFavourite(31, false);
    QCOMPARE(journal->favourites(), (QList<int> {7, 200}));
    // Kept across runs.
    journal = file.open(bank);
    QCOMPARE(journal->favourites(), (QList<int> {7, 200}));
    // Before the bank's questions are known, there are none to read.
    Journal bare(file.path());
    bare.setBank(bankHash(bank), QStringLiteral("questions.tgq"));
    QVERIFY(bare.favourites().isEmpty());
    QVERIFY(bare.answerHistory().isEmpty());
}

QTEST_GUILESS_MAIN(TestLearningJournal)

#include "tst_learningjournal.moc"
