/*
 * Drives the trainer's form through mouse, keys and start button, then checks how it grades ticks
 * against a question's key: the running score, the text of the mistakes and the marks shown in the
 * review. Each test builds a twelve-question bank, replaces question 1 where it needs a special
 * key, and opens a new Trainer on it. The first pressStart begins the test and each later one
 * submits the ticks then standing, so ticking must come between two presses. Expected strings are
 * compared exactly, line ends included.
 */
#include "report.h"
#include "trainer.h"

namespace {

// Ticks the boxes marked '1' in pattern ("101": cb1 and cb3) with the mouse.
void tickPattern(Trainer &trainer, const QString &pattern)
{
    // Boxes count from 1, the pattern from 0. A '0' leaves its box alone rather than clearing it,
    // so the pattern is the final state only if nothing was ticked before.
    for (int k = 1; k <= pattern.size(); ++k)
        if (pattern[k - 1] == u'1')
            trainer.clickBox(k);
}

// The text expected for one mistake: its place in the test, its wording, then a line for each
// right answer. With no right answers only the heading remains.
QString entry(int place, const QString &wording, const QStringList &rightAnswers)
{
    // The wording is put in last, so a "%1" inside it would not be taken for a placeholder.
    QString text = QStringLiteral("\r\n%1. %2\r\n").arg(place).arg(wording);
    for (const QString &answer : rightAnswers)
        text += QStringLiteral("\r\n   ▪ ") + answer + QStringLiteral("\r\n");
    return text;
}

} // namespace

class TestGrading : public QObject
{
    Q_OBJECT

private slots:
    void oneQuestion_data();
    void oneQuestion();
    void runningScoreAndMistakesInOrder();
    void reviewMarks_data();
    void reviewMarks();
};

// An answer is right only when the ticks equal the key in full: one tick too many or too few fails
// it, with no partial credit. Keys are written with spaces, ticks without.
void TestGrading::oneQuestion_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("ticks");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QStringList>("rightAnswers"); // spelled out in the mistake's entry

    const QStringList alphaGamma {QStringLiteral("Альфа"), QStringLiteral("Гамма")};
    QTest::newRow("1 0 1 ticked exactly") << "1 0 1"
                                          << "101" << true << QStringList();
    QTest::newRow("1 0 1 one more ticked") << "1 0 1"
                                           << "111" << false << alphaGamma;
    QTest::newRow("1 0 1 one fewer ticked") << "1 0 1"
                                            << "100" << false << alphaGamma;
    QTest::newRow("1 0 1 none ticked") << "1 0 1"
                                       << "000" << false << alphaGamma;
    QTest::newRow("1 0 1 the wrong one") << "1 0 1"
                                         << "010" << false << alphaGamma;
    // A key of all zeros is answered right by submitting nothing.
    QTest::newRow("no right answer, none ticked") << "0 0 0"
                                                  << "000" << true << QStringList();
    // Wrong, yet with no right answer to spell out, so the entry expected is the heading alone.
    QTest::newRow("no right answer, one ticked") << "0 0 0"
                                                 << "010" << false << QStringList();
    QTest::newRow("all right, all ticked") << "1 1 1"
                                           << "111" << true << QStringList();
    QTest::newRow("all right, one missed")
        << "1 1 1"
        << "011" << false << QStringList {QStringLiteral("Альфа"), QStringLiteral("Бета"), QStringLiteral("Гамма")};
}

void TestGrading::oneQuestion()
{
    QFETCH(QString, key);
    QFETCH(QString, ticks);
    QFETCH(bool, right);
    QFETCH(QStringList, rightAnswers);

    QList<BankQuestion> questions = standardQuestions(12);
    const QStringList answers {QStringLiteral("Альфа"), QStringLiteral("Бета"), QStringLiteral("Гамма")};
    questions[0] = {QStringLiteral("Что выбрать?"), answers, key};
    Trainer trainer(makeBank(questions));

    // Starts the test; the press after the ticks submits question 1. Eleven questions stay
    // unanswered, so the score reads out of 1, not out of 12.
    trainer.pressStart();
    tickPattern(trainer, ticks);
    trainer.pressStart();

    QCOMPARE(trainer.text(QStringLiteral("lbResult")), right ? QStringLiteral("1 из 1") : QStringLiteral("0 из 1"));
    QCOMPARE(mistakesText(trainer.session().test().mistakes()),
        right ? QString() : entry(1, questions[0].wording, rightAnswers));
}

void TestGrading::runningScoreAndMistakesInOrder()
{
    // Standard questions are right with only the first box ticked.
    const QList<BankQuestion> questions = standardQuestions(12);
    Trainer trainer(makeBank(questions));
    trainer.pressStart();
    for (int place = 1; place <= 7; ++place) {
        // Places 3 and 7 are submitted with nothing ticked, which makes them the two mistakes.
        if (place != 3 && place != 7)
            trainer.clickBox(1);
        trainer.pressStart();
        // Right so far are 1, 2, 4 and 5, hence 4 of 5; by place 7 only question 6 has been added,
        // hence 5 of 7.
        if (place == 5)
            QCOMPARE(trainer.text(QStringLiteral("lbResult")), QStringLiteral("4 из 5"));
    }
    QCOMPARE(trainer.text(QStringLiteral("lbResult")), QStringLiteral("5 из 7"));
    // Entries carry the place in the test, 3 and 7, not a count of mistakes.
    QCOMPARE(mistakesText(trainer.session().test().mistakes()),
        entry(3, questions[2].wording, {questions[2].answers[0]})
            + entry(7, questions[6].wording, {questions[6].answers[0]}));
}

