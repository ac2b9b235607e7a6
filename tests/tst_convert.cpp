// The converter's library on fixture files of each format: what every reader
// makes of a source, the rewrites and refusals that fit questions for the
// bank, hostile input, and the round trip of the demo bank through Moodle.

#include "bankerror.h"
#include "bankloader.h"
#include "conversion.h"
#include "embeddedpicture.h"
#include "giftwriter.h"
#include "moodlexmlwriter.h"
#include "questionbank.h"
#include "sourcetext.h"
#include "tgqreader.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

namespace {

// FIXTURES_DIR must be a string literal, since it is joined to the next one by the preprocessor.
// The path ends in a slash because file names are appended as they are; a name may also climb out
// of the folder, as "../malformed/answers-one.tgq" does.
const QString Fixtures = QStringLiteral(FIXTURES_DIR "/convert/");

// Ends the whole run when a file can't be opened. It returns bytes and is also called while data
// tables are being built, so it can't use QVERIFY, which returns without a value.
QByteArray fixture(const QString &name)
{
    QFile file(Fixtures + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no fixture %s", qPrintable(name));
    return file.readAll();
}

// "wording | *right | wrong # explanation @svg": a question in one line.
QString described(const SourceQuestion &q)
{
    // The answers are walked by index because the key is a parallel list; value(k) gives false
    // where the key is shorter than the answers, so a short key shows as missing stars instead of
    // stopping the test.
    QString out = q.wording;
    for (qsizetype k = 0; k < q.answers.size(); ++k)
        out += QStringLiteral(" | ") + (q.key.value(k) ? QStringLiteral("*") : QString()) + q.answers[k];
    // Left out when empty, so an expected string without " # " also asserts that no explanation
    // was read.
    if (!q.explanation.isEmpty())
        out += QStringLiteral(" # ") + q.explanation;
    // The picture's bytes are reduced to their file suffix. A test that must know the bytes
    // survived needs sameAs() instead.
    if (!q.picture.isEmpty())
        out += QStringLiteral(" @") + pictureFileSuffix(q.picture);
    return out;
}

// "7:e:рисунок": on line 7 an error whose message holds «рисунок» ("w" a warning).
bool matches(const Diagnostic &d, const QString &expected)
{
    // The message may itself hold colons, so everything from the third part on is joined again:
    // "10:e:Вопрос 2: у вопроса" splits into four parts, and the last two become the text that is
    // looked for.
    const QStringList parts = expected.split(u':');
    // Fewer than three parts never match, which also guards the indexing after it. Any letter but
    // "e" counts as a warning.
    return parts.size() >= 3 && d.line == parts[0].toInt() && d.error == (parts[1] == u"e")
        && d.message.contains(parts.mid(2).join(u':'));
}

// Checks the findings in the order they were reported, one expected entry for each. QFAIL records
// the failure and returns from this helper alone, so the calling test goes on to its next
// statement.
void compareDiagnostics(const QList<Diagnostic> &actual, const QStringList &expected)
{
    // All findings are put into text before anything is compared, so that either failure below can
    // print the full list. "f" merely fills the file name's place in each line.
    QStringList shown;
    for (const Diagnostic &d : actual)
        shown << diagnosticLine(QStringLiteral("f"), d).trimmed();
    // Must come before the loop: equal counts are what keep actual[i] in range there. It also
    // means that an extra finding fails a test, even a mere warning.
    if (actual.size() != expected.size())
        QFAIL(qPrintable(QStringLiteral("expected %1 findings, got:\n%2").arg(expected.size()).arg(shown.join(u'\n'))));
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (!matches(actual[i], expected[i]))
            QFAIL(qPrintable(
                QStringLiteral("finding %1 is not «%2»:\n%3").arg(i + 1).arg(expected[i], shown.join(u'\n'))));
    }
}

// One string per question, so that a whole read can be compared as a QStringList and a failure
// names the differing index and text.
QStringList describedAll(const QList<SourceQuestion> &questions)
{
    QStringList out;
    for (const SourceQuestion &q : questions)
        out << described(q);
    return out;
}

} // namespace

// Lets QTest's data table hold a SourceQuestion, which exportReadsBack_data() uses as a column.
// The macro specialises a template of Qt's, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(SourceQuestion)

