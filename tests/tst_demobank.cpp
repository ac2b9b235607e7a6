// What the shipped demo bank must be besides well-formed: a candidate who
// ticks the same place every time gains nothing, long texts show up in
// several tickets, as they do in real banks, every question explains its
// answer, and pictures of the project's own show up in several tickets.
// (Whether each picture loads, taigus-check tells: tst_bankchecker.)

#include "bankloader.h"
#include "bankvalidator.h"
#include "extraction.h"
#include "lookuproutines.h"
#include "questionbank.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTest>

#include <numeric>

class TestDemoBank : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void checksClean();
    void rightAnswersSpread_data();
    void rightAnswersSpread();
    void longTextsInSeveralTickets();
    void everyQuestionExplained();
    void picturesInSeveralTickets();

private:
    QString m_bank;
    QList<QString> m_blocks; // m_blocks[q - 1] is question q's section as the lookups read it
};

void TestDemoBank::initTestCase()
{
    m_bank = LoadBank(QStringLiteral(DEMO_BANK)).text;
    for (int q = 1; q <= QuestionsPerTicket * TicketCount; ++q)
        m_blocks << WithoutMediaLines(SelectQuestionBlock(m_bank, q));
}

void TestDemoBank::checksClean()
{
    const BankCheck check = validateBank(m_bank);
    for (const BankProblem &problem : check.problems)
        qWarning("line %d: %s", problem.line, qUtf8Printable(problem.message));
    QCOMPARE(check.problemTotal, 0);
    QCOMPARE(check.questionCount, QuestionsPerTicket * TicketCount);
}

void TestDemoBank::rightAnswersSpread_data()
{
    QTest::addColumn<int>("answers");
    for (int n = MinAnswers; n <= MaxAnswers; ++n)
        QTest::addRow("%d answers", n) << n;
}

// No place is right more than half as often again as its fair share.
void TestDemoBank::rightAnswersSpread()
{
    QFETCH(int, answers);

    QList<int> rightAt(answers, 0);
    int questions = 0;
    for (const QString &block : std::as_const(m_blocks)) {
        if (CountAnswers(block) != answers)
            continue;
        ++questions;
        const QList<int> key = ReadAnswerKey(block);
        QCOMPARE(key.size(), answers);
        for (int k = 0; k < answers; ++k)
            rightAt[k] += key[k];
    }
    QVERIFY2(questions >= 2 * answers, "too few questions with this many answers to judge the spread");

    const int right = std::accumulate(rightAt.cbegin(), rightAt.cend(), 0);
    for (int k = 0; k < answers; ++k) {
        // rightAt / (right / answers) <= 1.5, in integers
        QVERIFY2(2 * answers * rightAt[k] <= 3 * right,
            qPrintable(QStringLiteral("answer %1 is right in %2 of %3 questions, %4 right answers in all")
                           .arg(k + 1)
                           .arg(rightAt[k])
                           .arg(questions)
                           .arg(right)));
    }
}

void TestDemoBank::longTextsInSeveralTickets()
{
    QSet<int> longWordings;
    QSet<int> longAnswers;
    for (int q = 1; q <= m_blocks.size(); ++q) {
        const QString &block = m_blocks[q - 1];
        const int ticket = (q - 1) / QuestionsPerTicket + 1;
        if (ExtractQuestionText(block).size() >= 200)
            longWordings << ticket;
        for (int k = 1; k <= CountAnswers(block); ++k) {
            // The answer keeps its CR LF.
            if (AnswerText(block, k).size() - 2 >= 150)
                longAnswers << ticket;
        }
    }
    QVERIFY2(longWordings.size() >= 3, "long wordings (200 characters and more) in fewer than 3 tickets");
    QVERIFY2(longAnswers.size() >= 3, "long answers (150 characters and more) in fewer than 3 tickets");
}

void TestDemoBank::everyQuestionExplained()
{
    const QuestionBank bank = readQuestions(m_bank);
    QCOMPARE(bank.questions.size(), QuestionsPerTicket * TicketCount);
    for (const Question &question : bank.questions)
        QVERIFY2(!question.explanation.trimmed().isEmpty(), qPrintable(QString::number(question.number)));
}

void TestDemoBank::picturesInSeveralTickets()
{
    const QDir folder = QFileInfo(QStringLiteral(DEMO_BANK)).dir();
    int illustrated = 0;
    QSet<int> tickets;
    QSet<QString> used;
    for (const Question &question : readQuestions(m_bank).questions) {
        if (question.picture.isEmpty())
            continue;
        ++illustrated;
        tickets << ticketOf(question.number);
        used << QDir::cleanPath(folder.absoluteFilePath(question.picture));
        QVERIFY2(question.picture.startsWith(QStringLiteral("pictures/")), qPrintable(question.picture));
    }
    QVERIFY2(illustrated >= 12, "fewer than 12 questions with a picture");
    QVERIFY2(tickets.size() >= 6, "pictures in fewer than 6 tickets");
    // Every picture shipped is shown, and every one shown is shipped.
    const QDir pictures(folder.filePath(QStringLiteral("pictures")));
    QSet<QString> shipped;
    for (const QString &name : pictures.entryList(QDir::Files))
        shipped << pictures.absoluteFilePath(name);
    QCOMPARE(used, shipped);
}

QTEST_GUILESS_MAIN(TestDemoBank)
#include "tst_demobank.moc"
