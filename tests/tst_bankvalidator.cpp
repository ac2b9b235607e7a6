#include "bankbuilder.h"
#include "bankerror.h"
#include "bankloader.h"
#include "bankvalidator.h"
#include "extraction.h"
#include "lookuproutines.h"

#include <QTest>

namespace {

struct ExpectedProblem
{
    int line;
    int question;
    QString part; // a part of the message that names the fault
    int column = -1; // compared unless -1
};

using Expected = QList<ExpectedProblem>;
using Questions = QList<int>;

QString fixture(const QString &name)
{
    return QStringLiteral(FIXTURES_DIR "/") + name;
}

QString describe(const QList<BankProblem> &problems)
{
    QString out;
    for (const BankProblem &p : problems)
        out += QStringLiteral("\n  %1 [%2] %3").arg(p.line).arg(p.question).arg(p.message);
    return out;
}

// A section as the format writes it, with n answers and the first one right.
QString section(int q, const QString &wording, int n = 3)
{
    return bankSection(q, sampleQuestion(q, wording, n));
}

// What the trainer reads from a question the validator passed must be the
// full question: 2 to 6 answers with text and one 0/1 flag per answer.
void verifyReadable(QStringView bank, int q)
{
    const QString block = WithoutMediaLines(SelectQuestionBlock(bank, q));
    QVERIFY2(!ExtractQuestionText(block).isEmpty(), qPrintable(QString::number(q)));
    const int n = CountAnswers(block);
    QVERIFY2(n >= MinAnswers && n <= MaxAnswers, qPrintable(QStringLiteral("%1: %2 answers").arg(q).arg(n)));
    for (int k = 1; k <= n; ++k) {
        const QString answer = AnswerText(block, k);
        QVERIFY2(answer.size() > 2 && answer.endsWith(QStringLiteral("\r\n")),
            qPrintable(QStringLiteral("%1: answer %2").arg(q).arg(k)));
    }
    QList<int> key;
    try {
        key = ReadAnswerKey(block);
    } catch (const BankError &error) {
        QFAIL(qPrintable(QStringLiteral("%1: %2").arg(q).arg(error.message())));
    }
    QCOMPARE(key.size(), n);
    for (int flag : key)
        QVERIFY(flag == 0 || flag == 1);
}

// The validator finds exactly these problems in the bank, and every question
// it leaves unmarked reads whole.
void verifyCheck(const QString &bank, int questionCount, const Questions &broken, const Expected &problems)
{
    const BankCheck check = validateBank(bank);

    QCOMPARE(check.questionCount, questionCount);
    QVERIFY2(check.problems.size() == problems.size(), qPrintable(describe(check.problems)));
    for (qsizetype i = 0; i < problems.size(); ++i) {
        const BankProblem &got = check.problems.at(i);
        const ExpectedProblem &want = problems.at(i);
        QVERIFY2(got.line == want.line && got.question == want.question && got.message.contains(want.part),
            qPrintable(QStringLiteral("want %1 [%2] …%3…, got:").arg(want.line).arg(want.question).arg(want.part)
                + describe(check.problems)));
        if (want.column != -1)
            QCOMPARE(got.column, want.column);
        if (got.question > 0)
            QVERIFY(got.message.startsWith(QStringLiteral("Вопрос %1: ").arg(got.question)));
    }
    QCOMPARE(check.problemTotal, problems.size());
    QCOMPARE(check.brokenQuestions, broken);

    for (int q = 1; q <= check.questionCount; ++q) {
        QCOMPARE(check.isBroken(q), broken.contains(q));
        if (!check.isBroken(q))
            verifyReadable(bank, q);
    }
}

} // namespace

Q_DECLARE_METATYPE(Expected)

class TestBankValidator : public QObject
{
    Q_OBJECT

private slots:
    void fixtureBanks_data();
    void fixtureBanks();
    void mediaLines_data();
    void mediaLines();
    void emptyText_data();
    void emptyText();
    void lineBreaksNotFromTheLoader();
    void questionLines();
    void problemsPastTheLimit();
    void manyCrossQuestionBrackets();
    void largeWellFormedBank();
};

