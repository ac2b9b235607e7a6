// The questions a bank is read into: the sound ones, each with the very
// pieces the first-occurrence lookups cut, and the lines they stand on.

#include "bankbuilder.h"
#include "bankloader.h"
#include "extraction.h"
#include "lookuproutines.h"
#include "questionbank.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

using Questions = QList<Question>;

// So that a failed comparison shows the question.
char *toString(const Question &question)
{
    // Qt Test finds this overload by argument lookup, so it has to stay in the global namespace
    // beside Question. The caller frees the result with delete[], which is why it comes from
    // qstrdup.
    QStringList key;
    for (bool flag : question.key)
        key << (flag ? QStringLiteral("1") : QStringLiteral("0"));
    return qstrdup(qUtf8Printable(QStringLiteral("#%1 at line %2: «%3» [«%4»] key %5 picture «%6» explanation «%7»")
                                      .arg(question.number)
                                      .arg(question.line)
                                      .arg(question.wording, question.answers.join(QStringLiteral("», «")),
                                          key.join(u' '), question.picture, question.explanation)));
}

namespace {

// The key is written as in the bank's res= line, one flag for each answer, while the expected
// Question holds the same flags as booleans.
const BankQuestion TwoAnswers {
    QStringLiteral("Столица Франции?"), {QStringLiteral("Париж"), QStringLiteral("Лион")}, QStringLiteral("1 0")};
const BankQuestion ThreeAnswers {QStringLiteral("Какие числа чётные?"),
    {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}, QStringLiteral("1 0 1")};

// The question as the lookups of extraction.h cut it out of a loaded bank,
// its answers without their line break; they know no picture or
// explanation. What no Question can hold shows up as a difference: an answer
// without its break, a flag other than 0 and 1.
Question cutByLookups(QStringView text, int number)
{
    const QStringView section = SelectQuestionBlock(text, number);
    const int line = int(text.first(section.data() - text.data()).count(u'\n')) + 1;
    // Media lines go first, so that the lookups meet only the wording, the answers and the key.
    const QString block = WithoutMediaLines(section);
    Question question {number, ExtractQuestionText(block).toString(), {}, {}, line};
    for (const QString &answer : AnswerTexts(block, CountAnswers(block)))
        question.answers << (answer.endsWith(LineBreak) ? answer.chopped(LineBreak.size())
                                                        : answer + QStringLiteral("⟨no break⟩"));
    // A key of booleans cannot hold a flag such as 2, so the odd flag is written into the wording,
    // where the comparison fails and the message shows it.
    for (int flag : ReadAnswerKey(block)) {
        if (flag != 0 && flag != 1)
            question.wording += QStringLiteral("⟨flag %1⟩").arg(flag);
        question.key << (flag == 1);
    }
    return question;
}

// Keeps the order of the questions, so comparing two such lists also catches a question out of
// place.
QList<int> numbersOf(const Questions &questions)
{
    QList<int> numbers;
    for (const Question &question : questions)
        numbers << question.number;
    return numbers;
}

} // namespace

Q_DECLARE_METATYPE(Question)

class TestQuestions : public QObject
{
    Q_OBJECT

private slots:
    void cutsSoundQuestions_data();
    void cutsSoundQuestions();
    void agreesWithTheLookups_data();
    void agreesWithTheLookups();
};

