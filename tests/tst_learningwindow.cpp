// Learning through the window, by the keyboard alone, in a home folder of
// the test's own: «Повторение» (F10) asks the missed questions and marks each
// answer at once, Ctrl+D marks a favourite beside the wording, Ctrl+F types
// into the search field and opens what it finds, and «Статистика» names
// each ticket's «Шанс сдать» for a screen reader.

#include "buttonfaces.h"
#include "learningtexts.h"
#include "settings.h"
#include "temporaryhome.h"
#include "trainer.h"

#include <QAccessible>
#include <QDateTimeEdit>
#include <QDialog>
#include <QSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

// Nothing here may reach the real home.
const TemporaryHome home;

// The key goes to whichever widget has the focus at that moment, so one helper types into the
// search field and drives the window elsewhere. With nothing focused the form takes it.
void press(Trainer &trainer, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : &trainer.form(), Qt::Key(key), modifiers);
}

// Standard questions are right with their first answer ticked; the places given get nothing ticked.
void takeTicket(Trainer &trainer, int ticket, const QList<int> &wrongPlaces)
{
    // Goes upward only: with ticket 1 chosen and 2 asked for, it presses Right once; with the
    // ticket already chosen, not at all.
    while (trainer.session().ticket() < ticket)
        press(trainer, Qt::Key_Right);
    // This Return starts the ticket and the twelve in the loop answer it, thirteen in all.
    press(trainer, Qt::Key_Return);
    // Places count from 1, as wrongPlaces does. A listed place gets its Return with nothing
    // ticked, which counts as a mistake.
    for (int place = 1; place <= 12; ++place) {
        if (!wrongPlaces.contains(place))
            press(trainer, Qt::Key_1);
        // Each answered at a moment of its own, as a candidate would.
        QTest::qWait(2);
        press(trainer, Qt::Key_Return);
    }
}

// Typed as a keyboard layout would: Cyrillic letters have no key of QTest's own.
void type(QWidget *field, const QString &text)
{
    // sendEvent() delivers at once and takes no ownership, so the events can live on the stack and
    // the field's text is up to date when the loop ends.
    for (QChar letter : text) {
        // The key code is 0, so the letter travels only in the event's text, which is what a
        // QLineEdit inserts.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(field, &press);
        QApplication::sendEvent(field, &release);
    }
}

// Asks the accessibility interface and not the widget's own property, so the tests compare what a
// screen reader is given, a label's plain text included.
QString accessibleName(Trainer &trainer, const QString &control)
{
    return QAccessible::queryAccessibleInterface(trainer.control(control))->text(QAccessible::Name);
}

// isVisible() also needs every parent to be shown, so a control inside a hidden panel counts as
// not shown.
bool shown(Trainer &trainer, const QString &control)
{
    return trainer.control(control)->isVisible();
}

} // namespace

