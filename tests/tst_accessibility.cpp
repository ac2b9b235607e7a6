/*
 * Drives the real window by keys, clicks and accessible actions, and checks what a screen reader
 * would get from it: the role, name, states and actions of controls, and the announcements made
 * during a test. Most tests build their own Trainer on the same twelve questions, bring it to a
 * named stage with reach(), and then compare. Announcements are recorded by Heard from the moment
 * it is made, so where it is created decides what it holds. Time is the trainer's own clock, moved
 * by hand, and a tick must follow before the window shows it.
 */
#include "examannouncer.h"
#include "trainer.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Twelve questions make one ticket. The first is replaced by one with two answers, the second
// being right; in the others the second answer is wrong. Ticking the second answer throughout
// therefore scores exactly 1, which the verdict's expected text relies on.
QList<BankQuestion> fixtureQuestions()
{
    QList<BankQuestion> questions = standardQuestions(12);
    questions[0]
        = {QStringLiteral("Сколько будет 2 + 2?"), {QStringLiteral("3"), QStringLiteral("4")}, QStringLiteral("0 1")};
    return questions;
}

// Every announcement made, in order; each also became the window's accessible
// description, which is what a screen reader is told of.
class Heard : public QSignalSpy
{
public:
    // Recording starts here, and what was announced earlier is not held. The window is kept by
    // reference and must outlive this object.
    Heard(ExamAnnouncer *announcer, QWidget &window)
        : QSignalSpy(announcer, &ExamAnnouncer::announced)
        , m_window(window)
    { }

    // Returns everything heard since construction and clears nothing, so a caller who wants only
    // the newest must skip the earlier ones. A mismatch ends the run with qFatal, since the
    // QVERIFY family returns without a value and cannot be used in a function that gives one.
    QStringList said()
    {
        QStringList texts;
        for (const QList<QVariant> &arguments : *this)
            texts << arguments.value(0).toString();
        if (!texts.isEmpty() && m_window.accessibleDescription() != texts.last())
            qFatal("the window does not hold the last announcement");
        return texts;
    }

private:
    QWidget &m_window;
};

// A QSignalSpy can be neither copied nor moved. This compiles because the returned temporary is
// built directly in the caller's variable; returning a named local would not.
Heard hear(Trainer &trainer)
{
    return Heard(trainer.form().findChild<ExamAnnouncer *>(), trainer.form());
}

// Never returns null, so callers can use the result at once. Qt owns the interface and callers
// must not delete it.
QAccessibleInterface *accessible(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

// Sent to the native window handle and not to a widget, so Qt picks the receiver by focus, as with
// a real key. The window must be shown and, for focus to be settled, active.
void press(Trainer &trainer, int key)
{
    QTest::keyClick(trainer.form().windowHandle(), Qt::Key(key));
}

// Brings the window to a stage of the test: "start", "question 1" (with the
// second answer ticked by its key), "question 2" (the first answered right),
// or "report".
void reach(Trainer &trainer, const QString &stage)
{
    // Keys go by focus, so the window must be active even for "start", where the test itself sends
    // the first ones.
    trainer.form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&trainer.form()));
    if (stage == QLatin1StringView("start"))
        return;
    // Return begins the test and 2 ticks the second answer of question 1, without answering yet.
    press(trainer, Qt::Key_Return);
    press(trainer, Qt::Key_2);
    if (stage == QLatin1StringView("question 1"))
        return;
    press(trainer, Qt::Key_Return);
    if (stage == QLatin1StringView("question 2"))
        return;
    // Return moves on even with nothing ticked. Places 2 to 12 take eleven presses, and the last
    // one brings up the report.
    for (int place = 2; place <= 12; ++place)
        press(trainer, Qt::Key_Return);
}

} // namespace

