/*
 * Drives the trainer's window with keys and mouse clicks and compares what its labels, tick boxes,
 * report and clipboard show afterwards. Most tests build a Trainer over a generated bank, put it
 * in a known state, act, and read the visible texts back; several also ask the session whether the
 * test under way was left alone. Keys are sent to the window and not to a control, so the window
 * has to be active before the first one. The link tests put a FakeOpener in place of the system's
 * opener and wait for its record, because it runs as a separate process.
 */
#include "fakeopener.h"
#include "trainer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Waits until the window system has really made the window active: before that, Qt has no focus
// widget in it to route keys to.
void activate(Trainer &trainer)
{
    trainer.form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&trainer.form()));
}

// Real key presses reach whichever widget Qt routes them to, as a user's would.
void press(Trainer &trainer, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(trainer.form().windowHandle(), Qt::Key(key), modifiers);
}

// A key held down as the window system delivers it: a press, then presses
// marked as repeats, then the release.
void hold(Trainer &trainer, int key, int repeats)
{
    // The key goes down repeats + 1 times and up once: 5 repeats of the right arrow are 6 presses,
    // which lead from ticket 1 to ticket 7.
    QWindow *window = trainer.form().windowHandle();
    QTest::simulateEvent(window, true, key, Qt::NoModifier, QString(), false);
    for (int i = 0; i < repeats; ++i)
        QTest::simulateEvent(window, true, key, Qt::NoModifier, QString(), true);
    QTest::simulateEvent(window, false, key, Qt::NoModifier, QString(), false);
}

// A real double click as the window system delivers it: press, release,
// press, double click, release.
void doubleClick(Trainer &trainer, const QString &name)
{
    QWidget *control = trainer.control(name);
    // The events go to the window, so the control's centre is given in the form's coordinates. The
    // control under that point gets them, as with a real mouse.
    const QPoint centre = control->mapTo(&trainer.form(), control->rect().center());
    QTest::mouseDClick(trainer.form().windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
}

} // namespace

// One row of keys(): where the window stands, the key pressed, and what the
// window shows after it.
struct KeyCase
{
    // The defaults describe a fresh window on ticket 1 between tests, so a row names only what
    // differs. The fields up to modifiers prepare and act, those from ticket on are expected.
    bool inTest = false;
    QString clickFirst; // "", "box" (during a test) or "memo" (after a report)
    int startTicket = 1;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;

    QString ticket;
    QString logo;
    QString number;
    // Box 2 is the one watched because the digit pressed in the rows is mostly 2.
    bool cb2Ticked = false;
    bool windowOpen = true;
};
// Lets QtTest keep the struct in a table column. The macro has to stand outside any namespace, and
// the struct with it.
Q_DECLARE_METATYPE(KeyCase)


class TestCommands : public QObject
{
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
    void digitKeyAlwaysTogglesTheTick_data();
    void digitKeyAlwaysTogglesTheTick();
    void heldKeys_data();
    void heldKeys();
    void wholeTestFromTheKeyboardOnTicket30();
    void doubleClicks();
    void reportScrollsFromTheKeyboard();
    void copyReport_data();
    void copyReport();
    void outsideLinks();
    void theoryBesideANamedBank_data();
    void theoryBesideANamedBank();
    void linkFailuresSaySo_data();
    void linkFailuresSaySo();
};