void TestBankValidator::fixtureBanks_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("questionCount");
    QTest::addColumn<Questions>("broken");
    QTest::addColumn<Expected>("problems");

    auto row = [](const char *file, int count, const Questions &broken, const Expected &problems) {
        QTest::newRow(file) << QString::fromLatin1(file) << count << broken << problems;
    };

    row("wellformed/three.tgq", 3, {}, {});
    // "[1" also starts the headers [10]..[13] there.
    row("extraction/thirteen.tgq", 13, {}, {});

    // Headers. Question 2's section is lines 7-13 of a three-question bank.
    row("malformed/header-gap.tgq", 3, {1, 2},
        {{7, 2, QStringLiteral("ожидался заголовок «[2]», а стоит «[3]»: вопроса 2 в банке нет")},
            {7, 1, QStringLiteral("не найдёт конец вопроса")}});
    row("malformed/header-leading-zero.tgq", 3, {1, 2},
        {{7, 2, QStringLiteral("«[02]» начинается с нуля")}, {7, 1, QStringLiteral("не найдёт конец вопроса")}});
    // "[2" still finds "[20]", so question 1 ends where it should.
    row("malformed/header-number-typo.tgq", 3, {2},
        {{7, 2, QStringLiteral("ожидался заголовок «[2]», а стоит «[20]»")}});
    row("malformed/header-duplicate.tgq", 3, {2},
        {{14, 2, QStringLiteral("лишний заголовок «[2]»: заголовок «[2]» уже есть в строке 7")}});
    row("malformed/header-rest.tgq", 3, {2}, {{7, 2, QStringLiteral("в строке заголовка «1=вопрос»")}});
    row("malformed/closing-header-missing.tgq", 2, {}, {{19, 3, QStringLiteral("после вопроса нет заголовка «[4]»")}});
    // Whatever stands where the closing header is due, the missing header is the one fault.
    row("malformed/closing-header-missing-blank-after.tgq", 2, {},
        {{20, 3, QStringLiteral("после вопроса нет заголовка «[4]»")}});
    row("malformed/closing-header-missing-text-after.tgq", 2, {},
        {{20, 3, QStringLiteral("после вопроса нет заголовка «[4]»")}});
    row("malformed/closing-header-missing-no-blank.tgq", 2, {},
        {{18, 3, QStringLiteral("после вопроса нет заголовка «[4]»")}});
    row("malformed/closing-header-wrong.tgq", 3, {3},
        {{20, 3, QStringLiteral("ожидался закрывающий заголовок «[4]», а стоит «[5]»")}});
    row("malformed/text-before-first-header.tgq", 3, {}, {{1, 0, QStringLiteral("До первого заголовка")}});
    row("malformed/no-headers.tgq", 0, {}, {{1, 0, QStringLiteral("нет ни одного заголовка")}});
    row("malformed/closing-header-only.tgq", 0, {}, {{1, 0, QStringLiteral("нет ни одного вопроса")}});

    // Wording.
    row("malformed/wording-missing.tgq", 3, {2}, {{8, 2, QStringLiteral("нет строки «que=…»")}});
    row("malformed/wording-without-que.tgq", 3, {2}, {{8, 2, QStringLiteral("должна начинаться с «que=»")}});
    row("malformed/wording-empty.tgq", 3, {2}, {{8, 2, QStringLiteral("нет текста вопроса")}});
    // Spaces around a text and "que=" in an answer break no lookup: banks may have them.
    row("wellformed/wording-spaces.tgq", 3, {}, {});

    // Answers.
    row("malformed/answers-none.tgq", 3, {2}, {{9, 2, QStringLiteral("нет ни одного ответа")}});
    row("malformed/answers-one.tgq", 3, {2}, {{10, 2, QStringLiteral("только один ответ")}});
    row("malformed/answers-seven.tgq", 3, {2}, {{15, 2, QStringLiteral("ответов больше шести: ответ «7=» лишний")}});
    row("malformed/answers-misnumbered.tgq", 3, {2}, {{11, 2, QStringLiteral("ожидался ответ «3=», а стоит «4=»")}});
    row("malformed/answer-empty.tgq", 3, {2}, {{10, 2, QStringLiteral("у ответа 2 нет текста")}});
    row("wellformed/answer-trailing-space.tgq", 3, {}, {});
    row("malformed/answer-two-lines.tgq", 3, {2},
        {{11, 2, QStringLiteral("«и проектор» не похожа ни на ответ «3=…»")}});
    // A "%1" in the bank's text stays as written in the message.
    row("malformed/answer-percent-sign.tgq", 3, {2},
        {{11, 2, QStringLiteral("«и %1 проектор» не похожа ни на ответ «3=…»")}});
    // A "%1" in the bank's text stays as written in the message.
    row("malformed/answer-percent-sign.tgq", 3, {2},
        {{11, 2, QStringLiteral("«и %1 проектор» не похожа ни на ответ «3=…»")}});
    row("malformed/blank-line-inside.tgq", 3, {2}, {{10, 2, QStringLiteral("лишняя пустая строка")}});

    // Key and the closing empty line.
    row("malformed/key-missing.tgq", 3, {2}, {{12, 2, QStringLiteral("нет строки ключа")}});
    // One fault, one problem: the missing key, not the lines after it.
    row("malformed/key-missing-before-explanation.tgq", 3, {2},
        {{12, 2,
            QStringLiteral(
                "Вопрос 2: нет строки ключа «res=…» после ответов: она должна стоять перед строкой «exp=…»")}});
    row("malformed/key-capitalised.tgq", 3, {2},
        {{12, 2, QStringLiteral("Вопрос 2: строка ключа должна начинаться с «res=», а начинается с «Res=»")}});
    row("malformed/key-spaced.tgq", 3, {2}, {{12, 2, QStringLiteral("а начинается с « res =»")}});
    row("malformed/key-count.tgq", 3, {2}, {{12, 2, QStringLiteral("в ключе «res=1 0» 2 флага, а ответов 3")}});
    row("malformed/key-bad-flag.tgq", 3, {2}, {{12, 2, QStringLiteral("флаг «2», а допустимы только 0 и 1")}});
    row("malformed/key-double-space.tgq", 3, {2}, {{12, 2, QStringLiteral("«res=1  0 1» лишний пробел")}});
    row("malformed/key-empty.tgq", 3, {2}, {{12, 2, QStringLiteral("ключ «res=» пуст")}});
    row("malformed/closing-line-missing.tgq", 3, {2}, {{12, 2, QStringLiteral("после ключа нет пустой строки")}});
    row("malformed/closing-line-extra.tgq", 3, {2},
        {{14, 2, QStringLiteral("лишние строки до следующего заголовка: 2")}});

    // Patterns inside texts that lookups would take for structure.
    row("malformed/digit-equals-wording.tgq", 3, {2},
        {{8, 2, QStringLiteral("в тексте вопроса «x2=4»: за цифрой сразу идёт «=»")}});
    // "F1=" lies after the real "1=", so only the format is broken here.
    row("malformed/digit-equals-answer.tgq", 3, {2},
        {{9, 2, QStringLiteral("в ответе 1 «(F1=справка)»: за цифрой сразу идёт «=»")}});
    row("malformed/res-in-wording.tgq", 3, {2}, {{8, 2, QStringLiteral("в тексте вопроса «res=»")}});
    row("wellformed/que-in-answer.tgq", 3, {}, {});
    // "[1" after the header [1]: no lookup goes wrong, the format does.
    row("malformed/bracket-digit-later.tgq", 3, {3},
        {{17, 3, QStringLiteral("в ответе 2 «[1]»: за «[» сразу идёт цифра")}});
    // "[17" in question 5 comes before the header of 17, so the pieces of 16
    // and 17 are cut there.
    row("malformed/bracket-digit-earlier.tgq", 20, {5, 16, 17},
        {{34, 5, QStringLiteral("в тексте вопроса «[17]»: за «[» сразу идёт цифра")},
            {34, 16,
                QStringLiteral(
                    "«[17» здесь стоит раньше заголовка «[17]» (строка 129), и программа оборвёт вопрос 16")},
            {34, 17,
                QStringLiteral(
                    "«[17» здесь стоит раньше заголовка «[17]» (строка 129), и программа начнёт вопрос 17")}});
}

