/*
 * Drives the exam trainer's window through whole tests with simulated keys and clicks, then
 * compares captions, visibility and session state with what a candidate should see. The common
 * path is a ticket of 12 questions: one press of Start opens the first question, each further
 * press answers the current one, and the thirteenth brings up the report. From that report the
 * later tests go on into the review of mistakes, the drill that repeats them, and the ticket
 * chooser. Each test method builds its own Trainer over its own question bank. Methods ending in
 * _data supply the rows for their namesakes, and expected places count from 1 while the question
 * lists count from 0.
 */
#include "trainer.h"

#include <QTimer>

namespace {

// Takes an int so that tables can keep keys next to places as plain number pairs. The key goes to
// the form itself, not to a child, so what is tested is the form's own key handling.
void press(Trainer &trainer, int key)
{
    QTest::keyClick(&trainer.form(), Qt::Key(key));
}

// Answers ticket 1 of standard questions (right with only the first box
// ticked), wrong at the given places by ticking nothing.
void takeTicket(Trainer &trainer, const QList<int> &wrongPlaces)
{
    // Must be called between tests. This press opens question 1; the twelve in the loop each
    // answer a question, and the last of them ends the test, 1 + 12 = 13 in all.
    trainer.pressStart();
    for (int place = 1; place <= 12; ++place) {
        // Places count from 1 within the ticket. With {2, 5, 9} those three questions are answered
        // with no tick and the other nine with box 1.
        if (!wrongPlaces.contains(place))
            trainer.clickBox(1);
        trainer.pressStart();
    }
}

// A click where the control stands, found by the window as a pointer's would be.
void clickThroughWindow(Trainer &trainer, const QString &name)
{
    // The centre is mapped into the form's coordinates and the click is sent to the native window,
    // so Qt picks the receiver by position. A control that is covered or lets the mouse through
    // does not get it, which a click sent straight to the widget would not reveal. The form needs
    // its native window by now, or windowHandle() is null.
    QWidget *control = trainer.control(name);
    QTest::mouseClick(
        trainer.form().windowHandle(), Qt::LeftButton, {}, control->mapTo(&trainer.form(), control->rect().center()));
}

// isVisible() also needs all the parents to be shown, so this is false for each control once the
// form is closed.
bool shown(Trainer &trainer, const char *name)
{
    return trainer.control(QLatin1StringView(name))->isVisible();
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared
// here. A slot named like another plus _data is not a test: it is called first to fill the table,
// and its namesake then runs once for each row.
class TestTestFlow : public QObject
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
    void reviewStepsThroughMistakes();
    void noMistakesNoReview();
    void drillUntilAllRight_data();
    void drillUntilAllRight();
    void drillLeftEarly();
    void ticketMarks();
    void randomTicketAndMarathonOnlyBetweenTests();
};

void TestTestFlow::startScreen()
{
    // 24 questions make two tickets: 1 to 12 and 13 to 24.
    Trainer trainer(makeBank(standardQuestions(24)));
    TForm1 &form = trainer.form();
    QCOMPARE(form.windowTitle(), QStringLiteral("Тайгус 2012"));
    QCOMPARE(form.size(), QSize(684, 374));
    // Equal minimum and maximum sizes keep the user from resizing the window, on which the fixed
    // geometry and the pixel checks below depend.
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
    // The timer is already set to one second but must not run before a test starts. With no test
    // the clock reading is nullopt, which is not the same as a reading of zero.
    QVERIFY(!trainer.control<QTimer>(QStringLiteral("Timer1"))->isActive());
    QCOMPARE(trainer.control<QTimer>(QStringLiteral("Timer1"))->interval(), 1000);
    QCOMPARE(trainer.session().clockReading(), std::nullopt);
    QVERIFY(trainer.messages().isEmpty());

    // The picture over the cream window, as the candidate sees it.
    const QImage shown = form.grab().toImage();
    // The points are pixels of the grabbed image, so they match window coordinates only at a
    // device pixel ratio of 1. They are chosen to miss the captions: the band is sampled at y 54,
    // just below the question and headline labels, whose last rows are 52 and 50, and the
    // counter's box at x 548, left of its label, which starts at 552.
    QCOMPARE(shown.pixelColor(300, 150), QColor(255, 251, 240)); // below the band
    QCOMPARE(shown.pixelColor(522, 100), QColor(255, 251, 240)); // between band and column
    QCOMPARE(shown.pixelColor(250, 54), QColor(255, 150, 0)); // the band, under the headline
    QCOMPARE(shown.pixelColor(600, 300), QColor(255, 150, 0)); // the column
    QCOMPARE(shown.pixelColor(548, 40), QColor(Qt::white)); // the question counter's box
    QCOMPARE(shown.pixelColor(20, 318), QColor(255, 150, 0)); // the Start bar, left of its caption
    QCOMPARE(shown.pixelColor(16, 356), QColor(255, 150, 0)); // the row under it
    QCOMPARE(shown.pixelColor(81, 339), QColor(255, 251, 240)); // between the two rows
}

void TestTestFlow::windowDesign_data()
{
    // The columns must match the QFETCH calls in windowDesign() in name and type.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("visible");

    QTest::newRow("Image1") << "Image1" << QRect(0, 0, 684, 374) << "" << true;
    QTest::newRow("lbNumberCaption") << "lbNumberCaption" << QRect(534, 6, 150, 24) << "Номер вопроса" << true;
    QTest::newRow("lbTimeCaption") << "lbTimeCaption" << QRect(534, 58, 150, 34) << "Осталось времени" << true;
    QTest::newRow("lbResultCaption") << "lbResultCaption" << QRect(534, 120, 150, 33) << "Результат ответов" << true;
    QTest::newRow("lbTicketCaption") << "lbTicketCaption" << QRect(534, 198, 150, 34) << "Выбор билета" << true;
    // The question and the headline share almost the same place at the top. Both are visible here
    // because the question is still empty; during a test the headline is hidden so that they don't
    // overlap.
    QTest::newRow("lbQuestion") << "lbQuestion" << QRect(4, 4, 495, 49) << "" << true;
    QTest::newRow("lbLogo") << "lbLogo" << QRect(6, 3, 495, 48) << "Добро пожаловать!" << true;
    QTest::newRow("lbNumber") << "lbNumber" << QRect(552, 33, 115, 17) << "" << true;
    QTest::newRow("lbTime") << "lbTime" << QRect(552, 95, 115, 17) << "" << true;
    QTest::newRow("lbResult") << "lbResult" << QRect(552, 162, 115, 26) << "" << true;
    QTest::newRow("lbTicket") << "lbTicket" << QRect(584, 234, 50, 32) << "1" << true;
    QTest::newRow("lbStart") << "lbStart" << QRect(9, 305, 146, 26) << "Начать" << true;
    QTest::newRow("lbTheory") << "lbTheory" << QRect(191, 305, 146, 26) << "Теория" << true;
    QTest::newRow("lbForum") << "lbForum" << QRect(369, 305, 146, 26) << "Форум" << true;
    QTest::newRow("lbRandomTicket") << "lbRandomTicket" << QRect(9, 345, 146, 23) << "Случайный билет" << true;
    QTest::newRow("lbMarathon") << "lbMarathon" << QRect(191, 345, 146, 23) << "Марафон" << true;
    QTest::newRow("lbSettings") << "lbSettings" << QRect(369, 345, 146, 23) << "Настройки" << true;
    // The report covers rows 64 to 293, and the boxes lie between 57 and 301, in the same area.
    // Only one of the two may be shown at a time, and at the start neither is.
    QTest::newRow("Memo1") << "Memo1" << QRect(8, 64, 513, 230) << "" << false;
    QTest::newRow("cb1") << "cb1" << QRect(30, 57, 470, 40) << "" << false;
    QTest::newRow("cb6") << "cb6" << QRect(30, 262, 470, 40) << "" << false;
}

void TestTestFlow::windowDesign()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(bool, visible);