// Each slot with a _data partner runs once for each of its rows. No state passes between slots or
// rows, as each run makes its own Trainer, so they can be reordered or run singly.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void tree_data();
    void tree();
    void actionsPress_data();
    void actionsPress();
    void keyboardFocusStaysWithTheWindow();
    void announcements_data();
    void announcements();
    void clockAnnouncements_data();
    void clockAnnouncements();
    void clockTickIsHeard();
    void timeOnDemand_data();
    void timeOnDemand();
};

// Each row names a stage, a control and all that is expected of it there. States that a row leaves
// out are checked to be unset, and the action list must match in full, so an extra action fails
// like a missing one.
void TestAccessibility::tree_data()
{
    QTest::addColumn<QString>("stage");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("states"); // those of "checkable checked readOnly invisible" that are set
    QTest::addColumn<QStringList>("actions");

    // Roles are held as int, which a test column takes as it is; tree() casts the real role to
    // match.
    const int button = QAccessible::Button;
    const int text = QAccessible::StaticText;
    const QStringList press {QAccessibleActionInterface::pressAction()};
    const QStringList toggle {QAccessibleActionInterface::toggleAction()};

    QTest::newRow("Начать") << "start"
                            << "lbStart" << button << "Начать"
                            << "" << press;
    QTest::newRow("Ответить") << "question 1"
                              << "lbStart" << button << "Ответить"
                              << "" << press;
    QTest::newRow("Теория") << "start"
                            << "lbTheory" << button << "Теория"
                            << "" << press;
    QTest::newRow("Форум") << "question 1"
                           << "lbForum" << button << "Форум"
                           << "" << press;
    QTest::newRow("previous ticket") << "start"
                                     << "lbLeft" << button << "Предыдущий билет"
                                     << "" << press;
    QTest::newRow("next ticket") << "start"
                                 << "lbRight" << button << "Следующий билет"
                                 << "" << press;
    QTest::newRow("random ticket") << "start"
                                   << "lbRandomTicket" << button << "Случайный билет (F6)"
                                   << "" << press;
    QTest::newRow("marathon") << "start"
                              << "lbMarathon" << button << "Марафон: все вопросы банка (F7)"
                              << "" << press;
    QTest::newRow("settings") << "question 1"
                              << "lbSettings" << button << "Настройки (F9)"
                              << "" << press;
    // Hidden controls stay in the tree with their name and action and are marked invisible, so the
    // row looks for that state and not for a missing control.
    QTest::newRow("arrows hidden in a test") << "question 1"
                                             << "lbRight" << button << "Следующий билет"
                                             << "invisible" << press;
    QTest::newRow("answer 1 unticked") << "question 1"
                                       << "cb1" << int(QAccessible::CheckBox) << "Ответ 1: 3"
                                       << "checkable" << toggle;
    QTest::newRow("answer 2 ticked") << "question 1"
                                     << "cb2" << int(QAccessible::CheckBox) << "Ответ 2: 4"
                                     << "checkable checked" << toggle;
    // Question 2 comes from the standard bank and has three answers, so the third box is in use
    // here.
    QTest::newRow("answer of the next question") << "question 2"
                                                 << "cb3" << int(QAccessible::CheckBox) << "Ответ 3: Ответ 2.3"
                                                 << "checkable" << toggle;
    // Question 1 has two answers, so the third box is hidden. Its name falls back to the number
    // alone, with no text left from another question.
    QTest::newRow("unused answer") << "question 1"
                                   << "cb3" << int(QAccessible::CheckBox) << "Ответ 3"
                                   << "checkable invisible" << toggle;
    QTest::newRow("wording") << "question 1"
                             << "lbQuestion" << text << "Сколько будет 2 + 2?"
                             << "readOnly" << QStringList();
    QTest::newRow("question number") << "question 1"
                                     << "lbNumber" << text << "Номер вопроса: 1 из 12"
                                     << "readOnly" << QStringList();
    QTest::newRow("score") << "question 2"
                           << "lbResult" << text << "Результат ответов: 1 из 1"
                           << "readOnly" << QStringList();
    // With nothing answered the name is the bare caption, with no colon and no empty value after
    // it. The clock before its first tick follows the same rule.
    QTest::newRow("no score yet") << "question 1"
                                  << "lbResult" << text << "Результат ответов"
                                  << "readOnly" << QStringList();
    QTest::newRow("ticket") << "start"
                            << "lbTicket" << text << "Номер билета: 1"
                            << "readOnly" << QStringList();
    QTest::newRow("clock before the first tick") << "question 1"
                                                 << "lbTime" << text << "Осталось времени"
                                                 << "readOnly" << QStringList();
    // An editable text role with the read-only state: the report is text to move through, not a
    // label.
    QTest::newRow("report") << "report"
                            << "Memo1" << int(QAccessible::EditableText) << "Отчёт о тесте"
                            << "readOnly" << QStringList();
    QTest::newRow("report hidden before the first test") << "start"
                                                         << "Memo1" << int(QAccessible::EditableText) << "Отчёт о тесте"
                                                         << "readOnly invisible" << QStringList();
}

