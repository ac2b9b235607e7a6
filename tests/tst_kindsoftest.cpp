// The kinds of test besides a chosen ticket, through the window: a random
// ticket, a marathon of the whole bank stopped or finished, the time each
// question took in the review, and the settings that shuffle answers.

#include "settings.h"
#include "theme.h"
#include "trainer.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

void press(Trainer &trainer, int key)
{
    QTest::keyClick(&trainer.form(), Qt::Key(key));
}

} // namespace

class TestKindsOfTest : public QObject
{
    Q_OBJECT

private slots:
    void randomTicket();
    void marathonStoppedAndFinished();
    void reviewShowsTheTimeEachQuestionTook();
    void settingsShuffleTheAnswers();
    void settingsDialogLooksPlain();
};

void TestKindsOfTest::randomTicket()
{
    const QList<BankQuestion> questions = standardQuestions(360);
    Trainer trainer(makeBank(questions));
    QSet<QString> shown;
    for (int draw = 0; draw < 20; ++draw) {
        const QString before = trainer.text(QStringLiteral("lbTicket"));
        if (draw % 2 == 0)
            press(trainer, Qt::Key_F6);
        else
            trainer.click(QStringLiteral("lbRandomTicket"));
        const QString ticket = trainer.text(QStringLiteral("lbTicket"));
        QVERIFY(ticket != before);
        QCOMPARE(trainer.text(QStringLiteral("lbLogo")), QStringLiteral("Номер билета: ") + ticket);
        shown << ticket;
    }
    QVERIFY(shown.size() > 5);

    // Enter starts the ticket shown, as if chosen with the arrows.
    const int ticket = trainer.text(QStringLiteral("lbTicket")).toInt();
    press(trainer, Qt::Key_Return);
    QCOMPARE(trainer.text(QStringLiteral("lbQuestion")), questions[firstQuestionOf(ticket) - 1].wording);
    // Inert during the test.
    press(trainer, Qt::Key_F6);
    QCOMPARE(trainer.text(QStringLiteral("lbTicket")).toInt(), ticket);
}

