#include "trainer.h"

namespace {

// Ticks the boxes marked '1' in pattern ("101": cb1 and cb3) with the mouse.
void tickPattern(Trainer &trainer, const QString &pattern)
{
    for (int k = 1; k <= pattern.size(); ++k)
        if (pattern[k - 1] == u'1')
            trainer.clickBox(k);
}

QString entry(int place, const QString &wording, const QStringList &rightAnswers)
{
    QString text = QStringLiteral("\r\n%1. %2\r\n").arg(place).arg(wording);
    for (const QString &answer : rightAnswers)
        text += QStringLiteral("\r\n   ▪ ") + answer + QStringLiteral("\r\n");
    return text;
}

} // namespace

class Grading : public QObject
{
    Q_OBJECT

private slots:
    void oneQuestion_data();
    void oneQuestion();
    void runningScoreAndMistakesInOrder();
};

void Grading::oneQuestion_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("ticks");
    QTest::addColumn<bool>("right");

    QTest::newRow("1 0 1 ticked exactly") << "1 0 1"
                                          << "101" << true;
    QTest::newRow("1 0 1 one more ticked") << "1 0 1"
                                           << "111" << false;
    QTest::newRow("1 0 1 one fewer ticked") << "1 0 1"
                                            << "100" << false;
    QTest::newRow("1 0 1 none ticked") << "1 0 1"
                                       << "000" << false;
    QTest::newRow("1 0 1 the wrong one") << "1 0 1"
                                         << "010" << false;
    QTest::newRow("no right answer, none ticked") << "0 0 0"
                                                  << "000" << true;
    QTest::newRow("no right answer, one ticked") << "0 0 0"
                                                 << "010" << false;
    QTest::newRow("all right, all ticked") << "1 1 1"
                                           << "111" << true;
}

void Grading::oneQuestion()
{
    QFETCH(QString, key);
    QFETCH(QString, ticks);
    QFETCH(bool, right);

    QList<BankQuestion> questions = StandardQuestions(12);
    const QStringList answers {QStringLiteral("Альфа"), QStringLiteral("Бета"), QStringLiteral("Гамма")};
    questions[0] = {QStringLiteral("Что выбрать?"), answers, key};
    Trainer trainer(MakeBank(questions));

    trainer.pressStart();
    tickPattern(trainer, ticks);
    trainer.pressStart();

    QCOMPARE(trainer.text(QStringLiteral("lbResult")), right ? QStringLiteral("1 из 1") : QStringLiteral("0 из 1"));
    QStringList rightAnswers;
    for (int k = 0; k < answers.size(); ++k)
        if (key.split(u' ')[k] == u'1')
            rightAnswers << answers[k];
    QCOMPARE(trainer.state().mistakesText, right ? QString() : entry(1, questions[0].wording, rightAnswers));
    QCOMPARE(trainer.state().rightAnswersText, QString());
}

void Grading::runningScoreAndMistakesInOrder()
{
    // Standard questions are right with only the first box ticked.
    const QList<BankQuestion> questions = StandardQuestions(12);
    Trainer trainer(MakeBank(questions));
    trainer.pressStart();
    for (int place = 1; place <= 7; ++place) {
        if (place != 3 && place != 7)
            trainer.clickBox(1);
        trainer.pressStart();
        if (place == 5)
            QCOMPARE(trainer.text(QStringLiteral("lbResult")), QStringLiteral("4 из 5"));
    }
    QCOMPARE(trainer.text(QStringLiteral("lbResult")), QStringLiteral("5 из 7"));
    QCOMPARE(trainer.state().mistakesText,
        entry(3, questions[2].wording, {questions[2].answers[0]})
            + entry(7, questions[6].wording, {questions[6].answers[0]}));
}

QTEST_MAIN(Grading)
#include "tst_grading.moc"
