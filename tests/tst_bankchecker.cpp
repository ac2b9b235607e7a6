// Runs the taigus-check binary itself: its lines, summary and exit status are
// what bank authors and their scripts rely on.

#include "bankbuilder.h"
#include "bankloader.h"
#include "bankvalidator.h"
#include "bankwarnings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString fixture(const char *name)
{
    return QStringLiteral(FIXTURES_DIR "/") + QString::fromLatin1(name);
}

// n answers per question, the first one right; the keys of questions
// shortKeyFrom..shortKeyTo lack their last flag.
QByteArray bank(int count, int n = 3, int shortKeyFrom = 0, int shortKeyTo = -1)
{
    QList<BankQuestion> questions;
    for (int q = 1; q <= count; ++q) {
        BankQuestion question = sampleQuestion(q, QStringLiteral("Вопрос номер %1?").arg(q), n);
        if (q >= shortKeyFrom && q <= shortKeyTo)
            question.key.chop(2);
        questions << question;
    }
    return bankBytes(MakeBank(questions), BankEncoding::Utf8WithMark);
}

const QString CodePage = QString::fromLatin1(bankCodePageName());

struct Run
{
    int exitCode = -1;
    QStringList out;
    QString err;
};

Run check(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(TAIGUS_CHECK), args);
    Run run;
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    if (run.out.constLast().isEmpty())
        run.out.removeLast();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

const QString TicketsWarning = QStringLiteral("предупреждение: исправных полных билетов ");

struct ExpectedWarning
{
    int line;
    BankWarning::Kind kind;
    QString part; // a part of the message
};
using ExpectedWarnings = QList<ExpectedWarning>;

} // namespace

Q_DECLARE_METATYPE(ExpectedWarnings)

class TestBankChecker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void warnings_data();
    void warnings();
    void checksBank_data();
    void checksBank();
    void problemsPastTheLimit();
    void unusable_data();
    void unusable();
    void help();

private:
    QString write(const QString &name, const QByteArray &bytes);

    QTemporaryDir m_dir;
};

QString TestBankChecker::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

void TestBankChecker::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QFile::exists(QStringLiteral(TAIGUS_CHECK)));
}

void TestBankChecker::warnings_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<ExpectedWarnings>("expected");

    using Kind = BankWarning::Kind;
    QTest::newRow("30 tickets") << write(QStringLiteral("full.tgq"), bank(360)) << ExpectedWarnings {};
    QTest::newRow("one ticket short") << write(QStringLiteral("short.tgq"), bank(359))
                                      << ExpectedWarnings {{2514, Kind::Tickets,
                                             QStringLiteral("исправных полных билетов 29, а экзамен рассчитан на 30 "
                                                            "(билет — 12 вопросов подряд); последние вопросы (11) "
                                                            "не составляют целого билета")}};
    QTest::newRow("broken question spoils its ticket")
        << write(QStringLiteral("broken.tgq"), bank(360, 3, 30, 30))
        << ExpectedWarnings {{2521, Kind::Tickets, QStringLiteral("исправных полных билетов 29,")}};
    QTest::newRow("UTF-8 without a mark")
        << fixture("checker/utf8-without-mark.tgq")
        << ExpectedWarnings {{2, Kind::Encoding, QStringLiteral("прочтёт его в кодировке ") + CodePage},
               {7, Kind::Tickets, QStringLiteral("исправных полных билетов 0,")}};
    QTest::newRow("ASCII without a mark") << fixture("checker/ascii-without-mark.tgq")
                                          << ExpectedWarnings {{7, Kind::Tickets, QStringLiteral("билетов 0,")}};
    QTest::newRow("same wording twice")
        << fixture("checker/repeated-wording.tgq")
        << ExpectedWarnings {
               {15, Kind::RepeatedWording, QStringLiteral("текст вопроса повторяет текст вопроса 1 (строка 2)")},
               {20, Kind::Tickets, QStringLiteral("билетов 0,")}};
}

void TestBankChecker::warnings()
{
    QFETCH(QString, file);
    QFETCH(ExpectedWarnings, expected);

    const LoadedBank loaded = LoadBank(file);
    const QList<BankWarning> got = bankWarnings(loaded, ValidateBank(loaded.text));
    QString all;
    for (const BankWarning &warning : got)
        all += QStringLiteral("\n  %1: %2").arg(warning.line).arg(warning.message);
    QVERIFY2(got.size() == expected.size(), qPrintable(all));
    for (qsizetype i = 0; i < got.size(); ++i) {
        QCOMPARE(got[i].line, expected[i].line);
        QCOMPARE(got[i].kind, expected[i].kind);
        QVERIFY2(got[i].message.contains(expected[i].part), qPrintable(all));
    }
}

