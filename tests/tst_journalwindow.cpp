// The journal through the window, in a home folder of the test's own: off,
// nothing is written; switched on in «Настройки», tickets taken are there in
// «Статистика» (F5) the next run, the ticket marks come from it, the hardest
// questions make a test (F8), a bank's journal is forgotten after asking;
// a damaged, newer or unreachable journal, or one whose module is missing, is
// told of once and never stops the trainer, nor does one failing mid-run.

#include "fittedlabel.h"
#include "hiddenmodules.h"
#include "journalloading.h"
#include "journalschema.h"
#include "settings.h"
#include "statisticstexts.h"
#include "temporaryhome.h"
#include "trainer.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <optional>

namespace {

// Nothing here may reach the real home.
const TemporaryHome home;

void press(Trainer &trainer, int key)
{
    QTest::keyClick(&trainer.form(), Qt::Key(key));
}

// Standard questions are right with their first answer ticked; the places
// given get nothing ticked.
void takeTicket(Trainer &trainer, int ticket, const QList<int> &wrongPlaces)
{
    while (trainer.session().ticket() < ticket)
        press(trainer, Qt::Key_Right);
    while (trainer.session().ticket() > ticket)
        press(trainer, Qt::Key_Left);
    press(trainer, Qt::Key_Return);
    for (int place = 1; place <= 12; ++place) {
        if (!wrongPlaces.contains(place))
            press(trainer, Qt::Key_1);
        press(trainer, Qt::Key_Return);
    }
}

// «Вести журнал результатов» changed the way a candidate does: F9, Tab to it, Space, Escape.
void switchJournal(Trainer &trainer, bool on)
{
    press(trainer, Qt::Key_F9);
    auto *dialog = trainer.form().findChild<QDialog *>(QStringLiteral("Settings"));
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    auto *journal = dialog->findChild<QCheckBox *>(QStringLiteral("chJournal"));
    QVERIFY(journal);
    QCOMPARE(journal->text(), QStringLiteral("Вести журнал результатов"));
    QVERIFY(journal->isChecked() != on);
    // The switches come in the dialog's order; Tab reaches this one.
    for (int tab = 0; tab < 3 && dialog->focusWidget() != journal; ++tab)
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
    QCOMPARE(dialog->focusWidget(), journal);
    QTest::keyClick(journal, Qt::Key_Space);
    QCOMPARE(journal->isChecked(), on);
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
}

QString accessibleName(Trainer &trainer, const QString &control)
{
    return QAccessible::queryAccessibleInterface(trainer.control(control))->text(QAccessible::Name);
}

// The label's text as it is drawn stays inside its box; a cut one ends in «…».
bool fitsItsBox(const FittedLabel &label)
{
    const FittedText &fitted = label.fitted();
    QFont font = label.font();
    font.setPixelSize(fitted.pixelSize);
    const QRect box = label.contentsRect();
    const QRect used = QFontMetrics(font).boundingRect(box, int(label.alignment()) | Qt::TextWordWrap, fitted.shown);
    const bool inside = used.width() <= box.width() && used.height() <= box.height();
    return inside && (!fitted.cut || fitted.shown.endsWith(u'…')) && (fitted.cut || fitted.shown == label.text());
}

bool shown(Trainer &trainer, const QString &control)
{
    return trainer.control(control)->isVisible();
}

QString standardBank()
{
    return makeBank(standardQuestions(360));
}

} // namespace

class TestJournalWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void offWritesNothing();
    void keptAcrossRuns();
    void statisticsWithTheJournalOff();
    void hardestQuestionsTest();
    void forgettingAsksFirst();
    void faultsAtStart_data();
    void faultsAtStart();
    void faultsMidRun_data();
    void faultsMidRun();
};

void TestJournalWindow::init()
{
    // Each test on a new machine.
    home.clear();
    QStandardPaths::setTestModeEnabled(true);
}