void TestAccessibility::tree()
{
    QFETCH(QString, stage);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, states);
    QFETCH(QStringList, actions);

    Trainer trainer(makeBank(fixtureQuestions()));
    reach(trainer, stage);
    QAccessibleInterface *iface = accessible(trainer.control(control));

    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    const QAccessible::State state = iface->state();
    // An empty column gives an empty list, and then all four states are expected to be off.
    const QStringList set = states.split(u' ', Qt::SkipEmptyParts);
    QCOMPARE(bool(state.checkable), set.contains(QStringLiteral("checkable")));
    QCOMPARE(bool(state.checked), set.contains(QStringLiteral("checked")));
    QCOMPARE(bool(state.readOnly), set.contains(QStringLiteral("readOnly")));
    QCOMPARE(bool(state.invisible), set.contains(QStringLiteral("invisible")));
    QVERIFY(!state.focusable); // the window keeps the keys
    // A label may have no action interface at all, which counts as an empty list of actions.
    QAccessibleActionInterface *actionInterface = iface->actionInterface();
    QCOMPARE(actionInterface ? actionInterface->actionNames() : QStringList(), actions);
    // Controls hang directly from the window. A container put between them in the accessible tree
    // would fail here.
    QVERIFY(iface->parent() && iface->parent()->object() == &trainer.form());
}

// An empty "watched" means the action changes no other control's text, and the box's own tick is
// checked against "ticked" or "unticked".
void TestAccessibility::actionsPress_data()
{
    QTest::addColumn<QString>("stage");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("watched"); // a control whose text the action changes
    QTest::addColumn<QString>("expected");

    QTest::newRow("Начать begins a test") << "start"
                                          << "lbStart"
                                          << "lbNumber"
                                          << "1 из 12";
    QTest::newRow("Ответить answers") << "question 1"
                                      << "lbStart"
                                      << "lbNumber"
                                      << "2 из 12";
    QTest::newRow("next ticket") << "start"
                                 << "lbRight"
                                 << "lbTicket"
                                 << "2";
    // The start stage is at ticket 1, so the press must leave the number at 1 and not go down to
    // 0.
    QTest::newRow("previous ticket stops at 1") << "start"
                                                << "lbLeft"
                                                << "lbLogo"
                                                << "Номер билета: 1";
    QTest::newRow("toggle ticks an answer") << "question 1"
                                            << "cb1"
                                            << ""
                                            << "ticked";
    // The second box begins ticked because reach() pressed its key on the way to this stage.
    QTest::newRow("toggle unticks an answer") << "question 1"
                                              << "cb2"
                                              << ""
                                              << "unticked";
}

void TestAccessibility::actionsPress()
{
    QFETCH(QString, stage);
    QFETCH(QString, control);
    QFETCH(QString, watched);
    QFETCH(QString, expected);

    Trainer trainer(makeBank(fixtureQuestions()));
    reach(trainer, stage);
    QAccessibleActionInterface *actions = accessible(trainer.control(control))->actionInterface();
    QVERIFY(actions);
    // Uses the first action the control offers, the way assistive software would, with no mouse or
    // key event from the test.
    actions->doAction(actions->actionNames().value(0));
    if (watched.isEmpty()) {
        auto *box = trainer.control<QAbstractButton>(control);
        QTRY_COMPARE(box->isChecked(), expected == QLatin1StringView("ticked"));
    } else {
        // A pressed button shows itself pressed for a moment, then clicks.
        QTRY_COMPARE(trainer.text(watched), expected);
    }
}

