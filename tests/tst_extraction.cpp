/*
 * Checks how the text of a question bank is taken apart: one-based search and cut, then whole
 * sections found by their number, then the wording, answers and key of one section. Rows of test
 * data feed short test functions, some using a fixture bank loaded once at the start and others
 * using handmade strings. The handmade ones fix the exact result for malformed text too, so a
 * change to a lookup that alters an odd case shows up here. Russian plurals, clipped texts and the
 * handling of very large blocks are covered as well.
 */
#include "bankerror.h"
#include "bankloader.h"
#include "extraction.h"
#include "lookuproutines.h"
#include "russiantext.h"
#include "textprimitives.h"

#include <QTest>

using Flags = QList<int>;

class TestExtraction : public QObject
{
    Q_OBJECT

private slots:
    // The one plural rule every Russian count follows.
    void pluralForms_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("said");
        // The number serves as the row's name too, so a failure tells which count went wrong. The
        // narrow literals are UTF-8 and need fromUtf8 to become Russian text.
        const auto row = [](int n, const char *said) { QTest::addRow("%d", n) << n << QString::fromUtf8(said); };
        row(0, "0 минут");
        row(1, "1 минута");
        row(2, "2 минуты");
        row(4, "4 минуты");
        row(5, "5 минут");
        // 11, 12 and 14 take the "many" form although 1, 2 and 4 do not. The last two digits have
        // to be looked at before the last one.
        row(11, "11 минут");
        row(12, "12 минут");
        row(14, "14 минут");
        row(21, "21 минута");
        row(22, "22 минуты");
        // Hundreds don't matter: 101 ends in 01 and reads like 1, while 111 ends in 11 and reads
        // like 11.
        row(101, "101 минута");
        row(111, "111 минут");
        row(112, "112 минут");
    }
    void pluralForms()
    {
        QFETCH(int, n);
        QFETCH(QString, said);
        // The forms are passed in the order for 1, for 2 to 4 and for 5 and up; the result joins
        // the number and the chosen form with a space.
        QCOMPARE(counted(n, u"минута", u"минуты", u"минут"), said);
    }

    void clippedTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("shown");
        QTest::newRow("shorter") << QStringLiteral("абв") << 5 << QStringLiteral("абв");
        QTest::newRow("exactly") << QStringLiteral("абвгд") << 5 << QStringLiteral("абвгд");
        // The limit counts the characters kept from the text and not the ellipsis, so six letters
        // with a limit of 5 come out as five letters plus "…".
        QTest::newRow("longer") << QStringLiteral("абвгде") << 5 << QStringLiteral("абвгд…");
        // Nothing is cut from an empty text, so even a limit of 0 adds no ellipsis.
        QTest::newRow("empty") << QString() << 0 << QString();
    }
    void clippedTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, shown);
        QCOMPARE(clipped(text, limit), shown);
    }

    // Qt Test calls this slot before the other tests wherever it is declared, so m_bank is filled
    // by the time they read it.
    void initTestCase();

    void search_data();
    void search();
    void cut_data();
    void cut();

    void selectFromBank_data();
    void selectFromBank();
    void sectionsTileTheBank();
    void selectByFirstOccurrence_data();
    void selectByFirstOccurrence();
    void sectionContents_data();
    void sectionContents();

    void withoutMediaLines_data();
    void withoutMediaLines();

    void questionText_data();
    void questionText();
    void countAnswers_data();
    void countAnswers();
    void answerText_data();
    void answerText();
    void answerKey_data();
    void answerKey();

    void hugeMalformedBlock_data();
    void hugeMalformedBlock();

private:
    // Sections come back as views that do not own their characters, so this text has to stay
    // unchanged while a view into it is in use.
    QString m_bank;
};

void TestExtraction::initTestCase()
{
    // Thirteen questions, so "[1" also starts the headers 10 to 13.
    m_bank = LoadBank(QStringLiteral(FIXTURES_DIR "/extraction/thirteen.tgq")).text;
    // The later tests rely on this shape: the first header at the very start, CR LF line breaks,
    // and a closing header [14] that marks where question 13 ends.
    QVERIFY(m_bank.startsWith(QStringLiteral("[1]\r\nque=")));
    QVERIFY(m_bank.endsWith(QStringLiteral("\r\n\r\n[14]\r\n")));
}

// ---- text primitives ----