void TestCommands::keys_data()
{
    QTest::addColumn<KeyCase>("row");

    // Either text may still be in lbLogo when a row ends: the greeting until a ticket is chosen,
    // the verdict once a test is over.
    const QString welcome = u"Добро пожаловать!"_s;
    const QString verdict = u"Тест не пройден!"_s;
    // lbLogo is hidden during a test and keeps the text it had.
    QTest::newRow("left between tests") << KeyCase {
        .startTicket = 2, .key = Qt::Key_Left, .ticket = u"1"_s, .logo = u"Номер билета: 1"_s, .number = {}};
    // The ticket stays at 1, yet the label changes from the greeting to the ticket's number, so
    // the key is handled even at the end of the range.
    QTest::newRow("left at ticket 1") << KeyCase {
        .startTicket = 1, .key = Qt::Key_Left, .ticket = u"1"_s, .logo = u"Номер билета: 1"_s, .number = {}};
    QTest::newRow("right between tests") << KeyCase {
        .key = Qt::Key_Right, .ticket = u"2"_s, .logo = u"Номер билета: 2"_s, .number = {}};
    // The bank's 360 questions make 30 tickets of 12, so 30 is the last and the arrow stops there.
    QTest::newRow("right at ticket 30") << KeyCase {
        .startTicket = 30, .key = Qt::Key_Right, .ticket = u"30"_s, .logo = u"Номер билета: 30"_s, .number = {}};
    // The logo text comes from the click that chose ticket 2 before the test. The arrow itself
    // must change neither the ticket nor the question.
    QTest::newRow("left during a test") << KeyCase {.inTest = true,
        .startTicket = 2,
        .key = Qt::Key_Left,
        .ticket = u"2"_s,
        .logo = u"Номер билета: 2"_s,
        .number = u"1 из 12"_s};
    QTest::newRow("right during a test") << KeyCase {.inTest = true,
        .startTicket = 2,
        .key = Qt::Key_Right,
        .ticket = u"2"_s,
        .logo = u"Номер билета: 2"_s,
        .number = u"1 из 12"_s};
    QTest::newRow("Enter between tests") << KeyCase {
        .key = Qt::Key_Return, .ticket = u"1"_s, .logo = welcome, .number = u"1 из 12"_s};
    QTest::newRow("Enter during a test") << KeyCase {
        .inTest = true, .key = Qt::Key_Return, .ticket = u"1"_s, .logo = welcome, .number = u"2 из 12"_s};
    QTest::newRow("keypad Enter during a test") << KeyCase {.inTest = true,
        .key = Qt::Key_Enter,
        .modifiers = Qt::KeypadModifier,
        .ticket = u"1"_s,
        .logo = welcome,
        .number = u"2 из 12"_s};
    QTest::newRow("digit 2 during a test") << KeyCase {
        .inTest = true, .key = Qt::Key_2, .ticket = u"1"_s, .logo = welcome, .number = u"1 из 12"_s, .cb2Ticked = true};
    // Only the keypad modifier differs from the row before, and it is enough for the digit to tick
    // nothing.
    QTest::newRow("keypad 2 does nothing") << KeyCase {.inTest = true,
        .key = Qt::Key_2,
        .modifiers = Qt::KeypadModifier,
        .ticket = u"1"_s,
        .logo = welcome,
        .number = u"1 из 12"_s};
    QTest::newRow("digit 7 does nothing")
        << KeyCase {.inTest = true, .key = Qt::Key_7, .ticket = u"1"_s, .logo = welcome, .number = u"1 из 12"_s};
    QTest::newRow("letter does nothing") << KeyCase {
        .inTest = true, .key = Qt::Key_A, .ticket = u"1"_s, .logo = welcome, .number = u"1 из 12"_s};
    // Escape closes the window in the middle of a test too, with no question asked. The labels
    // keep their texts, so the row can still compare them.
    QTest::newRow("Escape during a test") << KeyCase {.inTest = true,
        .key = Qt::Key_Escape,
        .ticket = u"1"_s,
        .logo = welcome,
        .number = u"1 из 12"_s,
        .windowOpen = false};
    QTest::newRow("Escape between tests")
        << KeyCase {.key = Qt::Key_Escape, .ticket = u"1"_s, .logo = welcome, .number = {}, .windowOpen = false};
    // After a click the box may hold the focus. The digit must still tick box 2, and Enter in the
    // next row must still answer.
    QTest::newRow("digit after clicking a box") << KeyCase {.inTest = true,
        .clickFirst = u"box"_s,
        .key = Qt::Key_2,
        .ticket = u"1"_s,
        .logo = welcome,
        .number = u"1 из 12"_s,
        .cb2Ticked = true};
    QTest::newRow("Enter after clicking a box") << KeyCase {.inTest = true,
        .clickFirst = u"box"_s,
        .key = Qt::Key_Return,
        .ticket = u"1"_s,
        .logo = welcome,
        .number = u"2 из 12"_s};
    // Inside a text field the right arrow would normally move the cursor. Here it has to choose
    // the next ticket even after the report was clicked.
    QTest::newRow("right after clicking the report") << KeyCase {
        .clickFirst = u"memo"_s, .key = Qt::Key_Right, .ticket = u"2"_s, .logo = u"Номер билета: 2"_s, .number = {}};
    // Enter begins the next test on the same ticket, and the verdict stays in the hidden label.
    QTest::newRow("Enter after clicking the report") << KeyCase {
        .clickFirst = u"memo"_s, .key = Qt::Key_Return, .ticket = u"1"_s, .logo = verdict, .number = u"1 из 12"_s};
    QTest::newRow("Escape after clicking the report") << KeyCase {.clickFirst = u"memo"_s,
        .key = Qt::Key_Escape,
        .ticket = u"1"_s,
        .logo = verdict,
        .number = {},
        .windowOpen = false};
}

