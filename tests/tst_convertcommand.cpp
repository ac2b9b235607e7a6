// The taigus-convert binary as teachers and their scripts use it: formats
// told by the name or given, standard streams, diagnostics on standard error
// and exit codes as the checker's; then the built taigus-check on what it wrote.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// FIXTURES_DIR is a string literal supplied by the build and joined to "/convert/" at compile
// time. The trailing slash lets rows append names such as "csv/cp1251.csv" directly.
const QString Fixtures = QStringLiteral(FIXTURES_DIR "/convert/");

struct Run
{
    // Stays negative when the process did not exit normally, so a crash can't pass for the codes
    // 0, 1 or 2 that the tests expect.
    int exitCode = -1;
    QString out;
    QString err;
};

// Feeds the input, waits for the end and collects both output streams separately, decoded as
// UTF-8. It returns a value, so the QVERIFY macros, which leave with a bare return, can't be used
// here; qFatal ends the whole test program instead.
Run run(const QString &program, const QStringList &args, const QString &folder, const QByteArray &input = {})
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, args);
    process.write(input);
    // Closing the channel gives the child its end of input. Without it a program reading "-" to
    // the end would wait until the timeout.
    process.closeWriteChannel();
    // Waiting also moves data through the pipes, so a large bank can go in while output comes
    // back. The result is false after 60 seconds, and also when the program could not be started.
    if (!process.waitForFinished(60'000))
        qFatal("%s did not finish", qPrintable(program));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

Run convert(const QStringList &args, const QString &folder, const QByteArray &input = {})
{
    return run(QStringLiteral(TAIGUS_CONVERT), args, folder, input);
}

} // namespace

class TestConvertCommand : public QObject
{
    Q_OBJECT

private slots:
    void exitCodes_data();
    void exitCodes();
    void checkerFindsTheWrittenBankSound_data();
    void checkerFindsTheWrittenBankSound();
    void standardStreams();
    void helpAndVersion();
};

void TestConvertCommand::exitCodes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stderrHolds");
    // Asks about out.tgq alone, the name that exitCodes() looks for in the temporary folder.
    QTest::addColumn<bool>("written");

    const QString out = QStringLiteral("out.tgq");
    QTest::newRow("clean") << QStringList {Fixtures + QStringLiteral("csv/cp1251.csv"), out} << 0
                           << QStringLiteral("вопросов перенесено — 4 (полных билетов — 0 из 30); ошибок — 0") << true;
    QTest::newRow("questions refused: written without them, 1")
        << QStringList {Fixtures + QStringLiteral("aiken/basic.aiken"), out} << 1
        << QStringLiteral("aiken/basic.aiken:21:9: ошибка: в «ANSWER:»") << true;
    QTest::newRow("whole file refused: nothing written, 1")
        << QStringList {Fixtures + QStringLiteral("moodle/bomb.xml"), out} << 1 << QStringLiteral("ничего не записано")
        << false;
    // The conversion succeeds, yet the last column is false because the bank goes to out.bank and
    // not to out.tgq. The options are given in both spellings, "--from gift" and "--to=tgq".
    QTest::newRow("format given over the name") << QStringList {QStringLiteral("--from"), QStringLiteral("gift"),
        Fixtures + QStringLiteral("gift/mixed.gift"), QStringLiteral("--to=tgq"), QStringLiteral("out.bank")}
                                                << 0 << QStringLiteral("вопросов перенесено — 9") << false;
    // No a.txt exists in the fresh folder, so the message about the format must come before any
    // complaint about the file.
    QTest::newRow(".txt tells no format")
        << QStringList {QStringLiteral("a.txt"), out} << 2 << QStringLiteral("укажите --from") << false;
    QTest::newRow("no such format") << QStringList {QStringLiteral("--from"), QStringLiteral("qti"),
        QStringLiteral("a"), out} << 2
                                    << QStringLiteral("неизвестный формат «qti»") << false;
    // The input is the one that converts cleanly in the first row, so the refusal can come only
    // from the output's name.
    QTest::newRow("aiken is read, not written")
        << QStringList {Fixtures + QStringLiteral("csv/cp1251.csv"), QStringLiteral("out.aiken")} << 2
        << QStringLiteral("только в tgq, moodle-xml или gift") << false;
    QTest::newRow("one file") << QStringList {out} << 2 << QStringLiteral("нужны два файла") << false;
    QTest::newRow("missing input") << QStringList {QStringLiteral("none.gift"), out} << 2 << QStringLiteral("none.gift")
                                   << false;
    // The format is given, so it can't be the reason for failing. Just the program's prefix is
    // checked, not the wording after it.
    QTest::newRow("a folder for input") << QStringList {QStringLiteral("."), QStringLiteral("--from=csv"), out} << 2
                                        << QStringLiteral("taigus-convert:") << false;
}

void TestConvertCommand::exitCodes()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, stderrHolds);
    QFETCH(bool, written);
    // Each row gets its own empty folder, so an out.tgq left by one row can't satisfy another.
    QTemporaryDir dir;
    const Run result = convert(args, dir.path());
    QVERIFY2(result.err.contains(stderrHolds), qPrintable(result.err));
    QCOMPARE(result.exitCode, exitCode);
    // The bank was asked for as a file, so standard output must stay empty on success and on
    // failure alike.
    QVERIFY(result.out.isEmpty());
    QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("out.tgq"))), written);
}