void TestExtraction::search_data()
{
    // Positions count from 1, which leaves 0 free to mean "not found".
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    // Row values must have exactly the column's type, hence qsizetype(1) and not a plain 1, which
    // Qt Test would reject where the two types differ.
    QTest::addColumn<qsizetype>("expected");

    QTest::newRow("at start") << QStringLiteral("res=1 0") << QStringLiteral("res=") << qsizetype(1);
    QTest::newRow("first of several") << QStringLiteral("a1=b1=") << QStringLiteral("1=") << qsizetype(2);
    QTest::newRow("at end") << QStringLiteral("abc") << QStringLiteral("c") << qsizetype(3);
    QTest::newRow("not found") << QStringLiteral("abc") << QStringLiteral("x") << qsizetype(0);
    QTest::newRow("case-sensitive") << QStringLiteral("Res=1") << QStringLiteral("res=") << qsizetype(0);
    QTest::newRow("longer than text") << QStringLiteral("ab") << QStringLiteral("abc") << qsizetype(0);
    QTest::newRow("in empty text") << QString() << QStringLiteral("[") << qsizetype(0);
    // The 1 at position 1 is followed by "a" and the one at 3 by another 1; the pair "1=" first
    // stands at 4.
    QTest::newRow("first character alone before") << QStringLiteral("1a11=") << QStringLiteral("1=") << qsizetype(4);
    // The failed attempt at position 1 must not use up the second "[", where the match really
    // begins.
    QTest::newRow("overlapping start") << QStringLiteral("[[1") << QStringLiteral("[1") << qsizetype(2);
    // "res" matches up to the end of the text and "=" is missing. A partial match counts as none,
    // and nothing may be read beyond the end.
    QTest::newRow("cut off by the end") << QStringLiteral("abres") << QStringLiteral("res=") << qsizetype(0);
}

void TestExtraction::search()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(qsizetype, expected);
    QCOMPARE(Text::search(text, pattern), expected);
}

void TestExtraction::cut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("count");
    QTest::addColumn<QString>("expected");

    const QString abc = QStringLiteral("abcdef");
    QTest::newRow("inside") << abc << qsizetype(2) << qsizetype(3) << QStringLiteral("bcd");
    // Position 4 is "d", and a count reaching past the end is shortened to the three characters
    // that are left.
    QTest::newRow("count past end") << abc << qsizetype(4) << qsizetype(10) << QStringLiteral("def");
    QTest::newRow("last character") << abc << qsizetype(6) << qsizetype(1) << QStringLiteral("f");
    QTest::newRow("start past end") << abc << qsizetype(7) << qsizetype(1) << QString();
    // A start below 1 counts as 1 and the count is kept whole.
    QTest::newRow("start 0") << abc << qsizetype(0) << qsizetype(3) << QStringLiteral("abc");
    // The result is two characters long: the positions from -5 to 0 are not taken off the count.
    QTest::newRow("start negative") << abc << qsizetype(-5) << qsizetype(2) << QStringLiteral("ab");
    QTest::newRow("count 0") << abc << qsizetype(2) << qsizetype(0) << QString();
    QTest::newRow("count negative") << abc << qsizetype(2) << qsizetype(-1) << QString();
    QTest::newRow("empty text") << QString() << qsizetype(1) << qsizetype(1) << QString();
}

void TestExtraction::cut()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, count);
    QFETCH(QString, expected);
    // QString comparison treats null and empty as equal, so the rows with QString() ask just for
    // an empty result.
    QCOMPARE(Text::cut(text, start, count).toString(), expected);
}

// ---- sections ----

void TestExtraction::selectFromBank_data()
{
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("expected");

    // A section runs from its own header up to the next one and keeps its closing blank line. "[1"
    // occurs in the headers 10 to 13 too, but [1] comes first in the bank.
    QTest::newRow("1, not 10") << 1
                               << QStringLiteral(
                                      "[1]\r\nque=Какие из перечисленных устройств являются устройствами ввода?\r\n"
                                      "1=Клавиатура\r\n2=Монитор\r\n3=Мышь\r\n4=Принтер\r\nres=1 0 1 0\r\n\r\n");
    QTest::newRow("9, ends at [10")
        << 9
        << QStringLiteral("[9]\r\nque=Какой знак стоит в начале адреса ячейки при абсолютной ссылке?\r\n"
                          "1=$\r\n2=%\r\nres=1 0\r\n\r\n");
    QTest::newRow("10") << 10
                        << QStringLiteral(
                               "[10]\r\nque=Десятый вопрос: какие устройства хранят данные долговременно?\r\n"
                               "1=Жёсткий диск\r\n2=Регистр процессора\r\n3=Флеш-накопитель\r\n4=Кэш\r\n"
                               "5=Оптический диск\r\n6=Оперативная память\r\nres=1 0 1 0 1 0\r\n\r\n");
    QTest::newRow("last, ends at closing header")
        << 13
        << QStringLiteral("[13]\r\nque=Тринадцатый вопрос: что делает сочетание клавиш копирования?\r\n"
                          "1=Копирует выделенное\r\n2=Закрывает окно\r\n3=Печатает\r\nres=1 0 0\r\n\r\n");
    // The header [14] is there but no "[15" follows it, so there is no end to cut at and the
    // closing header never reads as a question.
    QTest::newRow("closing header, no next") << 14 << QString();
    QTest::newRow("past the bank") << 15 << QString();
}