void TestBankChecker::checksBank_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("lines"); // each output line starts with its entry

    const QString full = write(QStringLiteral("full.tgq"), bank(360));
    QTest::newRow("30 tickets") << full << 0
                                << QStringList {QStringLiteral(
                                       "Итог: ошибок нет; вопросов — 360, исправных полных билетов — 30, "
                                       "предупреждений — 0.")};

    // What the trainer ships must be a bank an author would copy: no problem, no warning.
    QTest::newRow("demo bank") << QStringLiteral(DEMO_BANK) << 0
                               << QStringList {
                                      QStringLiteral("Итог: ошибок нет; вопросов — 360, исправных полных билетов — 30, "
                                                     "предупреждений — 0.")};

    // Question 30 spoils ticket 3; its key is on line 7 * 29 + 6.
    const QString oneBroken = write(QStringLiteral("one-broken.tgq"), bank(360, 3, 30, 30));
    QTest::newRow("one broken question")
        << oneBroken << 1
        << QStringList {oneBroken + QStringLiteral(":209: Вопрос 30: в ключе «res=1 0» 2 флага, а ответов 3"),
               oneBroken + QStringLiteral(":2521: ") + TicketsWarning
                   + QStringLiteral("29, а экзамен рассчитан на 30 (билет — 12 вопросов подряд)"),
               QStringLiteral("Итог: проблем — 1 (вопросов с ошибками — 1); вопросов — 360, исправных "
                              "полных билетов — 29, предупреждений — 1.")};

    const QString keyCount = fixture("malformed/key-count.tgq");
    QTest::newRow("malformed")
        << keyCount << 1
        << QStringList {keyCount + QStringLiteral(":12: Вопрос 2: в ключе «res=1 0» 2 флага, а ответов 3"),
               keyCount + QStringLiteral(":20: ") + TicketsWarning
                   + QStringLiteral("0, а экзамен рассчитан на 30 (билет — 12 вопросов подряд); последние "
                                    "вопросы (3) не составляют целого билета"),
               QStringLiteral("Итог: проблем — 1 (вопросов с ошибками — 1); вопросов — 3, исправных "
                              "полных билетов — 0, предупреждений — 1.")};

    const QString cross = fixture("malformed/bracket-digit-earlier.tgq");
    QTest::newRow("one cause, three questions")
        << cross << 1
        << QStringList {cross + QStringLiteral(":34: Вопрос 5: "), cross + QStringLiteral(":34: Вопрос 16: "),
               cross + QStringLiteral(":34: Вопрос 17: "), cross + QStringLiteral(":161: ") + TicketsWarning,
               QStringLiteral("Итог: проблем — 3 (вопросов с ошибками — 3); вопросов — 20, исправных "
                              "полных билетов — 0, предупреждений — 1.")};

    const QString empty = write(QStringLiteral("empty.tgq"), {});
    QTest::newRow("empty file") << empty << 1
                                << QStringList {empty + QStringLiteral(":1: Банк пуст"),
                                       QStringLiteral(
                                           "Итог: проблем — 1 (вопросов с ошибками — 0); вопросов — 0, исправных "
                                           "полных билетов — 0, предупреждений — 0.")};

    // Warnings alone leave the exit status at 0.
    const QString noMark = fixture("checker/utf8-without-mark.tgq");
    QTest::newRow("UTF-8 without a mark")
        << noMark << 0
        << QStringList {noMark
                   + QStringLiteral(":2: предупреждение: у файла нет метки порядка байтов (BOM), а текст "
                                    "записан в UTF-8; тренажёр прочтёт его в кодировке ")
                   + CodePage,
               noMark + QStringLiteral(":7: ") + TicketsWarning,
               QStringLiteral("Итог: ошибок нет; вопросов — 1, исправных полных билетов — 0, "
                              "предупреждений — 2.")};
    const QString ascii = fixture("checker/ascii-without-mark.tgq");
    QTest::newRow("ASCII without a mark")
        << ascii << 0
        << QStringList {ascii + QStringLiteral(":7: ") + TicketsWarning,
               QStringLiteral("Итог: ошибок нет; вопросов — 1, исправных полных билетов — 0, "
                              "предупреждений — 1.")};
    const QString repeated = fixture("checker/repeated-wording.tgq");
    QTest::newRow("same wording twice") << repeated << 0
                                        << QStringList {repeated
                                                   + QStringLiteral(
                                                       ":15: предупреждение: текст вопроса повторяет текст вопроса 1 "
                                                       "(строка 2)"),
                                               repeated + QStringLiteral(":20: ") + TicketsWarning,
                                               QStringLiteral(
                                                   "Итог: ошибок нет; вопросов — 3, исправных полных билетов — 0, "
                                                   "предупреждений — 2.")};
    // A bank in the build's code page without a mark: no warning about it.
    const QString codePage = write(QStringLiteral("code-page.tgq"),
        bankBytes(MakeBank({{QStringLiteral("Вопрос"), {QStringLiteral("да"), QStringLiteral("нет")},
                      QStringLiteral("1 0")}}),
            BankEncoding::CodePage));
    QTest::newRow("code page") << codePage << 0
                               << QStringList {codePage + QStringLiteral(":7: ") + TicketsWarning,
                                      QStringLiteral("Итог: ошибок нет; ")};
}