    Trainer trainer(makeBank(standardQuestions(12)));
    QWidget *control = trainer.control(name);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->isVisible(), visible);
    // The report keeps its text in another property than the labels and boxes do. For a widget
    // with no such property the variant is invalid and the text column is not compared.
    const QVariant caption = control->property(name == QLatin1StringView("Memo1") ? "plainText" : "text");
    if (caption.isValid())
        QCOMPARE(caption.toString(), text);
}

void TestTestFlow::wholeTicketTakesThirteenPresses_data()
{
    QTest::addColumn<int>("ticket");
    QTest::addColumn<int>("firstQuestion");
    QTest::newRow("ticket 1") << 1 << 1;
    // The first question is counted from 1 over the whole bank: ticket 2 starts at 12 + 1 = 13.
    QTest::newRow("ticket 2") << 2 << 13;
}

void TestTestFlow::wholeTicketTakesThirteenPresses()
{
    QFETCH(int, ticket);
    QFETCH(int, firstQuestion);

    const QList<BankQuestion> questions = standardQuestions(24);
    Trainer trainer(makeBank(questions));
    // The chooser starts at ticket 1, so one step to the right selects ticket 2.
    if (ticket == 2)
        trainer.click(QStringLiteral("lbRight"));

    for (int press = 1; press <= 12; ++press) {
        trainer.pressStart();
        // Both numbers count from 1, hence the 2 taken off. For ticket 2 the first press gives 13
        // + 1 - 2 = 12, the thirteenth question, and the twelfth press gives 23, the last in the
        // bank.
        const BankQuestion &question = questions[firstQuestion + press - 2];
        QCOMPARE(trainer.text(QStringLiteral("lbNumber")), QStringLiteral("%1 из 12").arg(press));
        QCOMPARE(trainer.text(QStringLiteral("lbQuestion")), question.wording);
        QCOMPARE(trainer.shownBoxes(), question.answers.size());
        for (int k = 1; k <= question.answers.size(); ++k) {
            QCOMPARE(trainer.box(k)->text(), question.answers[k - 1]);
            QVERIFY(trainer.control(QStringLiteral("lb%1").arg(k))->isVisible());
        }
        QCOMPARE(trainer.text(QStringLiteral("lbStart")), QStringLiteral("Ответить"));
        // The arrow of the ticket chooser is gone for the whole test and comes back with the
        // report.
        QVERIFY(!trainer.control(QStringLiteral("lbLeft"))->isVisible());
        QVERIFY(!trainer.control(QStringLiteral("lbLogo"))->isVisible());
        QVERIFY(trainer.control<QTimer>(QStringLiteral("Timer1"))->isActive());
    }
    // The thirteenth press answers question 12 and ends the test, so from here on the window must
    // show the report instead of a question.
    trainer.pressStart();

    QCOMPARE(trainer.text(QStringLiteral("lbStart")), QStringLiteral("Начать"));
    QCOMPARE(trainer.shownBoxes(), 0);
    QVERIFY(trainer.memo()->isVisible());
    QVERIFY(trainer.control(QStringLiteral("lbLeft"))->isVisible());
    QVERIFY(trainer.control(QStringLiteral("lbLogo"))->isVisible());
    QVERIFY(!trainer.control<QTimer>(QStringLiteral("Timer1"))->isActive());
    // What belonged to the last question must not stay beside the report, while the chooser keeps
    // the ticket just taken.
    for (const char *cleared : {"lbNumber", "lbResult", "lbTime", "lbQuestion"})
        QCOMPARE(trainer.text(QLatin1StringView(cleared)), QString());
    QCOMPARE(trainer.text(QStringLiteral("lbTicket")), QString::number(ticket));
    QCOMPARE(trainer.session().mode(), ExamSession::Mode::BetweenTests);
    QCOMPARE(trainer.session().clockReading(), std::nullopt);
}