// Two mouse clicks, on an answer and on a label button, could each take the focus. If one did, the
// window's own keys for answering would stop arriving.
void TestAccessibility::keyboardFocusStaysWithTheWindow()
{
    Trainer trainer(makeBank(fixtureQuestions()));
    reach(trainer, QStringLiteral("question 2"));
    trainer.clickBox(1);
    trainer.click(QStringLiteral("lbTheory"));
    QCOMPARE(QApplication::focusWidget(), &trainer.form());
    // The window's own controls; Theory's "not found" box is a window of its own.
    for (QWidget *child : trainer.form().findChildren<QWidget *>()) {
        // Message boxes are also children of the form, but as windows of their own they may have
        // buttons that take the focus, so they are left out.
        if (child->window() == &trainer.form())
            QVERIFY2(child->focusPolicy() == Qt::NoFocus, qPrintable(child->objectName()));
    }
}

// The expected texts are the last ones said, not all of them, which keeps the long rows short.
void TestAccessibility::announcements_data()
{
    QTest::addColumn<int>("presses"); // of Enter, the second answer ticked before each
    QTest::addColumn<QStringList>("said");

    QTest::newRow("nothing before a test") << 0 << QStringList();
    QTest::newRow("the first question") << 1
                                        << QStringList {
                                               QStringLiteral("Вопрос 1 из 12. Сколько будет 2 + 2? Ответов: 2.")};
    QTest::newRow("the next question") << 2
                                       << QStringList {
                                              QStringLiteral("Вопрос 1 из 12. Сколько будет 2 + 2? Ответов: 2."),
                                              QStringLiteral("Вопрос 2 из 12. Вопрос 2. Ответов: 3.")};
    // The first Enter begins the test and twelve more answer it, so 13 presses reach the verdict.
    // Only question 1 was answered right, and the time is 00 : 00 because the test's clock never
    // moved.
    QTest::newRow("the verdict after the twelfth")
        << 13
        << QStringList {QStringLiteral("Тест не пройден! Номер билета: 1. Затрачено времени: 00 : 00. "
                                       "Количество правильных ответов: 1.")};
    QTest::newRow("a new test after the verdict")
        << 14 << QStringList {QStringLiteral("Вопрос 1 из 12. Сколько будет 2 + 2? Ответов: 2.")};
}

void TestAccessibility::announcements()
{
    QFETCH(int, presses);
    QFETCH(QStringList, said);

    Trainer trainer(makeBank(fixtureQuestions()));
    reach(trainer, QStringLiteral("start"));
    Heard heard = hear(trainer);
    for (int i = 0; i < presses; ++i) {
        // On the first pass no test is running yet, so this key has nothing to tick and must not
        // cause an announcement either.
        press(trainer, Qt::Key_2);
        press(trainer, Qt::Key_Return);
    }
    // Each press is said once; the rows name the last ones said.
    const QStringList all = heard.said();
    // Takes the tail that the row describes. With 13 heard and 1 expected this is mid(12), the
    // verdict alone; with none of either it is mid(0), an empty list.
    QCOMPARE(all.mid(all.size() - said.size()), said);
    QCOMPARE(all.size(), presses);
}