void TestCommands::keys()
{
    QFETCH(KeyCase, row);

    Trainer trainer(makeBank(standardQuestions(360)));
    activate(trainer);
    // Counting from 1 gives startTicket - 1 clicks: none for ticket 1, one for ticket 2, 29 for
    // ticket 30.
    for (int step = 1; step < row.startTicket; ++step)
        trainer.click(QStringLiteral("lbRight"));
    if (row.clickFirst == QLatin1StringView("memo")) {
        // One press begins the test and twelve answer it, which brings up the report.
        for (int presses = 0; presses < 13; ++presses)
            trainer.pressStart();
        // A text field takes its mouse events through its viewport, so the click goes there.
        QTest::mouseClick(trainer.memo()->viewport(), Qt::LeftButton);
    }
    if (row.inTest)
        trainer.pressStart();
    if (row.clickFirst == QLatin1StringView("box")) {
        // Two clicks leave box 3 as it was, so the click's effect on the keyboard is tested with
        // no tick left behind.
        trainer.clickBox(3);
        trainer.clickBox(3);
    }

    press(trainer, row.key, row.modifiers);

    QCOMPARE(trainer.text(QStringLiteral("lbTicket")), row.ticket);
    QCOMPARE(trainer.text(QStringLiteral("lbLogo")), row.logo);
    QCOMPARE(trainer.text(QStringLiteral("lbNumber")), row.number);
    QCOMPARE(trainer.box(2)->isChecked(), row.cb2Ticked);
    // Closing hides the form but does not destroy it, so the labels can be read above even in the
    // Escape rows.
    QCOMPARE(trainer.form().isVisible(), row.windowOpen);
}

void TestCommands::digitKeyAlwaysTogglesTheTick_data()
{
    // Both strings have one character per step. For "kmk" the key ticks, the mouse unticks and the
    // key ticks again: "101".
    QTest::addColumn<QString>("steps"); // m = mouse click on cb1, k = key 1
    QTest::addColumn<QString>("ticks"); // cb1's tick after each step

    QTest::newRow("key, key") << "kk"
                              << "10";
    // The key has to turn over the tick the mouse made. A key handler with its own memory of the
    // tick would set it again, and the second character would be 1.
    QTest::newRow("mouse, then key unticks") << "mk"
                                             << "10";
    QTest::newRow("key, mouse, then key ticks") << "kmk"
                                                << "101";
    QTest::newRow("mouse, mouse, key") << "mmk"
                                       << "101";
}

void TestCommands::digitKeyAlwaysTogglesTheTick()
{
    QFETCH(QString, steps);
    QFETCH(QString, ticks);

    Trainer trainer(makeBank(standardQuestions(12)));
    activate(trainer);
    trainer.pressStart();
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (steps[i] == u'm')
            trainer.clickBox(1);
        else
            press(trainer, Qt::Key_1);
        // Compared after every step, so a wrong tick is caught even if a later step would put it
        // right.
        QCOMPARE(trainer.box(1)->isChecked(), ticks[i] == u'1');
    }
}

