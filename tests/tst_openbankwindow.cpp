// Another bank opened in the real window: Ctrl+O through the path chooser
// that stands for Qt's dialog, a file dropped on the window as a desktop
// drops it, the recent banks in «Настройки», the bank's name on the start
// screen, and the journal's records following the bank opened.

#include "bankopener.h"
#include "fittedlabel.h"
#include "journalkeeper.h"
#include "settings.h"
#include "temporaryhome.h"
#include "trainer.h"

#include <QAccessible>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>

namespace {

const TemporaryHome home;

QString writeBank(const QString &path, int questions)
{
    QFile file(path);
    const QByteArray bytes = bankBytes(makeBank(standardQuestions(questions)), BankEncoding::Utf8WithMark);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void press(Trainer &trainer, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(&trainer.form(), Qt::Key(key), modifiers);
}

QString accessibleName(QWidget *control)
{
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
}

// A drag over the window and its drop, as a file manager sends them: whether
// the window took the drag, and then the drop.
bool dragAndDrop(Trainer &trainer, const QList<QUrl> &urls)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint at(200, 150);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&trainer.form(), &enter);
    const bool taken = enter.isAccepted();
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&trainer.form(), &drop);
    QCoreApplication::processEvents();
    return taken && drop.isAccepted();
}

// The controls Tab reaches from the one with the focus: their names, or a nameless button's text.
QStringList tabChain(QWidget *dialog, int count)
{
    QStringList chain {dialog->focusWidget()->objectName()};
    while (chain.size() < count) {
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
        const auto *button = qobject_cast<QPushButton *>(dialog->focusWidget());
        chain << (button && button->objectName().isEmpty() ? button->text() : dialog->focusWidget()->objectName());
    }
    return chain;
}

} // namespace

class TestOpenBankWindow : public QObject
{
    Q_OBJECT

private slots:
    void init() { home.clear(); }

    // Ctrl+O asks for the path in the bank's folder, and the start screen
    // then names the bank opened; in a test it asks nothing.
    void ctrlOOpens()
    {
        Trainer trainer(makeBank(standardQuestions(24)));
        QLabel *name = trainer.control<QLabel>(QStringLiteral("lbBankName"));
        QCOMPARE(name->text(), QStringLiteral("questions.tgq"));
        QVERIFY(name->isVisible());
        const QString other = writeBank(trainer.folder() + QStringLiteral("/Экзамен по информатике.tgq"), 36);
        QStringList asked;
        trainer.form().bankOpener().setPathChooser([&](const QString &folder) {
            asked << folder;
            return other;
        });

        press(trainer, Qt::Key_Return);
        press(trainer, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(asked.isEmpty());
        QVERIFY(!name->isVisible());
        for (int k = 0; k < QuestionsPerTicket; ++k)
            press(trainer, Qt::Key_Return);
        QVERIFY(!trainer.testRunning());

        press(trainer, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(asked, QStringList {trainer.folder()});
        QVERIFY(trainer.messages().isEmpty());
        QCOMPARE(trainer.form().controller().screen(), Screen::Start);
        QCOMPARE(name->text(), QStringLiteral("Экзамен по информатике.tgq"));
        QVERIFY(name->isVisible());
        QCOMPARE(accessibleName(name), QStringLiteral("Экзамен по информатике.tgq"));
        QCOMPARE(trainer.session().bank()->check.questionCount, 36);
        // The report of the old bank's test is gone with it.
        QVERIFY(!trainer.memo()->isVisible());
    }

    // A name too long for its place is cut with «…», and whole to a screen reader.
    void longNameFitted()
    {
        Trainer trainer(makeBank(standardQuestions(12)));
        const QString long_ = QStringLiteral("Билеты для подготовки к экзамену по основам информатики, вариант 2026.tgq");
        const QString other = writeBank(trainer.folder() + u'/' + long_, 12);
        trainer.form().bankOpener().setPathChooser([&](const QString &) { return other; });
        press(trainer, Qt::Key_O, Qt::ControlModifier);
        auto *name = trainer.control<FittedLabel>(QStringLiteral("lbBankName"));
        QCOMPARE(name->text(), long_);
        QVERIFY(name->fitted().cut);
        QVERIFY(name->fitted().shown.endsWith(u'…'));
        QCOMPARE(accessibleName(name), long_);
    }

    // A refused bank says why in a warning, and the window keeps its bank.
    void refusedKeepsTheBank()
    {
        Trainer trainer(makeBank(standardQuestions(12)));
        trainer.form().bankOpener().setPathChooser(
            [&](const QString &) { return trainer.folder() + QStringLiteral("/нет такого.tgq"); });
        press(trainer, Qt::Key_O, Qt::ControlModifier);
        const QStringList messages = trainer.messages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(QStringLiteral("нет такого.tgq")), qPrintable(messages.first()));
        QCOMPARE(trainer.text(QStringLiteral("lbBankName")), QStringLiteral("questions.tgq"));
        QVERIFY(!QFile::exists(Settings::path()));
    }

    // Only one local .tgq file is taken from a drop.
    void drop_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("remote");
        QTest::addColumn<int>("files");
        QTest::addColumn<bool>("opened");
        QTest::newRow("a bank") << QStringLiteral("other.tgq") << false << 1 << true;
        QTest::newRow("a bank named in capitals") << QStringLiteral("OTHER.TGQ") << false << 1 << true;
        QTest::newRow("a text file") << QStringLiteral("other.txt") << false << 1 << false;
        QTest::newRow("two banks at once") << QStringLiteral("other.tgq") << false << 2 << false;
        QTest::newRow("a bank on a web site") << QStringLiteral("other.tgq") << true << 1 << false;
    }