void TestBankValidator::fixtureBanks()
{
    QFETCH(QString, file);
    QFETCH(int, questionCount);
    QFETCH(Questions, broken);
    QFETCH(Expected, problems);

    // Every question left unmarked reads whole, whatever is wrong elsewhere.
    verifyCheck(LoadBank(fixture(file)).text, questionCount, broken, problems);
}

void TestBankValidator::mediaLines_data()
{
    QTest::addColumn<QStringList>("lines"); // question 2's, from line 9 to the next header
    QTest::addColumn<Questions>("broken");
    QTest::addColumn<Expected>("problems");

    // The key of question 2 is on line 12.
    const QStringList head {
        QStringLiteral("que=Второй"), QStringLiteral("1=да"), QStringLiteral("2=нет"), QStringLiteral("res=1 0")};
    auto row = [&head](const char *name, const QStringList &after, const Questions &broken = {},
                   const Expected &problems = {}) { QTest::newRow(name) << head + after << broken << problems; };
    auto one = [](int line, const QString &part, int column = -1) { return Expected {{line, 2, part, column}}; };

    row("picture and explanation", {QStringLiteral("pic=pictures/2.png"), QStringLiteral("exp=Потому что так."), {}});
    row("picture", {QStringLiteral("pic=a/../b.svg"), {}});
    row("explanation", {QStringLiteral("exp=Так."), {}});
    // The same text rules as every other text.
    row("que= in an explanation", {QStringLiteral("exp=Смотри que=2"), {}});

    row("empty path", {QStringLiteral("pic="), {}}, {2}, one(13, QStringLiteral("после «pic=» нет пути к рисунку"), 5));
    row("absolute path", {QStringLiteral("pic=/tmp/a.png"), {}}, {2},
        one(13, QStringLiteral("путь к рисунку «/tmp/a.png» абсолютный"), 5));
    row("drive letter", {QStringLiteral("pic=C:/a.png"), {}}, {2}, one(13, QStringLiteral("абсолютный"), 5));
    row("network path", {QStringLiteral("pic=\\\\server\\a.png"), {}}, {2}, one(13, QStringLiteral("абсолютный"), 5));
    row("backslash", {QStringLiteral("pic=pictures\\a.png"), {}}, {2},
        one(13, QStringLiteral("в пути к рисунку «pictures\\a.png» стоит «\\»"), 13));
    row("climbs out", {QStringLiteral("pic=../a.png"), {}}, {2},
        one(13, QStringLiteral("путь к рисунку «../a.png» выходит через «..» из папки банка"), 5));
    row("climbs out after a step in", {QStringLiteral("pic=a/./../../b.png"), {}}, {2},
        one(13, QStringLiteral("выходит через «..»"), 12));
    row("bracket and digit in a path", {QStringLiteral("pic=q[1].png"), {}}, {2},
        one(13, QStringLiteral("в пути к рисунку «q[1].png»: за «[» сразу идёт цифра"), 6));

    row("empty explanation", {QStringLiteral("exp="), {}}, {2},
        one(13, QStringLiteral("после «exp=» нет текста пояснения")));
    row("bracket and digit in an explanation", {QStringLiteral("exp=См. [1] выше"), {}}, {2},
        one(13, QStringLiteral("в пояснении «[1]»: за «[» сразу идёт цифра"), 9));
    row("digit and = in an explanation", {QStringLiteral("exp=x2=4"), {}}, {2},
        one(13, QStringLiteral("в пояснении «x2=4»: за цифрой сразу идёт «=»"), 6));
    row("res= in an explanation", {QStringLiteral("exp=res=1"), {}}, {2},
        one(13, QStringLiteral("в пояснении «res=»"), 5));
    // The lookups search the whole bank, its explanations too: "[3" there
    // starts question 3 early.
    row("next header in an explanation", {QStringLiteral("exp=См. [3]"), {}}, {2, 3},
        {{13, 2, QStringLiteral("в пояснении «[3]»"), 9},
            {13, 3,
                QStringLiteral("«[3» здесь стоит раньше заголовка «[3]» (строка 15), и программа начнёт вопрос 3")}});

    row("explanation before picture", {QStringLiteral("exp=Так."), QStringLiteral("pic=a.png"), {}}, {2},
        one(14, QStringLiteral("строка «pic=…» должна стоять перед строкой «exp=…»")));
    row("two pictures", {QStringLiteral("pic=a.png"), QStringLiteral("pic=b.png"), {}}, {2},
        one(14, QStringLiteral("вторая строка «pic=…»")));
    row("two explanations", {QStringLiteral("exp=Так."), QStringLiteral("exp=Ещё."), {}}, {2},
        one(14, QStringLiteral("вторая строка «exp=…»")));
    row("text after the explanation", {QStringLiteral("exp=Так."), QStringLiteral("и ещё"), {}}, {2},
        {{14, 2, QStringLiteral("после ключа должна идти пустая строка, а стоит «и ещё»")},
            {15, 2, QStringLiteral("лишние строки до следующего заголовка: 1")}});
    row("no closing line after the explanation", {QStringLiteral("exp=Так.")}, {2},
        one(13, QStringLiteral("после ключа нет пустой строки")));
    row("explanation after the closing line", {{}, QStringLiteral("exp=Так.")}, {2},
        one(14,
            QStringLiteral("строка «exp=Так.» не на своём месте: строки «pic=…» и «exp=…» стоят сразу после ключа")));
    QTest::newRow("picture among the answers") << QStringList {QStringLiteral("que=Второй"), QStringLiteral("1=да"),
        QStringLiteral("pic=a.png"), QStringLiteral("2=нет"), QStringLiteral("res=1 0"),
        {}} << Questions {2} << one(11, QStringLiteral("строка «pic=a.png» не на своём месте"));
}