void TestTestFlow::fewerAnswersHideTheRestAndUntick()
{
    QList<BankQuestion> questions = standardQuestions(12);
    // The last field holds one flag for each answer, so its length has to follow the number of
    // answers.
    questions[0] = {QStringLiteral("Шесть ответов"),
        {QStringLiteral("а"), QStringLiteral("б"), QStringLiteral("в"), QStringLiteral("г"), QStringLiteral("д"),
            QStringLiteral("е")},
        QStringLiteral("0 0 0 0 0 1")};
    questions[1] = {QStringLiteral("Два ответа"), {QStringLiteral("да"), QStringLiteral("нет")}, QStringLiteral("1 0")};
    // Six answers, then two, then six again: boxes 3 to 6 are hidden and brought back. If hiding
    // them left their ticks in place, the ticks from the first question would reappear in the
    // third.
    questions[2] = questions[0];
    questions[2].wording = QStringLiteral("Снова шесть");
    Trainer trainer(makeBank(questions));

    trainer.pressStart();
    for (int k = 1; k <= 6; ++k)
        trainer.clickBox(k);
    // Hands in the first question with all six boxes ticked and moves on to the one with two
    // answers.
    trainer.pressStart();
    QCOMPARE(trainer.shownBoxes(), 2);
    QVERIFY(!trainer.box(1)->isChecked());
    QVERIFY(!trainer.box(2)->isChecked());
    QVERIFY(!trainer.control(QStringLiteral("lb3"))->isVisible());
    // A box beyond the two answers keeps its old caption while hidden.
    QCOMPARE(trainer.box(6)->text(), QStringLiteral("е"));

    trainer.pressStart();
    QCOMPARE(trainer.shownBoxes(), 6);
    for (int k = 1; k <= 6; ++k)
        QVERIFY2(!trainer.box(k)->isChecked(), qPrintable(QStringLiteral("cb%1").arg(k)));
}