void TestCommands::heldKeys_data()
{
    QTest::addColumn<bool>("inTest");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("repeats");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("cb2Ticked");
    QTest::addColumn<QString>("ticket");

    // If every repeat answered, the eight presses would lead to question 9 and not 2.
    QTest::newRow("held Enter answers once") << true << int(Qt::Key_Return) << 7 << "2 из 12" << false << "1";
    QTest::newRow("held keypad Enter answers once") << true << int(Qt::Key_Enter) << 7 << "2 из 12" << false << "1";
    QTest::newRow("held Enter begins one test") << false << int(Qt::Key_Return) << 7 << "1 из 12" << false << "1";
    // Six repeats and the first press are seven. Toggling on each would also end ticked, so this
    // row cannot tell the difference by itself.
    QTest::newRow("held digit ticks once") << true << int(Qt::Key_2) << 6 << "1 из 12" << true << "1";
    // Five repeats make six presses. Toggling on each would end unticked, which is what this row
    // catches.
    QTest::newRow("held digit ticks once, odd repeats") << true << int(Qt::Key_2) << 5 << "1 из 12" << true << "1";
    // Stepping through the tickets is what holding an arrow is for.
    QTest::newRow("held arrow keeps stepping") << false << int(Qt::Key_Right) << 5 << "" << false << "7";
}

void TestCommands::heldKeys()
{
    QFETCH(bool, inTest);
    QFETCH(int, key);
    QFETCH(int, repeats);
    QFETCH(QString, number);
    QFETCH(bool, cb2Ticked);
    QFETCH(QString, ticket);

    Trainer trainer(makeBank(standardQuestions(360)));
    activate(trainer);
    // This Enter is pressed and released before the hold begins, so the held key starts with a
    // press of its own.
    if (inTest)
        press(trainer, Qt::Key_Return);
    hold(trainer, key, repeats);
    QCOMPARE(trainer.text(QStringLiteral("lbNumber")), number);
    QCOMPARE(trainer.box(2)->isChecked(), cb2Ticked);
    QCOMPARE(trainer.text(QStringLiteral("lbTicket")), ticket);
}

void TestCommands::wholeTestFromTheKeyboardOnTicket30()
{
    const QList<BankQuestion> questions = standardQuestions(360);
    Trainer trainer(makeBank(questions));
    activate(trainer);
    // From ticket 1, 29 presses are enough; the two more show that the arrow stops at 30.
    for (int step = 0; step < 31; ++step)
        press(trainer, Qt::Key_Right);
    QCOMPARE(trainer.text(QStringLiteral("lbTicket")), QStringLiteral("30"));

    press(trainer, Qt::Key_Return);
    // The 29 tickets before this one take 29 × 12 = 348 questions, so its first question has index
    // 348.
    QCOMPARE(trainer.text(QStringLiteral("lbQuestion")), questions[348].wording);
    for (int place = 1; place <= 12; ++place) {
        // Right at odd places (only the first answer), wrong at even ones.
        press(trainer, place % 2 ? Qt::Key_1 : Qt::Key_2);
        press(trainer, Qt::Key_Return);
    }
    // Six right answers of twelve are not enough to pass.
    QCOMPARE(trainer.text(QStringLiteral("lbLogo")), QStringLiteral("Тест не пройден!"));
    // value() gives an empty string past the end of the list, so a report that is too short fails
    // the comparison instead of stopping the program.
    const QStringList report = trainer.memo()->toPlainText().split(u'\n');
    QCOMPARE(report.value(0), QStringLiteral("Номер билета: 30"));
    QCOMPARE(report.value(4), QStringLiteral("Количество правильных ответов: 6"));
    // Place 1 was answered rightly, so the first mistake listed is place 2, index 349 in the bank.
    QCOMPARE(report.value(8), QStringLiteral("2. ") + questions[349].wording);
}

// The mouse events go straight to the window, so it need not be active first.
void TestCommands::doubleClicks()
{
    Trainer trainer(makeBank(standardQuestions(24)));
    doubleClick(trainer, QStringLiteral("lbRight"));
    QCOMPARE(trainer.text(QStringLiteral("lbTicket")), QStringLiteral("2"));
    doubleClick(trainer, QStringLiteral("lbLeft"));
    QCOMPARE(trainer.text(QStringLiteral("lbTicket")), QStringLiteral("1"));

    // A double click has to count as one press. Taken as two, it would begin the test and answer
    // its first question at once, and the number would be 2.
    doubleClick(trainer, QStringLiteral("lbStart"));
    QCOMPARE(trainer.text(QStringLiteral("lbNumber")), QStringLiteral("1 из 12"));
    doubleClick(trainer, QStringLiteral("lbStart"));
    QCOMPARE(trainer.text(QStringLiteral("lbNumber")), QStringLiteral("2 из 12"));
}