void TestExtraction::selectFromBank()
{
    QFETCH(int, question);
    QFETCH(QString, expected);
    QCOMPARE(SelectQuestionBlock(m_bank, question).toString(), expected);
}

void TestExtraction::sectionsTileTheBank()
{
    // Every section starts at its own header and they join up without gaps.
    QString joined;
    for (int q = 1; q <= 13; ++q) {
        const QStringView block = SelectQuestionBlock(m_bank, q);
        const QString header = QLatin1Char('[') + QString::number(q) + QStringLiteral("]\r\n");
        // Stricter than the lookup itself, which ignores what follows the number: here the closing
        // bracket and the line break must be right too.
        QVERIFY2(block.startsWith(header), qPrintable(QString::number(q)));
        joined += block;
    }
    // Equality with the whole bank shows that no character is lost between sections or returned
    // twice. The loop's 13 and this header 14 have to change along with the fixture.
    QCOMPARE(joined + QStringLiteral("[14]\r\n"), m_bank);
}

void TestExtraction::selectByFirstOccurrence_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("expected");

    // The header is found by "[" and the number alone, so "[12" answers for 1.
    QTest::newRow("longer number first") << QStringLiteral("[12]\r\nx\r\n[1]\r\ny\r\n[2]\r\n") << 1
                                         << QStringLiteral("[12]\r\nx\r\n[1]\r\ny\r\n");
    // The missing header gives position 0 and "[3" stands at 8. A count of 8 - 0 from a start that
    // is taken as 1 yields eight characters, one more than the text before the bracket.
    QTest::newRow("start missing, end found: from text start through the [")
        << QStringLiteral("que=x\r\n[3]\r\n") << 2 << QStringLiteral("que=x\r\n[");
    // The end lies at 1 and the start at 6, so the count would be negative, which cuts nothing.
    QTest::newRow("end before start") << QStringLiteral("[3]\r\n[2]\r\n") << 2 << QString();
    // A missing end counts as position 0, before any start, so an unclosed last question gives
    // nothing and not the rest of the text.
    QTest::newRow("no next header") << QStringLiteral("[1]\r\nque=a\r\n") << 1 << QString();
    QTest::newRow("neither") << QStringLiteral("que=a\r\n") << 1 << QString();
    QTest::newRow("empty bank") << QString() << 1 << QString();
}

void TestExtraction::selectByFirstOccurrence()
{
    QFETCH(QString, text);
    QFETCH(int, question);
    QFETCH(QString, expected);
    QCOMPARE(SelectQuestionBlock(text, question).toString(), expected);
}

void TestExtraction::sectionContents_data()
{
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("wording");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<Flags>("key");

    QTest::newRow("1") << 1 << QStringLiteral("Какие из перечисленных устройств являются устройствами ввода?")
                       << QStringList {QStringLiteral("Клавиатура"), QStringLiteral("Монитор"), QStringLiteral("Мышь"),
                              QStringLiteral("Принтер")}
                       << Flags {1, 0, 1, 0};
    QTest::newRow("2, two answers") << 2 << QStringLiteral("Сколько бит в одном байте?")
                                    << QStringList {QStringLiteral("Восемь"), QStringLiteral("Десять")} << Flags {1, 0};
    QTest::newRow("10, six answers") << 10
                                     << QStringLiteral("Десятый вопрос: какие устройства хранят данные долговременно?")
                                     << QStringList {QStringLiteral("Жёсткий диск"),
                                            QStringLiteral("Регистр процессора"), QStringLiteral("Флеш-накопитель"),
                                            QStringLiteral("Кэш"), QStringLiteral("Оптический диск"),
                                            QStringLiteral("Оперативная память")}
                                     << Flags {1, 0, 1, 0, 1, 0};
}