class TestConvert : public QObject
{
    Q_OBJECT

private slots:
    // QtTest pairs the slots by name: the one ending in _data fills the table, then its partner
    // runs once per row. Renaming one without the other leaves QFETCH with no data.
    void readsIntoBank_data();
    void readsIntoBank();
    void hostileXmlIsRefusedWhole_data();
    void hostileXmlIsRefusedWhole();
    void writtenBankIsSound_data();
    void writtenBankIsSound();
    void exportReadsBack_data();
    void exportReadsBack();
    void demoBankRoundTrip_data();
    void demoBankRoundTrip();
    void inputOverTheCapIsRefused();
    void base64OverThePictureCapIsNotDecoded();
};

void TestConvert::readsIntoBank_data()
{
    // Each row streams its values in this order and with these types. "questions" holds
    // described() strings that must match in full; "findings" holds "line:kind:part of the
    // message" entries for matches().
    QTest::addColumn<QString>("file");
    QTest::addColumn<ConvertFormat>("format");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("findings");

    QTest::newRow("gift: every type, escapes, feedback, html, markdown, a gap, a picture")
        << QStringLiteral("gift/mixed.gift") << ConvertFormat::Gift
        << QStringList {
               QStringLiteral("Какое из устройств — устройство ввода? | *Клавиатура | Монитор | Принтер # Верно: "
                              "клавиатура вводит текст."),
               QStringLiteral("Какие устройства вводят данные? | *Клавиатура | *Мышь | Монитор # Клавиатура и мышь "
                              "вводят, монитор выводит."),
               QStringLiteral("Байт состоит из 8 бит. | *Верно | Неверно"),
               QStringLiteral("Процессор хранит файлы пользователя. | Верно | *Неверно # Процессор вычисляет, а "
                              "хранит диск."),
               QStringLiteral("Что означает запись a=b:c в языке {X}? | *Присваивание | Сравнение~ или нет"),
               QStringLiteral("Какой тег делает текст\u00A0жирным? Выберите один. | *<b> | <i>"),
               QStringLiteral("Что такое ОЗУ? | *Оперативная память | Диск | Процессор"),
               QStringLiteral("Столица России — _____ , а Франции — Париж. | *Москва | Казань | Самара"),
               QStringLiteral("Какая фигура на рисунке? | *Круг | Квадрат @svg"),
           }
        << QStringList {QStringLiteral("27:w:перенос строки заменён пробелом"),
               QStringLiteral("41:w:«короткий ответ»"), QStringLiteral("43:w:«числовой ответ»"),
               QStringLiteral("45:w:«на соответствие»"), QStringLiteral("50:w:«эссе»"),
               QStringLiteral("52:w:описание")};

    QTest::newRow("gift: lookup patterns and breaks rewritten, answers past six dropped, too few refused")
        << QStringLiteral("gift/rewrites.gift") << ConvertFormat::Gift
        << QStringList {
               QStringLiteral("Массив a[ 1] и запись x1 =5: что из них res =? | *Элемент[ 2] | Присваивание 2 =2"),
               QStringLiteral("Текст вопроса на двух строках? | *Да | Нет"),
               QStringLiteral("Выберите верный. | *1 | 2 | 3 | 4 | 5 | 6"),
           }
        << QStringList {QStringLiteral("1:w:в тексте вопроса после «[»"), QStringLiteral("1:w:в ответе 1 после «[»"),
               QStringLiteral("1:w:в ответе 2 после «[»"),
               QStringLiteral("6:w:в тексте вопроса перенос строки заменён пробелом"),
               QStringLiteral("12:w:у вопроса 7 ответов, а в банке не больше 6: неверные ответы 7 не перенесены"),
               QStringLiteral("22:e:у ответа 2 нет текста"), QStringLiteral("27:e:у вопроса один ответ"),
               QStringLiteral("31:e:не закрыты знаком «}»")};

    QTest::newRow("moodle xml: a picture by @@PLUGINFILE@@ and in the old <image_base64>, truefalse, weights, feedback")
        << QStringLiteral("moodle/picture.xml") << ConvertFormat::MoodleXml
        << QStringList {
               QStringLiteral("Какого цвета точка на\u00A0рисунке? | *Красного | Синего | Зелёного & жёлтого # Точка "
                              "красная: R\u00A0=\u00A0255. @png"),
               QStringLiteral("Какие устройства — устройства ввода? | *Клавиатура | Монитор | *Мышь # Мышь вводит "
                              "координаты."),
               QStringLiteral("В байте 8 бит. | *Верно | Неверно # Да, восемь."),
               QStringLiteral("Что изображено? | *Квадрат | Круг @svg"),
               QStringLiteral("Рисунок в отзыве? | *Да | Нет # Вот он:"),
           }
        << QStringList {QStringLiteral("23:w:перенос строки заменён пробелом"),
               QStringLiteral("37:w:«короткий ответ»"), QStringLiteral("50:e:взят по ссылке"),
               QStringLiteral("56:w:рисунок в общем отзыве не перенесён")};

    // A refused picture takes its own question with it and nothing more: the third question is
    // still read.
    QTest::newRow("moodle xml: hostile pictures refused by the trainer's picture checks")
        << QStringLiteral("moodle/hostile-picture.xml") << ConvertFormat::MoodleXml
        << QStringList {QStringLiteral("Этот вопрос переносится. | *Да | Нет")}
        << QStringList {QStringLiteral("3:e:рисунок «x.svg»: SVG ссылается на внешний файл"),
               QStringLiteral("10:e:рисунок «y.png»: файл PNG")};

    // A bad block doesn't end the reading: three separate errors are expected after the two good
    // questions, each at its own line.
    QTest::newRow("aiken: both answer marks, then a stray line, a wrong letter and a missing key")
        << QStringLiteral("aiken/basic.aiken") << ConvertFormat::Aiken
        << QStringList {
               QStringLiteral("Какая система счисления используется в компьютере? | *Двоичная | Десятичная | Римская"),
               QStringLiteral("Сколько бит в байте? | 4 | *8"),
           }
        << QStringList {QStringLiteral("14:e:не похожа ни на ответ «B) …»"), QStringLiteral("21:e:от A до B, а стоит «D»"),
               QStringLiteral("23:e:нет строки «ANSWER: …»")};

    QTest::newRow("csv from a spreadsheet: UTF-8 with a mark, «;», quoted breaks, numbers and flags, a picture")
        << QStringLiteral("csv/excel-utf8.csv") << ConvertFormat::Csv
        << QStringList {
               QStringLiteral("Какие устройства вводят данные? | *Клавиатура | Монитор | *Мышь # Клавиатура и мышь "
                              "вводят."),
               QStringLiteral("Многострочный вопрос; с точкой с запятой | *Ответ \"в кавычках\" | Второй"),
               QStringLiteral("Флаги | А | *Б | *В"),
               QStringLiteral("Рисунок | *Красная | Синяя @png"),
           }
        << QStringList {QStringLiteral("3:w:перенос строки"), QStringLiteral("7:e:none.png"),
               QStringLiteral("8:e:в ключе «3»"), QStringLiteral("9:e:ответ 2 пуст, а ответ 3 заполнен")};

    // The empty list of findings is part of the test: the other encoding and separator are
    // accepted without a warning, and an explanation made of a control character is dropped
    // silently, so the last question shows no " # ".
    QTest::newRow("csv in windows-1251 with «,», a flag per answer, an explanation of a control character")
        << QStringLiteral("csv/cp1251.csv") << ConvertFormat::Csv
        << QStringList {
               QStringLiteral("Что хранит ОЗУ? | *Программы и данные | Только BIOS | Ничего # Оперативная память, пока "
                              "есть питание."),
               QStringLiteral("Сколько будет 2+2? | *4 | 5 | 22"),
               QStringLiteral("Ёмкость диска измеряют в: | *байтах | герцах | вольтах"),
               QStringLiteral("Управляющий символ вместо пояснения? | *Да | Нет"),
           }
        << QStringList {};

    QTest::newRow("tgq: the checker's error at its line, the sound questions kept")
        << QStringLiteral("../malformed/answers-one.tgq") << ConvertFormat::Tgq
        << QStringList {QStringLiteral("Сколько бит в одном байте? | *Восемь | Шестнадцать"),
               QStringLiteral("Что хранит оперативная память? | *Программы и данные во время работы | Только файлы на "
                              "диске")}
        << QStringList {QStringLiteral("10:e:Вопрос 2: у вопроса только один ответ")};

    // Without named columns no row can be understood, so one error stands for the whole file and
    // no question is kept. This is the row that exercises the empty bank in readsIntoBank().
    QTest::newRow("csv without its header row")
        << QStringLiteral("csv/noheader.csv") << ConvertFormat::Csv << QStringList {}
        << QStringList {QStringLiteral("1:e:первая строка должна называть столбцы")};
}

