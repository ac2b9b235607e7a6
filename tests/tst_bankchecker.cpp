// The checker's judgement comes from the bank library (warnings() tests it
// without a process); the rest runs the taigus-check binary itself: its
// lines, summary and exit status are what bank authors and their scripts
// rely on.

#include "bankbuilder.h"
#include "bankloader.h"
#include "bankvalidator.h"
#include "bankwarnings.h"
#include "hostilefiles.h"
#include "pictureformat.h"
#include "questionbank.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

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
        // Chopping two characters takes the last flag with the space before it: "1 0 0" for three
        // answers becomes "1 0". The default range 0 to -1 is empty, so no key is cut unless a
        // caller asks for it.
        if (q >= shortKeyFrom && q <= shortKeyTo)
            question.key.chop(2);
        questions << question;
    }
    return bankBytes(makeBank(questions), BankEncoding::Utf8WithMark);
}

// Russian prose of exactly this many characters, in words of everyday length.
QString prose(qsizetype length)
{
    const QString words = QStringLiteral("Какое из приведённых ниже утверждений о порядке проезда перекрёстка "
                                         "верно для водителя, который поворачивает налево по зелёному сигналу ");
    QString text;
    // Repeats the phrase until there is enough and cuts the rest, so the length is exact even
    // where the cut falls inside a word. Callers depend on it, as they choose lengths that do or
    // do not fit the window.
    while (text.size() < length)
        text += words;
    text.truncate(length);
    return text;
}

const QString CodePage = QString::fromLatin1(bankCodePageName());
const QString WithMark = QStringLiteral("UTF-8 с меткой порядка байтов.");

struct Run
{
    // Stays -1 if the checker does not start, crashes or runs out of time. No test expects -1, so
    // each of those fails at the exit status check.
    int exitCode = -1;
    // Standard output by lines, without the empty piece after the final newline. A silent run
    // gives an empty list.
    QStringList out;
    QString err;
    QByteArray rawOut;
};

// Fails the test instead of hanging it.
Run check(const QStringList &args, const QByteArray &input = {},
    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
    const QString &workingDirectory = {})
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // An empty string leaves the child in this process's own working folder.
    process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(TAIGUS_CHECK), args);
    Run run;
    if (!process.waitForStarted(10'000))
        return run;
    process.write(input);
    // Signals end of input. Without it a run given "-" would wait for more and end in the timeout
    // below.
    process.closeWriteChannel();
    if (!process.waitForFinished(30'000)) {
        // Waiting again after the kill reaps the child, so the QProcess is not destroyed while it
        // still runs.
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("timed out");
        return run;
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.rawOut = process.readAllStandardOutput();
    // split() returns at least one piece even for an empty string, so constLast() is valid below.
    // Two lines, each ended by a newline, give three pieces, and the empty third one is dropped.
    run.out = QString::fromUtf8(run.rawOut).split(u'\n');
    if (run.out.constLast().isEmpty())
        run.out.removeLast();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Line and kind must be equal, while part only has to occur in the message, so the wording around
// it may change freely.
struct ExpectedWarning
{
    int line;
    BankWarning::Kind kind;
    QString part; // a part of the message
};
using ExpectedWarnings = QList<ExpectedWarning>;

// One run of the checker: its status and the start of every line it prints.
struct Expected
{
    // 0 means no errors, though there may be warnings; 1 means errors found in a bank; 2 means a
    // file or the command line could not be used. With several files the worst one counts.
    int exitCode;
    // Compared in order with the whole of standard output, each as a prefix. An extra or missing
    // line fails the row.
    QStringList lines;
};

} // namespace

// QTest::addColumn() and QFETCH need these types known to Qt's meta-type system, and the macro
// must stand at global scope, hence outside the unnamed namespace.
Q_DECLARE_METATYPE(ExpectedWarnings)
Q_DECLARE_METATYPE(Expected)

class TestBankChecker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void warnings_data();
    void warnings();
    void checksBank_data();
    void checksBank();
    void checksPictures();
    void drivingExamBank();
    void problemsPastTheLimit();
    void hostileFiles();
    void escapesControlCharacters();
    void groupsRepeatedWarnings();
    void unusable_data();
    void unusable();
    void helpAndVersion();

private:
    QString write(const QString &name, const QByteArray &bytes);

    // Shared by the tests, and names are used again: broken.tgq has one bad question for
    // warnings() and 1500 for problemsPastTheLimit(). That works because each test's files are
    // written just before it runs. missing.tgq must never be written, as two tests count on its
    // absence.
    QTemporaryDir m_dir;
};

// Replaces a file of the same name and returns its full path, or an empty string if writing fails.
// The file is closed as the function returns, so its buffer is flushed before a checker reads it.
QString TestBankChecker::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// Clears the variables in this process. check() evaluates its default environment argument anew on
// each call, so later runs inherit the cleared set.
void TestBankChecker::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QFile::exists(QStringLiteral(TAIGUS_CHECK)));
    // The checker measures texts with no display and no session: every run here has none.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        qunsetenv(name);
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
    // Read as UTF-8 now, so nothing to warn about but the tickets.
    QTest::newRow("UTF-8 without a mark")
        << fixture("checker/utf8-without-mark.tgq")
        << ExpectedWarnings {{7, Kind::Tickets, QStringLiteral("исправных полных билетов 0,")}};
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

    // Three library calls in a row: the file is loaded, its text validated, and the validator's
    // result handed to bankWarnings() along with the same text.
    const LoadedBank loaded = LoadBank(file);
    const QList<BankWarning> got = bankWarnings(loaded.text, validateBank(loaded.text));
    QString all;
    for (const BankWarning &warning : got)
        all += QStringLiteral("\n  %1: %2").arg(warning.line).arg(warning.message);
    // All warnings received are joined for the message. Sizes are compared first, so the loop
    // below can index expected without running past its end.
    QVERIFY2(got.size() == expected.size(), qPrintable(all));
    for (qsizetype i = 0; i < got.size(); ++i) {
        QCOMPARE(got[i].line, expected[i].line);
        QCOMPARE(got[i].kind, expected[i].kind);
        QVERIFY2(got[i].message.contains(expected[i].part), qPrintable(all));
    }
}