void TestKindsOfTest::marathonStoppedAndFinished()
{
    // 20 questions, the third broken: 19 are asked.
    QList<BankQuestion> questions = standardQuestions(20);
    questions[2].key = QStringLiteral("1 x 0");
    Trainer trainer(makeBank(questions));
    trainer.closeMessages(); // the start-up note of the broken question

    press(trainer, Qt::Key_F7);
    QCOMPARE(trainer.messages().size(), 1);
    QVERIFY2(trainer.messages()[0].contains(QStringLiteral("не вошли: 1")), qPrintable(trainer.messages()[0]));
    trainer.closeMessages();
    QCOMPARE(trainer.text(QStringLiteral("lbNumber")), QStringLiteral("1 из 19"));
    QCOMPARE(trainer.text(QStringLiteral("lbStart")), QStringLiteral("Ответить"));
    QVERIFY(!trainer.control<QTimer>(QStringLiteral("Timer1"))->isActive());

    // The first right, the second wrong.
    press(trainer, Qt::Key_1);
    press(trainer, Qt::Key_Return);
    press(trainer, Qt::Key_Return);
    QCOMPARE(trainer.text(QStringLiteral("lbNumber")), QStringLiteral("3 из 19"));
    QCOMPARE(trainer.text(QStringLiteral("lbResult")), QStringLiteral("1 из 2"));
    QCOMPARE(trainer.text(QStringLiteral("lbQuestion")), questions[3].wording); // the broken third left out
    QCOMPARE(trainer.text(QStringLiteral("lbTime")), QString());

    // Escape asks first; going on changes nothing.
    press(trainer, Qt::Key_Escape);
    QVERIFY(trainer.form().isVisible());
    QAbstractButton *goOn = trainer.messageButton(QStringLiteral("Продолжить"));
    QVERIFY(goOn);
    goOn->click();
    QCoreApplication::processEvents();
    QVERIFY(trainer.testRunning());
    QCOMPARE(trainer.text(QStringLiteral("lbNumber")), QStringLiteral("3 из 19"));

    press(trainer, Qt::Key_Escape);
    QAbstractButton *stop = trainer.messageButton(QStringLiteral("Закончить"));
    QVERIFY(stop);
    stop->click();
    QCoreApplication::processEvents();
    QVERIFY(!trainer.testRunning());
    QCOMPARE(trainer.text(QStringLiteral("lbLogo")), QStringLiteral("Марафон завершён"));
    QCOMPARE(trainer.memo()->toPlainText(),
        QStringLiteral("Марафон: отвечено вопросов — 2 из 19\n\nЗатрачено времени: 00 : 00\n\n"
                       "Количество правильных ответов: 1\n\nДопущены ошибки в вопросах:\n\n2. Вопрос 2\n\n"
                       "   ▪ Ответ 2.1"));
    QVERIFY(!trainer.control(QStringLiteral("lbTicketMark"))->isVisible());

    // Review and drill work after it.
    press(trainer, Qt::Key_F3);
    QCOMPARE(trainer.text(QStringLiteral("lbQuestion")), questions[1].wording);
    QCOMPARE(trainer.text(QStringLiteral("lbNumber")), QStringLiteral("2 из 19"));
    press(trainer, Qt::Key_F4);
    QCOMPARE(trainer.text(QStringLiteral("lbNote")), QStringLiteral("Осталось: 1"));
    press(trainer, Qt::Key_Escape);

    // A whole marathon, to the last question.
    trainer.click(QStringLiteral("lbMarathon"));
    trainer.closeMessages();
    while (trainer.testRunning()) {
        press(trainer, Qt::Key_1);
        press(trainer, Qt::Key_Return);
    }
    QVERIFY(trainer.memo()->toPlainText().startsWith(
        QStringLiteral("Марафон: отвечено вопросов — 19 из 19\n\nЗатрачено времени: 00 : 00\n\n"
                       "Количество правильных ответов: 19")));
    QVERIFY(!trainer.control(QStringLiteral("lbReview"))->isVisible());
}

void TestKindsOfTest::reviewShowsTheTimeEachQuestionTook()
{
    Trainer trainer(makeBank(standardQuestions(12)));
    trainer.pressStart();
    for (int place = 1; place <= 12; ++place) {
        // Question k takes k * 10 seconds; only the even ones are answered right.
        trainer.passTime(std::chrono::seconds(10 * place));
        if (place % 2 == 0)
            trainer.clickBox(1);
        trainer.pressStart();
    }
    QLabel *caption = trainer.control<QLabel>(QStringLiteral("lbTimeCaption"));
    press(trainer, Qt::Key_F3);
    QCOMPARE(caption->text(), QStringLiteral("Время на вопрос"));
    QCOMPARE(trainer.text(QStringLiteral("lbTime")), QStringLiteral("00 : 10"));
    QCOMPARE(QAccessible::queryAccessibleInterface(trainer.control(QStringLiteral("lbTime")))->text(QAccessible::Name),
        QStringLiteral("Время на вопрос: 00 : 10"));
    press(trainer, Qt::Key_End);
    QCOMPARE(trainer.text(QStringLiteral("lbNumber")), QStringLiteral("11 из 12"));
    QCOMPARE(trainer.text(QStringLiteral("lbTime")), QStringLiteral("01 : 50"));
    // The report says the total, as always.
    QVERIFY(trainer.memo()->toPlainText().contains(QStringLiteral("Затрачено времени: 13 : 00")));

    press(trainer, Qt::Key_Escape);
    QCOMPARE(caption->text(), QStringLiteral("Осталось времени"));
    QCOMPARE(trainer.text(QStringLiteral("lbTime")), QString());
}