void TestConvert::readsIntoBank()
{
    QFETCH(QString, file);
    QFETCH(ConvertFormat, format);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, findings);

    QTemporaryDir out;
    // The last argument is the source's own folder, for pictures a source names as files. Tests
    // whose sources carry their pictures inside them pass an empty one.
    const Conversion conversion = convertBytes(fixture(file), format, ConvertFormat::Tgq,
        out.filePath(QStringLiteral("bank.tgq")), QFileInfo(Fixtures + file).absolutePath());
    QCOMPARE(describedAll(conversion.read.questions), questions);
    compareDiagnostics(conversion.read.diagnostics, findings);
    // Holds in both directions: a bank is produced as soon as one question is kept, whatever
    // errors the others had, and none is produced when there are no questions.
    QCOMPARE(conversion.bank.isEmpty(), questions.isEmpty());
}

void TestConvert::hostileXmlIsRefusedWhole_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("finding");
    // The error is expected at the DOCTYPE itself, not at a place where an entity is used.
    QTest::newRow("entities that expand to gigabytes")
        << QStringLiteral("moodle/bomb.xml") << QStringLiteral("8:e:<!DOCTYPE");
    QTest::newRow("nesting past any Moodle export")
        << QStringLiteral("moodle/deep.xml") << QStringLiteral("4:e:вложены глубже 32");
    QTest::newRow("an answer left open") << QStringLiteral("moodle/broken.xml")
                                         << QStringLiteral("7:e:не является правильным XML");
    QTest::newRow("not a quiz") << QStringLiteral("moodle/notquiz.xml") << QStringLiteral("2:e:а не с <quiz>");
}