void TestBankValidator::mediaLines()
{
    QFETCH(QStringList, lines);
    QFETCH(Questions, broken);
    QFETCH(Expected, problems);

    // Question 1 takes lines 1-7, question 2's header is on line 8.
    QString bank = section(1, QStringLiteral("Первый"));
    bank += QStringLiteral("[2]\r\n") + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    bank += section(3, QStringLiteral("Третий")) + closingHeader(3);
    verifyCheck(bank, 3, broken, problems);
}

void TestBankValidator::emptyText_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QString();
    QTest::newRow("a mark and nothing else") << decodeBank(QByteArrayView("\xEF\xBB\xBF")).text;
}

void TestBankValidator::emptyText()
{
    QFETCH(QString, text);
    QVERIFY(text.isEmpty());

    const BankCheck check = validateBank(text);
    QCOMPARE(check.problems.size(), 1);
    QCOMPARE(check.problems.front().line, 1);
    QCOMPARE(check.problems.front().question, 0);
    QVERIFY(check.problems.front().message.contains(QStringLiteral("пуст")));
    QCOMPARE(check.questionCount, 0);
    QVERIFY(check.brokenQuestions.isEmpty());
}

void TestBankValidator::lineBreaksNotFromTheLoader()
{
    // Lines split by LF alone look right line by line, but CountAnswers counts
    // CRs: the final comparison with the lookups has to catch it.
    const QString lf = section(1, QStringLiteral("Первый")).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString bank = lf + section(2, QStringLiteral("Второй")) + closingHeader(2);
    const BankCheck check = validateBank(bank);

    QCOMPARE(check.questionCount, 2);
    QCOMPARE(check.brokenQuestions, Questions {1});
    QCOMPARE(check.problems.size(), 1);
    QCOMPARE(check.problems.front().line, 1);
    QVERIFY(check.problems.front().message.contains(QStringLiteral("прочтёт вопрос не так")));
    verifyReadable(bank, 2);
}