void TestQuestions::cutsSoundQuestions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Questions>("expected");

    const QStringList t = TwoAnswers.answers;
    const QStringList th = ThreeAnswers.answers;

    QTest::newRow("sound") << bankSection(1, TwoAnswers) + bankSection(2, ThreeAnswers) + closingHeader(2)
                           << Questions {{1, TwoAnswers.wording, t, {true, false}, 1},
                                  {2, ThreeAnswers.wording, th, {true, false, true}, 7}};

    BankQuestion shortKey = ThreeAnswers;
    shortKey.key = QStringLiteral("1 0");
    QTest::newRow("one broken among sound ones")
        << bankSection(1, ThreeAnswers) + bankSection(2, shortKey) + bankSection(3, TwoAnswers) + closingHeader(3)
        << Questions {
               {1, ThreeAnswers.wording, th, {true, false, true}, 1}, {3, TwoAnswers.wording, t, {true, false}, 15}};

    // Only the comparison with the lookups catches a section in LF breaks:
    // line by line it reads as written.
    QTest::newRow("broken by the lookups alone")
        << QString(bankSection(1, TwoAnswers)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            + bankSection(2, TwoAnswers) + closingHeader(2)
        << Questions {{2, TwoAnswers.wording, t, {true, false}, 7}};

    // The smallest and the largest number of answers used in these rows; the single right flag
    // stands last, so a key cut short would show.
    const QStringList six {QStringLiteral("один"), QStringLiteral("два"), QStringLiteral("три"),
        QStringLiteral("четыре"), QStringLiteral("пять"), QStringLiteral("шесть")};
    QTest::newRow("two and six answers") << bankSection(1, TwoAnswers)
            + bankSection(2, {QStringLiteral("Шесть?"), six, QStringLiteral("0 0 0 0 0 1")}) + closingHeader(2)
                                         << Questions {{1, TwoAnswers.wording, t, {true, false}, 1},
                                                {2, QStringLiteral("Шесть?"), six,
                                                    {false, false, false, false, false, true}, 7}};

    // A key of zeros alone is sound: the question is kept, with no right answer.
    QTest::newRow("key with no right answer") << bankSection(1, {ThreeAnswers.wording, th, QStringLiteral("0 0 0")})
            + closingHeader(1) << Questions {{1, ThreeAnswers.wording, th, {false, false, false}, 1}};

    // Without [3] the program cannot find where question 2 ends.
    QTest::newRow("last section unclosed") << bankSection(1, TwoAnswers) + bankSection(2, ThreeAnswers)
                                           << Questions {{1, TwoAnswers.wording, t, {true, false}, 1}};

    // A character outside the BMP takes two UTF-16 units.
    const BankQuestion unicode {QStringLiteral("Что значит «ёж» и 𝄞?"),
        {QStringLiteral("ёлка 𝄞"), QStringLiteral("«ё»")}, QStringLiteral("0 1")};
    QTest::newRow("text beyond ASCII") << bankSection(1, unicode) + closingHeader(1)
                                       << Questions {{1, unicode.wording, unicode.answers, {false, true}, 1}};

    // Spaces at both ends of the wording and the answers are part of the text. The que= inside an
    // answer must not be taken for the start of the wording, which is looked up by that same
    // prefix.
    const BankQuestion spaced {QStringLiteral("  Пробелы по краям  "),
        {QStringLiteral("ответ с que=внутри "), QStringLiteral(" второй")}, QStringLiteral("1 1")};
    QTest::newRow("spaces and que= kept") << bankSection(1, spaced) + closingHeader(1)
                                          << Questions {{1, spaced.wording, spaced.answers, {true, true}, 1}};

    BankQuestion illustrated = TwoAnswers;
    illustrated.picture = QStringLiteral("pictures/../карта.svg");
    illustrated.explanation = QStringLiteral("Париж — столица Франции.");
    BankQuestion explained = ThreeAnswers;
    explained.explanation = QStringLiteral("2 и 4 делятся на 2 без остатка.");
    BankQuestion pictured = TwoAnswers;
    pictured.picture = QStringLiteral("p.png");
    QTest::newRow("pictures and explanations")
        << bankSection(1, illustrated) + bankSection(2, explained) + bankSection(3, pictured) + closingHeader(3)
        << Questions {{1, TwoAnswers.wording, t, {true, false}, 1, illustrated.picture, illustrated.explanation},
               {2, ThreeAnswers.wording, th, {true, false, true}, 9, {}, explained.explanation},
               {3, TwoAnswers.wording, t, {true, false}, 17, pictured.picture, {}}};
    BankQuestion emptyExplanation = TwoAnswers;
    emptyExplanation.explanation = QStringLiteral(" ");
    QTest::newRow("a broken picture line breaks its question alone")
        << bankSection(1, illustrated)
            + QString(bankSection(2, pictured)).replace(QStringLiteral("pic=p.png"), QStringLiteral("pic=../p.png"))
            + bankSection(3, emptyExplanation) + closingHeader(3)
        << Questions {{1, TwoAnswers.wording, t, {true, false}, 1, illustrated.picture, illustrated.explanation},
               {3, TwoAnswers.wording, t, {true, false}, 16, {}, QStringLiteral(" ")}};

    // An empty text gives an empty bank, and so do the lines of a question that no [number] header
    // opens.
    QTest::newRow("empty") << QString() << Questions {};
    QTest::newRow("no header") << QStringLiteral("que=Вопрос\r\n1=да\r\n2=нет\r\nres=1 0\r\n\r\n") << Questions {};
}