void TestExtraction::sectionContents()
{
    QFETCH(int, question);
    QFETCH(QString, wording);
    QFETCH(QStringList, answers);
    QFETCH(Flags, key);

    const QStringView block = SelectQuestionBlock(m_bank, question);
    QCOMPARE(ExtractQuestionText(block).toString(), wording);
    QCOMPARE(CountAnswers(block), answers.size());
    // Answers are numbered from 1 and the list from 0. Each answer still carries its CR LF, while
    // the wording above comes without one.
    for (int k = 1; k <= answers.size(); ++k)
        QCOMPARE(AnswerText(block, k), answers.at(k - 1) + QStringLiteral("\r\n"));
    QCOMPARE(ReadAnswerKey(block), key);
}

// ---- pieces of one section ----

void TestExtraction::questionText_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("expected");

    // In a sound section the two characters dropped before "1=" are the CR LF that ends the
    // wording.
    QTest::newRow("well-formed") << QStringLiteral("[1]\r\nque=Вопрос\r\n1=a\r\n2=b\r\nres=1 0\r\n\r\n")
                                 << QStringLiteral("Вопрос");
    // The rule assumes "que=" at 0, so the cut starts at position 4.
    QTest::newRow("que= missing") << QStringLiteral("[1]\r\nWord\r\n1=a\r\n2=b\r\n") << QStringLiteral("\r\nWord");
    // With "1=" not found its position is 0, the length turns negative and the wording is empty.
    // The header "[1]" is no match, as its 1 is followed by a bracket.
    QTest::newRow("1= missing") << QStringLiteral("[1]\r\nque=Word\r\n2=a\r\n") << QString();
    QTest::newRow("1= before que=") << QStringLiteral("[1]\r\n1=a\r\nque=Word\r\n") << QString();
    // Two characters are dropped before the first "1=", wherever it is.
    QTest::newRow("1= inside wording") << QStringLiteral("[1]\r\nque=abc1=d\r\n1=a\r\n") << QStringLiteral("a");
}

void TestExtraction::questionText()
{
    QFETCH(QString, block);
    QFETCH(QString, expected);
    QCOMPARE(ExtractQuestionText(block).toString(), expected);
}

// Media lines are "pic=" and "exp=" lines, taken off from the end of a section, two at the most.
// The closing line break stays, so what remains has the same layout as a section that never had
// them.
void TestExtraction::withoutMediaLines_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("expected");

    const QString plain = QStringLiteral("[1]\r\nque=Q\r\n1=a\r\n2=b\r\nres=1 0\r\n\r\n");
    // Puts the given lines between the key and the closing break; each of them must bring its own
    // CR LF.
    auto withLines = [](const QString &lines) {
        return QStringLiteral("[1]\r\nque=Q\r\n1=a\r\n2=b\r\nres=1 0\r\n") + lines + QStringLiteral("\r\n");
    };
    QTest::newRow("none") << plain << plain;
    QTest::newRow("picture and explanation") << withLines(QStringLiteral("pic=p.png\r\nexp=Потому что\r\n")) << plain;
    QTest::newRow("picture") << withLines(QStringLiteral("pic=p.png\r\n")) << plain;
    // The explanation holds "1=" and "2=", the very marks by which answers are found, and still
    // goes as a whole line.
    QTest::newRow("explanation") << withLines(QStringLiteral("exp=1=2\r\n")) << plain;
    // A third one stays, for the checks to report.
    QTest::newRow("three") << withLines(QStringLiteral("exp=a\r\npic=b\r\nexp=c\r\n"))
                           << withLines(QStringLiteral("exp=a\r\n"));
    // Only lines right before the closing line go.
    const QString early = QStringLiteral("[1]\r\nque=Q\r\npic=p\r\n1=a\r\n2=b\r\nres=1 0\r\n\r\n");
    QTest::newRow("before the key") << early << early;
    const QString unclosed = QStringLiteral("[1]\r\nque=Q\r\n1=a\r\n2=b\r\nres=1 0\r\nexp=x");
    // The text ends right after "exp=x" without the closing break, so the line is not recognised
    // and the block comes back unchanged.
    QTest::newRow("no closing break") << unclosed << unclosed;
    // Removal may reach the very start of the text; the closing break alone is left.
    QTest::newRow("only media") << QStringLiteral("pic=a\r\n\r\n") << QStringLiteral("\r\n");
    QTest::newRow("empty") << QString() << QString();
}