void TestTestFlow::sameTicketAgainAfterATest()
{
    const QList<BankQuestion> questions = standardQuestions(24);
    Trainer trainer(makeBank(questions));
    trainer.click(QStringLiteral("lbRight"));
    // Thirteen presses take ticket 2 from its first question to the report, with nothing ticked.
    for (int press = 0; press < 13; ++press)
        trainer.pressStart();
    // The fourteenth press starts again. Index 12 is the first question of ticket 2, which shows
    // that the end of a test does not send the chooser back to ticket 1.
    trainer.pressStart();
    QCOMPARE(trainer.text(QStringLiteral("lbQuestion")), questions[12].wording);
    QVERIFY(!trainer.memo()->isVisible());
}

void TestTestFlow::bankTextIsPlainText()
{
    QList<BankQuestion> questions = standardQuestions(12);
    // The wording and the answers hold markup and an ampersand, which Qt widgets may otherwise
    // interpret instead of showing.
    questions[0] = {QStringLiteral("<b>Жирный?</b> <img src=x>"),
        {QStringLiteral("A &B"), QStringLiteral("<i>курсив</i>")}, QStringLiteral("0 0")};
    Trainer trainer(makeBank(questions));
    trainer.pressStart();

    auto *question = trainer.control<QLabel>(QStringLiteral("lbQuestion"));
    // A QLabel's default format guesses from the text and would render this wording as rich text,
    // so the format has to be set explicitly.
    QCOMPARE(question->textFormat(), Qt::PlainText);
    QCOMPARE(question->text(), questions[0].wording);
    QCOMPARE(trainer.box(1)->text(), QStringLiteral("A &B"));

    // "&B" must not become a keyboard mnemonic: Alt+B would press the box
    // (which a shortcut does at once, ticking it a moment later).
    trainer.form().activateWindow();
    // Shortcuts act only in an active window. Without this wait, Alt+B could do nothing for that
    // reason alone and the checks below would pass without proving anything.
    QVERIFY(QTest::qWaitForWindowActive(&trainer.form()));
    QTest::keyClick(&trainer.form(), Qt::Key_B, Qt::AltModifier);
    QVERIFY(!trainer.box(1)->isDown());
    QVERIFY(!trainer.box(1)->isChecked());
}

