#include "stderrcapture.h"
#include "trainer.h"

#include <QTimer>

// What the candidate meets when the bank is missing, empty or broken: a
// located explanation, and never a test that cannot go on.
class TestBadBank : public QObject
{
    Q_OBJECT

private slots:
    void noBank_data();
    void noBank();
    void brokenTicketNeverStarts();
    void ticketMissingFromTheBank();
    void refusedFileSaysWhyAtStart();
    void authorsWarningsGoToStandardError();
    void messageWaitsForTheWindow();
};

void TestBadBank::noBank_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("startUpMessage");
    QTest::addColumn<QString>("atStart"); // what a press of Start says after "Банк вопросов не загружен"
    QTest::addColumn<QString>("advice"); // what it says to do, for a file refused

    const QString bringOne = QStringLiteral("Положите файл банка вопросов «questions.tgq» в папку");
    QTest::newRow("file missing") << QByteArray() << "questions.tgq»: файл не найден" << bringOne << QString();
    QTest::newRow("file empty") << QByteArray("") << "Банк пуст" << bringOne << QString();
    // A file that is there but refused: Start says why, located, not where to put one.
    QTest::newRow("invalid UTF-8 after the mark")
        << QByteArray("\xEF\xBB\xBF[1]\r\nque=\xFF\r\n")
        << "строка 2, столбец 5: недопустимая последовательность байтов UTF-8"
        << "questions.tgq» не прочитан: в строке 2, столбце 5 — недопустимая последовательность байтов UTF-8."
        << "Файл уже в UTF-8 с меткой порядка байтов: удалите в этих местах испорченные символы";
    const QString resave = QStringLiteral("Пересохраните банк как текст, например в UTF-8 с меткой порядка байтов");
    QTest::newRow("NUL") << QByteArray("[1]\r\nque=\0\r\n", 12) << "строка 2, столбец 5: нулевой байт (NUL)"
                         << "questions.tgq» не прочитан: в строке 2, столбце 5 — нулевой байт (NUL)." << resave;
    QTest::newRow("NUL, and more") << QByteArray("[1]\r\nque=\0\0\0\r\n", 14)
                                   << "строка 2, столбец 7: нулевой байт (NUL)"
                                   << "в строке 2, столбце 5 — нулевой байт (NUL). Таких мест в файле: 3." << resave;
}

void TestBadBank::noBank()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, startUpMessage);
    QFETCH(QString, atStart);
    QFETCH(QString, advice);

    Trainer trainer(bytes);
    const QStringList atStartUp = trainer.messages();
    QCOMPARE(atStartUp.size(), 1);
    QVERIFY2(atStartUp[0].contains(startUpMessage), qPrintable(atStartUp[0]));
    QVERIFY2(atStartUp[0].contains(advice), qPrintable(atStartUp[0]));
    if (bytes.isNull())
        QVERIFY(atStartUp[0].contains(QDir(trainer.folder()).absoluteFilePath(QStringLiteral("questions.tgq"))));
    QVERIFY(trainer.form().isVisible());
    trainer.closeMessages();

    trainer.pressStart();
    const QStringList atPress = trainer.messages();
    QCOMPARE(atPress.size(), 1);
    QVERIFY2(atPress[0].startsWith(QStringLiteral("Банк вопросов не загружен")), qPrintable(atPress[0]));
    QVERIFY2(atPress[0].contains(atStart), qPrintable(atPress[0]));
    QVERIFY2(atPress[0].contains(advice), qPrintable(atPress[0]));
    if (!bytes.isEmpty()) {
        QVERIFY2(atPress[0].contains(QDir(trainer.folder()).absoluteFilePath(QStringLiteral("questions.tgq"))),
            qPrintable(atPress[0]));
        QVERIFY2(!atPress[0].contains(QStringLiteral("Положите файл")), qPrintable(atPress[0]));
    }
    QCOMPARE(trainer.session().mode(), ExamSession::Mode::BetweenTests);
    QCOMPARE(trainer.text(QStringLiteral("lbStart")), QStringLiteral("Начать"));
    QVERIFY(!trainer.control<QTimer>(QStringLiteral("Timer1"))->isActive());
}