void TestExtraction::withoutMediaLines()
{
    QFETCH(QString, block);
    QFETCH(QString, expected);
    QCOMPARE(WithoutMediaLines(block), expected);
}

void TestExtraction::countAnswers_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<int>("expected");

    // The count is the number of CRs less four, for the header, the wording, the key and the
    // closing line: 8 - 4 = 4.
    QTest::newRow("8 CRs") << QStringLiteral("[1]\r\nque=Q\r\n1=a\r\n2=b\r\n3=c\r\n4=d\r\nres=1 0 0 1\r\n\r\n") << 4;
    QTest::newRow("lone CRs count") << QStringLiteral("\r\r\r\r\r\r") << 2;
    // The result is not held at zero: without a single CR it is -4, so code that loops or
    // allocates by it has to expect negative numbers.
    QTest::newRow("LFs do not count") << QStringLiteral("a\nb\nc\nd\ne\nf\n") << -4;
    QTest::newRow("empty block") << QString() << -4;
}

void TestExtraction::countAnswers()
{
    QFETCH(QString, block);
    QFETCH(int, expected);
    QCOMPARE(CountAnswers(block), expected);
}

void TestExtraction::answerText_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("expected");

    const QString three = QStringLiteral("[1]\r\nque=Q\r\n1=a\r\n2=bb\r\n3=ccc\r\nres=1 0 0\r\n\r\n");
    QTest::newRow("first") << three << 1 << QStringLiteral("a\r\n");
    QTest::newRow("middle") << three << 2 << QStringLiteral("bb\r\n");
    // There is no "4=" here, so the answer ends at "res=" instead of at the next number.
    QTest::newRow("last, up to res=") << three << 3 << QStringLiteral("ccc\r\n");
    // "4=" is not there, so the cut runs from position 2 up to "res=".
    QTest::newRow("past the last") << three << 4 << QStringLiteral("1]\r\nque=Q\r\n1=a\r\n2=bb\r\n3=ccc\r\n");
    // Neither "3=" nor "res=" exists, so the end is position 0 and the answer comes out empty,
    // though its text is there.
    QTest::newRow("last without res=") << QStringLiteral("[1]\r\nque=Q\r\n1=a\r\n2=b\r\n\r\n") << 2 << QString();
    // The first "2=" sits in the wording, before "1=", so the end precedes the start and nothing
    // is cut.
    QTest::newRow("next number earlier in wording")
        << QStringLiteral("[1]\r\nque=x2=y\r\n1=a\r\n2=b\r\nres=1 0\r\n\r\n") << 1 << QString();
    // The second 1 of "11=" matches "1=", so the answer starts at "z" and runs on to "2=", taking
    // in the real first answer.
    QTest::newRow("own number inside a longer one")
        << QStringLiteral("[1]\r\nque=Q 11=z\r\n1=a\r\n2=b\r\nres=1 0\r\n\r\n") << 1 << QStringLiteral("z\r\n1=a\r\n");
    QTest::newRow("res= earlier, no next number")
        << QStringLiteral("[1]\r\nque=res=\r\n1=a\r\n2=b\r\n\r\n") << 2 << QString();
}

void TestExtraction::answerText()
{
    QFETCH(QString, block);
    QFETCH(int, k);
    QFETCH(QString, expected);
    QCOMPARE(AnswerText(block, k), expected);
    // The one-pass form reads every answer up to k the same way.
    const QStringList all = AnswerTexts(block, k);
    // The list has k entries even when the block has fewer answers: the "past the last" row asks
    // for 4 where there are 3.
    QCOMPARE(all.size(), k);
    for (int j = 1; j <= k; ++j)
        QCOMPARE(all[j - 1], AnswerText(block, j));
}