void TestTestFlow::reviewStepsThroughMistakes()
{
    const QList<BankQuestion> questions = standardQuestions(12);
    Trainer trainer(makeBank(questions));
    takeTicket(trainer, {2, 5, 9});
    // Kept to show later that a walk through the review leaves the report unchanged.
    const QString report = trainer.memo()->toPlainText();
    QVERIFY(shown(trainer, "lbReview"));
    QCOMPARE(trainer.text(QStringLiteral("lbReview")), QStringLiteral("Разбор ошибок"));

    // Keys step between the mistakes and stop at either end.
    const QList<QPair<int, int>> steps {{Qt::Key_F3, 2}, {Qt::Key_Right, 5}, {Qt::Key_PageDown, 9}, {Qt::Key_Right, 9},
        {Qt::Key_Home, 2}, {Qt::Key_Left, 2}, {Qt::Key_End, 9}, {Qt::Key_PageUp, 5},
        // Nothing else acts under the review: no ticks, no test, no ticket.
        {Qt::Key_1, 5}, {Qt::Key_Return, 5}, {Qt::Key_Down, 5}};
    // The checks run after each key, so the table reads as one walk. From 9, Right stays at 9, and
    // from 2, Left stays at 2: the ends do not wrap round. The last three keys must all leave the
    // walk at 5.
    for (const auto &[key, place] : steps) {
        press(trainer, key);
        QCOMPARE(trainer.text(QStringLiteral("lbQuestion")), questions[place - 1].wording);
        QCOMPARE(trainer.text(QStringLiteral("lbNumber")), QStringLiteral("%1 из 12").arg(place));
    }
    // The counter gives the place in the ticket, 5 of 12, and the note the place among the
    // mistakes, 2 of 3.
    QCOMPARE(trainer.text(QStringLiteral("lbNote")), QStringLiteral("Ошибка 2 из 3"));
    QVERIFY(!trainer.control<QAbstractButton>(QStringLiteral("cb1"))->isChecked());
    QVERIFY(!trainer.memo()->isVisible());
    QVERIFY(!shown(trainer, "lbLogo"));
    QVERIFY(!shown(trainer, "lbLeft"));
    QCOMPARE(trainer.text(QStringLiteral("lbStart")), QStringLiteral("Начать"));
    // At the report, Left and Right change the ticket; here the same keys moved between mistakes,
    // so the ticket must still be 1.
    QCOMPARE(trainer.text(QStringLiteral("lbTicket")), QStringLiteral("1"));
    QCOMPARE(trainer.text(QStringLiteral("lbReview")), QStringLiteral("К отчёту"));
    // A click in the review ticks nothing.
    clickThroughWindow(trainer, QStringLiteral("cb1"));
    QVERIFY(!trainer.control<QAbstractButton>(QStringLiteral("cb1"))->isChecked());

    // Escape leaves the review for the report as it was; at the report it
    // closes the window, as always.
    press(trainer, Qt::Key_Escape);
    QVERIFY(trainer.memo()->isVisible());
    QCOMPARE(trainer.memo()->toPlainText(), report);
    // Three mistakes in twelve fail the test, while the one or two used in drillUntilAllRight()
    // still pass it.
    QCOMPARE(trainer.text(QStringLiteral("lbLogo")), QStringLiteral("Тест не пройден!"));
    QVERIFY(!shown(trainer, "cb1"));
    QVERIFY(shown(trainer, "lbLeft"));
    QCOMPARE(trainer.text(QStringLiteral("lbNumber")), QString());

    // The button opens it again at the first mistake, and leaves it.
    trainer.click(QStringLiteral("lbReview"));
    // The review was left at question 5 but opens again at question 2: the position is not
    // remembered.
    QCOMPARE(trainer.text(QStringLiteral("lbQuestion")), questions[1].wording);
    trainer.click(QStringLiteral("lbReview"));
    QVERIFY(trainer.memo()->isVisible());
    press(trainer, Qt::Key_Escape);
    QVERIFY(!trainer.form().isVisible());
}

void TestTestFlow::noMistakesNoReview()
{
    Trainer trainer(makeBank(standardQuestions(24)));
    takeTicket(trainer, {});
    QVERIFY(!shown(trainer, "lbReview"));
    QVERIFY(!shown(trainer, "lbDrill"));
    QVERIFY(!shown(trainer, "lbReason"));
    // With no mistakes there is nothing for F3 to review or for F4 to drill, so both keys must
    // leave the report on screen.
    press(trainer, Qt::Key_F3);
    press(trainer, Qt::Key_F4);
    QVERIFY(trainer.memo()->isVisible());
    QVERIFY(!shown(trainer, "cb1"));

    // Nor during a test, whatever the last test left.
    takeTicket(trainer, {3});
    // The test just finished left a mistake at place 3, so there is something to review. A running
    // test must still hide the button and ignore both keys, or the candidate would lose the
    // current question.
    trainer.pressStart();
    QVERIFY(!shown(trainer, "lbReview"));
    press(trainer, Qt::Key_F3);
    press(trainer, Qt::Key_F4);
    QCOMPARE(trainer.form().controller().screen(), Screen::Test);
    QVERIFY(!shown(trainer, "lbMark1"));
    QCOMPARE(trainer.text(QStringLiteral("lbNumber")), QStringLiteral("1 из 12"));
}