void TestBankChecker::checksBank_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input"); // standard input
    QTest::addColumn<Expected>("expected");

    // Input comes last with an empty default, so only the rows that read standard input name it.
    // The columns themselves keep the order args, input, expected.
    auto row = [](const char *name, const QStringList &args, const Expected &expected, const QByteArray &input = {}) {
        QTest::newRow(name) << args << input << expected;
    };

    const QString full = write(QStringLiteral("full.tgq"), bank(360));
    row("30 tickets", {full},
        {0,
            {full
                + QStringLiteral(": итог: ошибок нет; вопросов — 360, из них с ошибками — 0; исправных полных билетов "
                                 "— 30; предупреждений — 0; кодировка — UTF-8 с меткой порядка байтов.")}});

    // What the trainer ships must be a bank an author would copy: no problem, no warning.
    const QString demo = QStringLiteral(DEMO_BANK);
    // The expected line stops short of the encoding's name, so the demo bank may be saved in any
    // that the checker reads without complaint.
    row("demo bank", {demo},
        {0,
            {demo
                + QStringLiteral(": итог: ошибок нет; вопросов — 360, из них с ошибками — 0; исправных полных билетов "
                                 "— 30; предупреждений — 0; кодировка — ")}});

    // Sections of 7 lines: question 2's wording is on line 9, question 3's second
    // answer on line 18, question 4's wording on line 23; a broken question is
    // not measured.
    QList<BankQuestion> longTexts;
    for (int q = 1; q <= 13; ++q)
        longTexts << sampleQuestion(q, QStringLiteral("Вопрос номер %1?").arg(q));
    // Indexes count from 0, so [1] is question 2. The lengths are set around what fits: 340
    // characters of wording fit only at the 9-pixel floor, and 600 not even there, nor do 400 in
    // an answer. Question 13 has 700 but a bad key, so no length warning is due for it.
    longTexts[1].wording = prose(600);
    longTexts[2].answers[1] = prose(400);
    longTexts[3].wording = prose(340);
    longTexts[12].wording = prose(700);
    longTexts[12].key = QStringLiteral("1 0");
    const QString longFile
        = write(QStringLiteral("long.tgq"), bankBytes(makeBank(longTexts), BankEncoding::Utf8WithMark));
    row("texts needing the floor", {longFile},
        {1,
            {longFile
                    + QStringLiteral(":9: предупреждение: текст вопроса 2 не помещается целиком: в окне тренажёра "
                                     "даже шрифтом 9 пикселей видно только начало, весь текст — во всплывающей "
                                     "подсказке"),
                longFile + QStringLiteral(":18: предупреждение: ответ 2 вопроса 3 не помещается целиком: "),
                longFile
                    + QStringLiteral(":23: предупреждение: текст вопроса 4 показан самым мелким шрифтом: в окне "
                                     "тренажёра он помещается только шрифтом 9 пикселей"),
                longFile + QStringLiteral(":90: ошибка: Вопрос 13: в ключе «res=1 0» 2 флага, а ответов 3"),
                longFile + QStringLiteral(":92: предупреждение: исправных полных билетов 1,"),
                longFile
                    + QStringLiteral(": итог: ошибок — 1 (в вопросах — 1); вопросов — 13, из них с ошибками — 1; "
                                     "исправных полных билетов — 1; предупреждений — 4;")}});

    // Question 3 is left out: [4] stands where [3] is due. Questions 4 and 5
    // are sound and measured all the same; 4's wording is on line 16.
    QString gap = bankSection(1, sampleQuestion(1, QStringLiteral("Вопрос номер 1?")))
        + bankSection(2, sampleQuestion(2, QStringLiteral("Вопрос номер 2?")));
    gap += bankSection(4, sampleQuestion(4, prose(400))) + bankSection(5, sampleQuestion(5, QStringLiteral("Пятый?")));
    const QString gapFile
        = write(QStringLiteral("gap.tgq"), bankBytes(gap + closingHeader(5), BankEncoding::Utf8WithMark));
    row("a long text after a gap in the numbering", {gapFile},
        {1,
            {gapFile + QStringLiteral(":15: ошибка: Вопрос 3: здесь ожидался заголовок «[3]», а стоит «[4]»"),
                gapFile + QStringLiteral(":15: ошибка: Вопрос 2: программа не найдёт конец вопроса"),
                gapFile + QStringLiteral(":16: предупреждение: текст вопроса 4 не помещается целиком: "),
                gapFile + QStringLiteral(":29: предупреждение: исправных полных билетов 0,"),
                gapFile
                    + QStringLiteral(": итог: ошибок — 2 (в вопросах — 2); вопросов — 5, из них с ошибками — 2; "
                                     "исправных полных билетов — 0; предупреждений — 2;")}});

    // Question 30 spoils ticket 3; its key is on line 7 * 29 + 6.
    const QString oneBroken = write(QStringLiteral("one-broken.tgq"), bank(360, 3, 30, 30));
    row("one broken question", {oneBroken},
        {1,
            {oneBroken + QStringLiteral(":209: ошибка: Вопрос 30: в ключе «res=1 0» 2 флага, а ответов 3"),
                oneBroken
                    + QStringLiteral(":2521: предупреждение: исправных полных билетов 29, а экзамен рассчитан на 30 "
                                     "(билет — 12 вопросов подряд)"),
                oneBroken
                    + QStringLiteral(": итог: ошибок — 1 (в вопросах — 1); вопросов — 360, из них с ошибками — 1; "
                                     "исправных полных билетов — 29; предупреждений — 1; кодировка — ")
                    + WithMark}});

    // The stray [17] stands in the wording of question 5. It is an error there, and again for 16
    // and 17, for which it comes ahead of the real header. All three point at the same line and
    // column.
    const QString cross = fixture("malformed/bracket-digit-earlier.tgq");
    // The column is where "[17" stands in the wording.
    row("one cause, three questions", {cross},
        {1,
            {cross + QStringLiteral(":34:21: ошибка: Вопрос 5: в тексте вопроса «[17]»"),
                cross + QStringLiteral(":34:21: ошибка: Вопрос 16: «[17» здесь стоит раньше"),
                cross + QStringLiteral(":34:21: ошибка: Вопрос 17: «[17» здесь стоит раньше"),
                cross + QStringLiteral(":161: предупреждение: исправных полных билетов 0,"),
                cross + QStringLiteral(": итог: ошибок — 3 (в вопросах — 3); вопросов — 20, из них с ошибками — 3;")}});
    const QString digitEquals = fixture("malformed/digit-equals-answer.tgq");
    row("column of a digit before =", {digitEquals},
        {1,
            {digitEquals + QStringLiteral(":9:16: ошибка: Вопрос 2: в ответе 1 «(F1=справка)»"),
                digitEquals + QStringLiteral(":20: предупреждение: "), digitEquals + QStringLiteral(": итог: ")}});

    // A summary that never says "problems, but none in any question" alone.
    const QString unclosed = fixture("malformed/closing-header-missing.tgq");
    row("no closing header", {unclosed},
        {1,
            {unclosed + QStringLiteral(":14: предупреждение: исправных полных билетов 0"),
                unclosed + QStringLiteral(":19: ошибка: Вопрос 3: после вопроса нет заголовка «[4]»"),
                unclosed
                    + QStringLiteral(": итог: ошибок — 1 (вне вопросов — 1); вопросов — 2, из них с ошибками — 0;")}});

    const QString empty = write(QStringLiteral("empty.tgq"), {});
    row("empty file", {empty},
        {1,
            {empty + QStringLiteral(":1: ошибка: Банк пуст"),
                empty
                    + QStringLiteral(": итог: ошибок — 1 (вне вопросов — 1); вопросов — 0, из них с ошибками — 0; "
                                     "исправных полных билетов — 0; предупреждений — 0; кодировка — ")
                    + CodePage + QStringLiteral(" без метки порядка байтов.")}});

    // Six questions; question 5's wording is on line 32.
    QByteArray nulBank = bankBytes(makeBank(standardQuestions(6)), BankEncoding::Utf8WithMark);
    // The length 19 has to be given, as a plain literal would end at the NUL: 4 bytes for que=, 1
    // for the NUL, 12 for six Cyrillic letters in UTF-8, then a space and a digit.
    nulBank.replace(QByteArray("que=Вопрос 5"), QByteArray("que=\0Вопрос 5", 19));
    const QString nul = write(QStringLiteral("nul.tgq"), nulBank);
    row("NUL in question 5", {nul},
        {1,
            {nul + QStringLiteral(":32:5: ошибка: Вопрос 5: нулевой байт (NUL)"),
                nul + QStringLiteral(":47: предупреждение: исправных полных билетов 0"),
                nul + QStringLiteral(": итог: ошибок — 1 (в вопросах — 1); вопросов — 6, из них с ошибками — 1;")}});
    // A bad byte is an error in its question, which spoils its ticket.
    const QString badByte = fixture("checker/bad-byte-in-question.tgq");
    row("bad byte in question 10", {badByte},
        {1,
            {badByte + QStringLiteral(":65:20: ошибка: Вопрос 10: недопустимая последовательность байтов UTF-8"),
                badByte + QStringLiteral(":85: предупреждение: исправных полных билетов 0,"),
                badByte
                    + QStringLiteral(": итог: ошибок — 1 (в вопросах — 1); вопросов — 12, из них с ошибками — 1; "
                                     "исправных полных билетов — 0;")}});

    // One fault, one error, naming the cause.
    const QString keyless = fixture("malformed/key-missing-before-explanation.tgq");
    row("no key, an explanation after the answers", {keyless},
        {1,
            {keyless
                    + QStringLiteral(":12: ошибка: Вопрос 2: нет строки ключа «res=…» после ответов: она должна "
                                     "стоять перед строкой «exp=…»"),
                keyless + QStringLiteral(":20: предупреждение: "),
                keyless + QStringLiteral(": итог: ошибок — 1 (в вопросах — 1);")}});
    const QString capital = fixture("malformed/key-capitalised.tgq");
    row("a key in capitals, with its picture and explanation", {capital},
        {1,
            {capital
                    + QStringLiteral(":12: ошибка: Вопрос 2: строка ключа должна начинаться с «res=», а начинается с "
                                     "«Res=»: программа не найдёт ключ"),
                capital + QStringLiteral(":22: предупреждение: "),
                capital + QStringLiteral(": итог: ошибок — 1 (в вопросах — 1);")}});
    const QString unclosedText = fixture("malformed/closing-header-missing-text-after.tgq");
    row("no closing header, a line where it is due", {unclosedText},
        {1,
            {unclosedText + QStringLiteral(":14: предупреждение: "),
                unclosedText + QStringLiteral(":20: ошибка: Вопрос 3: после вопроса нет заголовка «[4]»"),
                unclosedText + QStringLiteral(": итог: ошибок — 1 (вне вопросов — 1);")}});

    // A picture that cannot be shown spoils its ticket for the warning as for the summary.
    QList<BankQuestion> pictured;
    for (int q = 1; q <= 24; ++q)
        pictured << sampleQuestion(q, QStringLiteral("Вопрос номер %1?").arg(q));
    pictured[2].picture = QStringLiteral("pictures/none.png");
    const QString picturedFile
        = write(QStringLiteral("pictured.tgq"), bankBytes(makeBank(pictured), BankEncoding::Utf8WithMark));
    // Column 5 is where the path starts after pic=. The picture line makes question 3 eight lines
    // long, which moves the closing header from 169 to 170. Of the two tickets only the second
    // stays sound.
    row("a missing picture in ticket 1", {picturedFile},
        {1,
            {picturedFile + QStringLiteral(":21:5: ошибка: Вопрос 3: рисунок «"),
                picturedFile + QStringLiteral(":170: предупреждение: исправных полных билетов 1,"),
                picturedFile
                    + QStringLiteral(": итог: ошибок — 1 (в вопросах — 1); вопросов — 24, из них с ошибками — 1; "
                                     "исправных полных билетов — 1;")}});

    const QString noMark = fixture("checker/utf8-without-mark.tgq");
    row("UTF-8 without a mark", {noMark},
        {0,
            {noMark + QStringLiteral(":7: предупреждение: исправных полных билетов 0"),
                noMark
                    + QStringLiteral(": итог: ошибок нет; вопросов — 1, из них с ошибками — 0; исправных полных "
                                     "билетов — 0; предупреждений — 1; кодировка — UTF-8 без метки порядка байтов.")}});
    const QString ascii = fixture("checker/ascii-without-mark.tgq");
    // ASCII text with no mark is reported as the code page, unlike the row before, where the text
    // itself shows that it is UTF-8.
    row("ASCII without a mark", {ascii},
        {0,
            {ascii + QStringLiteral(":7: предупреждение: "),
                ascii + QStringLiteral(": итог: ошибок нет; ")
                    + QStringLiteral("вопросов — 1, из них с ошибками — 0; "
                                     "исправных полных билетов — 0; "
                                     "предупреждений — 1; кодировка — ")
                    + CodePage + QStringLiteral(" без метки порядка байтов.")}});
    const QString codePage = write(QStringLiteral("code-page.tgq"),
        bankBytes(makeBank({{QStringLiteral("Вопрос"), {QStringLiteral("да"), QStringLiteral("нет")},
                      QStringLiteral("1 0")}}),
            BankEncoding::CodePage));
    row("code page", {codePage},
        {0,
            {codePage + QStringLiteral(":7: предупреждение: "),
                codePage
                    + QStringLiteral(": итог: ошибок нет; вопросов — 1, из них с ошибками — 0; исправных полных "
                                     "билетов — 0; предупреждений — 1; кодировка — ")
                    + CodePage}});

    // Standard input, read once, so a pipe works.
    row("standard input", {QStringLiteral("-")},
        {0, {QStringLiteral("<stdin>: итог: ошибок нет; вопросов — 360, из них с ошибками — 0;")}}, bank(360));
    row("standard input among files", {full, QStringLiteral("-")},
        {1,
            {full + QStringLiteral(": итог: ошибок нет;"), QStringLiteral("<stdin>:209: ошибка: Вопрос 30:"),
                QStringLiteral("<stdin>:2521: предупреждение: "),
                QStringLiteral("<stdin>: итог: ошибок — 1 (в вопросах — 1);")}},
        bank(360, 3, 30, 30));
    // Several files: each in turn, and the worst status.
    const QString missing = m_dir.filePath(QStringLiteral("missing.tgq"));
    // The missing file adds no line to standard output. It shows only in the status, 2, and on
    // standard error, which checksBank() allows for that status alone.
    row("sound, broken and missing", {full, oneBroken, missing},
        {2,
            {full + QStringLiteral(": итог: ошибок нет;"), oneBroken + QStringLiteral(":209: ошибка: "),
                oneBroken + QStringLiteral(":2521: предупреждение: "),
                oneBroken + QStringLiteral(": итог: ошибок — 1 (в вопросах — 1);")}});
    row("a file named like an option after --", {QStringLiteral("--"), full}, {0, {full + QStringLiteral(": итог: ")}});
}