// Each test builds its own Trainer over 24 questions, two tickets of 12, and then works mostly
// through press(), so the order of keys within a test matters: each key acts on the screen the one
// before it left.
class TestLearningWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function. The checks of defaults, such as 20 new
    // questions a day, rely on finding no settings kept by an earlier test.
    void init()
    {
        home.clear();
        QStandardPaths::setTestModeEnabled(true);
    }

    void learningByKeys()
    {
        Trainer trainer(makeBank(standardQuestions(24)));
        // Switched on before the ticket, so its answers are given with the journal kept.
        // favouriteMark() leaves it off and gets a message for that.
        trainer.form().controller().setKeepJournal(true);
        takeTicket(trainer, 1, {2, 5});
        press(trainer, Qt::Key_F10);
        QCOMPARE(trainer.form().controller().screen(), Screen::Learning);
        // The last missed first.
        QCOMPARE(trainer.text(QStringLiteral("lbQuestion")), QStringLiteral("Вопрос 5"));
        QVERIFY(shown(trainer, QStringLiteral("lbLearningNote")));
        // Ten is the 2 missed plus 20 - 12 = 8 new ones. Ticket 2 still has 12 questions never
        // asked, so the daily limit sets the count, not the size of the bank.
        QCOMPARE(trainer.text(QStringLiteral("lbLearningNote")), QStringLiteral("Вопрос 1 из 10"));
        // The two missed, then new ones: 20 a day, of which the ticket took 12.
        QCOMPARE(trainer.text(QStringLiteral("lbNumber")), QStringLiteral("1 из 10"));
        // One control has two captions here: it answers first, and goes on once the answer has
        // been marked.
        QCOMPARE(trainer.text(QStringLiteral("lbStart")), ButtonFaces::Answer.caption);
        QVERIFY(!shown(trainer, QStringLiteral("lbLogo")));
        QVERIFY(!shown(trainer, QStringLiteral("lbLeft")));
        // The marks must stay hidden until the answer is given, or they would give it away.
        QVERIFY(!shown(trainer, QStringLiteral("lbMark1")));

        // The second answer of a standard question is wrong, so after Return both the right answer
        // and the ticked one carry a mark.
        press(trainer, Qt::Key_2);
        press(trainer, Qt::Key_Return);
        QVERIFY(shown(trainer, QStringLiteral("lbMark1")));
        QVERIFY(shown(trainer, QStringLiteral("lbMark2")));
        QCOMPARE(trainer.text(QStringLiteral("lbLearningNote")), QStringLiteral("✘ Неверно,\nсм. объяснение"));
        QCOMPARE(trainer.text(QStringLiteral("lbStart")), ButtonFaces::Next.caption);
        // The same key now moves on instead of answering. Question 2 is the other miss, asked
        // after 5 because it was missed earlier.
        press(trainer, Qt::Key_Return);
        QCOMPARE(trainer.text(QStringLiteral("lbQuestion")), QStringLiteral("Вопрос 2"));

        // Question 2 is on the screen but unanswered, so the message counts one answer and none
        // right. Escape leads back to the report, where F10 was pressed.
        press(trainer, Qt::Key_Escape);
        QCOMPARE(trainer.form().controller().screen(), Screen::Report);
        QCOMPARE(trainer.messages(),
            QStringList {QStringLiteral("Повторение закончено: отвечено на 1 вопрос, верно 0. Ответы учтены в "
                                        "модели памяти и не влияют на результаты тестов.")});
        trainer.closeMessages();
        QVERIFY(!shown(trainer, QStringLiteral("lbLearningNote")));
    }

    void favouriteMark()
    {
        Trainer trainer(makeBank(standardQuestions(24)));
        // Starts ticket 1, so the first mark falls on question 1.
        press(trainer, Qt::Key_Return);
        QVERIFY(!shown(trainer, QStringLiteral("lbFavourite")));
        press(trainer, Qt::Key_D, Qt::ControlModifier);
        QVERIFY(shown(trainer, QStringLiteral("lbFavourite")));
        QCOMPARE(trainer.text(QStringLiteral("lbFavourite")), FavouriteMark);
        QCOMPARE(accessibleName(trainer, QStringLiteral("lbFavourite")), FavouriteMarkSaid);
        // No journal: the first mark says how long it lasts.
        QCOMPARE(trainer.messages(), QStringList {FavouritesWithoutJournalText});
        // Closed here so that the isEmpty() at the end speaks only of the later marks: the message
        // about the missing journal comes once, not with each favourite.
        trainer.closeMessages();
        // Answers question 1 and brings up question 2, which shows no mark: a favourite belongs to
        // its question and not to the screen.
        press(trainer, Qt::Key_Return);
        QVERIFY(!shown(trainer, QStringLiteral("lbFavourite")));
        // The first press sets the mark and the second takes it off again.
        press(trainer, Qt::Key_D, Qt::ControlModifier);
        press(trainer, Qt::Key_D, Qt::ControlModifier);
        QVERIFY(!shown(trainer, QStringLiteral("lbFavourite")));
        QVERIFY(trainer.messages().isEmpty());
    }

    void searchByKeys()
    {
        QList<BankQuestion> questions = standardQuestions(24);
        // Indices start at 0 and question numbers at 1, so index 9 is found as № 10 and index 14
        // as № 15.
        questions[9].wording = QStringLiteral("Сколько ёлок в лесу?");
        questions[14].wording = QStringLiteral("Какой лес хвойный?");
        Trainer trainer(makeBank(questions));
        press(trainer, Qt::Key_F, Qt::ControlModifier);
        auto *field = trainer.control<QLineEdit>(QStringLiteral("edSearch"));
        QVERIFY(field->isVisible());
        // The focus has to be in the field already, since press() sends its keys wherever the
        // focus is.
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(accessibleName(trainer, QStringLiteral("edSearch")), SearchFieldName);
        QVERIFY(!shown(trainer, QStringLiteral("lbLogo")));
        QVERIFY(!shown(trainer, QStringLiteral("lbFound1")));

        // Digits are the field's, not answers.
        type(field, QStringLiteral("ЕЛОК 1"));
        QCOMPARE(field->text(), QStringLiteral("ЕЛОК 1"));
        // Capitals and a plain «Е» still find «ёлок»: the search ignores case and treats «ё» as
        // «е».
        QCOMPARE(trainer.text(QStringLiteral("lbFoundCount")), QStringLiteral("Найдено: 1"));
        field->clear();
        type(field, QStringLiteral("лес"));
        // «лес» is found inside «лесу» as well as on its own, hence two results, listed in the
        // order of their numbers.
        QCOMPARE(trainer.text(QStringLiteral("lbFoundCount")), QStringLiteral("Найдено: 2"));
        QCOMPARE(trainer.text(QStringLiteral("lbFound1")), QStringLiteral("№ 10. Сколько ёлок в лесу?"));
        QCOMPARE(accessibleName(trainer, QStringLiteral("lbFound2")), QStringLiteral("№ 15. Какой лес хвойный?"));
        QVERIFY(!shown(trainer, QStringLiteral("lbFound3")));
        press(trainer, Qt::Key_Down);
        // foundAt() counts from 0, so 1 is the second result, question 15. The next check takes
        // the question's number, not its place in the list.
        QCOMPARE(trainer.form().controller().foundAt(), 1);
        press(trainer, Qt::Key_D, Qt::ControlModifier);
        QVERIFY(trainer.form().controller().isFavourite(15));
        trainer.closeMessages();
        // Sent to the field directly, so the step does not depend on where the focus stands after
        // the message was closed.
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(trainer.form().controller().screen(), Screen::Learning);
        QCOMPARE(trainer.text(QStringLiteral("lbQuestion")), QStringLiteral("Какой лес хвойный?"));
        QVERIFY(shown(trainer, QStringLiteral("lbFavourite")));
        QVERIFY(!field->isVisible());
        // Escape goes back one screen at a time: from the question to the search, then from the
        // search to the start.
        press(trainer, Qt::Key_Escape);
        QCOMPARE(trainer.form().controller().screen(), Screen::Search);
        // Retried, because the focus may come back only after further events are handled.
        QTRY_COMPARE(QApplication::focusWidget(), field);
        press(trainer, Qt::Key_Escape);
        QCOMPARE(trainer.form().controller().screen(), Screen::Start);
        QVERIFY(!field->isVisible());
        // If the field kept the focus, the Right below would move its cursor and the ticket would
        // stay at 1.
        QVERIFY(QApplication::focusWidget() != field);
        // The window has the keys again.
        press(trainer, Qt::Key_Right);
        QCOMPARE(trainer.session().ticket(), 2);
    }

    // «Настройки» takes the new questions a day and the exam's moment, by the keyboard.
    void learningSettings()
    {
        Trainer trainer(makeBank(standardQuestions(24)));
        press(trainer, Qt::Key_F9);
        auto *dialog = trainer.form().findChild<QDialog *>(QStringLiteral("Settings"));
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        auto *count = dialog->findChild<QSpinBox *>(QStringLiteral("sbNewPerDay"));
        auto *exam = dialog->findChild<QDateTimeEdit *>(QStringLiteral("dtExamAt"));
        // Checked before either pointer is used; a renamed control fails here instead of crashing
        // the run.
        QVERIFY(count && exam);
        QCOMPARE(count->value(), 20);
        QCOMPARE(count->accessibleName(), QStringLiteral("Новых вопросов в день в повторении"));
        QCOMPARE(exam->accessibleName(), QStringLiteral("Дата и время экзамена"));
        // A day from now until set.
        QVERIFY(qAbs(exam->dateTime().secsTo(QDateTime::currentDateTime().addDays(1))) < 120);
        // Tabs until the number field is reached, six times at most, so a broken tab order fails
        // the comparison below instead of looping for ever.
        for (int tab = 0; tab < 6 && dialog->focusWidget() != count; ++tab)
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
        QCOMPARE(dialog->focusWidget(), count);
        // Down takes 20 to 19, and the controller has it at once, before the dialog is closed.
        QTest::keyClick(count, Qt::Key_Down);
        QCOMPARE(trainer.form().controller().newPerDay(), 19);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
        QCOMPARE(dialog->focusWidget(), exam);
        const QDateTime at(QDate(2027, 3, 1), QTime(9, 30));
        exam->setDateTime(at);
        QCOMPARE(trainer.form().controller().examAt(), at);
        // Escape closes the dialog without undoing anything; the changes were applied as they were
        // made.
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        // Kept for the next run.
        QCOMPARE(Settings().newPerDay(), 19);
        QCOMPARE(Settings().examAt(), std::optional(at));
    }

    // Each ticket cell says its chance; the band says the exam's and what it means.
    void chanceOnStatistics()
    {
        Trainer trainer(makeBank(standardQuestions(24)));
        trainer.form().controller().setKeepJournal(true);
        takeTicket(trainer, 1, {});
        // Every place is left unticked, so ticket 2 is failed outright while ticket 1 is
        // faultless.
        takeTicket(trainer, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        press(trainer, Qt::Key_F5);
        // Captures the ticket's number and the percentage; whatever the cell says between them is
        // left open.
        const QRegularExpression cell(QStringLiteral("^Билет (\\d+): .*, шанс сдать (\\d+) %$"));
        const QRegularExpressionMatch first = cell.match(accessibleName(trainer, QStringLiteral("lbStatsTicket1")));
        const QRegularExpressionMatch second = cell.match(accessibleName(trainer, QStringLiteral("lbStatsTicket2")));
        QVERIFY(first.hasMatch() && second.hasMatch());
        // Only the order is compared, so the test does not depend on the exact percentages the
        // model gives.
        QVERIFY(first.captured(2).toInt() > second.captured(2).toInt());
        QVERIFY(shown(trainer, QStringLiteral("lbExamChance")));
        QVERIFY(trainer.text(QStringLiteral("lbExamChance")).startsWith(QStringLiteral("Шанс сдать билет 2 — ")));
        QVERIFY(accessibleName(trainer, QStringLiteral("lbExamChance")).contains(QStringLiteral("FSRS")));
        QCOMPARE(accessibleName(trainer, QStringLiteral("lbLearning")), ButtonFaces::Learning.said);
        QCOMPARE(accessibleName(trainer, QStringLiteral("lbFavourites")), ButtonFaces::Favourites.said);
        // The pill starts «Повторение» as F10 does, over the statistics.
        trainer.click(QStringLiteral("lbLearning"));
        QCOMPARE(trainer.form().controller().screen(), Screen::Learning);
        QVERIFY(!shown(trainer, QStringLiteral("lbExamChance")));
        // Escape returns to the screen the repetition was started from: the statistics here, the
        // report in learningByKeys().
        press(trainer, Qt::Key_Escape);
        trainer.closeMessages();
        QCOMPARE(trainer.form().controller().screen(), Screen::Statistics);
    }
};

// Real widgets and focus need a full QApplication. The .moc include has to follow, since the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestLearningWindow)
#include "tst_learningwindow.moc"
