// The search over the bank: words cut to their stems, and the questions that
// hold every word of a query.

#include "russianstem.h"
#include "searchindex.h"

#include <QTest>

// Drives the search from its smallest step to its largest: text is cut into words, a word into its
// stem, and a query is answered with the numbers of the questions that hold it. Each check is a
// pair of slots, where the one ending in _data fills a table and its partner runs once for each
// row, reading the columns by name with QFETCH. The stem check passes its word through searchWords
// first, so stemming is tried on text already folded to lower case and to «е».
class TestSearch : public QObject
{
    Q_OBJECT

private slots:
    void words_data();
    void words();
    void stems_data();
    void stems();
    void find_data();
    void find();
};

void TestSearch::words_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("case and ё") << QStringLiteral("Ёмкость ЖЁСТКОГО диска")
                                << QStringList {
                                       QStringLiteral("емкость"), QStringLiteral("жесткого"), QStringLiteral("диска")};
    // A dot parts words, so an address becomes four numbers, and repeats are kept in their order:
    // 255 stands three times in the list, not once.
    QTest::newRow("punctuation and digits")
        << QStringLiteral("«IPv4», 255.255.255.0 — маска?")
        << QStringList {QStringLiteral("ipv4"), QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("255"),
               QStringLiteral("0"), QStringLiteral("маска")};
    QTest::newRow("nothing but signs") << QStringLiteral(" ,.;— ") << QStringList();
}

void TestSearch::words()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QCOMPARE(searchWords(text), words);
}

void TestSearch::stems_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("stem");
    // Forms of one word meet at one stem, as Snowball's Russian stemmer cuts them.
    QTest::newRow("noun, nominative") << QStringLiteral("клавиатура") << QStringLiteral("клавиатур");
    QTest::newRow("noun, instrumental plural") << QStringLiteral("клавиатурами") << QStringLiteral("клавиатур");
    QTest::newRow("noun, genitive") << QStringLiteral("устройства") << QStringLiteral("устройств");
    QTest::newRow("noun, prepositional plural") << QStringLiteral("устройствах") << QStringLiteral("устройств");
    QTest::newRow("adjective") << QStringLiteral("оперативной") << QStringLiteral("оперативн");
    QTest::newRow("adjective, plural") << QStringLiteral("оперативные") << QStringLiteral("оперативн");
    // Two cuts in one step: the adjective's «ий» goes first, then the participle's «ющ», which may
    // go only because «а» stands before it.
    QTest::newRow("participle with adjective's ending") << QStringLiteral("работающий") << QStringLiteral("работа");
    QTest::newRow("reflexive verb") << QStringLiteral("называется") << QStringLiteral("называ");
    QTest::newRow("perfective gerund") << QStringLiteral("прочитав") << QStringLiteral("прочита");
    QTest::newRow("verb") << QStringLiteral("хранить") << QStringLiteral("хран");
    // Both words lose their final «ь» as a noun's ending. What is left of «ость» goes only if it
    // lies wholly in the region the stemmer calls R2. That region is «ительность» here, but only
    // «ть» in «емкость», so the next row keeps its «ост».
    QTest::newRow("derivational -ость, far enough in")
        << QStringLiteral("производительность") << QStringLiteral("производительн");
    QTest::newRow("-ость too near the start stays") << QStringLiteral("ёмкость") << QStringLiteral("емкост");
    QTest::newRow("superlative") << QStringLiteral("быстрейший") << QStringLiteral("быстр");
    QTest::newRow("short: nothing after the first vowel to cut") << QStringLiteral("он") << QStringLiteral("он");
    QTest::newRow("latin is kept") << QStringLiteral("ethernet") << QStringLiteral("ethernet");
    QTest::newRow("digits are kept") << QStringLiteral("1024") << QStringLiteral("1024");
}

void TestSearch::stems()
{
    QFETCH(QString, word);
    QFETCH(QString, stem);
    // value(0) gives an empty string if the text held no word, where an index would assert, so
    // such a row would fail on its comparison.
    QCOMPARE(russianStem(searchWords(word).value(0)), stem);
}

void TestSearch::find_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<int>>("found");
    QTest::newRow("one word, another form") << QStringLiteral("клавиатуры") << QList<int> {1, 3};
    QTest::newRow("every word must be held") << QStringLiteral("устройство ввода") << QList<int> {1};
    QTest::newRow("in an answer") << QStringLiteral("мышь") << QList<int> {1};
    QTest::newRow("in an explanation") << QStringLiteral("ГОСТ") << QList<int> {2};
    QTest::newRow("ё and case") << QStringLiteral("ЕМКОСТЬ") << QList<int> {2};
    // «опера» is no form of a word in the bank, only the beginning of «оперативной» in question 2,
    // so a match on whole stems alone would miss it.
    QTest::newRow("a word being typed") << QStringLiteral("опера") << QList<int> {2};
    QTest::newRow("words in any order") << QStringLiteral("ввода устройства") << QList<int> {1};
    QTest::newRow("not held") << QStringLiteral("принтер") << QList<int>();
    QTest::newRow("one of two words not held") << QStringLiteral("клавиатура принтер") << QList<int>();
    // A query without words finds nothing, though it could be said that each question holds all of
    // its none.
    QTest::newRow("no words") << QStringLiteral(" , ") << QList<int>();
}

void TestSearch::find()
{
    QFETCH(QString, query);
    QFETCH(QList<int>, found);
    // The fields are set by position: number, wording, answers, key. Question 2 goes on to its
    // explanation, the one place where «ГОСТ» stands.
    const QList<Question> bank = {
        {1, QStringLiteral("Какие устройства являются устройствами ввода?"),
            {QStringLiteral("Клавиатура"), QStringLiteral("Монитор"), QStringLiteral("Мышь")}, {true, false, true}},
        {2, QStringLiteral("Что такое ёмкость оперативной памяти?"),
            {QStringLiteral("Объём"), QStringLiteral("Частота")}, {true, false}, 0, {}, QStringLiteral("См. ГОСТ.")},
        {3, QStringLiteral("Сколько клавиш у клавиатуры?"), {QStringLiteral("104"), QStringLiteral("12")},
            {true, false}},
    };
    QCOMPARE(SearchIndex(bank).find(query), found);
}

// Defines main() without an application object. The moc output is included below it because the
// Q_OBJECT class is declared in a .cpp file, and QTest finds the slots through that meta-object.
QTEST_APPLESS_MAIN(TestSearch)

#include "tst_search.moc"