// The rows describe a queue. A question answered right leaves it, one answered wrong goes to its
// end, and the drill is over when it is empty. Each row needs as many answers as places asked.
void TestTestFlow::drillUntilAllRight_data()
{
    QTest::addColumn<QList<int>>("wrongPlaces");
    // The drill's answers, comma-separated: "1" ticks the right box, "" none, "12" two boxes.
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QList<int>>("asked"); // the places asked, in order

    QTest::newRow("all right at once") << QList<int> {2, 5} << "1,1" << QList<int> {2, 5};
    // The leading comma makes the first answer empty. Question 2 is wrong and goes behind 5, 5 is
    // right, and then 2 is asked again: 2, 5, 2.
    QTest::newRow("first wrong, it comes back") << QList<int> {2, 5} << ",1,1" << QList<int> {2, 5, 2};
    // Boxes 1 and 2 together are wrong although box 1 is right, and question 5 gets no tick. Both
    // go back in turn, which gives 2, 5, 2, 5.
    QTest::newRow("wrong twice, by a tick too many") << QList<int> {2, 5} << "12,,1,1" << QList<int> {2, 5, 2, 5};
    // With a single question in the queue, the end is also the front, so 7 comes straight back.
    QTest::newRow("one question, wrong until the third try") << QList<int> {7} << ",2,1" << QList<int> {7, 7, 7};
}

void TestTestFlow::drillUntilAllRight()
{
    QFETCH(QList<int>, wrongPlaces);
    QFETCH(QString, answers);
    QFETCH(QList<int>, asked);

    const QList<BankQuestion> questions = standardQuestions(12);
    Trainer trainer(makeBank(questions));
    takeTicket(trainer, wrongPlaces);
    const QString report = trainer.memo()->toPlainText();
    press(trainer, Qt::Key_F4);

    // split() keeps empty parts, so ",1,1" gives three answers, the first of them empty. The
    // comparison after it guards the use of one index for both lists.
    const QStringList given = answers.split(u',');
    QCOMPARE(given.size(), asked.size());
    for (qsizetype step = 0; step < given.size(); ++step) {
        const QString at = QStringLiteral("step %1").arg(step + 1);
        const int place = asked[step];
        QVERIFY2(shown(trainer, "cb1"), qPrintable(at));
        QCOMPARE(trainer.text(QStringLiteral("lbQuestion")), questions[place - 1].wording);
        QCOMPARE(trainer.text(QStringLiteral("lbStart")), QStringLiteral("Ответить"));
        // A question that comes back must not show the ticks of its earlier try.
        for (int k = 1; k <= 6; ++k)
            QVERIFY2(!trainer.control<QAbstractButton>(QStringLiteral("cb%1").arg(k))->isChecked(), qPrintable(at));
        // No clock: the drill is untimed.
        QVERIFY(!trainer.control<QTimer>(QStringLiteral("Timer1"))->isActive());
        QCOMPARE(trainer.text(QStringLiteral("lbTime")), QString());

        // Each digit key ticks the box of that number; an empty answer sends no key at all.
        for (QChar digit : given[step])
            QTest::keyClick(&trainer.form(), digit.toLatin1());
        press(trainer, Qt::Key_Return);
        // Standard questions are right with box 1 alone, so "", "2" and "12" all count as wrong.
        const bool right = given[step] == QLatin1StringView("1");
        // The mark beside box 1 judges that box alone, the note the whole answer. For "12" the box
        // is marked as right while the note still says the question will return.
        QCOMPARE(trainer.text(QStringLiteral("lbMark1")),
            given[step].contains(u'1') ? QStringLiteral("✔ верно") : QStringLiteral("○ пропущен"));
        QCOMPARE(trainer.text(QStringLiteral("lbNote")),
            right ? QStringLiteral("✔ Верно!") : QStringLiteral("✘ Неверно,\nвопрос вернётся"));
        QCOMPARE(trainer.text(QStringLiteral("lbStart")), QStringLiteral("Далее"));
        // The answer is given: its ticks stay as they were.
        press(trainer, Qt::Key_1);
        QCOMPARE(trainer.control<QAbstractButton>(QStringLiteral("cb1"))->isChecked(), given[step].contains(u'1'));
        // In the drill a question takes two presses: Return gives the answer and shows the result,
        // and this one goes on to the next question or, after the last, to the report.
        trainer.pressStart();
    }

    // Every mistake answered right: back on the report of the test, which can still be reviewed.
    QCOMPARE(trainer.text(QStringLiteral("lbLogo")), QStringLiteral("Тест успешно пройден!"));
    QVERIFY(shown(trainer, "lbLogo"));
    QVERIFY(trainer.memo()->isVisible());
    // The drill's own answers, wrong ones included, must not change the report of the test.
    QCOMPARE(trainer.memo()->toPlainText(), report);
    QVERIFY(!shown(trainer, "cb1"));
    QVERIFY(shown(trainer, "lbReview"));
    QVERIFY(shown(trainer, "lbDrill"));
    QVERIFY(shown(trainer, "lbLeft"));
    QCOMPARE(trainer.text(QStringLiteral("lbStart")), QStringLiteral("Начать"));
    QCOMPARE(trainer.text(QStringLiteral("lbNumber")), QString());
    QCOMPARE(trainer.text(QStringLiteral("lbNote")), QString());

    // And a test starts as usual.
    trainer.pressStart();
    QCOMPARE(trainer.text(QStringLiteral("lbQuestion")), questions[0].wording);
    QCOMPARE(trainer.shownBoxes(), questions[0].answers.size());
}