void TestBankChecker::checksBank()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(Expected, expected);

    const Run run = check(args, input);
    QCOMPARE(run.exitCode, expected.exitCode);
    QVERIFY2(run.exitCode == 2 || run.err.isEmpty(), qPrintable(run.err));
    QVERIFY2(run.out.size() == expected.lines.size(), qPrintable(run.out.join(u'\n')));
    for (qsizetype i = 0; i < expected.lines.size(); ++i)
        QVERIFY2(
            run.out.at(i).startsWith(expected.lines.at(i)), qPrintable(run.out.at(i) + u'\n' + expected.lines.at(i)));
}

void TestBankChecker::checksPictures()
{
    // A bank in a folder of its own, with its pictures beside it. Sections
    // of 7 lines, 8 with an explanation: question q's picture is on line
    // 7q, one more after question 1.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir folder(dir.path());
    QVERIFY(folder.mkdir(QStringLiteral("pictures")));
    // A failed QVERIFY inside the lambda leaves only the lambda: the test is marked failed, but
    // the lines after the call still run.
    auto put = [&folder](const char *name, const QByteArray &bytes) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    };
    put("pictures/good.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 300 150"><rect width="300" height="150"/></svg>)");
    // The use element points at the group that contains it, so following it would never end. The
    // checker must report this, not hang on it.
    put("pictures/loop.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 9 9">)"
        R"(<g id="g"><use xlink:href="#g"/></g></svg>)");
    const QString fifo = folder.filePath(QStringLiteral("pictures/fifo.png"));
    // Nothing ever writes to this FIFO, so a plain blocking open for reading would wait for good.
    // The time limit in check() would turn that into a failure.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QVERIFY(
        QFile::copy(fixture("pictures/checksum-wrong.png"), folder.filePath(QStringLiteral("pictures/spoilt.png"))));

    // A WebP named .png: shown, and a warning that names both.
    QImage photo(60, 30, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    // The format passed by name wins over the .png suffix, which is how the misnamed file comes
    // about. Writing WebP needs Qt's plugin for that format, and without it the test fails here.
    QVERIFY(QImageWriter(folder.filePath(QStringLiteral("pictures/photo.png")), "webp").write(photo));

    // One picture per question, in order. The first goes through ".." but stays in the bank's
    // folder, so no line is expected for it. The fourth leaves the folder and is refused for its
    // path.
    const QStringList pictures {QStringLiteral("pictures/../pictures/good.svg"), QStringLiteral("pictures/missing.png"),
        QStringLiteral("pictures/fifo.png"), QStringLiteral("../outside.png"), QStringLiteral("pictures/loop.svg"),
        QStringLiteral("pictures/spoilt.png"), QStringLiteral("pictures/photo.png")};
    QList<BankQuestion> questions;
    for (int q = 1; q <= pictures.size(); ++q) {
        questions << sampleQuestion(q, QStringLiteral("Вопрос номер %1?").arg(q), 2);
        questions.back().picture = pictures[q - 1];
    }
    questions.front().explanation = QStringLiteral("Потому что так.");
    const QByteArray bytes = bankBytes(makeBank(questions), BankEncoding::Utf8WithMark);
    const QString bank = folder.filePath(QStringLiteral("bank.tgq"));
    put("bank.tgq", bytes);
    const QString picturesFolder = folder.absoluteFilePath(QStringLiteral("pictures"));

    // Compared whole, unlike the rows of checksBank(). Five broken questions and two warnings, the
    // misnamed picture and the tickets, add up to the summary.
    const QStringList expected {
        bank + QStringLiteral(":14:5: ошибка: Вопрос 2: рисунок «%1/missing.png»: файл не найден").arg(picturesFolder),
        bank
            + QStringLiteral(":21:5: ошибка: Вопрос 3: рисунок «%1/fifo.png»: это именованный канал (FIFO), а не файл")
                  .arg(picturesFolder),
        bank
            + QStringLiteral(":28:5: ошибка: Вопрос 4: путь к рисунку «../outside.png» выходит через «..» из папки "
                             "банка: рисунок должен лежать в ней или в её подпапках"),
        bank
            + QStringLiteral(":35:5: ошибка: Вопрос 5: рисунок «%1/loop.svg»: в SVG ссылки «#…» идут по кругу: элемент "
                             "рисует сам себя")
                  .arg(picturesFolder),
        // libpng's own lines, once on standard error, are this one message.
        bank
            + QStringLiteral(":42:5: ошибка: Вопрос 6: рисунок «%1/spoilt.png»: файл PNG повреждён: контрольная сумма "
                             "блока «IDAT» не сходится")
                  .arg(picturesFolder),
        bank
            + QStringLiteral(":49: предупреждение: Вопрос 7: рисунок «%1/photo.png»: файл называется .png, а внутри "
                             "WebP; тренажёр узнаёт рисунок по содержимому и покажет его, но другим программам лучше "
                             "дать файлу имя на .webp")
                  .arg(picturesFolder),
        bank
            + QStringLiteral(":51: предупреждение: исправных полных билетов 0, а экзамен рассчитан на 30 (билет — 12 "
                             "вопросов подряд); последние вопросы (7) не составляют целого билета"),
        bank
            + QStringLiteral(": итог: ошибок — 5 (в вопросах — 5); вопросов — 7, из них с ошибками — 5; исправных "
                             "полных билетов — 0; предупреждений — 2; кодировка — ")
            + WithMark};
    const Run run = check({bank});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    QCOMPARE(run.out, expected);

    // From standard input the pictures are looked for from the working folder.
    const Run piped = check({QStringLiteral("-")}, bytes, QProcessEnvironment::systemEnvironment(), folder.path());
    // The relative paths resolve because check() starts the process in the bank's folder; a bank
    // that came through a pipe has no folder of its own.
    QCOMPARE(piped.exitCode, 1);
    QCOMPARE(piped.out.size(), expected.size());
    QVERIFY2(piped.out.at(0).startsWith(
                 QStringLiteral("<stdin>:14:5: ошибка: Вопрос 2: рисунок «%1/missing.png»").arg(picturesFolder)),
        qPrintable(piped.out.at(0)));
}