void TestConvert::hostileXmlIsRefusedWhole()
{
    QFETCH(QString, file);
    QFETCH(QString, finding);
    const Conversion conversion
        = convertBytes(fixture(file), ConvertFormat::MoodleXml, ConvertFormat::Tgq, QStringLiteral("x.tgq"), {});
    // Unlike a bad question, a fault in the XML itself refuses the file entirely, so questions
    // read before the fault must not be left in the result either.
    QVERIFY(conversion.read.questions.isEmpty());
    QVERIFY(conversion.bank.isEmpty());
    // A list of one entry also asserts that a single finding is reported, with no further ones
    // following from the first.
    compareDiagnostics(conversion.read.diagnostics, {finding});
}

// Whatever the source, the bank written is one the trainer's own library
// reads without a single problem, with the questions the conversion kept.
void TestConvert::writtenBankIsSound_data()
{
    // The sources are the ones that readsIntoBank() shows losing or changing questions, so the
    // written bank is tested where it differs from its source. The first row has no pictures, the
    // other three do.
    QTest::addColumn<QString>("file");
    QTest::addColumn<ConvertFormat>("format");
    QTest::newRow("gift rewrites") << QStringLiteral("gift/rewrites.gift") << ConvertFormat::Gift;
    QTest::newRow("gift mixed") << QStringLiteral("gift/mixed.gift") << ConvertFormat::Gift;
    QTest::newRow("moodle xml") << QStringLiteral("moodle/picture.xml") << ConvertFormat::MoodleXml;
    QTest::newRow("csv") << QStringLiteral("csv/excel-utf8.csv") << ConvertFormat::Csv;
}