void TestBankChecker::checksBank()
{
    QFETCH(QString, file);
    QFETCH(int, exitCode);
    QFETCH(QStringList, lines);

    QVERIFY(!file.isEmpty());
    const Run run = check({file});
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    QVERIFY2(run.out.size() == lines.size(), qPrintable(run.out.join(u'\n')));
    for (qsizetype i = 0; i < lines.size(); ++i)
        QVERIFY2(run.out.at(i).startsWith(lines.at(i)), qPrintable(run.out.at(i) + u'\n' + lines.at(i)));
}

void TestBankChecker::problemsPastTheLimit()
{
    // 1500 questions, each key one flag short: 1000 lines, then the count of the rest.
    const QString file = write(QStringLiteral("broken.tgq"), bank(1500, 3, 1, 1500));
    const Run run = check({QStringLiteral("--"), file});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out.size(), 1000 + 3);
    QVERIFY(run.out.at(999).startsWith(file + QStringLiteral(":6999: Вопрос 1000: ")));
    QVERIFY2(
        run.out.at(1000).startsWith(file + QStringLiteral(":7006: …и ещё 500 проблем")), qPrintable(run.out.at(1000)));
    QVERIFY(run.out.at(1001).startsWith(file + QStringLiteral(":10501: ") + TicketsWarning + u'0'));
    QCOMPARE(run.out.at(1002),
        QStringLiteral("Итог: проблем — 1500 (вопросов с ошибками — 1500); вопросов — 1500, "
                       "исправных полных билетов — 0, предупреждений — 1."));
}

void TestBankChecker::unusable_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");

    const QString missing = m_dir.filePath(QStringLiteral("missing.tgq"));
    QTest::newRow("missing file") << QStringList {
        missing} << QStringLiteral("taigus-check: Не удалось открыть файл «%1»: файл не найден.").arg(missing);
    QTest::newRow("directory") << QStringList {m_dir.path()} << QStringLiteral("это папка, а не файл");
    QTest::newRow("no file") << QStringList {} << QStringLiteral("Использование: taigus-check ФАЙЛ");
    QTest::newRow("two files") << QStringList {fixture("wellformed/three.tgq"), fixture("wellformed/three.tgq")}
                               << QStringLiteral("Использование: taigus-check ФАЙЛ");
    QTest::newRow("unknown option") << QStringList {QStringLiteral("-q"), fixture("wellformed/three.tgq")}
                                    << QStringLiteral("неизвестный параметр «-q»");
}

void TestBankChecker::unusable()
{
    QFETCH(QStringList, args);
    QFETCH(QString, error);

    const Run run = check(args);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.out.isEmpty(), qPrintable(run.out.join(u'\n')));
    QVERIFY2(run.err.contains(error), qPrintable(run.err));
}

void TestBankChecker::help()
{
    const Run run = check({QStringLiteral("--help")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    const QString text = run.out.join(u'\n');
    for (const QString &part : {QStringLiteral("taigus-check ФАЙЛ"), QStringLiteral("que="), QStringLiteral("res=1 0"),
             QStringLiteral("от 2 до 6"), CodePage, QStringLiteral("[361]"), QStringLiteral("12(N-1)+1 … 12N"),
             QStringLiteral("Код выхода")})
        QVERIFY2(text.contains(part), qPrintable(part));
}

QTEST_GUILESS_MAIN(TestBankChecker)
#include "tst_bankchecker.moc"