void TestBankChecker::drivingExamBank()
{
    // The generated bank is what it says: 360 questions, 240 with a
    // 604 × 225 WebP picture named .jpg, texts as long as the real banks'.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess generator;
    generator.start(QStringLiteral(MAKE_DRIVING_BANK), {dir.path()});
    QVERIFY(generator.waitForFinished(60'000));
    QCOMPARE(generator.exitCode(), 0);
    const QString file = QDir(dir.path()).filePath(QStringLiteral("questions.tgq"));
    const QuestionBank questions = readQuestions(LoadBank(file).text);
    QCOMPARE(questions.questions.size(), 360);
    int pictures = 0;
    qsizetype wording = 0;
    qsizetype answer = 0;
    qsizetype explanation = 0;
    for (const Question &question : questions.questions) {
        // Keeps the longest of each text over the whole bank, to be compared below with the exact
        // lengths the generator is to reach.
        wording = qMax(wording, question.wording.size());
        for (const QString &text : question.answers)
            answer = qMax(answer, text.size());
        explanation = qMax(explanation, question.explanation.size());
        if (question.picture.isEmpty())
            continue;
        ++pictures;
        QVERIFY(question.picture.endsWith(QStringLiteral(".jpg")));
        QFile picture(QDir(dir.path()).filePath(question.picture));
        QVERIFY(picture.open(QIODevice::ReadOnly));
        // The format is found from the bytes, so the .jpg name checked above does not hide that
        // the content is WebP.
        const PictureHeader header = inspectPicture(picture.readAll());
        QCOMPARE(header.format, PictureFormat::WebP);
        QCOMPARE(header.size, QSize(604, 225));
    }
    QCOMPARE(pictures, 240);
    QCOMPARE(wording, 400);
    QCOMPARE(answer, 230);
    QCOMPARE(explanation, 1000);

    // The checker: no error, each picture's real format named, 20 such
    // warnings shown and one line for the other 220.

    const Run run = check({file});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    QCOMPARE(run.out.filter(QStringLiteral(": ошибка: ")), QStringList());
    const QStringList misnamed = run.out.filter(QStringLiteral("файл называется .jpg, а внутри WebP"));
    QCOMPARE(misnamed.size(), 20);
    QVERIFY2(misnamed.front().startsWith(file
                 + QStringLiteral(":8: предупреждение: Вопрос 1: рисунок «%1/pictures/q001.jpg»: ").arg(dir.path())),
        qPrintable(misnamed.front()));
    // The line number 284 is that of the first warning left out, so an author can go on from
    // there.
    QVERIFY(run.out.contains(
        file + QStringLiteral(":284: предупреждение: …и ещё 220 таких же предупреждений, начиная с этой строки")));
    QVERIFY2(run.out.constLast().startsWith(file
                 + QStringLiteral(": итог: ошибок нет; вопросов — 360, из них с ошибками — 0; исправных полных "
                                  "билетов — 30; ")),
        qPrintable(run.out.constLast()));
}

void TestBankChecker::problemsPastTheLimit()
{
    // 1500 questions, each key one flag short: 1000 lines, then the count of the rest.
    const QString file = write(QStringLiteral("broken.tgq"), bank(1500, 3, 1, 1500));
    const Run run = check({file});
    QCOMPARE(run.exitCode, 1);
    // 1000 errors, one line for the other 500, the ticket warning and the summary.
    QCOMPARE(run.out.size(), 1000 + 3);
    QVERIFY(run.out.at(999).startsWith(file + QStringLiteral(":6999: ошибка: Вопрос 1000: ")));
    QVERIFY2(run.out.at(1000).startsWith(file + QStringLiteral(":7006: ошибка: …и ещё 500 проблем")),
        qPrintable(run.out.at(1000)));
    QVERIFY(run.out.at(1001).startsWith(file + QStringLiteral(":10501: предупреждение: исправных полных билетов 0")));
    // The summary counts all 1500 errors, not just those printed.
    QCOMPARE(run.out.at(1002),
        file
            + QStringLiteral(": итог: ошибок — 1500 (в вопросах — 1500); вопросов — 1500, из них с ошибками — 1500; "
                             "исправных полных билетов — 0; предупреждений — 1; кодировка — ")
            + WithMark);
}

void TestBankChecker::hostileFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Each file must be refused with a reason on standard error and nothing on standard output. A
    // checker that hung on one would be stopped by check() and show status -1.
    for (const HostileFile &file : makeHostileFiles(QDir(dir.path()))) {
        const Run run = check({file.path});
        QVERIFY2(run.exitCode == 2, qPrintable(file.name + (u' ' + run.err)));
        QVERIFY2(run.out.isEmpty(), qPrintable(run.out.join(u'\n')));
        QVERIFY2(run.err.contains(QStringLiteral("«%1»").arg(file.path)) && run.err.contains(file.reason),
            qPrintable(file.name + (u' ' + run.err)));
    }
}

void TestBankChecker::escapesControlCharacters()
{
    // A wording that would set the terminal's title, clear it and turn the line around.
    const QString wording = QStringLiteral("\x1B]0;взлом\x07\x1B[J\u202Eтекст");
    const QByteArray bytes
        = bankBytes(makeBank({{wording, {QStringLiteral("да"), QStringLiteral("нет")}, QStringLiteral("1 0")},
                        {wording, {QStringLiteral("да"), QStringLiteral("нет")}, QStringLiteral("1 0")}}),
            BankEncoding::Utf8WithMark);
    // The escape character is in the file name as well, since the checker starts its lines with
    // that name.
    const QString file = write(QStringLiteral("escape\x1B.tgq"), bytes);
    const Run run = check({file});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(!run.rawOut.contains('\x1B') && !run.rawOut.contains('\x07') && !run.rawOut.contains("\u202E"),
        run.rawOut.constData());
    const QString shownFile = QString(file).replace(u'\x1B', QStringLiteral("\\x1B"));
    QVERIFY2(run.out.at(0).startsWith(shownFile + QStringLiteral(":8: предупреждение: текст вопроса повторяет")),
        qPrintable(run.out.join(u'\n')));
    // The escaped text is in the message that quotes a bad wording.
    const QString badWording = QStringLiteral("[1]\r\nque=\x1B[1=\r\n1=a\r\n2=b\r\nres=1 0\r\n\r\n[2]\r\n");
    // The escape sits just before [1= in the wording, a text that the checker rejects and quotes,
    // so control characters in quoted text are covered too.
    const Run bad = check({write(QStringLiteral("bad.tgq"), bankBytes(badWording, BankEncoding::Utf8WithMark))});
    QCOMPARE(bad.exitCode, 1);
    QVERIFY2(bad.out.join(u'\n').contains(QStringLiteral("«\\x1B[1=»")), qPrintable(bad.out.join(u'\n')));
}

void TestBankChecker::groupsRepeatedWarnings()
{
    // 26 questions of one wording: 25 repeats, 20 shown and one line for the
    // other 5. Each first answer needs the floor: a kind of its own, 20 shown
    // and one line for the other 6.
    QList<BankQuestion> questions;
    for (int q = 1; q <= 26; ++q) {
        questions << sampleQuestion(q, QStringLiteral("Один и тот же вопрос?"), 2);
        questions.back().answers[0] = prose(400);
    }
    const QString file
        = write(QStringLiteral("repeats.tgq"), bankBytes(makeBank(questions), BankEncoding::Utf8WithMark));
    const Run run = check({file});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    const QStringList repeats = run.out.filter(QStringLiteral("повторяет текст вопроса 1"));
    QCOMPARE(repeats.size(), 20);
    // A warning per question, 26 in all, is cut to 20 on its own count: the two kinds do not share
    // one limit.
    QCOMPARE(run.out.filter(QStringLiteral(": ответ 1 вопроса ")).size(), 20);
    // Question 22's wording (the 21st repeat) is on line 6 * 21 + 2; question
    // 21's first answer on line 6 * 20 + 3.
    const QStringList rest = run.out.filter(QStringLiteral("…и ещё"));
    // The notes follow the file's order: the one for answers, on 6 * 20 + 3 = 123, comes before
    // the one for repeats, on 6 * 21 + 2 = 128.
    QCOMPARE(rest,
        (QStringList {
            file + QStringLiteral(":123: предупреждение: …и ещё 6 таких же предупреждений, начиная с этой строки"),
            file + QStringLiteral(":128: предупреждение: …и ещё 5 таких же предупреждений, начиная с этой строки")}));
    // Warnings not printed count as well: 25 repeats, 26 long answers and 1 about tickets.
    QVERIFY(run.out.constLast().contains(QStringLiteral("предупреждений — 52")));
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
    // One unknown option stops the run before any file is reported on, even with a file named
    // after it.
    QTest::newRow("unknown option") << QStringList {QStringLiteral("-q"), fixture("wellformed/three.tgq")}
                                    << QStringLiteral("неизвестный параметр «-q»");
    // The first reading uses the input up, so a second "-" would have nothing left to check.
    QTest::newRow("standard input twice")
        << QStringList {QStringLiteral("-"), QStringLiteral("-")} << QStringLiteral("только один раз");
}

// Covers what gives no verdict on a bank: status 2, the reason on standard error and nothing on
// standard output, so a script reading that never sees half a report.
void TestBankChecker::unusable()
{
    QFETCH(QStringList, args);
    QFETCH(QString, error);

    const Run run = check(args);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.out.isEmpty(), qPrintable(run.out.join(u'\n')));
    QVERIFY2(run.err.contains(error), qPrintable(run.err));
}