void TestKindsOfTest::settingsShuffleTheAnswers()
{
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(Settings::path());
    {
        Trainer trainer(makeBank(standardQuestions(12)));
        QVERIFY(!trainer.session().shuffleAnswers());
        press(trainer, Qt::Key_F9);
        auto *dialog = trainer.form().findChild<QDialog *>(QStringLiteral("Settings"));
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Настройки"));
        auto *shuffle = dialog->findChild<QCheckBox *>(QStringLiteral("chShuffle"));
        QVERIFY(shuffle);
        QVERIFY(!shuffle->isChecked());
        QCOMPARE(dialog->focusWidget(), shuffle); // the keyboard starts on the switch
        // Opening changes nothing and writes nothing.
        QVERIFY(!QFile::exists(Settings::path()));

        QTest::keyClick(shuffle, Qt::Key_Space);
        QVERIFY(shuffle->isChecked());
        QVERIFY(trainer.session().shuffleAnswers());
        QVERIFY(QFile::exists(Settings::path()));
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());

        // The next test shows the answers in another order, the key with them.
        trainer.session().seedRandom(3);
        trainer.pressStart();
        QStringList orders;
        for (int place = 1; place <= 12; ++place) {
            QStringList shown;
            for (int k = 1; k <= trainer.shownBoxes(); ++k)
                shown << trainer.box(k)->text();
            orders << shown.join(u'|');
            // Tick the right one (the bank's first) where it is now.
            trainer.clickBox(int(shown.indexOf(QStringLiteral("Ответ %1.1").arg(place))) + 1);
            trainer.pressStart();
        }
        QVERIFY(trainer.memo()->toPlainText().contains(QStringLiteral("Количество правильных ответов: 12")));
        int moved = 0;
        for (int place = 1; place <= 12; ++place)
            moved += orders[place - 1].startsWith(QStringLiteral("Ответ %1.1|").arg(place)) ? 0 : 1;
        QVERIFY(moved > 0);
    }
    {
        // Kept for the next run, read once its window is up.
        Trainer again(makeBank(standardQuestions(12)));
        QTRY_VERIFY(again.session().shuffleAnswers());
    }
    QFile::remove(Settings::path());
}

QTEST_MAIN(TestKindsOfTest)
// A plain dialog: a close button only, its title once, a rim of the band's
// colour where no window manager frames it; the name for the report's copy
// kept once it is entered.
void TestKindsOfTest::settingsDialogLooksPlain()
{
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(Settings::path());
    {
        Trainer trainer(makeBank(standardQuestions(12)));
        press(trainer, Qt::Key_F9);
        auto *dialog = trainer.form().findChild<QDialog *>(QStringLiteral("Settings"));
        QTRY_VERIFY(dialog->isVisible());
        const Qt::WindowFlags flags = dialog->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            QVERIFY2(label->text() != dialog->windowTitle(), "the title repeated inside");
        const QImage shown = dialog->grab().toImage();
        const QColor band = Theme::standard().shape;
        for (const QPoint corner : {QPoint(1, 1), QPoint(shown.width() - 2, shown.height() - 2)})
            QCOMPARE(shown.pixelColor(corner), band);

        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("edName"));
        QVERIFY(name);
        QVERIFY(!name->accessibleName().isEmpty());
        QTest::keyClicks(name, QStringLiteral("Anna Petrova"));
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(trainer.form().controller().candidateName(), QStringLiteral("Anna Petrova"));
    }
    Trainer again(makeBank(standardQuestions(12)));
    QTRY_COMPARE(again.form().controller().candidateName(), QStringLiteral("Anna Petrova"));
    press(again, Qt::Key_F9);
    auto *name = again.form().findChild<QLineEdit *>(QStringLiteral("edName"));
    QTRY_VERIFY(name && name->isVisible());
    QCOMPARE(name->text(), QStringLiteral("Anna Petrova"));
    QFile::remove(Settings::path());
}

#include "tst_kindsoftest.moc"