void TestCommands::reportScrollsFromTheKeyboard()
{
    // Every answer wrong: a report far longer than the memo.
    Trainer trainer(makeBank(standardQuestions(12)));
    activate(trainer);
    // One Enter begins the test and twelve answer with nothing ticked.
    for (int presses = 0; presses < 13; ++presses)
        press(trainer, Qt::Key_Return);
    QScrollBar *bar = trainer.memo()->verticalScrollBar();
    // Without something to scroll, the Page Down check below would mean nothing.
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), 0);
    press(trainer, Qt::Key_PageDown);
    QVERIFY(bar->value() > 0);
    press(trainer, Qt::Key_Home);
    QCOMPARE(bar->value(), 0);
    // The scrolling keys have to reach the report without choosing another ticket.
    QCOMPARE(trainer.text(QStringLiteral("lbTicket")), QStringLiteral("1"));
}

// Opens the theory and the forum by mouse and by key in the middle of a test, then checks that the
// test stands where it stood.
void TestCommands::outsideLinks()
{
    FakeOpener opener;
    Trainer trainer(makeBank(standardQuestions(12)));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(trainer.folder());
    trainer.pressStart();
    trainer.tick();
    // Place and clock are noted before anything is opened and compared at the end: a link must
    // neither move the test on nor take time from it.
    const int placeBefore = trainer.session().test().place();
    const std::optional<int> clockBefore = trainer.session().clockReading();

    trainer.click(QStringLiteral("lbTheory")); // no Theory yet: only a message
    // This click has to come before the folder is made. Its message is closed so that the later
    // check for no messages speaks of the successful openings alone.
    QCOMPARE(trainer.messages().size(), 1);
    trainer.closeMessages();
    QVERIFY(QDir(trainer.folder()).mkdir(QStringLiteral("Theory")));
    trainer.click(QStringLiteral("lbTheory"));
    trainer.click(QStringLiteral("lbForum"));
    // F1 and F2 do the same from the keyboard, once however long they are held.
    activate(trainer);
    // Five presses of each key may open only one thing. With the two clicks above, that makes four
    // openings: theory twice and forum twice.
    hold(trainer, Qt::Key_F1, 4);
    hold(trainer, Qt::Key_F2, 4);
    QDir::setCurrent(previous);

    // The opener's record fills some time after the calls return, so the count is waited for.
    QTRY_COMPARE(opener.opened().size(), 4);
    const QStringList opened = opener.opened();
    const QString theory = QDir(trainer.folder()).absoluteFilePath(QStringLiteral("Theory"));
    // The opener runs on its own: the order of two quick calls is the system's.
    QCOMPARE(opened.count(theory), 2);
    const QStringList forums = opened.filter(QStringLiteral("http"));
    QCOMPARE(forums.size(), 2);
    // The click and the key have to lead to the same address.
    QCOMPARE(forums[0], forums[1]);
    const QUrl forum(forums[0]);
    QCOMPARE(forum.scheme(), QStringLiteral("http"));
    QVERIFY(!forum.host().isEmpty());
    QCOMPARE(forum.path(), QStringLiteral("/viewtopic.php"));
    QCOMPARE(forum.query(), QStringLiteral("f=13&t=3649"));
    QVERIFY(trainer.messages().isEmpty());

    QCOMPARE(trainer.session().test().place(), placeBefore);
    QCOMPARE(trainer.session().clockReading(), clockBefore);
    QCOMPARE(trainer.text(QStringLiteral("lbNumber")), QStringLiteral("1 из 12"));
    // The test's timer has to go on running after all of this.
    QVERIFY(trainer.control<QTimer>(QStringLiteral("Timer1"))->isActive());
}

void TestCommands::copyReport_data()
{
    // Each row says whether a report exists, what is selected in it and whether Ctrl+A comes
    // first; copyReport works out the expected text from these.
    QTest::addColumn<bool>("finishTest");
    QTest::addColumn<int>("selectFrom"); // -1: nothing selected
    QTest::addColumn<int>("selectLength");
    QTest::addColumn<bool>("selectAllFirst"); // Ctrl+A before Ctrl+C

    QTest::newRow("whole report") << true << -1 << 0 << false;
    QTest::newRow("selected part") << true << 3 << 12 << false;
    // Ctrl+A has to widen the earlier selection, so the whole report is expected and not the
    // twelve characters.
    QTest::newRow("Ctrl+A over a part selected") << true << 3 << 12 << true;
    QTest::newRow("during a test: nothing") << false << -1 << 0 << false;
    QTest::newRow("during a test, Ctrl+A: nothing") << false << -1 << 0 << true;
}

