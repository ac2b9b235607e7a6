// The window on the class's real server: two candidates answer, the server
// goes away under one of them and comes back, and their teacher's «Класс»
// shows them both and saves a CSV that reads back with numbers as numbers.

#include "answerqueue.h"
#include "classkeeper.h"
#include "classscreen.h"
#include "classtrainerfixture.h"
#include "settings.h"
#include "trainer.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTableWidget>

namespace {

// A ticket through the window: a click on the first box, then «Ответить».
void answerQuestions(Trainer &trainer, int count)
{
    // The count is of questions, not tickets: a ticket here is 12, so calls with 4 and then 8
    // finish one. The first box is the right answer in the standard bank, so each pass adds a
    // right answer. A test must already be running, or the press would start one.
    for (int i = 0; i < count; ++i) {
        trainer.clickBox(1);
        trainer.pressStart();
    }
}

} // namespace

// Qt Test runs these slots in the order they are declared, and teachersClass() reads the answers
// that anna and bob send in the first test. Keep that test first.
class ClassWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Test mode has to be on before init() asks for the queue's path. Trainer turns it on too, but
    // its constructor runs after init() has removed the file.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        server::setUpClass();
    }

    void init()
    {
        // One person's queue a run: the next person's trainer starts on an empty one.
        QFile::remove(AnswerQueue::defaultPath());
    }

    // Runs after each data row, failed ones too. A check that fails between the stop and the start
    // would otherwise leave the server down for the next row, and a server line left in the
    // settings would connect the next trainer.
    void cleanup()
    {
        server::serverControl("start");
        Settings().setServer({});
    }

    // Both rows must finish their ticket, whatever happens to the server, as the teacher's table
    // later expects one from each person.
    void candidatesAnswerThroughAStop_data()
    {
        QTest::addColumn<QString>("person");
        QTest::addColumn<bool>("stopMidway");
        QTest::newRow("anna, the server stopped") << "anna" << true;
        QTest::newRow("bob") << "bob" << false;
    }

    void candidatesAnswerThroughAStop()
    {
        QFETCH(QString, person);
        QFETCH(bool, stopMidway);
        // The password travels in libpq's environment variable and the line holds none. Both are
        // set before the trainer is made, as it must be connected as soon as it is built.
        qputenv("PGPASSWORD", server::passwordOf(person).toUtf8());
        Settings().setServer(server::conninfo(person));
        // Counted first, so that the end can check the growth and not a total that depends on what
        // the server already holds.
        const auto before = server::serverAnswers(person);

        Trainer trainer(makeBank(standardQuestions(24)));
        ClassKeeper &classroom = trainer.form().controller().classroom();
        QVERIFY(classroom.connected());
        QTRY_VERIFY_WITH_TIMEOUT(classroom.roleKnown(), server::Patience);
        trainer.pressStart();
        QVERIFY(trainer.testRunning());
        answerQuestions(trainer, 4);
        // The first four answers must be gone before the stop. Then the eight that follow are the
        // whole queue, and the line below can name that number exactly.
        QTRY_COMPARE_WITH_TIMEOUT(classroom.waiting(), 0, server::Patience);
        if (stopMidway)
            QVERIFY(server::serverControl("stop"));
        answerQuestions(trainer, 8);
        QVERIFY(!trainer.testRunning());
        // Nothing of it held a press: the report is up while answers wait.
        QCOMPARE(trainer.form().controller().screen(), Screen::Report);
        if (stopMidway) {
            // Looked up with findChild in a retried check, because the line may not exist yet and
            // Trainer::control() ends the run when it finds nothing.
            QTRY_VERIFY_WITH_TIMEOUT(trainer.form().findChild<QLabel *>(QStringLiteral("lbServerLine")),
                                     server::Patience);
            auto *line = trainer.control<QLabel>(QStringLiteral("lbServerLine"));
            QTRY_COMPARE_WITH_TIMEOUT(line->text(), QStringLiteral("Сервер недоступен: ждут отправки 8 ответов"),
                                      server::Patience);
            QVERIFY(line->isVisible());
            QCOMPARE(line->accessibleName(), line->text());
            QVERIFY(server::serverControl("start"));
            // The line goes away without a press from the candidate, so the return of the server
            // must be noticed by the program itself.
            QTRY_VERIFY_WITH_TIMEOUT(!line->isVisible(), server::Patience);
        }
        QTRY_COMPARE_WITH_TIMEOUT(classroom.waiting(), 0, server::Patience);
        // Both counts grow by exactly 12, which is 4 before the stop and 8 after it. An answer
        // lost in the outage would leave them short, one stored twice would carry them over.
        QCOMPARE(server::serverAnswers(person), qMakePair(before.first + 12, before.second + 12));
        QCOMPARE(trainer.messages(), QStringList());
    }

    // «Настройки»' line, typed as a candidate would: written only when it
    // changed, never with a password, and used at once.
    void serverLineFromSettings()
    {
        // The cleanup of an earlier row may have written this file, and the check after Escape
        // needs it absent to show that nothing was saved.
        QFile::remove(Settings::path());
        const QString anna = QStringLiteral("anna");
        qputenv("PGPASSWORD", server::passwordOf(anna).toUtf8());
        Trainer trainer(makeBank(standardQuestions(24)));
        TForm1 &form = trainer.form();
        QVERIFY(!form.controller().classroom().connected());
        // Gives null unless the dialog is up when the key click returns, so it works with a dialog
        // that opens without blocking in a loop of its own.
        const auto openSettings = [&] {
            QTest::keyClick(&form, Qt::Key_F9);
            auto *dialog = form.findChild<QDialog *>(QStringLiteral("Settings"));
            return dialog && dialog->isVisible() ? dialog : nullptr;
        };
        QDialog *dialog = openSettings();
        QVERIFY(dialog);
        // Found once and used again after the dialog is reopened, which relies on the second F9
        // showing the same dialog object.
        auto *line = dialog->findChild<QLineEdit *>(QStringLiteral("edServer"));
        QVERIFY(line);
        QVERIFY(!line->accessibleName().isEmpty());
        QCOMPARE(line->text(), QString());
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!QFile::exists(Settings::path()));

        dialog = openSettings();
        QVERIFY(dialog);
        // Reaches the line by Tab as a keyboard user would. The limit of five keeps a broken tab
        // order from looping for ever; the compare below then fails.
        for (int tab = 0; tab < 5 && dialog->focusWidget() != line; ++tab)
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
        QCOMPARE(dialog->focusWidget(), line);
        QTest::keyClicks(line, server::conninfo(anna));
        QTest::keyClick(line, Qt::Key_Return);
        // Return may accept the line and leave the dialog open. Escape then closes it, and must
        // not undo what Return saved.
        if (dialog->isVisible())
            QTest::keyClick(dialog, Qt::Key_Escape);
        QCOMPARE(Settings().server(), server::conninfo(anna));
        QFile written(Settings::path());
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(!QString::fromUtf8(written.readAll()).contains(server::passwordOf(anna)));
        // The same trainer is now connected, with no restart between the typing and this check.
        QVERIFY(form.controller().classroom().connected());
        QTRY_VERIFY_WITH_TIMEOUT(form.controller().classroom().roleKnown(), server::Patience);
        QVERIFY(!form.controller().classroom().teacher());
    }

    // Needs the ticket that anna and bob each answered in the first test, 12 right of 12. It sends
    // no answers itself.
    void teachersClass()
    {
        const QString olga = QStringLiteral("olga");
        qputenv("PGPASSWORD", server::passwordOf(olga).toUtf8());
        Settings().setServer(server::conninfo(olga));
        Trainer trainer(makeBank(standardQuestions(24)));
        TForm1 &form = trainer.form();
        QTRY_VERIFY_WITH_TIMEOUT(form.controller().classroom().roleKnown(), server::Patience);
        QVERIFY(form.controller().classroom().teacher());

        QTest::keyClick(&form, Qt::Key_F5);
        QCOMPARE(form.controller().screen(), Screen::Statistics);
        auto *pill = trainer.control(QStringLiteral("lbClass"));
        QVERIFY(pill->isVisible());
        QVERIFY(!pill->accessibleName().isEmpty());
        trainer.click(QStringLiteral("lbClass"));
        QCOMPARE(form.controller().screen(), Screen::Class);
        // Between tests, as in «Статистика»: the mouse's random ticket and marathon stay offered.
        for (const QString &button : {QStringLiteral("lbRandomTicket"), QStringLiteral("lbMarathon")})
            QVERIFY2(trainer.control(button)->isEnabled(), qPrintable(button));
        auto *table = trainer.control<QTableWidget>(QStringLiteral("tbClass"));
        // The rows come from the server after the screen is shown, so they are waited for. Reading
        // item() sooner would give null.
        QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 2, server::Patience);
        QVERIFY(table->item(0, 0)->text().startsWith(QStringLiteral("anna")));
        QVERIFY(table->item(1, 0)->text().startsWith(QStringLiteral("bob")));
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("1 из 1"));

        // The keyboard is the table's: the arrows move in it, each cell said with its row and column.
        QVERIFY(table->hasFocus());
        QCOMPARE(table->currentColumn(), 0);
        // From column 0, two steps right reach column 2, and one step down reaches row 1: bob's
        // first ticket.
        QTest::keyClick(table, Qt::Key_Right);
        QTest::keyClick(table, Qt::Key_Right);
        QTest::keyClick(table, Qt::Key_Down);
        QCOMPARE(table->currentRow(), 1);
        QCOMPARE(table->currentColumn(), 2);
        QAccessibleTableInterface *cells = QAccessible::queryAccessibleInterface(table)->tableInterface();
        QVERIFY(cells);
        // Headers are not counted in these indexes, so (1, 2) is the cell the arrows have just
        // reached.
        QAccessibleInterface *cell = cells->cellAt(1, 2);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("bob (9А), Билет 1: 12 из 12"));

        const QString csvPath = QDir(trainer.folder()).filePath(QStringLiteral("класс.csv"));
        // Stands in for the file dialog, which would wait for a user. The suggested name is
        // ignored, and Ctrl+S has written the file by the time the key click returns.
        form.classScreen().setPathChooser([csvPath](const QString &) { return csvPath; });
        QTest::keyClick(table, Qt::Key_S, Qt::ControlModifier);
        QFile csv(csvPath);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // Split at CR LF, so the whole-line matches below also check the line ends: with a bare LF
        // no line would match.
        const QStringList lines = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"));
        // Numbers as numbers: unquoted, where a spreadsheet takes them as such.
        QVERIFY2(lines.contains(QStringLiteral("\"9А\",\"anna\",\"questions.tgq\",1,1,1,12,12,12")),
                 qPrintable(lines.join(u'\n')));
        QVERIFY(lines.contains(QStringLiteral("\"9А\",\"bob\",\"questions.tgq\",1,1,1,12,12,12")));
        QVERIFY(!lines.join(u'\n').contains(QStringLiteral("carol")));

        // Escape goes back one screen, to the statistics the class was opened from, and not to the
        // start.
        QTest::keyClick(table, Qt::Key_Escape);
        QCOMPARE(form.controller().screen(), Screen::Statistics);
        QVERIFY(!table->isVisible());
        QCOMPARE(trainer.messages(), QStringList());
    }
};

QTEST_MAIN(ClassWindowTest)
#include "tst_classwindow.moc"