void TestJournalWindow::offWritesNothing()
{
    const QStringList before = home.files();
    {
        Trainer trainer(standardBank());
        takeTicket(trainer, 1, {2, 3});
        press(trainer, Qt::Key_F3);
        press(trainer, Qt::Key_F3);
        press(trainer, Qt::Key_F5);
        QVERIFY(shown(trainer, QStringLiteral("Statistics")));
        press(trainer, Qt::Key_F8);
        trainer.closeMessages();
        press(trainer, Qt::Key_Escape);
        QVERIFY(!shown(trainer, QStringLiteral("Statistics")));
    }
    QCOMPARE(home.files(), before);
    QVERIFY(!QFileInfo::exists(journalPath()));
}

void TestJournalWindow::keptAcrossRuns()
{
    {
        Trainer trainer(standardBank());
        switchJournal(trainer, true);
        QVERIFY(Settings().keepJournal());
        takeTicket(trainer, 1, {2, 5}); // 10 right: passed
        takeTicket(trainer, 2, {5, 7, 9}); // 9 right: failed
        takeTicket(trainer, 1, {5}); // 11 right: passed
        QVERIFY(trainer.messages().isEmpty());
    }

    Trainer trainer(standardBank());
    // The marks come from the journal, once it is open after the first frame.
    auto *mark = trainer.control<QLabel>(QStringLiteral("lbTicketMark"));
    QTRY_COMPARE(mark->text(), QStringLiteral("✔ сдан"));
    press(trainer, Qt::Key_Right);
    QCOMPARE(mark->text(), QStringLiteral("✘ не сдан"));
    press(trainer, Qt::Key_Left);

    QCOMPARE(trainer.text(QStringLiteral("lbStatistics")), QStringLiteral("Статистика"));
    QCOMPARE(accessibleName(trainer, QStringLiteral("lbStatistics")), QStringLiteral("Статистика (F5)"));
    press(trainer, Qt::Key_F5);
    QVERIFY(shown(trainer, QStringLiteral("Statistics")));
    QCOMPARE(trainer.text(QStringLiteral("lbLogo")), QStringLiteral("Статистика"));
    QCOMPARE(trainer.text(QStringLiteral("lbStatistics")), QStringLiteral("Назад"));
    QCOMPARE(trainer.text(QStringLiteral("lbStatsSummary")),
        QStringLiteral("Банк «questions.tgq». Тестов: 3, из них по билетам: 3, сдано: 2.\n"
                       "Ответов: 36, верных: 30 (83 %). Готовность: 20 из 360 вопросов."));
    // What a screen reader is told as it opens.
    QVERIFY2(trainer.form().accessibleDescription().startsWith(QStringLiteral("Статистика. Банк «questions.tgq».")),
        qPrintable(trainer.form().accessibleDescription()));

    // Each ticket's cell, with its chance to pass, and the chosen ticket's line.
    const auto cellSaid = [&trainer](int ticket) {
        QString said = accessibleName(trainer, QStringLiteral("lbStatsTicket%1").arg(ticket));
        return said.remove(QRegularExpression(QStringLiteral(", шанс сдать \\d+ %$")));
    };
    QCOMPARE(cellSaid(1), QStringLiteral("Билет 1: тестов 2, последний 11 из 12, сдан, лучший 11 из 12, готовность 11 из 12"));
    QCOMPARE(cellSaid(2), QStringLiteral("Билет 2: тестов 1, последний 9 из 12, не сдан, лучший 9 из 12, готовность 9 из 12"));
    QCOMPARE(cellSaid(3), QStringLiteral("Билет 3: тестов не было, готовность 0 из 12"));
    QCOMPARE(trainer.text(QStringLiteral("lbStatsTicket")),
        QStringLiteral("Билет 1. Тестов: 2. Последний: 11 из 12, сдан. Лучший: 11 из 12. Готовность: 11 из 12."));
    press(trainer, Qt::Key_Right);
    QCOMPARE(trainer.text(QStringLiteral("lbStatsTicket")),
        QStringLiteral("Билет 2. Тестов: 1. Последний: 9 из 12, не сдан. Лучший: 9 из 12. Готовность: 9 из 12."));
    QVERIFY(shown(trainer, QStringLiteral("Statistics")));
    // ↑ and ↓ go by the grid's rows of ten.
    press(trainer, Qt::Key_Down);
    QCOMPARE(trainer.session().ticket(), 12);
    QCOMPARE(trainer.text(QStringLiteral("lbStatsTicket")), QStringLiteral("Билет 12. Тестов: 0. Готовность: 0 из 12."));
    press(trainer, Qt::Key_Up);
    press(trainer, Qt::Key_Up);
    QCOMPARE(trainer.session().ticket(), 2);
    // Every text of the screen fits its box, whole to a screen reader.
    for (const char *name : {"lbStatsSummary", "lbStatsTicket", "lbStatsHardest"})
        QVERIFY2(fitsItsBox(*trainer.control<FittedLabel>(QLatin1StringView(name))), name);

    // The chart, for those who cannot see it: one day so far.
    QVERIFY2(accessibleName(trainer, QStringLiteral("ResultsChart"))
                 .startsWith(QStringLiteral("График верных ответов по дням: один день с тестами")),
        qPrintable(accessibleName(trainer, QStringLiteral("ResultsChart"))));
    QCOMPARE(QAccessible::queryAccessibleInterface(trainer.control(QStringLiteral("ResultsChart")))->role(),
        QAccessible::Chart);

    // By hand: 5 missed twice; 2, 17, 19 and 21 once each, the latest first.
    // Each with the start of its wording.
    const QStringList hardest {QStringLiteral("№ 5 Вопрос 5"), QStringLiteral("№ 21 Вопрос 21"),
        QStringLiteral("№ 19 Вопрос 19"), QStringLiteral("№ 17 Вопрос 17"), QStringLiteral("№ 2 Вопрос 2")};
    for (int i = 1; i <= 12; ++i) {
        const QString row = QStringLiteral("lbHard%1").arg(i);
        QCOMPARE(shown(trainer, row), i <= hardest.size());
        if (i <= hardest.size())
            QCOMPARE(trainer.text(row), hardest[i - 1]);
    }
    QCOMPARE(accessibleName(trainer, QStringLiteral("lbHard1")), QStringLiteral("Вопрос 5, ошибок: 2 из 2. Вопрос 5"));
    QCOMPARE(accessibleName(trainer, QStringLiteral("lbHardest")),
        QStringLiteral("Трудные вопросы: тест из самых частых ошибок (F8)"));
    QCOMPARE(accessibleName(trainer, QStringLiteral("lbForgetJournal")), QStringLiteral("Забыть журнал этого банка"));

    // Escape goes back to the start screen, and leaves the window open; F5 too.
    press(trainer, Qt::Key_Escape);
    QVERIFY(trainer.form().isVisible());
    QVERIFY(!shown(trainer, QStringLiteral("Statistics")));
    QVERIFY(!shown(trainer, QStringLiteral("lbHardest")));
    QCOMPARE(trainer.text(QStringLiteral("lbLogo")), QStringLiteral("Номер билета: 2"));
    trainer.click(QStringLiteral("lbStatistics"));
    QVERIFY(shown(trainer, QStringLiteral("Statistics")));
    press(trainer, Qt::Key_F5);
    QVERIFY(!shown(trainer, QStringLiteral("Statistics")));

    // Enter under it starts the chosen ticket, which closes it; F5 in a test does nothing.
    press(trainer, Qt::Key_F5);
    press(trainer, Qt::Key_Return);
    QVERIFY(trainer.testRunning());
    QVERIFY(!shown(trainer, QStringLiteral("Statistics")));
    QVERIFY(!shown(trainer, QStringLiteral("lbStatistics")));
    press(trainer, Qt::Key_F5);
    QVERIFY(!shown(trainer, QStringLiteral("Statistics")));
    for (int place = 1; place <= 12; ++place)
        press(trainer, Qt::Key_Return);
    // The report is back after the test, and the statistics over it hide it.
    QVERIFY(trainer.memo()->isVisible());
    press(trainer, Qt::Key_F5);
    QVERIFY(!trainer.memo()->isVisible());
    QVERIFY(!shown(trainer, QStringLiteral("lbReview")));
    QVERIFY(!shown(trainer, QStringLiteral("lbReason")));
    QVERIFY(trainer.text(QStringLiteral("lbStatsSummary")).contains(QStringLiteral("Тестов: 4")));
    press(trainer, Qt::Key_F5);
    QVERIFY(trainer.memo()->isVisible());
    QVERIFY(shown(trainer, QStringLiteral("lbReview")));

    // Switched off, the marks are this run's only, and nothing more is recorded.
    switchJournal(trainer, false);
    press(trainer, Qt::Key_Left);
    QVERIFY(!mark->isVisible());
    takeTicket(trainer, 3, {});
    switchJournal(trainer, true);
    press(trainer, Qt::Key_F5);
    QVERIFY(trainer.text(QStringLiteral("lbStatsSummary")).contains(QStringLiteral("Тестов: 4")));
    QCOMPARE(mark->text(), QStringLiteral("✔ сдан")); // ticket 3, this run
    press(trainer, Qt::Key_Left);
    QCOMPARE(mark->text(), QStringLiteral("✘ не сдан")); // ticket 2, from the journal
}