// Checks the bank from three sides: against the expected questions, against a separate run of the
// validator, and against the raw lines of the text. The last part ties the line numbers a question
// reports to what really stands there.
void TestQuestions::cutsSoundQuestions()
{
    QFETCH(QString, text);
    QFETCH(Questions, expected);

    const QuestionBank bank = readQuestions(text);
    QCOMPARE(bank.questions, expected);
    // The check is the validator's own.
    const BankCheck check = validateBank(text);
    QCOMPARE(bank.check.brokenQuestions, check.brokenQuestions);
    QCOMPARE(bank.check.problemTotal, check.problemTotal);
    QCOMPARE(bank.check.questionLines, check.questionLines);

    // Each line the question names holds its piece.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n")));
    // Question lines count from 1 and the list from 0, hence the - 1 in the lookups below.
    for (const Question &question : bank.questions) {
        QCOMPARE(lines[question.line - 1], QStringLiteral("[%1]").arg(question.number));
        QCOMPARE(lines[question.wordingLine() - 1], QStringLiteral("que=") + question.wording);
        for (int k = 1; k <= question.answers.size(); ++k)
            QCOMPARE(lines[question.answerLine(k) - 1], QStringLiteral("%1=%2").arg(k).arg(question.answers[k - 1]));
        QVERIFY(lines[question.keyLine() - 1].startsWith(QStringLiteral("res=")));
        int last = question.keyLine();
        if (!question.picture.isEmpty())
            QCOMPARE(lines[(last = question.pictureLine()) - 1], QStringLiteral("pic=") + question.picture);
        if (!question.explanation.isEmpty())
            QCOMPARE(lines[(last = question.explanationLine()) - 1], QStringLiteral("exp=") + question.explanation);
        QCOMPARE(lines[last], QString());
    }

    // Runs one past the numbers of the bank at both ends, so find() is also asked for 0 and for
    // the number of the closing header. For these, and for broken questions, it must return null.
    for (int number = 0; number <= bank.check.questionCount + 1; ++number) {
        const Question *found = bank.find(number);
        const auto it = std::find_if(expected.cbegin(), expected.cend(),
            [number](const Question &question) { return question.number == number; });
        if (it == expected.cend())
            QVERIFY2(!found, qPrintable(QStringLiteral("found %1").arg(number)));
        else
            QVERIFY2(found && *found == *it, qPrintable(QStringLiteral("not found %1").arg(number)));
    }
}

void TestQuestions::agreesWithTheLookups_data()
{
    // Only the path is stored in the row; the bank is read in the test itself.
    QTest::addColumn<QString>("path");

    QTest::newRow("demo") << QStringLiteral(DEMO_BANK);
    // Broken questions beside sound ones, of every kind the validator knows.
    for (const char *folder : {"wellformed", "malformed", "extraction", "checker"}) {
        // FIXTURES_DIR has to be a string literal, as it is joined with "/%1" by the
        // preprocessor's rules. Files are taken by name, so the rows come in a steady order, and a
        // new .tgq file in these folders gets a row without a change here.
        const QDir dir(QStringLiteral(FIXTURES_DIR "/%1").arg(QLatin1StringView(folder)));
        for (const QString &file : dir.entryList({QStringLiteral("*.tgq")}, QDir::Files, QDir::Name))
            QTest::addRow("%s/%s", folder, qPrintable(file)) << dir.filePath(file);
    }
}

void TestQuestions::agreesWithTheLookups()
{
    QFETCH(QString, path);

    // This named string has to outlive the loop below, as the lookups take views into it.
    const QString text = readBank(path).text;
    const QuestionBank bank = readQuestions(text);
    QList<int> sound;
    for (int q = 1; q <= bank.check.questionCount; ++q) {
        if (!bank.check.isBroken(q))
            sound << q;
    }
    // The numbers are compared first: the loop below visits only questions that were read, so it
    // could not notice a sound one left out.
    QCOMPARE(numbersOf(bank.questions), sound);
    // Taken by value, because the picture and explanation are cleared before comparing: the
    // lookups leave both empty.
    for (Question question : bank.questions) {
        question.picture.clear();
        question.explanation.clear();
        QCOMPARE(question, cutByLookups(text, question.number));
    }
}

// No widgets are used here, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestQuestions)
#include "tst_questions.moc"