void TestConvertCommand::checkerFindsTheWrittenBankSound_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("pictures");
    QTest::newRow("gift of every type") << QStringLiteral("gift/mixed.gift") << 1;
    QTest::newRow("moodle xml with pictures") << QStringLiteral("moodle/picture.xml") << 2;
    QTest::newRow("aiken") << QStringLiteral("aiken/basic.aiken") << 0;
    QTest::newRow("csv with a picture") << QStringLiteral("csv/excel-utf8.csv") << 1;
    QTest::newRow("csv in windows-1251") << QStringLiteral("csv/cp1251.csv") << 0;
}

// The checker reads the bank with its pictures from the folder beside it:
// no error, and of warnings only that the bank is short of 30 tickets.
void TestConvertCommand::checkerFindsTheWrittenBankSound()
{
    QFETCH(QString, file);
    QFETCH(int, pictures);
    QTemporaryDir dir;
    // The space in the bank's name is deliberate input: the picture folder checked below has an
    // underscore in its place.
    const Run converted = convert({Fixtures + file, QStringLiteral("мой банк.tgq")}, dir.path());
    // Code 1 is accepted because basic.aiken has refused questions and its bank is still written.
    // Code 2 and a crash, which gives -1, fail here.
    QVERIFY2(converted.exitCode == 0 || converted.exitCode == 1, qPrintable(converted.err));
    // A folder that does not exist lists no files, so rows expecting 0 pass whether or not one was
    // created.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("мой_банк-pictures"))).entryList(QDir::Files).size(), pictures);

    // Runs in the same folder as the conversion, where the bank and its pictures lie side by side.
    const Run checked = run(QStringLiteral(TAIGUS_CHECK), {QStringLiteral("мой банк.tgq")}, dir.path());
    QVERIFY2(checked.exitCode == 0, qPrintable(checked.out + checked.err));
    QVERIFY2(!checked.out.contains(QStringLiteral(": ошибка:")), qPrintable(checked.out));
    // Counts the word in the whole output, so together with the next check the single warning has
    // to be the one about tickets.
    QCOMPARE(checked.out.count(QStringLiteral("предупреждение")), 1);
    QVERIFY(checked.out.contains(QStringLiteral("исправных полных билетов 0, а экзамен рассчитан на 30")));
}

// Both streams at once: the bank comes on standard output, the findings on
// standard error, and the demo bank comes back from Moodle as sound as it left.
void TestConvertCommand::standardStreams()
{
    QTemporaryDir dir;
    QFile demo(QStringLiteral(DEMO_BANK));
    QVERIFY(demo.open(QIODevice::ReadOnly));
    // A bank read from standard input has no path of its own, so the converter is started in the
    // demo bank's folder, from which its relative picture names resolve.
    const QString demoFolder = QFileInfo(demo).absolutePath();
    const Run out = convert(
        {QStringLiteral("--from=tgq"), QStringLiteral("-"), QStringLiteral("--to=moodle-xml"), QStringLiteral("-")},
        demoFolder, demo.readAll());
    QCOMPARE(out.exitCode, 0);
    QVERIFY(out.out.startsWith(QStringLiteral("<?xml")));
    QVERIFY2(out.err.contains(QStringLiteral("<stdin>: итог: вопросов перенесено — 360")), qPrintable(out.err));

    // The temporary folder starts empty, so the 15 pictures reported below have to come out of the
    // XML itself.
    const Run back = convert({QStringLiteral("--from"), QStringLiteral("moodle-xml"), QStringLiteral("-"),
                                 QStringLiteral("--to"), QStringLiteral("tgq"), QStringLiteral("-")},
        dir.path(), out.out.toUtf8());
    QCOMPARE(back.exitCode, 0);
    QVERIFY2(back.err.contains(QStringLiteral("рисунков — 15 в папке «questions-pictures»")), qPrintable(back.err));

    // The checker starts where questions-pictures was just written, and here no warning at all is
    // allowed: 360 questions fill the 30 tickets, 12 to each.
    const Run checked = run(QStringLiteral(TAIGUS_CHECK), {QStringLiteral("-")}, dir.path(), back.out.toUtf8());
    QVERIFY2(checked.exitCode == 0 && !checked.out.contains(QStringLiteral("предупреждение")), qPrintable(checked.out));
    QVERIFY(
        checked.out.contains(QStringLiteral("вопросов — 360, из них с ошибками — 0; исправных полных билетов — 30")));
}

void TestConvertCommand::helpAndVersion()
{
    QTemporaryDir dir;
    const Run help = convert({QStringLiteral("--help")}, dir.path());
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.contains(
        QStringLiteral("вопрос;ответ 1;ответ 2;ответ 3;ответ 4;ответ 5;ответ 6;ключ;пояснение;рисунок")));
    const Run version = convert({QStringLiteral("--version")}, dir.path());
    // Compared whole, so an extra line or a missing line break fails.
    QCOMPARE(version.out, QStringLiteral("taigus-convert " TAIGUS_VERSION "\n"));
}

QTEST_GUILESS_MAIN(TestConvertCommand)
#include "tst_convertcommand.moc"