void TestCommands::copyReport()
{
    QFETCH(bool, finishTest);
    QFETCH(int, selectFrom);
    QFETCH(int, selectLength);
    QFETCH(bool, selectAllFirst);

    Trainer trainer(makeBank(standardQuestions(12)));
    activate(trainer);
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QString before = QStringLiteral("before Ctrl+C");
    // A known text in the clipboard shows whether Ctrl+C touched it: during a test it has to be
    // there afterwards.
    clipboard->setText(before);
    press(trainer, Qt::Key_Return);
    // Ticks box 2 in the first question, so in the rows that stay in the test there is a tick that
    // Ctrl+A or Ctrl+C could lose.
    press(trainer, Qt::Key_2);
    if (finishTest) {
        for (int presses = 0; presses < 12; ++presses)
            press(trainer, Qt::Key_Return);
    }
    QPlainTextEdit *memo = trainer.memo();
    if (selectFrom >= 0) {
        QTextCursor cursor = memo->textCursor();
        // The first call sets the anchor and the second moves the cursor away from it. Positions 3
        // to 15 of "Номер билета: 1" select "ер билета: 1", all within the first line.
        cursor.setPosition(selectFrom);
        cursor.setPosition(selectFrom + selectLength, QTextCursor::KeepAnchor);
        memo->setTextCursor(cursor);
    }
    // Taken just before the two key presses, so that any change found below is their doing.
    const ExamSession::Mode mode = trainer.session().mode();
    const int place = trainer.session().test().place();
    const bool ticked = trainer.box(2)->isChecked();

    if (selectAllFirst)
        press(trainer, Qt::Key_A, Qt::ControlModifier);
    press(trainer, Qt::Key_C, Qt::ControlModifier);

    const QString report = memo->toPlainText();
    QString expected = before;
    // A part is expected only if one was selected and Ctrl+A did not widen it. In the other rows
    // with a report, Ctrl+C with nothing selected copies it whole.
    if (finishTest)
        expected = selectFrom >= 0 && !selectAllFirst ? report.mid(selectFrom, selectLength) : report;
    QCOMPARE(clipboard->text(), expected);
    if (finishTest)
        QVERIFY(report.startsWith(QStringLiteral("Номер билета: 1")));
    // Neither key answers, ticks or changes the ticket.
    QCOMPARE(trainer.session().mode(), mode);
    QCOMPARE(trainer.session().test().place(), place);
    QCOMPARE(trainer.box(2)->isChecked(), ticked);
    QCOMPARE(trainer.text(QStringLiteral("lbTicket")), QStringLiteral("1"));
    QVERIFY(trainer.form().isVisible());
}

void TestCommands::theoryBesideANamedBank_data()
{
    // The three rows go from no page to index.html and index.htm: with an index page the page is
    // opened, without one the folder itself.
    QTest::addColumn<QStringList>("pages"); // in Theory
    QTest::addColumn<QString>("opened"); // from the bank's folder
    QTest::newRow("a folder") << QStringList() << QStringLiteral("Theory");
    // The second page is there to show that the index is chosen by its name and not for being the
    // only file.
    QTest::newRow("its index page") << QStringList {QStringLiteral("index.html"), QStringLiteral("1.html")}
                                    << QStringLiteral("Theory/index.html");
    QTest::newRow("an old index page") << QStringList {QStringLiteral("index.htm")}
                                       << QStringLiteral("Theory/index.htm");
}