void TestBankChecker::helpAndVersion()
{
    const Run help = check({QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    // Help that was asked for goes to standard output with status 0, while the usage shown when no
    // file is given goes to standard error with 2.
    QVERIFY(help.err.isEmpty());
    const QString text = help.out.join(u'\n');
    for (const QString &part :
        {QStringLiteral("taigus-check [ПАРАМЕТР]… ФАЙЛ…"), QStringLiteral("ФАЙЛ:СТРОКА:СТОЛБЕЦ: ошибка: сообщение"),
            QStringLiteral("--version"), QStringLiteral("que="), QStringLiteral("res=1 0"), QStringLiteral("от 2 до 6"),
            CodePage, QStringLiteral("[361]"), QStringLiteral("12(N-1)+1 … 12N"), QStringLiteral("64 МиБ"),
            QStringLiteral("pic=pictures/7.png"), QStringLiteral("exp=Пояснение"),
            QStringLiteral("PNG, JPEG, WebP, GIF, BMP или SVG"), QStringLiteral("20 МиБ"),
            QStringLiteral("Код выхода")})
        QVERIFY2(text.contains(part), qPrintable(part));

    // Answered before any display is asked for, even one the user named and
    // cannot have.
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    // initTestCase() removed DISPLAY, so starting xcb here would fail. Status 0 below shows that
    // no display was tried.
    noDisplay.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const Run version = check({QStringLiteral("--version"), QStringLiteral("ignored.tgq")}, {}, noDisplay);
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.out, QStringList {QStringLiteral("taigus-check " TAIGUS_VERSION)});
    QVERIFY2(version.err.isEmpty(), qPrintable(version.err));
    const Run helpNoDisplay = check({QStringLiteral("-h")}, {}, noDisplay);
    QCOMPARE(helpNoDisplay.exitCode, 0);
    QCOMPARE(helpNoDisplay.out, help.out);
}

// Creates only a QCoreApplication, so the test itself needs no display either, with the display
// variables unset by initTestCase().
QTEST_GUILESS_MAIN(TestBankChecker)
#include "tst_bankchecker.moc"