void TestAccessibility::clockAnnouncements_data()
{
    QTest::addColumn<QStringList>("clock"); // what the clock shows, one text a tick
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<bool>("red"); // at the end

    const QString five = QStringLiteral("Осталось 5 минут.");
    const QString one = QStringLiteral("Осталась 1 минута.");
    const QString over = QStringLiteral("Время истекло.");
    // Stops one second above the five-minute mark, so nothing may be said yet.
    QTest::newRow("plenty of time") << QStringList {u"14 : 59"_s, u"10 : 00"_s, u"05 : 01"_s} << QStringList() << false;
    QTest::newRow("five minutes, said once")
        << QStringList {u"05 : 01"_s, u"05 : 00"_s, u"04 : 59"_s, u"02 : 00"_s} << QStringList {five} << false;
    // At 01 : 01 the clock is still above the mark. The colour is read after the last text, so the
    // row also shows that red stays on below one minute.
    QTest::newRow("one minute is red") << QStringList {u"05 : 00"_s, u"01 : 01"_s, u"01 : 00"_s, u"00 : 59"_s}
                                       << QStringList {five, one} << true;
    // The first tick comes 899 seconds into the test, past both marks at once, and only the nearer
    // one is said.
    QTest::newRow("last second") << QStringList {u"00 : 01"_s, u"00 : 00"_s} << QStringList {one} << true;
    // At 00 : 00 there is still no time-out: that is said a second later, and not again at the
    // following tick.
    QTest::newRow("time out, said once") << QStringList {u"00 : 00"_s, u"Время истекло"_s, u"Время истекло"_s}
                                         << QStringList {one, over} << true;
    QTest::newRow("a clock that jumps says the latest mark")
        << QStringList {u"10 : 00"_s, u"00 : 30"_s} << QStringList {one} << true;
    // The empty text ends one test and starts another. The five-minute mark must then be said
    // although the first test had passed it, and the red must be gone.
    QTest::newRow("the next test starts afresh")
        << QStringList {u"00 : 30"_s, u""_s, u"14 : 59"_s, u"05 : 00"_s} << QStringList {one, five} << false;
}

void TestAccessibility::clockAnnouncements()
{
    QFETCH(QStringList, clock);
    QFETCH(QStringList, said);
    QFETCH(bool, red);

    Trainer trainer(makeBank(fixtureQuestions()));
    trainer.pressStart();
    Heard heard = hear(trainer);
    QLabel *time = trainer.control<QLabel>(QStringLiteral("lbTime"));
    // Read before any tick, while the label still has its normal colour, so the last check needs
    // no fixed value for "not red".
    const QColor designed = time->palette().color(QPalette::WindowText);

    // Each shown text is reached by a tick at the time it stands for; an
    // empty one is the end of the test and the start of the next.
    int elapsed = 0;
    for (const QString &shown : clock) {
        if (shown.isEmpty()) {
            // Twelve presses answer the whole ticket and one more starts the next test. Its time
            // counts from zero again, hence the reset of elapsed.
            for (int place = 1; place <= 12; ++place)
                trainer.pressStart();
            trainer.pressStart();
            elapsed = 0;
            continue;
        }
        const QStringList parts = shown.split(QStringLiteral(" : "));
        // Turns the shown time left into seconds since the start of a 15-minute test. "14 : 59"
        // gives 900 - 899 = 1, and "00 : 30" gives 870. The time-out text has no two parts and
        // gives 901, one second past the end.
        const int due = parts.size() == 2 ? 15 * 60 - (parts[0].toInt() * 60 + parts[1].toInt()) : 15 * 60 + 1;
        // Only the difference is added, as the clock keeps what has already passed. A repeated
        // time-out text adds 0 seconds and still gets its own tick.
        trainer.passTime(std::chrono::seconds(due - elapsed));
        elapsed = due;
        trainer.form().Timer1Timer();
        // Checks the row's arithmetic along with the label: if the tick did not land on the
        // intended time, the marks below would prove nothing.
        QCOMPARE(time->text(), shown);
    }
    // Only the clock's marks: the questions said on the way are left out.
    QStringList clockSaid = heard.said();
    clockSaid.removeIf([](const QString &text) { return text.startsWith(u"Вопрос"_s) || text.startsWith(u"Тест"_s); });
    QCOMPARE(clockSaid, said);
    QCOMPARE(time->palette().color(QPalette::WindowText), red ? QColor(210, 0, 0) : designed);
}

