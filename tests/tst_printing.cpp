// The report printed and saved as a PDF, after a test and only then.

#include "hiddenmodules.h"
#include "reportprinter.h"
#include "settings.h"
#include "trainer.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>

#include <functional>

#include <unistd.h>

namespace {

// Drives the trainer's window with keys and clicks, as a candidate would, and checks what Ctrl+S
// and Ctrl+P leave on disk and on screen. Each test builds its own Trainer, and reach() brings it
// to the wanted stage before the key under test is pressed. Most saves go through a path chooser
// set on ReportPrinter, so no dialog opens and the PDF lands in a temporary folder; one test
// answers the real save dialog instead. The settings outlive a Trainer, so tests that depend on
// them or change them clear the "report" group.
void press(Trainer &trainer, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(trainer.form().windowHandle(), Qt::Key(key), modifiers);
}

// Takes ticket 1 of standard questions with the given places answered wrong,
// then goes where the row says: "report", "test", "review" or "drill".
void reach(Trainer &trainer, const QString &stage, const QList<int> &wrongPlaces = {3})
{
    // Shortcuts work only in an active window, so the wait has to come before the first key press.
    trainer.form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&trainer.form()));
    if (stage == QLatin1StringView("start"))
        return;
    trainer.pressStart();
    // One press of the start button takes the answer and moves on, so twelve passes end the test
    // with the report on screen. In a wrong place no box is ticked, and the empty answer counts as
    // wrong. For "report" none of the branches below applies, and the window stays there.
    for (int place = 1; place <= 12; ++place) {
        if (!wrongPlaces.contains(place))
            trainer.clickBox(1);
        trainer.pressStart();
    }
    if (stage == QLatin1StringView("test"))
        trainer.pressStart();
    else if (stage == QLatin1StringView("review"))
        press(trainer, Qt::Key_F3);
    else if (stage == QLatin1StringView("drill"))
        press(trainer, Qt::Key_F4);
}

// A PDF file: its first bytes say so.
bool isPdf(const QString &path)
{
    QFile file(path);
    // The size is checked too, since a file broken off just after its header would also begin with
    // these five bytes.
    return file.open(QIODevice::ReadOnly) && file.size() > 1000 && file.read(5) == "%PDF-";
}

} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT

private slots:
    void saveOnlyAfterATest_data();
    void saveOnlyAfterATest();
    void heldKeySavesOnce();
    void failedSaveSaysWhy_data();
    void failedSaveSaysWhy();
    void printThroughTheDialog();
    void drillEndsOnASavableReport();
    void saveDialogAsksTheNameOnce();
    void printingWithoutItsModule();
};

void TestPrinting::saveOnlyAfterATest_data()
{
    QTest::addColumn<QString>("stage");
    QTest::addColumn<bool>("saved");

    QTest::newRow("after a test") << "report" << true;
    QTest::newRow("before any test") << "start" << false;
    QTest::newRow("during a test") << "test" << false;
    QTest::newRow("in the review") << "review" << false;
    QTest::newRow("in the drill") << "drill" << false;
}

void TestPrinting::saveOnlyAfterATest()
{
    QFETCH(QString, stage);
    QFETCH(bool, saved);

    Trainer trainer(makeBank(standardQuestions(12)));
    QTemporaryDir folder;
    QStringList offered;
    // Stands in for the save dialog: it receives the path the window offers and returns the one to
    // write. Only the file name is kept, so the PDF goes to the temporary folder, while the
    // offered path is recorded for the checks below.
    trainer.form().findChild<ReportPrinter *>()->setPathChooser([&](const QString &path) {
        offered << path;
        return folder.filePath(QFileInfo(path).fileName());
    });
    reach(trainer, stage);
    press(trainer, Qt::Key_S, Qt::ControlModifier);

    QVERIFY(trainer.messages().isEmpty());
    if (!saved) {
        // Nothing is asked, nothing written.
        QVERIFY(offered.isEmpty());
        QVERIFY(QDir(folder.path()).isEmpty());
        return;
    }
    QCOMPARE(offered.size(), 1);
    const QFileInfo name(offered[0]);
    QVERIFY2(name.isAbsolute() && name.dir().exists(), qPrintable(offered[0]));
    // The time differs from run to run, so the digits are matched by shape alone. Hours and
    // minutes are joined by a hyphen, not a colon.
    QVERIFY2(QRegularExpression(QStringLiteral("^Отчёт — билет 1 — \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d\\.pdf$"))
                 .match(name.fileName())
                 .hasMatch(),
        qPrintable(name.fileName()));
    QVERIFY(isPdf(folder.filePath(name.fileName())));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList {name.fileName()});
}

