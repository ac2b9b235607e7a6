#include "trainer.h"

#include <QTimer>

class TestFlow : public QObject
{
    Q_OBJECT

private slots:
    void startScreen();
    void windowDesign_data();
    void windowDesign();
    void wholeTicketTakesThirteenPresses_data();
    void wholeTicketTakesThirteenPresses();
    void fewerAnswersHideTheRestAndUntick();
    void sameTicketAgainAfterATest();
    void bankTextIsPlainText();
};

void TestFlow::startScreen()
{
    Trainer trainer(MakeBank(StandardQuestions(24)));
    TForm1 &form = trainer.form();
    QCOMPARE(form.windowTitle(), QStringLiteral("Тайгус 2012"));
    QCOMPARE(form.size(), QSize(684, 342));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Set once the first frame is out.
    QTRY_COMPARE(form.windowIcon().availableSizes(), QList<QSize> {QSize(48, 48)});

    QCOMPARE(trainer.text(QStringLiteral("lbLogo")), QStringLiteral("Добро пожаловать!"));
    QCOMPARE(trainer.text(QStringLiteral("lbTicket")), QStringLiteral("1"));
    QCOMPARE(trainer.text(QStringLiteral("lbStart")), QStringLiteral("Начать"));
    QCOMPARE(trainer.shownBoxes(), 0);
    for (int k = 1; k <= 6; ++k)
        QVERIFY(!trainer.control(QStringLiteral("lb%1").arg(k))->isVisible());
    QVERIFY(!trainer.memo()->isVisible());
    QVERIFY(!trainer.control<QTimer>(QStringLiteral("Timer1"))->isActive());
    QCOMPARE(trainer.control<QTimer>(QStringLiteral("Timer1"))->interval(), 1000);
    QCOMPARE(trainer.state().minutesLeft, 14);
    QCOMPARE(trainer.state().secondsLeft, 60);
    QVERIFY(trainer.messages().isEmpty());

    // The picture over the cream window, as the candidate sees it.
    const QImage shown = form.grab().toImage();
    QCOMPARE(shown.pixelColor(300, 150), QColor(255, 251, 240)); // below the band
    QCOMPARE(shown.pixelColor(522, 100), QColor(255, 251, 240)); // between band and column
    QCOMPARE(shown.pixelColor(250, 54), QColor(255, 150, 0)); // the band, under the headline
    QCOMPARE(shown.pixelColor(600, 300), QColor(255, 150, 0)); // the column
    QCOMPARE(shown.pixelColor(548, 40), QColor(Qt::white)); // the question counter's box
    QCOMPARE(shown.pixelColor(20, 318), QColor(255, 150, 0)); // the Start bar, left of its caption
}

void TestFlow::windowDesign_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("visible");

    QTest::newRow("Image1") << "Image1" << QRect(0, 0, 684, 342) << "" << true;
    QTest::newRow("lbNumberCaption") << "lbNumberCaption" << QRect(534, 6, 150, 24) << "Номер вопроса" << true;
    QTest::newRow("lbTimeCaption") << "lbTimeCaption" << QRect(534, 58, 150, 34) << "Осталось времени" << true;
    QTest::newRow("lbResultCaption") << "lbResultCaption" << QRect(534, 120, 150, 33) << "Результат ответов" << true;
    QTest::newRow("lbTicketCaption") << "lbTicketCaption" << QRect(534, 198, 150, 34) << "Выбор билета" << true;
    QTest::newRow("lbQuestion") << "lbQuestion" << QRect(4, 4, 495, 49) << "" << true;
    QTest::newRow("lbLogo") << "lbLogo" << QRect(6, 3, 495, 48) << "Добро пожаловать!" << true;
    QTest::newRow("lbNumber") << "lbNumber" << QRect(552, 33, 115, 17) << "" << true;
    QTest::newRow("lbTime") << "lbTime" << QRect(552, 95, 115, 17) << "" << true;
    QTest::newRow("lbResult") << "lbResult" << QRect(552, 162, 115, 26) << "" << true;
    QTest::newRow("lbTicket") << "lbTicket" << QRect(584, 234, 50, 32) << "1" << true;
    QTest::newRow("lbStart") << "lbStart" << QRect(9, 305, 146, 26) << "Начать" << true;
    QTest::newRow("lbTheory") << "lbTheory" << QRect(191, 305, 146, 26) << "Теория" << true;
    QTest::newRow("lbForum") << "lbForum" << QRect(369, 305, 146, 26) << "Форум" << true;
    QTest::newRow("Memo1") << "Memo1" << QRect(8, 64, 513, 230) << "" << false;
    QTest::newRow("cb1") << "cb1" << QRect(30, 57, 470, 40) << "" << false;
    QTest::newRow("cb6") << "cb6" << QRect(30, 262, 470, 40) << "" << false;
}

void TestFlow::windowDesign()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(bool, visible);

    Trainer trainer(MakeBank(StandardQuestions(12)));
    QWidget *control = trainer.control(name);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->isVisible(), visible);
    const QVariant caption = control->property(name == QLatin1StringView("Memo1") ? "plainText" : "text");
    if (caption.isValid())
        QCOMPARE(caption.toString(), text);
}

void TestFlow::wholeTicketTakesThirteenPresses_data()
{
    QTest::addColumn<int>("ticket");
    QTest::addColumn<int>("firstQuestion");
    QTest::newRow("ticket 1") << 1 << 1;
    QTest::newRow("ticket 2") << 2 << 13;
}