    void drop()
    {
        QFETCH(QString, file);
        QFETCH(bool, remote);
        QFETCH(int, files);
        QFETCH(bool, opened);

        Trainer trainer(makeBank(standardQuestions(12)));
        const QString path = writeBank(trainer.folder() + u'/' + file, 24);
        QList<QUrl> urls(files, remote ? QUrl(QStringLiteral("https://example.org/") + file) : QUrl::fromLocalFile(path));
        QCOMPARE(dragAndDrop(trainer, urls), opened);
        QCOMPARE(trainer.text(QStringLiteral("lbBankName")), opened ? file : QStringLiteral("questions.tgq"));
        QCOMPARE(trainer.session().bank()->check.questionCount, opened ? 24 : 12);
    }

    // In a test a dropped bank is refused before it is dropped.
    void noDropInATest()
    {
        Trainer trainer(makeBank(standardQuestions(12)));
        const QString path = writeBank(trainer.folder() + QStringLiteral("/other.tgq"), 24);
        press(trainer, Qt::Key_Return);
        QVERIFY(trainer.testRunning());
        QVERIFY(!dragAndDrop(trainer, {QUrl::fromLocalFile(path)}));
        QVERIFY(trainer.testRunning());
        QCOMPARE(trainer.session().bank()->check.questionCount, 12);
    }

    // «Настройки» list the banks opened, most recent first, and open one again.
    void recentInSettings()
    {
        Trainer trainer(makeBank(standardQuestions(12)));
        const QString first = writeBank(trainer.folder() + QStringLiteral("/first.tgq"), 24);
        const QString second = writeBank(trainer.folder() + QStringLiteral("/second.tgq"), 36);
        for (const QString &path : {first, second}) {
            trainer.form().bankOpener().setPathChooser([path](const QString &) { return path; });
            press(trainer, Qt::Key_O, Qt::ControlModifier);
        }
        press(trainer, Qt::Key_F9);
        auto *dialog = trainer.form().findChild<QDialog *>(QStringLiteral("Settings"));
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        auto *latest = dialog->findChild<QPushButton *>(QStringLiteral("pbRecentBank1"));
        auto *earlier = dialog->findChild<QPushButton *>(QStringLiteral("pbRecentBank2"));
        QVERIFY(latest && earlier);
        QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("pbRecentBank3"))->isVisible());
        QVERIFY(latest->text().contains(QStringLiteral("second.tgq")));
        QCOMPARE(earlier->toolTip(), first);
        QCOMPARE(accessibleName(earlier), QStringLiteral("Открыть банк first.tgq"));
        // Reached from the keyboard: Tab goes from the switches, the server and the name to the banks, then to
        // learning's (the exam's date and time takes a Tab for each of its parts before «Закрыть»).
        const QStringList tabs {QStringLiteral("chShuffle"), QStringLiteral("chContrast"), QStringLiteral("chJournal"),
            QStringLiteral("edServer"), QStringLiteral("edName"), QStringLiteral("pbOpenBank"),
            QStringLiteral("pbRecentBank1"), QStringLiteral("pbRecentBank2"), QStringLiteral("sbNewPerDay"),
            QStringLiteral("dtExamAt")};
        QCOMPARE(tabChain(dialog, int(tabs.size())), tabs);
        // Back past learning's two to the first recent bank, then on to the second.
        for (int back = 0; back < 3; ++back)
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
        QCOMPARE(dialog->focusWidget(), earlier);
        QTest::keyClick(earlier, Qt::Key_Space);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(trainer.text(QStringLiteral("lbBankName")), QStringLiteral("first.tgq"));
        QCOMPARE(trainer.form().controller().recentBanks(), (QStringList {first, second}));
        // Opened again, the list is in its new order, and Tab still goes down it.
        press(trainer, Qt::Key_F9);
        QTRY_VERIFY(dialog->isVisible());
        QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("pbRecentBank1"))->toolTip(), first);
        QCOMPARE(tabChain(dialog, int(tabs.size())), tabs);
        QTest::keyClick(dialog, Qt::Key_Escape);
    }

    // The journal keeps each bank's records apart: the marks under the
    // chooser are those of the bank on screen.
    void journalFollowsTheBank()
    {
        Settings().setKeepJournal(true);
        Trainer trainer(makeBank(standardQuestions(12)));
        QTRY_VERIFY(trainer.form().journal().journal());
        const QString start = trainer.folder() + QStringLiteral("/questions.tgq");
        press(trainer, Qt::Key_Return);
        for (int k = 0; k < QuestionsPerTicket; ++k)
            press(trainer, Qt::Key_Return);
        QCOMPARE(trainer.session().ticketPassed(1), std::optional(false));

        const QString other = writeBank(trainer.folder() + QStringLiteral("/other.tgq"), 24);
        for (const QString &path : {other, start}) {
            trainer.form().bankOpener().setPathChooser([path](const QString &) { return path; });
            press(trainer, Qt::Key_O, Qt::ControlModifier);
            QVERIFY(trainer.form().journal().journal());
            QCOMPARE(trainer.session().ticketPassed(1),
                path == start ? std::optional(false) : std::optional<bool>());
        }
    }
};

QTEST_MAIN(TestOpenBankWindow)
#include "tst_openbankwindow.moc"