void TestJournalWindow::statisticsWithTheJournalOff()
{
    Trainer trainer(standardBank());
    press(trainer, Qt::Key_F5);
    QCOMPARE(trainer.text(QStringLiteral("lbStatsMessage")), JournalOffText);
    QVERIFY(shown(trainer, QStringLiteral("lbStatsMessage")));
    QVERIFY(!shown(trainer, QStringLiteral("lbStatsSummary")));
    QVERIFY(!shown(trainer, QStringLiteral("lbStatsTicket1")));
    QVERIFY(!shown(trainer, QStringLiteral("lbHardest")));
    QVERIFY(!shown(trainer, QStringLiteral("lbForgetJournal")));
    QVERIFY(trainer.form().accessibleDescription().contains(QStringLiteral("Включите «Вести журнал результатов»")));

    // The hardest questions need the journal, and say so.
    press(trainer, Qt::Key_F8);
    QCOMPARE(trainer.messages().size(), 1);
    QVERIFY2(trainer.messages()[0].contains(QStringLiteral("«Вести журнал результатов»")),
        qPrintable(trainer.messages()[0]));
    trainer.closeMessages();
    QVERIFY(!trainer.testRunning());

    // Switched on while it is open, it shows the (empty) statistics at once.
    switchJournal(trainer, true);
    QVERIFY(shown(trainer, QStringLiteral("lbStatsSummary")));
    QVERIFY(trainer.text(QStringLiteral("lbStatsSummary")).contains(QStringLiteral("Тестов: 0")));
    QCOMPARE(trainer.text(QStringLiteral("lbStatsHardest")),
        QStringLiteral("Трудных вопросов нет: ошибок в журнале пока нет."));
    auto *heading = trainer.control<FittedLabel>(QStringLiteral("lbStatsHardest"));
    QVERIFY(fitsItsBox(*heading));
    QCOMPARE(accessibleName(trainer, QStringLiteral("lbStatsHardest")),
        QStringLiteral("Трудных вопросов нет: ошибок в журнале пока нет."));
}