void TestTestFlow::drillLeftEarly()
{
    const QList<BankQuestion> questions = standardQuestions(12);
    Trainer trainer(makeBank(questions));
    takeTicket(trainer, {4, 6});
    const QString report = trainer.memo()->toPlainText();

    // From the review, and by the mouse.
    press(trainer, Qt::Key_F3);
    // Moves the review on to question 6, so that the drill can be seen to start at the first
    // mistake, question 4, and not where the review stood.
    press(trainer, Qt::Key_Right);
    trainer.click(QStringLiteral("lbDrill"));
    QCOMPARE(trainer.text(QStringLiteral("lbQuestion")), questions[3].wording);
    QVERIFY(!shown(trainer, "lbReview"));
    // The count includes the question on screen.
    QCOMPARE(trainer.text(QStringLiteral("lbNote")), QStringLiteral("Осталось: 2"));
    clickThroughWindow(trainer, QStringLiteral("cb1"));
    QVERIFY(trainer.control<QAbstractButton>(QStringLiteral("cb1"))->isChecked());

    // A held key neither answers nor ticks.
    QKeyEvent heldDigit(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"), true);
    QKeyEvent heldEnter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(&trainer.form(), &heldDigit);
    QCoreApplication::sendEvent(&trainer.form(), &heldEnter);
    QVERIFY(trainer.control<QAbstractButton>(QStringLiteral("cb1"))->isChecked());
    QCOMPARE(trainer.text(QStringLiteral("lbStart")), QStringLiteral("Ответить"));

    // Escape goes back to the report, its mistakes kept; the window stays.
    press(trainer, Qt::Key_Escape);
    QVERIFY(trainer.form().isVisible());
    QVERIFY(trainer.memo()->isVisible());
    QCOMPARE(trainer.memo()->toPlainText(), report);
    QVERIFY(shown(trainer, "lbReview"));
    QCOMPARE(trainer.text(QStringLiteral("lbDrill")), QStringLiteral("Работа над ошибками"));
    QCOMPARE(trainer.text(QStringLiteral("lbStart")), QStringLiteral("Начать"));

    // A new drill starts from the first mistake with nothing ticked.
    press(trainer, Qt::Key_F4);
    QCOMPARE(trainer.text(QStringLiteral("lbQuestion")), questions[3].wording);
    QVERIFY(!trainer.control<QAbstractButton>(QStringLiteral("cb1"))->isChecked());
    // F4 also leaves a running drill, with the same result as Escape.
    press(trainer, Qt::Key_F4);
    QVERIFY(trainer.memo()->isVisible());
}

void TestTestFlow::ticketMarks()
{
    Trainer trainer(makeBank(standardQuestions(24)));
    auto *mark = trainer.control<QLabel>(QStringLiteral("lbTicketMark"));
    // A ticket with no attempt yet has no mark.
    QVERIFY(!mark->isVisible());

    takeTicket(trainer, {});
    QCOMPARE(mark->text(), QStringLiteral("✔ сдан"));
    QVERIFY(mark->isVisible());
    QCOMPARE(mark->accessibleName(), QStringLiteral("Билет 1: последняя попытка — тест пройден"));

    // The mark belongs to the ticket in the chooser, not to the last test, so it disappears when
    // ticket 2 is selected.
    trainer.click(QStringLiteral("lbRight"));
    QVERIFY(!mark->isVisible());
    // Thirteen presses with no ticks, which answers all twelve questions wrong.
    trainer.pressStart();
    for (int place = 1; place <= 12; ++place)
        trainer.pressStart();
    QCOMPARE(mark->text(), QStringLiteral("✘ не сдан"));
    QCOMPARE(mark->accessibleName(), QStringLiteral("Билет 2: последняя попытка — тест не пройден"));

    press(trainer, Qt::Key_Left);
    QCOMPARE(mark->text(), QStringLiteral("✔ сдан"));
    // The last attempt counts.
    takeTicket(trainer, {1, 2, 3});
    QCOMPARE(mark->text(), QStringLiteral("✘ не сдан"));
    press(trainer, Qt::Key_Right);
    QCOMPARE(mark->text(), QStringLiteral("✘ не сдан"));
    // The bank has no third ticket: its number says so, and to a screen reader why.
    press(trainer, Qt::Key_Right);
    // The chooser can go past the tickets the bank can fill: 24 questions make only two.
    QCOMPARE(trainer.text(QStringLiteral("lbTicket")), QStringLiteral("3"));
    QVERIFY(mark->isVisible());
    QCOMPARE(mark->text(), QStringLiteral("⊘ недоступен"));
    // Only the start is compared, which leaves the rest of the explanation free to change.
    QVERIFY2(mark->accessibleName().startsWith(QStringLiteral("Билет 3 недоступен. В банке вопросов нет билета 3")),
        qPrintable(mark->accessibleName()));
    // F6 picks only the two tickets that can start.
    QSet<int> picked;
    // Comparing whole sets proves two things: ticket 3 is not drawn, and both others are. At even
    // odds, twenty draws miss one of the two about once in 500,000 runs.
    for (int draw = 0; draw < 20; ++draw) {
        press(trainer, Qt::Key_F6);
        picked << trainer.text(QStringLiteral("lbTicket")).toInt();
    }
    QCOMPARE(picked, (QSet<int> {1, 2}));
    QVERIFY(trainer.messages().isEmpty());
}

// During a test F6 and F7 are inactive, drawn paler and described so; after it they act again.
void TestTestFlow::randomTicketAndMarathonOnlyBetweenTests()
{
    Trainer trainer(makeBank(standardQuestions(24)));
    const QStringList names {QStringLiteral("lbRandomTicket"), QStringLiteral("lbMarathon")};
    // A failed QVERIFY or QCOMPARE returns only from the lambda. The failure is recorded, but the
    // test goes on with its next line.
    const auto active = [&](bool expected) {
        for (const QString &name : names) {
            QWidget *button = trainer.control(name);
            QVERIFY(button->isVisible());
            QCOMPARE(button->isEnabled(), expected);
            // The description is empty exactly when the button can act, so a screen reader has
            // something to say only while it cannot.
            QCOMPARE(button->accessibleDescription().isEmpty(), expected);
            const QColor caption = button->palette().color(
                button->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
            QCOMPARE(caption, expected ? Theme::standard().onShape : Theme::standard().inactiveOnShape);
        }
    };
    active(true);
    trainer.pressStart();
    active(false);
    trainer.click(QStringLiteral("lbMarathon"));
    press(trainer, Qt::Key_F6);
    press(trainer, Qt::Key_F7);
    // A click and both keys were tried during the test: it must still run, still be of the ticket
    // kind and still show ticket 1.
    QVERIFY(trainer.testRunning());
    QCOMPARE(trainer.session().testKind(), TestKind::Ticket);
    QCOMPARE(trainer.text(QStringLiteral("lbTicket")), QStringLiteral("1"));
    // Question 1 is already open from the press above, so twelve more presses finish the test.
    for (int place = 1; place <= 12; ++place)
        trainer.pressStart();
    active(true);

    // A marathon stands in the chooser's place.
    press(trainer, Qt::Key_F7);
    // During a marathon no ticket number applies, so the label with the test's name replaces both
    // the number and its mark.
    QVERIFY(shown(trainer, "lbUnderway"));
    QCOMPARE(trainer.text(QStringLiteral("lbUnderway")), QStringLiteral("Марафон"));
    QCOMPARE(trainer.text(QStringLiteral("lbTicketCaption")), QStringLiteral("Вид теста"));
    QVERIFY(!shown(trainer, "lbTicket"));
    QVERIFY(!shown(trainer, "lbTicketMark"));
}

// Supplies main() with an application object and runs the slots. The class is declared in a source
// file, so the generated moc code has to be included after it or the meta-object would be missing
// at link time.
QTEST_MAIN(TestTestFlow)
#include "tst_testflow.moc"