void TestFlow::wholeTicketTakesThirteenPresses()
{
    QFETCH(int, ticket);
    QFETCH(int, firstQuestion);

    const QList<BankQuestion> questions = StandardQuestions(24);
    Trainer trainer(MakeBank(questions));
    if (ticket == 2)
        trainer.click(QStringLiteral("lbRight"));

    for (int press = 1; press <= 12; ++press) {
        trainer.pressStart();
        const BankQuestion &question = questions[firstQuestion + press - 2];
        QCOMPARE(trainer.text(QStringLiteral("lbNumber")), QStringLiteral("%1 из 12").arg(press));
        QCOMPARE(trainer.text(QStringLiteral("lbQuestion")), question.wording);
        QCOMPARE(trainer.shownBoxes(), question.answers.size());
        for (int k = 1; k <= question.answers.size(); ++k) {
            QCOMPARE(trainer.box(k)->text(), question.answers[k - 1] + QStringLiteral("\r\n"));
            QVERIFY(trainer.control(QStringLiteral("lb%1").arg(k))->isVisible());
        }
        QCOMPARE(trainer.text(QStringLiteral("lbStart")), QStringLiteral("Ответить"));
        QVERIFY(!trainer.control(QStringLiteral("lbLeft"))->isVisible());
        QVERIFY(!trainer.control(QStringLiteral("lbLogo"))->isVisible());
        QVERIFY(trainer.control<QTimer>(QStringLiteral("Timer1"))->isActive());
    }
    trainer.pressStart();

    QCOMPARE(trainer.text(QStringLiteral("lbStart")), QStringLiteral("Начать"));
    QCOMPARE(trainer.shownBoxes(), 0);
    QVERIFY(trainer.memo()->isVisible());
    QVERIFY(trainer.control(QStringLiteral("lbLeft"))->isVisible());
    QVERIFY(trainer.control(QStringLiteral("lbLogo"))->isVisible());
    QVERIFY(!trainer.control<QTimer>(QStringLiteral("Timer1"))->isActive());
    for (const char *cleared : {"lbNumber", "lbResult", "lbTime", "lbQuestion"})
        QCOMPARE(trainer.text(QLatin1StringView(cleared)), QString());
    QCOMPARE(trainer.text(QStringLiteral("lbTicket")), QString::number(ticket));
    QCOMPARE(trainer.state().askedCount, 0);
    QCOMPARE(trainer.state().minutesLeft, 15);
    QCOMPARE(trainer.state().secondsLeft, 0);
}

void TestFlow::fewerAnswersHideTheRestAndUntick()
{
    QList<BankQuestion> questions = StandardQuestions(12);
    questions[0] = {QStringLiteral("Шесть ответов"),
        {QStringLiteral("а"), QStringLiteral("б"), QStringLiteral("в"), QStringLiteral("г"), QStringLiteral("д"),
            QStringLiteral("е")},
        QStringLiteral("0 0 0 0 0 1")};
    questions[1] = {QStringLiteral("Два ответа"), {QStringLiteral("да"), QStringLiteral("нет")}, QStringLiteral("1 0")};
    questions[2] = questions[0];
    questions[2].wording = QStringLiteral("Снова шесть");
    Trainer trainer(MakeBank(questions));

    trainer.pressStart();
    for (int k = 1; k <= 6; ++k)
        trainer.clickBox(k);
    trainer.pressStart();
    QCOMPARE(trainer.shownBoxes(), 2);
    QVERIFY(!trainer.box(1)->isChecked());
    QVERIFY(!trainer.box(2)->isChecked());
    QVERIFY(!trainer.control(QStringLiteral("lb3"))->isVisible());
    // A box beyond the two answers keeps its old caption while hidden.
    QCOMPARE(trainer.box(6)->text(), QStringLiteral("е\r\n"));

    trainer.pressStart();
    QCOMPARE(trainer.shownBoxes(), 6);
    for (int k = 1; k <= 6; ++k)
        QVERIFY2(!trainer.box(k)->isChecked(), qPrintable(QStringLiteral("cb%1").arg(k)));
}

void TestFlow::sameTicketAgainAfterATest()
{
    const QList<BankQuestion> questions = StandardQuestions(24);
    Trainer trainer(MakeBank(questions));
    trainer.click(QStringLiteral("lbRight"));
    for (int press = 0; press < 13; ++press)
        trainer.pressStart();
    trainer.pressStart();
    QCOMPARE(trainer.text(QStringLiteral("lbQuestion")), questions[12].wording);
    QVERIFY(!trainer.memo()->isVisible());
}

void TestFlow::bankTextIsPlainText()
{
    QList<BankQuestion> questions = StandardQuestions(12);
    questions[0] = {QStringLiteral("<b>Жирный?</b> <img src=x>"),
        {QStringLiteral("A &B"), QStringLiteral("<i>курсив</i>")}, QStringLiteral("0 0")};
    Trainer trainer(MakeBank(questions));
    trainer.pressStart();

    auto *question = trainer.control<QLabel>(QStringLiteral("lbQuestion"));
    QCOMPARE(question->textFormat(), Qt::PlainText);
    QCOMPARE(question->text(), questions[0].wording);
    QCOMPARE(trainer.box(1)->text(), QStringLiteral("A &B\r\n"));

    // "&B" must not become a keyboard mnemonic: Alt+B would press the box
    // (which a shortcut does at once, ticking it a moment later).
    trainer.form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&trainer.form()));
    QTest::keyClick(&trainer.form(), Qt::Key_B, Qt::AltModifier);
    QVERIFY(!trainer.box(1)->isDown());
    QVERIFY(!trainer.box(1)->isChecked());
}

QTEST_MAIN(TestFlow)
#include "tst_testflow.moc"