void TestConvert::writtenBankIsSound()
{
    QFETCH(QString, file);
    QFETCH(ConvertFormat, format);
    const Conversion conversion = convertBytes(fixture(file), format, ConvertFormat::Tgq, QStringLiteral("bank.tgq"),
        QFileInfo(Fixtures + file).absolutePath());
    // Goes through the trainer's reading steps on the bytes in memory: decodeBank() settles the
    // encoding, then readQuestions() parses the text. The bank is expected to be UTF-8 with a byte
    // order mark.
    const LoadedBank loaded = decodeBank(conversion.bank);
    QCOMPARE(loaded.encoding, QStringLiteral("UTF-8"));
    QVERIFY(loaded.byteOrderMark);
    const QuestionBank bank = readQuestions(loaded.text);
    QCOMPARE(bank.check.problemTotal, 0);
    // Keeps the index into conversion.read.questions valid in the loop below.
    QCOMPARE(bank.questions.size(), conversion.read.questions.size());
    for (qsizetype i = 0; i < bank.questions.size(); ++i) {
        const Question &q = bank.questions[i];
        // Numbers run from 1 without gaps, whatever was refused: the rewrites fixture loses three
        // questions, and its three kept ones are 1, 2 and 3.
        QCOMPARE(q.number, i + 1);
        // Compared with the texts after the conversion's rewriting, not with the source, so a text
        // that was changed for the bank still has to match here.
        QCOMPARE(q.wording, conversion.read.questions[i].wording);
        QCOMPARE(q.answers, conversion.read.questions[i].answers);
        QCOMPARE(q.key, conversion.read.questions[i].key);
        QCOMPARE(q.picture.isEmpty(), conversion.read.questions[i].picture.isEmpty());
    }
    qsizetype pictures = 0;
    for (const Question &q : bank.questions)
        pictures += q.picture.isEmpty() ? 0 : 1;
    // One picture file is expected for each question that has a picture, so the count is taken
    // from the bank as read back.
    QCOMPARE(conversion.pictures.size(), pictures);
    // The target was named bank.tgq above, and the expected folder begins with that base name. The
    // paths are relative, not absolute.
    for (const auto &[path, bytes] : conversion.pictures)
        QVERIFY2(path.startsWith(QStringLiteral("bank-pictures/")), qPrintable(path));
}

// Texts that mean something to GIFT, to HTML or to XML come back from an
// export as they went.
void TestConvert::exportReadsBack_data()
{
    QTest::addColumn<ConvertFormat>("through");
    QTest::addColumn<SourceQuestion>("question");
    // Each text begins with or holds something GIFT would act on if it weren't escaped: "%50%"
    // reads as an answer's weight, "=" and "~" start an answer, "#" starts feedback, and "::"
    // encloses a title. Two right answers make the key pass through as well.
    const SourceQuestion marks {1, QStringLiteral("Что значат ~ = # { } : и \\ в GIFT?"),
        {QStringLiteral("%50% скидки"), QStringLiteral("=равно"), QStringLiteral("~тильда"),
            QStringLiteral("#решётка")},
        {false, true, true, false}, QStringLiteral("::название:: и {скобки}")};
    // The references here are plain text: "&amp;" is five characters that must come back as five.
    // A reader that undid one level of escaping too many would return "&".
    const SourceQuestion html {1, QStringLiteral("Тег <b> и &amp; — это «разметка»?"),
        {QStringLiteral("<i>да</i>"), QStringLiteral("&lt;нет&gt;"), QStringLiteral("a < b > c & d \"e\" 'f'")},
        {true, false, false}, QStringLiteral("&nbsp; остаётся текстом")};
    const SourceQuestion picture {1, QStringLiteral("Что на рисунке?"),
        {QStringLiteral("Точка"), QStringLiteral("Пусто")}, {true, false}, {},
        {fixture(QStringLiteral("csv/pictures/dot.png")), QStringLiteral("dot.png")}};
    // Both names decay to const char*, so the two pairs have one type, as the braced list
    // requires. Two formats with three questions each make six rows.
    for (const auto &[name, format] :
        {std::pair {"gift", ConvertFormat::Gift}, {"moodle xml", ConvertFormat::MoodleXml}}) {
        QTest::addRow("%s: GIFT's marks and a leading percent", name) << format << marks;
        QTest::addRow("%s: HTML's marks and references", name) << format << html;
        QTest::addRow("%s: an embedded picture", name) << format << picture;
    }
}

void TestConvert::exportReadsBack()
{
    QFETCH(ConvertFormat, through);
    QFETCH(SourceQuestion, question);
    // Every format other than GIFT goes to the Moodle writer, so a new format in the table needs a
    // branch of its own here.
    const QByteArray bytes = through == ConvertFormat::Gift ? writeGift({question}) : writeMoodleXml({question});
    const Conversion back = convertBytes(bytes, through, ConvertFormat::Gift, QStringLiteral("x.gift"), {});
    // Even a warning fails the test, since it could mean that a text was altered on the way.
    QCOMPARE(back.read.diagnostics.size(), 0);
    QCOMPARE(back.read.questions.size(), 1);
    QVERIFY2(back.read.questions[0].sameAs(question), qPrintable(described(back.read.questions[0])));
}

void TestConvert::demoBankRoundTrip_data()
{
    QTest::addColumn<ConvertFormat>("through");
    QTest::newRow("moodle xml") << ConvertFormat::MoodleXml;
    QTest::newRow("gift") << ConvertFormat::Gift;
}