// The other clock tests call Timer1Timer() themselves. This one goes through the timer's signal,
// so it also fails if the timer is no longer connected to the window.
void TestAccessibility::clockTickIsHeard()
{
    Trainer trainer(makeBank(fixtureQuestions()));
    reach(trainer, QStringLiteral("question 1"));
    Heard heard = hear(trainer);
    // Fourteen minutes in: the tick shows one minute left.
    trainer.passTime(std::chrono::minutes(14));
    // The timer's own signal, as the running clock sends it.
    auto *timer = trainer.control<QTimer>(QStringLiteral("Timer1"));
    // QTimer's timeout is a private signal that outside code cannot emit, so it is invoked by
    // name. A false result means the call was not made.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    QCOMPARE(trainer.text(QStringLiteral("lbTime")), QStringLiteral("01 : 00"));
    QCOMPARE(heard.said(), QStringList {QStringLiteral("Осталась 1 минута.")});
    // After a tick the accessible name carries the time, where before the first one it was the
    // caption alone.
    QCOMPARE(accessible(trainer.control(QStringLiteral("lbTime")))->text(QAccessible::Name),
        QStringLiteral("Осталось времени: 01 : 00"));
    // The window, which holds the focus, keeps the last announcement for a
    // screen reader's "where am I".
    QCOMPARE(accessible(&trainer.form())->text(QAccessible::Description), QStringLiteral("Осталась 1 минута."));
}

// From 900 seconds, 175 leaves 725, said as 12 minutes 5 seconds. 845 leaves 55, where the minutes
// are dropped and not said as zero. Before and after a test there is no clock to read, and both
// give the same sentence.
void TestAccessibility::timeOnDemand_data()
{
    QTest::addColumn<QString>("stage");
    QTest::addColumn<int>("seconds"); // passed before the clock's tick
    QTest::addColumn<QString>("said");

    const QString noClock = QStringLiteral("Тест не идёт: время не отсчитывается.");
    QTest::newRow("before a test") << "start" << 0 << noClock;
    QTest::newRow("in a test") << "question 2" << 175 << "Осталось 12 минут 5 секунд. Вопрос 2 из 12.";
    QTest::newRow("in the last minute") << "question 1" << 845 << "Осталось 55 секунд. Вопрос 1 из 12.";
    QTest::newRow("after the test") << "report" << 0 << noClock;
}

// F12 has the time left said, through the window's announcements, and
// changes nothing on screen.
void TestAccessibility::timeOnDemand()
{
    QFETCH(QString, stage);
    QFETCH(int, seconds);
    QFETCH(QString, said);

    Trainer trainer(makeBank(fixtureQuestions()));
    reach(trainer, stage);
    trainer.passTime(std::chrono::seconds(seconds));
    // The tick comes before the spy is made. At 845 seconds it passes the one-minute mark, and
    // that announcement would otherwise mix with the answer to F12.
    trainer.form().Timer1Timer();
    Heard heard = hear(trainer);
    const QString number = trainer.text(QStringLiteral("lbNumber"));
    // Whatever the spy holds before the key is pressed is skipped by its count, so the compares
    // see only what F12 caused.
    const QStringList unasked = heard.said();

    press(trainer, Qt::Key_F12);
    QCOMPARE(heard.said().mid(unasked.size()), QStringList {said});
    // Asked again, said again, though the words are the same.
    press(trainer, Qt::Key_F12);
    // Two equal texts must be heard as two announcements. Dropping a repeat because the
    // description has not changed would leave the second press silent.
    QCOMPARE(heard.said().mid(unasked.size()), QStringList({said, said}));
    QCOMPARE(accessible(&trainer.form())->text(QAccessible::Description), said);
    // F12 must not answer or move on, so the question number, or its absence, is as it was.
    QCOMPARE(trainer.text(QStringLiteral("lbNumber")), number);
}

// Makes the application object and runs the slots. The moc output is included after it because the
// Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