void TestJournalWindow::hardestQuestionsTest()
{
    Trainer trainer(standardBank());
    switchJournal(trainer, true);
    press(trainer, Qt::Key_F8);
    QCOMPARE(trainer.messages().size(), 1);
    QVERIFY2(trainer.messages()[0].contains(QStringLiteral("нет ни одной ошибки")), qPrintable(trainer.messages()[0]));
    trainer.closeMessages();
    QVERIFY(!trainer.testRunning());

    // Two missed: the test says it has only them, and starts once that is read.
    takeTicket(trainer, 1, {3, 8});
    press(trainer, Qt::Key_F8);
    QCOMPARE(trainer.messages().size(), 1);
    QVERIFY2(trainer.messages()[0].contains(QStringLiteral("меньше 12, поэтому в тесте все они: 2")),
        qPrintable(trainer.messages()[0]));
    QVERIFY(!trainer.testRunning());
    trainer.passTime(std::chrono::minutes(20));
    trainer.closeMessages();
    QVERIFY(trainer.testRunning());
    QCOMPARE(trainer.text(QStringLiteral("lbNumber")), QStringLiteral("1 из 2"));
    QCOMPARE(trainer.text(QStringLiteral("lbQuestion")), QStringLiteral("Вопрос 8")); // the later miss first
    trainer.tick();
    QCOMPARE(trainer.text(QStringLiteral("lbTime")), QStringLiteral("14 : 59")); // its own clock, from then
    press(trainer, Qt::Key_1);
    press(trainer, Qt::Key_Return);
    press(trainer, Qt::Key_Return);
    QCOMPARE(trainer.memo()->toPlainText().split(u'\n').value(0), QStringLiteral("Трудные вопросы из журнала: 2"));
    QCOMPARE(trainer.text(QStringLiteral("lbLogo")), QStringLiteral("Тест не пройден!"));
    // Reviewed and drilled like a ticket.
    press(trainer, Qt::Key_F3);
    QCOMPARE(trainer.text(QStringLiteral("lbNumber")), QStringLiteral("2 из 2"));
    QCOMPARE(trainer.text(QStringLiteral("lbQuestion")), QStringLiteral("Вопрос 3"));
    press(trainer, Qt::Key_F4);
    QCOMPARE(trainer.text(QStringLiteral("lbNote")), QStringLiteral("Осталось: 1"));
    press(trainer, Qt::Key_Escape);

    // Twelve or more missed: twelve, at once, from the statistics' own button.
    takeTicket(trainer, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    press(trainer, Qt::Key_F5);
    QVERIFY(shown(trainer, QStringLiteral("lbHardest")));
    trainer.click(QStringLiteral("lbHardest"));
    QVERIFY(trainer.messages().isEmpty());
    QVERIFY(trainer.testRunning());
    QCOMPARE(trainer.text(QStringLiteral("lbNumber")), QStringLiteral("1 из 12"));
    // Question 3 missed twice heads the list.
    QCOMPARE(trainer.text(QStringLiteral("lbQuestion")), QStringLiteral("Вопрос 3"));
}

void TestJournalWindow::forgettingAsksFirst()
{
    Trainer trainer(standardBank());
    switchJournal(trainer, true);
    takeTicket(trainer, 1, {4});
    auto *mark = trainer.control<QLabel>(QStringLiteral("lbTicketMark"));
    QVERIFY(mark->isVisible());
    press(trainer, Qt::Key_F5);
    QVERIFY(trainer.text(QStringLiteral("lbStatsSummary")).contains(QStringLiteral("Тестов: 1")));

    // «Отмена» (and Escape) keep everything; Enter is «Отмена» too.
    trainer.click(QStringLiteral("lbForgetJournal"));
    QVERIFY(trainer.messageButton(QStringLiteral("Забыть")));
    QVERIFY2(trainer.messages()[0].contains(QStringLiteral("«questions.tgq»")), qPrintable(trainer.messages()[0]));
    QTest::keyClick(trainer.form().findChild<QMessageBox *>(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(trainer.text(QStringLiteral("lbStatsSummary")).contains(QStringLiteral("Тестов: 1")));
    QVERIFY(mark->isVisible());

    trainer.click(QStringLiteral("lbForgetJournal"));
    trainer.messageButton(QStringLiteral("Забыть"))->click();
    QCoreApplication::processEvents();
    QVERIFY(trainer.text(QStringLiteral("lbStatsSummary")).contains(QStringLiteral("Тестов: 0")));
    QVERIFY(!shown(trainer, QStringLiteral("lbHard1")));
    QVERIFY(!mark->isVisible());
    QCOMPARE(trainer.form().accessibleDescription(), QStringLiteral("Журнал этого банка забыт."));
    // The journal goes on: what comes next is kept.
    press(trainer, Qt::Key_Escape);
    takeTicket(trainer, 2, {});
    press(trainer, Qt::Key_F5);
    QVERIFY(trainer.text(QStringLiteral("lbStatsSummary")).contains(QStringLiteral("Тестов: 1")));
}

void TestJournalWindow::faultsAtStart_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("said"); // in the one message at start-up
    QTest::addColumn<bool>("kept"); // a journal is kept after it

    QTest::newRow("damaged") << "damaged"
                             << "Файл журнала результатов не прочитан: файл повреждён" << true;
    QTest::newRow("newer") << "newer"
                           << "файл записан более новой версией тренажёра" << true;
    QTest::newRow("a file where the folder should be") << "blocked"
                                                       << "Журнал результатов в этот раз не ведётся: папку" << false;
    QTest::newRow("its module missing")
        << "no module"
        << "Журнал результатов в этот раз не ведётся: не найден модуль «libtaigus-journal.so»" << false;
}

void TestJournalWindow::faultsAtStart()
{
    QFETCH(QString, fault);
    QFETCH(QString, said);
    QFETCH(bool, kept);

    Settings().setKeepJournal(true);
    const QString path = journalPath();
    const QString folder = QFileInfo(path).path();
    std::optional<HiddenModules> hidden;
    if (fault == QLatin1StringView("no module")) {
        hidden.emplace();
    } else if (fault == QLatin1StringView("blocked")) {
        QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    } else {
        QVERIFY(QDir().mkpath(folder));
        if (fault == QLatin1StringView("damaged")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(8192, '\x7f'));
        } else {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
                db.setDatabaseName(path);
                QVERIFY(db.open());
                QVERIFY(QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = %1").arg(JournalSchemaVersion + 1)));
            }
            QSqlDatabase::removeDatabase(QStringLiteral("newer"));
        }
    }

    Trainer trainer(standardBank());
    QTRY_COMPARE(trainer.messages().size(), 1);
    QVERIFY2(trainer.messages()[0].contains(said), qPrintable(trainer.messages()[0]));
    trainer.closeMessages();
    if (kept) {
        // Renamed beside itself with the date, never deleted.
        const QStringList aside = QDir(folder).entryList({QStringLiteral("journal-20*.sqlite")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QVERIFY(trainer.messages().isEmpty());
    }

    // The trainer goes on as ever, and says nothing more.
    takeTicket(trainer, 1, {1});
    takeTicket(trainer, 2, {});
    QVERIFY(trainer.messages().isEmpty());
    press(trainer, Qt::Key_F5);
    if (kept) {
        QVERIFY(trainer.text(QStringLiteral("lbStatsSummary")).contains(QStringLiteral("Тестов: 2")));
    } else {
        QVERIFY2(trainer.text(QStringLiteral("lbStatsMessage")).contains(said),
            qPrintable(trainer.text(QStringLiteral("lbStatsMessage"))));
        press(trainer, Qt::Key_F8);
        QCOMPARE(trainer.messages().size(), 1);
        QVERIFY(!trainer.testRunning());
        trainer.closeMessages();
    }
    press(trainer, Qt::Key_Escape);
    QVERIFY(trainer.form().isVisible());
}

void TestJournalWindow::faultsMidRun_data()
{
    QTest::addColumn<QString>("when");

    QTest::newRow("an answer written") << "answer";
    QTest::newRow("the statistics read") << "statistics";
}

// The store throws in its module and the window catches: the journal stops
// for the run, the candidate is told why once, and the trainer goes on.
void TestJournalWindow::faultsMidRun()
{
    QFETCH(QString, when);

    Settings().setKeepJournal(true);
    Trainer trainer(standardBank());
    // Made with its tables when the journal opens, after the first frame.
    QTRY_VERIFY(QFileInfo::exists(journalPath()));
    takeTicket(trainer, 1, {});
    {
        // Another program spoils the file under the trainer.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("spoiler"));
        db.setDatabaseName(journalPath());
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("DROP TABLE answers")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("spoiler"));

    if (when == QLatin1StringView("answer"))
        takeTicket(trainer, 2, {});
    else
        press(trainer, Qt::Key_F5);
    QTRY_COMPARE(trainer.messages().size(), 1);
    const QString said = trainer.messages()[0];
    QVERIFY2(said.startsWith(QStringLiteral("Журнал результатов больше не ведётся до следующего запуска: ")),
        qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("answers")), qPrintable(said));
    trainer.closeMessages();

    if (when == QLatin1StringView("statistics"))
        press(trainer, Qt::Key_F5);
    // Closed: nothing more is written, nor fails.
    takeTicket(trainer, 3, {});
    QVERIFY(trainer.messages().isEmpty());
    press(trainer, Qt::Key_F5);
    QCOMPARE(trainer.text(QStringLiteral("lbStatsMessage")), said);
    press(trainer, Qt::Key_Escape);
    QVERIFY(trainer.form().isVisible());
}

QTEST_MAIN(TestJournalWindow)
#include "tst_journalwindow.moc"