void TestExtraction::answerKey_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<Flags>("expected");
    // Null and empty differ in this column: null expects a key that reads, while an empty string
    // expects an error quoting an empty flag.
    QTest::addColumn<QString>("badToken"); // null when the key reads

    const QString head = QStringLiteral("[3]\r\nque=Q\r\n1=a\r\n2=b\r\n");
    auto row = [&head](const char *name, const QString &key, const Flags &flags, const QString &bad = QString()) {
        QTest::newRow(name) << head + key << flags << bad;
    };

    row("1 0 0 1", QStringLiteral("res=1 0 0 1\r\n\r\n"), {1, 0, 0, 1});
    row("six flags", QStringLiteral("res=0 1 1 0 0 1\r\n\r\n"), {0, 1, 1, 0, 0, 1});
    // The key may end with the text; no line break is needed after the last flag.
    row("at the very end", QStringLiteral("res=0 1"), {0, 1});
    // After the last space one character is taken, so "01" reads as 0 and its 1 is ignored.
    row("last flag is one character", QStringLiteral("res=1 01\r\n\r\n"), {1, 0});
    // A flag followed by a space is read up to that space, so 10 stays a single number. Values
    // other than 0 and 1 are not refused at this level.
    row("middle flag of two digits", QStringLiteral("res=1 10 0\r\n\r\n"), {1, 10, 0});
    // One flag leaves the line break where the last flag is read.
    row("single flag", QStringLiteral("res=1\r\n\r\n"), {}, QStringLiteral("\n"));
    row("letter in the middle", QStringLiteral("res=1 x 0 1\r\n\r\n"), {}, QStringLiteral("x"));
    row("letter last", QStringLiteral("res=1 0 0 z\r\n\r\n"), {}, QStringLiteral("z"));
    // Between the two spaces lies an empty flag. QStringLiteral("") is empty but not null, which
    // sends the row to the error branch of the test.
    row("double space", QStringLiteral("res=1  0\r\n\r\n"), {}, QStringLiteral(""));
    // Without "res=" only the three characters of "[3]" are dropped, so the
    // header's line break is read as the first flag.
    row("res= missing", QString(), {}, QStringLiteral("\r"));
}

void TestExtraction::answerKey()
{
    QFETCH(QString, block);
    QFETCH(Flags, expected);
    QFETCH(QString, badToken);

    if (badToken.isNull()) {
        QCOMPARE(ReadAnswerKey(block), expected);
        return;
    }
    try {
        const Flags flags = ReadAnswerKey(block);
        // Reached when no exception was thrown; QFAIL records the failure and leaves the function.
        QFAIL(qPrintable(QStringLiteral("no error, got %1 flags").arg(flags.size())));
    } catch (const BankError &error) {
        // The quotes are part of the search because an empty flag alone would be found in any
        // message; «» is found only if the message really quotes nothing.
        const QString quoted = QStringLiteral("«") + badToken + QStringLiteral("»");
        QVERIFY2(error.message().contains(quoted), qPrintable(error.message()));
    }
}

// ---- size ----

void TestExtraction::hugeMalformedBlock_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<int>("answers");
    QTest::addColumn<Flags>("key");

    // About 2 million characters each: a per-CR or per-flag pass over the
    // rest of the block would not finish in any reasonable time. Thousands of
    // long lines are not enough for that, copying them is too fast.
    constexpr int Lines = 200'000;
    const QString line = QStringLiteral("zzzzzzzz\r\n");
    // The repeated lines add 200,000 CRs to the two in front, and four are taken off: 199,998. The
    // key has no space, so 1 is read, "x" is passed over in the separator's place and 0 is the
    // last flag.
    QTest::newRow("200000 short lines, no spaces")
        << QStringLiteral("[1]\r\nque=Q\r\nres=1x0") + line.repeated(Lines) << Lines + 2 - 4 << Flags {1, 0};

    constexpr int Pairs = 500'000;
    Flags many;
    // Two flags for each pair and the closing 1 make 1,000,001; reserving them at once avoids
    // repeated growth.
    many.reserve(2 * Pairs + 1);
    for (int i = 0; i < Pairs; ++i)
        many << 0 << 1;
    many << 1;
    // Each "0 1 " is four characters, 2,000,000 in all. There are two CRs, after the header and
    // after the key, so the count of answers is -2.
    QTest::newRow("a million flags") << QStringLiteral("[1]\r\nres=") + QStringLiteral("0 1 ").repeated(Pairs)
            + QStringLiteral("1\r\n") << 2 - 4
                                     << many;
}

void TestExtraction::hugeMalformedBlock()
{
    QFETCH(QString, block);
    QFETCH(int, answers);
    QFETCH(Flags, key);

    // Guards the rows themselves: with a much shorter block a slow pass would go unnoticed. No
    // time is measured, so slowness shows as a test that does not come to an end.
    QVERIFY(block.size() > 1'900'000);
    QCOMPARE(CountAnswers(block), answers);
    const Flags flags = ReadAnswerKey(block);
    // Comparing the lengths first reports a lost or extra flag as two plain numbers.
    QCOMPARE(flags.size(), key.size());
    QCOMPARE(flags, key);
}

// Runs the tests under QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestExtraction)
#include "tst_extraction.moc"