void TestGrading::reviewMarks_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("clicks"); // boxes ticked with the mouse: "101" ticks cb1 and cb3
    QTest::addColumn<QString>("digits"); // then toggled with the keys
    // One mark per answer; the list's length also sets how many answers the question gets, so it
    // must match the key.
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<QString>("ticked"); // the boxes the review shows ticked
    QTest::addColumn<QString>("note");

    // The four marks cover the pairs of key and tick: both, key only, tick only, none.
    const QString right = QStringLiteral("✔ верно");
    const QString missed = QStringLiteral("○ пропущен");
    const QString extra = QStringLiteral("✘ лишний");
    const QString neither = QStringLiteral("– неверный");
    // Key 1100 against ticks 1001: answer 1 has both, 2 the key only, 3 none, 4 the tick only.
    // Every row must hold a mismatch, or there would be no mistake to review.
    QTest::newRow("all four marks") << "1 1 0 0"
                                    << "1001"
                                    << "" << QStringList {right, missed, neither, extra} << "1001"
                                    << "Ошибка 1 из 1";
    QTest::newRow("no right answer, one ticked") << "0 0 0"
                                                 << "010"
                                                 << "" << QStringList {neither, extra, neither} << "010"
                                                 << "Ошибка 1 из 1\nВерных ответов нет";
    QTest::newRow("no right answer, all ticked") << "0 0"
                                                 << "11"
                                                 << "" << QStringList {extra, extra} << "11"
                                                 << "Ошибка 1 из 1\nВерных ответов нет";
    QTest::newRow("all right, one missed") << "1 1 1"
                                           << "110"
                                           << "" << QStringList {right, right, missed} << "110"
                                           << "Ошибка 1 из 1";
    QTest::newRow("all right, none ticked") << "1 1 1"
                                            << "000"
                                            << "" << QStringList {missed, missed, missed} << "000"
                                            << "Ошибка 1 из 1";
    // Clicks tick 1 and 2; key 2 then unticks 2, and keys 3 and 6 tick theirs, leaving 101001.
    // Only answer 3 differs from the key.
    QTest::newRow("final ticks, after keys")
        << "1 0 0 0 0 1"
        << "110000"
        << "236" << QStringList {right, neither, extra, neither, neither, right} << "101001"
        << "Ошибка 1 из 1";
}

// A test whose first question is the one given and the rest answered right,
// then the review of its one mistake.
void TestGrading::reviewMarks()
{
    QFETCH(QString, key);
    QFETCH(QString, clicks);
    QFETCH(QString, digits);
    QFETCH(QStringList, marks);
    QFETCH(QString, ticked);
    QFETCH(QString, note);

    QList<BankQuestion> questions = standardQuestions(12);
    questions[0] = {QStringLiteral("Что выбрать?"), {}, key};
    for (int k = 1; k <= marks.size(); ++k)
        questions[0].answers << QStringLiteral("Ответ %1").arg(k);
    Trainer trainer(makeBank(questions));
    trainer.pressStart();
    tickPattern(trainer, clicks);
    for (QChar digit : digits)
        QTest::keyClick(&trainer.form(), digit.toLatin1());
    trainer.pressStart();
    // The other eleven are answered right, so the test ends with question 1 as its sole mistake
    // and the note can say 1 of 1.
    for (int place = 2; place <= 12; ++place) {
        trainer.clickBox(1);
        trainer.pressStart();
    }
    QTest::keyClick(&trainer.form(), Qt::Key_F3);

    QCOMPARE(trainer.text(QStringLiteral("lbQuestion")), QStringLiteral("Что выбрать?"));
    QCOMPARE(trainer.text(QStringLiteral("lbNote")), note);
    for (int k = 1; k <= 6; ++k) {
        const QString at = QStringLiteral("answer %1").arg(k);
        auto *box = trainer.control<QAbstractButton>(QStringLiteral("cb%1").arg(k));
        auto *mark = trainer.control<QLabel>(QStringLiteral("lbMark%1").arg(k));
        QVERIFY2(box->isVisible() == (k <= marks.size()), qPrintable(at));
        QVERIFY2(mark->isVisible() == (k <= marks.size()), qPrintable(at));
        // Boxes past the last answer need only be hidden; marks and ticked have no element for
        // them.
        if (k > marks.size())
            continue;
        QCOMPARE(box->text(), QStringLiteral("Ответ %1").arg(k));
        QVERIFY2(box->isChecked() == (ticked[k - 1] == u'1'), qPrintable(at));
        QCOMPARE(mark->text(), marks[k - 1]);
    }
}

QTEST_MAIN(TestGrading)
#include "tst_grading.moc"