void TestBadBank::brokenTicketNeverStarts()
{
    // Question 14 (ticket 2) has a key that cannot be read: before, every
    // press of Answer met the same error and the test could not go on.
    QList<BankQuestion> questions = standardQuestions(36);
    questions[13].key = QStringLiteral("1 0 x 0 0");
    Trainer trainer(makeBank(questions));

    const QStringList atStart = trainer.messages();
    QCOMPARE(atStart.size(), 1);
    QVERIFY2(atStart[0].contains(QStringLiteral("найдены ошибки: 1")), qPrintable(atStart[0]));
    // Questions 1-13 take 101 lines; question 14 has five answers.
    QVERIFY2(atStart[0].contains(QStringLiteral("Строка 109: Вопрос 14")), qPrintable(atStart[0]));
    QVERIFY2(atStart[0].contains(QStringLiteral("нельзя начать: 2.")), qPrintable(atStart[0]));
    trainer.closeMessages();

    trainer.click(QStringLiteral("lbRight"));
    trainer.pressStart();
    const QStringList atPress = trainer.messages();
    QCOMPARE(atPress.size(), 1);
    QVERIFY2(atPress[0].startsWith(QStringLiteral("Билет 2 нельзя начать")), qPrintable(atPress[0]));
    QVERIFY2(atPress[0].contains(QStringLiteral("Вопрос 14")), qPrintable(atPress[0]));
    QCOMPARE(trainer.session().mode(), ExamSession::Mode::BetweenTests);
    QCOMPARE(trainer.text(QStringLiteral("lbStart")), QStringLiteral("Начать"));
    trainer.closeMessages();

    // The tickets around it work as before.
    for (int ticket : {1, 3}) {
        trainer.click(ticket == 1 ? QStringLiteral("lbLeft") : QStringLiteral("lbRight"));
        if (ticket == 3)
            trainer.click(QStringLiteral("lbRight"));
        for (int press = 0; press < 13; ++press)
            trainer.pressStart();
        QVERIFY(trainer.messages().isEmpty());
        QCOMPARE(trainer.memo()->toPlainText().split(u'\n').value(0), QStringLiteral("Номер билета: %1").arg(ticket));
    }
}

void TestBadBank::ticketMissingFromTheBank()
{
    Trainer trainer(makeBank(standardQuestions(18)));
    QVERIFY(trainer.messages().isEmpty());
    trainer.click(QStringLiteral("lbRight"));
    trainer.pressStart();
    const QStringList atPress = trainer.messages();
    QCOMPARE(atPress.size(), 1);
    QVERIFY2(atPress[0].contains(QStringLiteral("нет билета 2")), qPrintable(atPress[0]));
    QCOMPARE(trainer.session().mode(), ExamSession::Mode::BetweenTests);
}

void TestBadBank::refusedFileSaysWhyAtStart()
{
    QTemporaryDir folder;
    const QString bank = folder.filePath(QStringLiteral("bank.tgq"));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("bank.tgq")));
    TForm1 form(bank);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(form.findChildren<QMessageBox *>().size(), 1);
    delete form.findChild<QMessageBox *>();

    QTest::mouseClick(form.findChild<QWidget *>(QStringLiteral("lbStart")), Qt::LeftButton);
    QMessageBox *box = form.findChild<QMessageBox *>();
    QVERIFY(box);
    QCOMPARE(box->text(),
        QStringLiteral("Банк вопросов не загружен, поэтому тест начать нельзя.\n\nНе удалось открыть файл «%1»: "
                       "это папка, а не файл.")
            .arg(bank));
}

// What only the bank's author can mend stops no one: it is printed as
// taigus-check prints it, and no box opens.
void TestBadBank::authorsWarningsGoToStandardError()
{
    QList<BankQuestion> questions = standardQuestions(12);
    questions[4].wording = questions[1].wording;
    StandardErrorCapture standardError;
    Trainer trainer(makeBank(questions));
    const QString printed = standardError.text();
    QVERIFY2(trainer.messages().isEmpty(), qPrintable(trainer.messages().join(u'\n')));
    // Question 2's wording is on line 8, question 5's on line 32; the closing header on line 94.
    const QStringList expected {
        QStringLiteral("questions.tgq:32: предупреждение: текст вопроса повторяет текст вопроса 2 (строка 8)\n"),
        QStringLiteral("questions.tgq:94: предупреждение: исправных полных билетов 1, а экзамен рассчитан на 30"),
    };
    for (const QString &line : expected)
        QVERIFY2(printed.contains(line), qPrintable(printed));
    trainer.pressStart();
    QCOMPARE(trainer.text(QStringLiteral("lbNumber")), QStringLiteral("1 из 12"));
}

// The box is centred on the window as it stands when the box opens, so it
// must not open before the window is on screen where the desktop put it.
void TestBadBank::messageWaitsForTheWindow()
{
    QTemporaryDir folder;
    TForm1 form(folder.filePath(QStringLiteral("missing.tgq")));
    QCoreApplication::processEvents();
    QVERIFY(form.findChildren<QMessageBox *>().isEmpty());

    form.move(300, 200);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QMessageBox *box = nullptr;
    QTRY_VERIFY((box = form.findChild<QMessageBox *>()) && box->isVisible());
    QVERIFY(box->text().contains(QStringLiteral("missing.tgq")));
    const QPoint offset = box->frameGeometry().center() - form.frameGeometry().center();
    QVERIFY2(offset.manhattanLength() < 60, qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
}

QTEST_MAIN(TestBadBank)
#include "tst_badbank.moc"