// A held key repeats: each repeat would ask again where to save.
void TestPrinting::heldKeySavesOnce()
{
    Trainer trainer(makeBank(standardQuestions(12)));
    QTemporaryDir folder;
    int asked = 0;
    trainer.form().findChild<ReportPrinter *>()->setPathChooser([&](const QString &path) {
        ++asked;
        return folder.filePath(QFileInfo(path).fileName());
    });
    reach(trainer, QStringLiteral("report"));
    QWindow *window = trainer.form().windowHandle();
    // The last argument marks a repeat. One real press, five repeats and a release make up a held
    // key; were repeats obeyed, the chooser would be asked 6 times.
    QTest::simulateEvent(window, true, Qt::Key_S, Qt::ControlModifier, QString(), false);
    for (int repeat = 0; repeat < 5; ++repeat)
        QTest::simulateEvent(window, true, Qt::Key_S, Qt::ControlModifier, QString(), true);
    QTest::simulateEvent(window, false, Qt::Key_S, Qt::ControlModifier, QString(), false);
    QCOMPARE(asked, 1);
}

void TestPrinting::failedSaveSaysWhy_data()
{
    QTest::addColumn<QString>("place"); // in the test's folder
    QTest::addColumn<QString>("reason"); // %1: the test's folder

    QTest::newRow("a folder that is missing") << "missing/отчёт.pdf"
                                              << "папки «%1/missing» нет";
    QTest::newRow("a file where the folder should be") << "file/отчёт.pdf"
                                                       << "«%1/file» — не папка";
    QTest::newRow("a read-only folder") << "read-only/отчёт.pdf"
                                        << "нет прав на запись в папку «%1/read-only»";
}