void TestBankValidator::questionLines()
{
    const BankCheck check = validateBank(LoadBank(fixture(QStringLiteral("malformed/header-gap.tgq"))).text);
    // Question 2 has no header; the closing header is the last entry.
    QCOMPARE(check.questionLines, (QList<int> {1, 0, 7, 13}));
}

void TestBankValidator::problemsPastTheLimit()
{
    // Every key one flag short: one problem per question, far over the limit.
    constexpr int Count = 3000;
    QString bank;
    for (int q = 1; q <= Count; ++q)
        bank += section(q, QStringLiteral("Вопрос %1").arg(q))
                    .replace(QStringLiteral("res=1 0 0"), QStringLiteral("res=1 0"));
    bank += closingHeader(Count);

    const BankCheck check = validateBank(bank);
    QCOMPARE(check.questionCount, Count);
    QCOMPARE(check.problemTotal, Count);
    QCOMPARE(check.problems.size(), BankCheck::ProblemLimit + 1);
    // The kept ones are the first in the file, in order.
    for (int i = 0; i < BankCheck::ProblemLimit; ++i) {
        QCOMPARE(check.problems.at(i).question, i + 1);
        QCOMPARE(check.problems.at(i).line, 7 * i + 6);
    }
    const BankProblem &rest = check.problems.back();
    QCOMPARE(rest.question, 0);
    QCOMPARE(rest.line, 7 * BankCheck::ProblemLimit + 6);
    QVERIFY2(rest.message.startsWith(QStringLiteral("…и ещё 2000 проблем ")), qPrintable(rest.message));
    // Marking does not stop at the limit.
    QCOMPARE(check.brokenQuestions.size(), Count);
    QCOMPARE(check.brokenQuestions.back(), Count);
}