void TestCommands::theoryBesideANamedBank()
{
    QFETCH(QStringList, pages);
    QFETCH(QString, opened);

    FakeOpener opener;
    QTemporaryDir bankFolder;
    QFile bank(bankFolder.filePath(QStringLiteral("my.tgq")));
    QVERIFY(bank.open(QIODevice::WriteOnly));
    // The bank is written as UTF-8 with a byte order mark in front, and closed before the form
    // reads it, so that all of it is on the disk.
    bank.write(QByteArray("\xEF\xBB\xBF") + makeBank(standardQuestions(12)).toUtf8());
    bank.close();
    const QDir folder(bankFolder.path());
    QVERIFY(folder.mkdir(QStringLiteral("Theory")));
    for (const QString &page : pages) {
        QFile file(folder.filePath(QStringLiteral("Theory/") + page));
        // Opening for writing creates the file. It stays empty, since only its name matters here.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    // Started elsewhere, as a file manager would start it.
    TForm1 form(bank.fileName());
    form.show();
    // The click needs a window that is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.findChild<QWidget *>(QStringLiteral("lbTheory")), Qt::LeftButton);

    // The greeting shows that the bank was loaded, so the folder looked in is that of a bank in
    // use.
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("lbLogo"))->text(), QStringLiteral("Добро пожаловать!"));
    // The expected path is built from the bank's folder. The working folder is never changed here,
    // so a search there would not find this Theory.
    QTRY_COMPARE(opener.opened(), QStringList {folder.absoluteFilePath(opened)});
}

void TestCommands::linkFailuresSaySo_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("theory"); // "none", "folder" or "dangling" (a symlink to nothing)
    // The trainer's message depends on this code: with 3 it says that no program is there for the
    // link, with 4 that the program failed.
    QTest::addColumn<int>("openerExit"); // -1: no opener on the PATH at all
    QTest::addColumn<QStringList>("messageHas"); // %1: the bank's folder

    const QString theory = QStringLiteral("%1/Theory");
    QTest::newRow("Theory missing") << "lbTheory"
                                    << "none" << 0 << QStringList {QStringLiteral("нет папки или файла"), theory};
    // The message has to name both the link and the missing target it points to, as either may be
    // the one to put right.
    QTest::newRow("Theory a dangling symlink")
        << "lbTheory"
        << "dangling" << 0 << QStringList {theory, QStringLiteral("%1/gone")};
    QTest::newRow("no program for folders")
        << "lbTheory"
        << "folder" << 3 << QStringList {QStringLiteral("Не удалось открыть"), theory, QStringLiteral("для папок")};
    QTest::newRow("no browser for the forum")
        << "lbForum"
        << "folder" << 3 << QStringList {QStringLiteral("/viewtopic.php?f=13&t=3649"), QStringLiteral("браузер")};
    QTest::newRow("the folder's program failed")
        << "lbTheory"
        << "folder" << 4 << QStringList {theory, QStringLiteral("завершилась с ошибкой")};
    QTest::newRow("no opener at all") << "lbForum"
                                      << "folder" << -1 << QStringList {QStringLiteral("xdg-utils")};
}

void TestCommands::linkFailuresSaySo()
{
    QFETCH(QString, button);
    QFETCH(QString, theory);
    QFETCH(int, openerExit);
    QFETCH(QStringList, messageHas);

    Trainer trainer(makeBank(standardQuestions(12)));
    const QDir folder(trainer.folder());
    if (theory == QLatin1StringView("folder"))
        QVERIFY(folder.mkdir(QStringLiteral("Theory")));
    // The first argument is the target, which is never created, and the second is the link's own
    // name.
    if (theory == QLatin1StringView("dangling"))
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("gone")), folder.filePath(QStringLiteral("Theory"))));

    const QByteArray path = qgetenv("PATH");
    // Optional, so that the row without an opener makes none. Where there is one, it lives until
    // the end of the test.
    std::optional<FakeOpener> opener;
    if (openerExit >= 0)
        opener.emplace(openerExit);
    else
        qputenv("PATH", QFile::encodeName(folder.absolutePath()));
    trainer.pressStart();
    trainer.click(button);
    // A failure of the opener is known only when its process has ended, so the message is waited
    // for. PATH is put back after that, since the launch depends on it.
    QTRY_COMPARE(trainer.messages().size(), 1);
    qputenv("PATH", path);

    const QString message = trainer.messages().constFirst();
    // Each part is copied because replace changes the string it is called on.
    for (QString part : messageHas)
        QVERIFY2(message.contains(part.replace(QStringLiteral("%1"), folder.absolutePath())), qPrintable(message));
    // The test goes on under the message.
    QCOMPARE(trainer.text(QStringLiteral("lbNumber")), QStringLiteral("1 из 12"));
}

// These tests show windows in their own process, so they need a full application with a platform
// to draw on.
QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