void TestPrinting::failedSaveSaysWhy()
{
    QFETCH(QString, place);
    QFETCH(QString, reason);

    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("read-only")));
    // Reading and entering stay allowed and only writing is refused, so the failure comes from
    // creating the file and not from reaching the folder.
    QVERIFY(QFile::setPermissions(
        folder.filePath(QStringLiteral("read-only")), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Permission bits do not stop root, so for root the save would succeed and the row would fail
    // for no fault of the trainer.
    if (place.startsWith(QLatin1StringView("read-only")) && ::geteuid() == 0)
        QSKIP("root writes into a read-only folder");

    Trainer trainer(makeBank(standardQuestions(12)));
    trainer.form().findChild<ReportPrinter *>()->setPathChooser(
        [&](const QString &) { return folder.filePath(place); });
    reach(trainer, QStringLiteral("report"));
    const QString report = trainer.memo()->toPlainText();
    press(trainer, Qt::Key_S, Qt::ControlModifier);

    const QStringList messages = trainer.messages();
    QCOMPARE(messages.size(), 1);
    // The row's reason gets the folder first, then goes into the message as %2. For
    // "file/отчёт.pdf" the message names the whole path as the file and "«folder/file» — не папка"
    // as the reason, with the real folder in both. The dot after %2 shows that the reason ends
    // there.
    QVERIFY2(messages[0].startsWith(QStringLiteral("Не удалось сохранить отчёт в файл «%1»: %2.")
                                        .arg(folder.filePath(place), reason.arg(folder.path()))),
        qPrintable(messages[0]));
    QVERIFY2(messages[0].contains(QStringLiteral("Отчёт на экране не изменился")), qPrintable(messages[0]));
    // Nothing on screen is lost.
    QVERIFY(trainer.memo()->isVisible());
    QCOMPARE(trainer.memo()->toPlainText(), report);
    QVERIFY(!QFileInfo::exists(folder.filePath(place)));
}

// Qt's own dialog, in which the candidate picks a printer or a PDF file.
void TestPrinting::printThroughTheDialog()
{
    Trainer trainer(makeBank(standardQuestions(12)));
    reach(trainer, QStringLiteral("test"));
    press(trainer, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(!trainer.form().findChild<QPrintDialog *>()); // inert during a test
    // Finishes the test that reach() began anew. No box is ticked, so every answer is empty, but
    // the report still comes.
    for (int place = 1; place <= 12; ++place)
        trainer.pressStart();

    press(trainer, Qt::Key_P, Qt::ControlModifier);
    QPrintDialog *dialog = nullptr;
    // The lookup is repeated on each try, because the dialog may not exist yet at the first one.
    QTRY_VERIFY((dialog = trainer.form().findChild<QPrintDialog *>()) && dialog->isVisible());
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    // Printed to a PDF file, the dialog's last destination, as a candidate
    // without a printer would; never to a printer of the machine running the test.
    auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
    // These are the object names inside Qt's own dialog, not part of its public interface. Another
    // Qt may name them differently, so both are checked before use.
    auto *fileName = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
    QVERIFY(printers && fileName);
    printers->setCurrentIndex(printers->count() - 1);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("отчёт.pdf"));
    fileName->setText(pdf);
    dialog->accept();
    QVERIFY(isPdf(pdf));
    QVERIFY(trainer.messages().isEmpty());
}

// A drill done to its end leaves the report on screen: Ctrl+S saves it, the
// window says where it went, and the next save is offered in that folder.
void TestPrinting::drillEndsOnASavableReport()
{
    Trainer trainer(makeBank(standardQuestions(12)));
    QTemporaryDir folder;
    QStringList offered;
    trainer.form().findChild<ReportPrinter *>()->setPathChooser([&](const QString &path) {
        offered << path;
        return folder.filePath(QStringLiteral("копия.pdf"));
    });
    reach(trainer, QStringLiteral("drill"), {3, 7});
    // Answers each drill question correctly until the mode changes. The key is fetched again on
    // every pass, because the presses below move to another question. Boxes count from 1 and the
    // key from 0: a key of {false, true} ticks box 2. Ticking all the right boxes matters where a
    // question has more than one.
    while (trainer.session().mode() == ExamSession::Mode::Drilling) {
        const QList<bool> &key = trainer.session().drill().current().question.key;
        for (int k = 1; k <= key.size(); ++k)
            if (key[k - 1])
                trainer.clickBox(k);
        trainer.pressStart(); // right
        trainer.pressStart(); // on
    }
    QVERIFY(trainer.memo()->isVisible());
    QVERIFY(!trainer.control(QStringLiteral("lbSaved"))->isVisible());

    press(trainer, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(trainer.messages().isEmpty());
    QVERIFY(isPdf(folder.filePath(QStringLiteral("копия.pdf"))));
    auto *saved = trainer.control<QLabel>(QStringLiteral("lbSaved"));
    QVERIFY(saved->isVisible());
    QCOMPARE(saved->text(), QStringLiteral("Отчёт сохранён: ") + folder.filePath(QStringLiteral("копия.pdf")));
    // The report gives up its last line to it and keeps its place.
    QVERIFY(trainer.memo()->geometry().bottom() < saved->geometry().top());
    QCOMPARE(trainer.memo()->geometry().top(), 64);

    press(trainer, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(offered.size(), 2);
    // The first save was sent away from the folder it was offered, so this proves that the folder
    // actually used is the one remembered.
    QCOMPARE(QFileInfo(offered[1]).absolutePath(), folder.path());
    // Another test, and the line is gone.
    trainer.pressStart();
    QVERIFY(!saved->isVisible());
    // Removes the whole group, or the next run would be offered a temporary folder that no longer
    // exists.
    QSettings(Settings::path(), QSettings::IniFormat).remove(QStringLiteral("report"));
}

// The save dialog itself: its own field asks the candidate's name the first
// time; the copy is headed by it, and the next save does not ask again.
void TestPrinting::saveDialogAsksTheNameOnce()
{
    // Moves Qt's standard locations to folders meant for tests. It comes before Settings::path()
    // is asked, so that a path built from those locations does not lead to the user's own
    // settings.
    QStandardPaths::setTestModeEnabled(true);
    QSettings(Settings::path(), QSettings::IniFormat).remove(QStringLiteral("report"));
    Trainer trainer(makeBank(standardQuestions(12)));
    QTemporaryDir folder;
    reach(trainer, QStringLiteral("report"));
    QStringList nameFields;
    // Answered once it is up, as the candidate would.
    std::function<void(const QString &, const QString &)> answerDialog = [&](const QString &name, const QString &file) {
        // Must be armed before the key press, since the dialog holds up press() until it is closed
        // and the timer fires meanwhile. If the dialog is not visible yet, the function arms
        // itself again with the same answer. The name and file are captured by value because the
        // parameters are gone when the timer fires; the rest lives in the test and is captured by
        // reference.
        QTimer::singleShot(20, &trainer.form(), [&, name, file] {
            auto *dialog = trainer.form().findChild<QFileDialog *>(QStringLiteral("SaveReport"));
            if (!dialog || !dialog->isVisible()) {
                answerDialog(name, file);
                return;
            }
            auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("edReportName"));
            // An empty string records that the dialog had no name field, which is what the second
            // save expects.
            nameFields << (field ? field->accessibleName() : QString());
            if (field)
                field->setText(name);
            dialog->setDirectory(folder.path());
            dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(file);
            // QFileDialog makes accept() protected, so it is called by name through the
            // meta-object system.
            QMetaObject::invokeMethod(dialog, "accept");
            // Never left open, should it refuse the answer.
            if (dialog->isVisible())
                dialog->reject();
        });
    };
    answerDialog(QStringLiteral("Анна Петрова"), QStringLiteral("отчёт.pdf"));
    press(trainer, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(isPdf(folder.filePath(QStringLiteral("отчёт.pdf"))));
    QCOMPARE(trainer.form().controller().candidateName(), QStringLiteral("Анна Петрова"));
    QVERIFY(trainer.form().controller().reportCopy().text.contains(QStringLiteral("Кандидат: Анна Петрова")));

    // The empty name would be typed in if the field were shown again, and the last check of the
    // name would then fail.
    answerDialog(QString(), QStringLiteral("второй.pdf"));
    press(trainer, Qt::Key_S, Qt::ControlModifier);
    // The parentheses keep the comma inside the list from splitting the macro's arguments.
    QCOMPARE(nameFields, (QStringList {QStringLiteral("Имя в отчёте"), QString()}));
    QVERIFY(isPdf(folder.filePath(QStringLiteral("второй.pdf"))));
    QCOMPARE(trainer.form().controller().candidateName(), QStringLiteral("Анна Петрова"));
    QSettings(Settings::path(), QSettings::IniFormat).remove(QStringLiteral("report"));
}

// The print dialog is in a module of its own; without it, printing says so
// and saving still works.
void TestPrinting::printingWithoutItsModule()
{
    Trainer trainer(makeBank(standardQuestions(12)));
    reach(trainer, QStringLiteral("report"));
    const QString report = trainer.memo()->toPlainText();
    {
        // The modules are hidden only while this object lives; the end of the block brings them
        // back for the last part of the test.
        const HiddenModules hidden;
        press(trainer, Qt::Key_P, Qt::ControlModifier);
        const QStringList messages = trainer.messages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(QStringLiteral("Не удалось открыть окно печати: не найден модуль "
                                                       "«libtaigus-printing.so»")),
            qPrintable(messages[0]));
        QVERIFY2(messages[0].contains(QStringLiteral("переустановите тренажёр")), qPrintable(messages[0]));
        QVERIFY(!trainer.form().findChild<QPrintDialog *>());
        // Clears the printing error, so that the empty list expected after saving speaks for the
        // save alone.
        trainer.closeMessages();

        QTemporaryDir folder;
        trainer.form().findChild<ReportPrinter *>()->setPathChooser(
            [&](const QString &path) { return folder.filePath(QFileInfo(path).fileName()); });
        press(trainer, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(trainer.messages().isEmpty());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 1);
    }
    QCOMPARE(trainer.memo()->toPlainText(), report);
    // Found again, the module is loaded then.
    press(trainer, Qt::Key_P, Qt::ControlModifier);
    // The earlier failure must not be remembered: the same key in the same window now has to find
    // the module and open the dialog.
    QTRY_VERIFY(trainer.form().findChild<QPrintDialog *>());
    QVERIFY(trainer.messages().isEmpty());
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