// Out to Moodle and back: the same questions, answers, keys, explanations
// and picture bytes, in the same order.
void TestConvert::demoBankRoundTrip()
{
    QFETCH(ConvertFormat, through);
    const QString demo = QStringLiteral(DEMO_BANK);
    const QString demoFolder = QFileInfo(demo).absolutePath();
    const LoadedBank loaded = LoadBank(demo);
    // Read directly, without a conversion, to give the questions that the result of the round trip
    // is compared with.
    const ReadResult original = readTgq(loaded.text, demoFolder);
    QCOMPARE(original.errorCount(), 0);
    QCOMPARE(original.questions.size(), 360);

    QFile file(demo);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Takes the file's raw bytes, not the decoded text in loaded, because convertBytes() does its
    // own decoding. The demo's folder goes along for its picture files.
    const Conversion out = convertBytes(file.readAll(), ConvertFormat::Tgq, through, QStringLiteral("x"), demoFolder);
    QVERIFY(!out.bank.isEmpty());
    // No folder is given on the way back, so the pictures have to come from within out.bank.
    const Conversion back = convertBytes(out.bank, through, ConvertFormat::Tgq, QStringLiteral("back.tgq"), {});
    QCOMPARE(back.read.errorCount(), 0);
    QCOMPARE(back.read.questions.size(), original.questions.size());
    int pictures = 0;
    for (qsizetype i = 0; i < original.questions.size(); ++i) {
        // On failure both questions are printed. If the two lines look alike, the difference lies
        // in something described() leaves out, such as the picture's bytes.
        QVERIFY2(back.read.questions[i].sameAs(original.questions[i]),
            qPrintable(described(back.read.questions[i]) + u'\n' + described(original.questions[i])));
        pictures += original.questions[i].picture.isEmpty() ? 0 : 1;
    }
    // Without this the test could pass on a bank that has no pictures and prove nothing about
    // them.
    QVERIFY(pictures > 0);
    QCOMPARE(back.pictures.size(), pictures);

    const QuestionBank written = readQuestions(decodeBank(back.bank).text);
    QCOMPARE(written.check.problemTotal, 0);
    // The tickets have to survive too, not just the questions: 30 tickets of 12 questions use all
    // 360.
    QCOMPARE(written.check.usableTicketCount(), 30);
}

void TestConvert::inputOverTheCapIsRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.gift"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One byte past the limit, the smallest size that must be refused.
    QVERIFY(file.resize(MaxBankBytes + 1)); // sparse: no disk is filled
    file.close();
    try {
        // The refusal is expected as an exception, so reaching the next line is itself the
        // failure. The message must also tell the user the limit, hence the search for "64".
        convert({path, ConvertFormat::Gift, dir.filePath(QStringLiteral("out.tgq")), ConvertFormat::Tgq});
        QFAIL("a file over the cap was read");
    } catch (const BankError &error) {
        QVERIFY2(error.message().contains(QStringLiteral("64")), qPrintable(error.message()));
    }
    // A refused input must leave no output file behind.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.tgq"))));
}

void TestConvert::base64OverThePictureCapIsNotDecoded()
{
    // Four characters carry three bytes. The division drops at most two bytes of the cap, and the
    // eight extra characters add six, so the text stands for at least four bytes more than
    // allowed. It is valid base64 throughout, which leaves its size as the reason for refusal.
    const QString base64(MaxPictureBytes / 3 * 4 + 8, u'A');
    const DecodedPicture picture = pictureFromBase64(base64, QStringLiteral("big.png"));
    QVERIFY(picture.picture.isEmpty());
    QVERIFY2(picture.error.contains(QStringLiteral("больше 20 МиБ")), qPrintable(picture.error));
    // The line break inside the text must be skipped: the eight characters around it give six
    // bytes. Those are just the start of a PNG file, yet they are expected back, so this step
    // doesn't demand a complete picture.
    const DecodedPicture small = pictureFromBase64(QStringLiteral("iVBO\nRw0K"), QStringLiteral("a.png"));
    QCOMPARE(small.picture.bytes, QByteArray("\x89PNG\r\n", 6));
}

int main(int argc, char **argv)
{
    // Pictures are checked as the trainer draws them.
    QGuiApplication app(argc, argv);
    // Created after the application object and so destroyed before it. The value of qExec()
    // becomes the exit code, which is not zero when a test fails.
    TestConvert test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_convert.moc"
