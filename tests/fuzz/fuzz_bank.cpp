// Arbitrary bytes along the trainer's whole road: loading from a file,
// validation, the questions read out of the bank, and a ticket taken on the
// exam session up to its report, review and drill. Aborts when the validator
// passes a question that the first-occurrence lookups would read otherwise
// or whose picture and explanation are not what its lines say,
// when a file and the same bytes in memory read differently, when grading or
// the report disagree with the key, or when any of it crashes.

#include "bankerror.h"
#include "bankformat.h"
#include "bankloader.h"
#include "examrules.h"
#include "extraction.h"
#include "../lookuproutines.h"
#include "questionbank.h"
#include "report.h"
#include "session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

[[noreturn]] void fail(const char *what, int question)
{
    std::fprintf(stderr, "fuzz_bank: %s (question %d)\n", what, question);
    std::abort();
}

// Made once: a file in one reused place keeps the disk out of it.
struct Fixture
{
    Fixture()
        : app(argc, argv)
        , dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/taigus-fuzz-XXXXXX")
                                                        : QDir::tempPath() + QStringLiteral("/taigus-fuzz-XXXXXX"))
        , path(dir.filePath(QString::fromLatin1(BankFileName)))
    {
        if (!dir.isValid())
            fail("cannot make a folder for the bank file", 0);
    }

    int argc = 1;
    char name[10] = "fuzz_bank";
    char *argv[2] = {name, nullptr};
    QCoreApplication app;
    QTemporaryDir dir;
    QString path;
};

std::unique_ptr<Fixture> fixture;

std::optional<QString> loadFile(const QByteArrayView bytes)
{
    QFile file(fixture->path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes.data(), bytes.size()) != bytes.size())
        fail("cannot write the bank file", 0);
    file.close();
    try {
        return LoadBank(fixture->path).text;
    } catch (const BankError &) {
        return std::nullopt;
    }
}

// Bytes that are not text come back with their faults; the file is refused.
std::optional<QString> decode(const QByteArrayView bytes)
{
    LoadedBank decoded = decodeBank(bytes);
    if (!decoded.faults.isEmpty())
        return std::nullopt;
    return std::move(decoded.text);
}

// A passed question's picture and explanation are exactly what its lines
// after the key say, on the lines it names, and its picture's path is one
// the format allows.
void compareMedia(QStringView section, const Question &question)
{
    const int q = question.number;
    // The empty rest after the closing line's break is the last piece.
    const QList<QStringView> lines = section.split(LineBreak);
    auto lineAt = [&](int number) { return lines.value(number - question.line); };
    qsizetype at = question.keyLine() - question.line + 1;
    QStringView picture;
    QStringView explanation;
    if (at < lines.size() && lines[at].startsWith(PicturePrefix))
        picture = lines[at++].sliced(PicturePrefix.size());
    if (at < lines.size() && lines[at].startsWith(ExplanationPrefix))
        explanation = lines[at++].sliced(ExplanationPrefix.size());
    if (at != lines.size() - 2 || !lines[at].isEmpty())
        fail("a passed question has lines after its key that are neither media nor the closing one", q);
    if (question.picture != picture || question.explanation != explanation)
        fail("a passed question's picture or explanation differs from its lines", q);
    if (!picture.isNull() && (picture.isEmpty() || picturePathFault(picture).kind != PicturePathFault::Kind::None))
        fail("a passed question's picture path breaks the format", q);
    if (!explanation.isNull() && explanation.isEmpty())
        fail("a passed question has an empty explanation", q);
    if (!picture.isNull() && lineAt(question.pictureLine()) != PicturePrefix.toString() + question.picture)
        fail("a passed question's picture is not on its line", q);
    if (!explanation.isNull()
        && lineAt(question.explanationLine()) != ExplanationPrefix.toString() + question.explanation)
        fail("a passed question's explanation is not on its line", q);
}

// A question the validator passed is exactly what the lookups cut out of
// its section without the media lines, and is a question the exam can ask.
void compareWithLookups(QStringView bank, const Question &question)
{
    const int q = question.number;
    const QStringView section = SelectQuestionBlock(bank, q);
    compareMedia(section, question);
    const QString block = WithoutMediaLines(section);
    if (question.wording != ExtractQuestionText(block))
        fail("a passed question's wording differs from the lookup's", q);
    if (question.wording.isEmpty())
        fail("a passed question has no wording", q);
    const int n = CountAnswers(block);
    if (question.answers.size() != n || n < MinAnswers || n > MaxAnswers)
        fail("a passed question has not the lookup's 2 to 6 answers", q);
    const QStringList answers = AnswerTexts(block, n);
    for (int k = 1; k <= n; ++k) {
        if (answers[k - 1] != AnswerText(block, k))
            fail("reading all answers at once differs from reading each", q);
        if (answers[k - 1] != question.answers[k - 1] + QStringLiteral("\r\n") || question.answers[k - 1].isEmpty())
            fail("a passed question's answer differs from the lookup's", q);
    }
    QList<int> flags;
    try {
        flags = ReadAnswerKey(block);
    } catch (const BankError &) {
        fail("the key of a passed question throws", q);
    }
    if (flags.size() != question.key.size() || question.key.size() != n)
        fail("a passed question's key has not one flag per answer", q);
    for (int k = 0; k < n; ++k) {
        if ((flags[k] != 0 && flags[k] != 1) || question.key[k] != (flags[k] == 1))
            fail("a passed question's key differs from the lookup's", q);
    }
}

