// A question known by its content, whatever its number or place in the bank.

#include "questionidentity.h"

#include <QTest>

namespace {

// The fields stand in the order number, wording, answers, key, line, so 5 is the number and 40 the
// line. Rows change a fresh copy and leave nothing behind for the next.
Question base()
{
    return {5, QStringLiteral("Какие устройства вывода?"),
        {QStringLiteral("Монитор"), QStringLiteral("Мышь"), QStringLiteral("Принтер")}, {true, false, true}, 40};
}

} // namespace

class TestQuestionIdentity : public QObject
{
    Q_OBJECT

private slots:
    void identity_data();
    void identity();
};

void TestQuestionIdentity::identity_data()
{
    QTest::addColumn<Question>("changed");
    QTest::addColumn<bool>("same");

    Question q = base();
    q.number = 77;
    q.line = 900;
    QTest::newRow("another number and line") << q << true;
    q = base();
    // Each flag moves with its answer: «Принтер» and «Монитор» stay right and «Мышь» wrong, so the
    // pairs are the same in another order.
    q.answers = {QStringLiteral("Принтер"), QStringLiteral("Монитор"), QStringLiteral("Мышь")};
    q.key = {true, true, false};
    QTest::newRow("answers reordered with their key") << q << true;
    q = base();
    q.picture = QStringLiteral("pictures/a.svg");
    q.explanation = QStringLiteral("Вывод — из компьютера.");
    QTest::newRow("a picture and an explanation added") << q << true;
    q = base();
    // The wording counts to the last character, with no trimming.
    q.wording += u' ';
    QTest::newRow("a space after the wording") << q << false;
    q = base();
    q.answers[1] = QStringLiteral("Мышь.");
    QTest::newRow("an answer corrected") << q << false;
    q = base();
    q.key = {true, false, false};
    QTest::newRow("the key corrected") << q << false;
    q = base();
    q.answers.append(QStringLiteral("Сканер"));
    q.key.append(false);
    QTest::newRow("an answer added") << q << false;
    // Fields are kept apart: text moved from the wording to an answer differs.
    q = base();
    // Joined without a separator, both versions would read «…вывода?Монитор», so only a boundary
    // between fields tells them apart.
    q.wording.chop(1);
    q.answers[0].prepend(u'?');
    QTest::newRow("text moved across fields") << q << false;
}

void TestQuestionIdentity::identity()
{
    QFETCH(Question, changed);
    QFETCH(bool, same);
    // The second call on an equal question shows that the identity is repeatable, which the
    // comparison with the changed question relies on.
    const QString identity = questionIdentity(base());
    QCOMPARE(identity.size(), 32);
    QCOMPARE(questionIdentity(base()), identity);
    QCOMPARE(questionIdentity(changed) == identity, same);
}

QTEST_APPLESS_MAIN(TestQuestionIdentity)

#include "tst_questionidentity.moc"