void TestBankValidator::manyCrossQuestionBrackets()
{
    // Question q's wording names "[q+2", two headers early: every question is
    // cut wrong by the one two before it. Searching the bank once per question
    // would not finish here.
    constexpr int Count = 60'000;
    QString bank;
    for (int q = 1; q <= Count; ++q)
        bank += section(q, QStringLiteral("см. [%1]").arg(q + 2));
    bank += closingHeader(Count);

    const BankCheck check = validateBank(bank);
    QCOMPARE(check.questionCount, Count);
    QCOMPARE(check.brokenQuestions.size(), Count);
    // Per question its own text, plus: questions 3..Count start early and
    // questions 2..Count end early.
    QCOMPARE(check.problemTotal, qsizetype(Count) + (Count - 2) + (Count - 1));
    // Line 2 holds "[3": question 1's own fault, then the end of 2 and the start of 3.
    QCOMPARE(check.problems.at(2).line, 2);
    QCOMPARE(check.problems.at(1).question, 2);
    QCOMPARE(check.problems.at(2).question, 3);
}

void TestBankValidator::largeWellFormedBank()
{
    constexpr int Count = 100'000;
    QString bank;
    for (int q = 1; q <= Count; ++q)
        bank += section(q, QStringLiteral("Вопрос номер %1?").arg(q), 2 + q % 5);
    bank += closingHeader(Count);

    const BankCheck check = validateBank(bank);
    QVERIFY2(check.problems.isEmpty(), qPrintable(describe(check.problems.mid(0, 5))));
    QCOMPARE(check.questionCount, Count);
    QCOMPARE(check.questionLines.size(), Count + 1);
    QCOMPARE(check.questionLines.back(), bank.count(u'\n'));
    for (int q : {1, 9, 10, 99, 100, 12345, Count})
        verifyReadable(bank, q);
}

QTEST_GUILESS_MAIN(TestBankValidator)
#include "tst_bankvalidator.moc"