// A whole test on a ticket the trainer would start: every third question
// answered with its first box wrong, the rest exactly as the key says; then
// the report, whose verdict is a fail at 8 of 12; then the review of the four
// mistakes and a drill that answers each right.
void playTicket(const QString &bank, int ticket)
{
    ExamSession session([] { return std::chrono::nanoseconds(0); });
    session.setBankText(bank);
    session.stepTicket(ticket - 1);
    session.startOrAnswer();
    if (session.mode() != ExamSession::Mode::Testing)
        fail("a sound ticket does not start", firstQuestionOf(ticket));
    for (int place = 1; place <= QuestionsPerTest; ++place) {
        const Question &question = session.test().current();
        if (question.number != firstQuestionOf(ticket) + place - 1)
            fail("the ticket asks a question out of its order", question.number);
        for (int k = 1; k <= question.answers.size(); ++k)
            session.setTick(k, question.key[k - 1] != (place % 3 == 0 && k == 1));
        session.startOrAnswer();
    }
    const TestOutcome &outcome = session.lastTest();
    const int last = lastQuestionOf(ticket);
    if (session.mode() != ExamSession::Mode::BetweenTests || outcome.rightCount() != 8)
        fail("ticked answers are not graded against the key", last);
    if (outcome.passed())
        fail("eight right answers pass", last);

    const QString report = reportText(outcome, session.mistakes());
    if (!report.startsWith(QStringLiteral("Номер билета: %1\n").arg(ticket)))
        fail("the report does not name the ticket", last);
    if (!report.contains(QStringLiteral("Количество правильных ответов: 8")))
        fail("the report does not give the score", last);
    if (!report.contains(QStringLiteral("Допущены ошибки в вопросах:")) || session.mistakes().size() != 4)
        fail("the report does not list the four mistakes", last);

    session.openReview();
    session.stepReview(+4);
    if (session.mode() != ExamSession::Mode::Reviewing || session.mistakes().at(session.reviewAt()).place != 12)
        fail("the review does not end at the last mistake", last);
    session.startDrill();
    for (int asked = 0; asked < 4; ++asked) {
        const Question &question = session.drill().current().question;
        for (int k = 1; k <= question.answers.size(); ++k)
            session.setTick(k, question.key[k - 1]);
        session.startOrAnswer();
        if (!session.drill().answeredRight())
            fail("the drill grades the key's own ticks wrong", question.number);
        session.startOrAnswer();
    }
    // It ends on the report of the test it came from, whose mistakes stay for another look.
    if (session.mode() != ExamSession::Mode::BetweenTests || !session.reportShown() || session.mistakes().size() != 4)
        fail("a drill of right answers does not end on the report", last);
}

void checkBank(const QString &bank)
{
    const QuestionBank read = readQuestions(bank);
    const BankCheck &check = read.check;

    if (check.questionCount < 0)
        fail("negative question count", check.questionCount);
    if (check.problems.isEmpty() != (check.problemTotal == 0))
        fail("problem list and total disagree", 0);
    if (check.problems.size() > BankCheck::ProblemLimit + 1)
        fail("problem list over the limit", 0);
    if (check.problems.isEmpty() && check.questionCount < 1)
        fail("a bank without questions passes", 0);
    if (check.questionCount > 0 && check.questionLines.size() != check.questionCount + 1)
        fail("question lines do not cover the closing header", 0);
    for (qsizetype i = 0; i < check.brokenQuestions.size(); ++i) {
        const int q = check.brokenQuestions.at(i);
        if (q < 1 || q > check.questionCount || (i > 0 && check.brokenQuestions.at(i - 1) >= q))
            fail("broken questions out of range or order", q);
    }
    for (qsizetype i = 1; i < check.problems.size(); ++i) {
        if (check.problems.at(i).line < check.problems.at(i - 1).line)
            fail("problems not in file order", check.problems.at(i).question);
    }

    // Every question the validator passed, and none it did not.
    if (read.questions.size() != check.questionCount - check.brokenQuestions.size())
        fail("the questions read are not the ones passed", 0);
    for (qsizetype i = 0; i < read.questions.size(); ++i) {
        const Question &question = read.questions.at(i);
        if (check.isBroken(question.number) || (i > 0 && read.questions.at(i - 1).number >= question.number))
            fail("a question read is broken or out of order", question.number);
        if (question.line != check.questionLines.value(question.number - 1))
            fail("a question read is not on its header's line", question.number);
    }
    // The lookups search the whole text for each question: the first two
    // tickets and the last question meet every case without hundreds of searches.
    for (const Question &question : read.questions) {
        if (question.number <= lastQuestionOf(2) || question.number == read.questions.last().number)
            compareWithLookups(bank, question);
    }

    // The first and the last ticket that can start.
    const int whole = std::min(check.questionCount / QuestionsPerTicket, TicketCount);
    int first = 1;
    while (first <= whole && check.firstBrokenQuestion(first) != 0)
        ++first;
    int last = whole;
    while (last > first && check.firstBrokenQuestion(last) != 0)
        --last;
    if (first <= whole) {
        playTicket(bank, first);
        if (last != first)
            playTicket(bank, last);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fixture = std::make_unique<Fixture>();
    // Before Qt's own globals go, which were made after the pointer's destructor was registered.
    std::atexit([] { fixture.reset(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    // The file goes through the loader's chunked reads; the same bytes in
    // memory must come out as the same text.
    const std::optional<QString> loaded = loadFile(bytes);
    if (loaded != decode(bytes))
        fail("the file and its bytes in memory read differently", 0);
    if (loaded)
        checkBank(*loaded);
    // Raw text with stray CRs, LFs and NULs, which the validator must judge
    // just as soundly.
    checkBank(QString::fromLatin1(bytes));
    return 0;
}
