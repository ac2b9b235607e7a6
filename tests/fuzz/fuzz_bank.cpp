// Arbitrary bytes through loading from a file, validation, and everything the
// trainer does with a question, up to grading and the report. Aborts when the
// validator passes a question that the lookups would read wrongly, when a
// file and the same bytes in memory read differently, when grading or the
// report disagree with the key, or when any of it crashes.

#include "bankerror.h"
#include "bankloader.h"
#include "bankvalidator.h"
#include "examcontrols.h"
#include "extraction.h"
#include "grading.h"
#include "report.h"
#include "teststate.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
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

// Made once: a window's worth of widgets per input would cost more than all
// the bank code, and a file in one reused place keeps the disk out of it.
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
        const auto label = [this] { return new QLabel(&window); };
        ui.lbQuestion = label();
        ui.lbLogo = label();
        ui.lbNumber = label();
        ui.lbTime = label();
        ui.lbResult = label();
        ui.lbLeft = new QPushButton(&window);
        ui.lbTicket = label();
        ui.lbRight = new QPushButton(&window);
        ui.lbStart = new QPushButton(&window);
        for (std::size_t k = 0; k < ui.cb.size(); ++k) {
            ui.cb[k] = new QCheckBox(&window);
            ui.lb[k] = label();
        }
        ui.Memo1 = new QPlainTextEdit(&window);
    }

    int argc = 1;
    char name[10] = "fuzz_bank";
    char *argv[2] = {name, nullptr};
    QApplication app;
    QWidget window;
    ExamControls ui;
    QTemporaryDir dir;
    QString path;
};

std::unique_ptr<Fixture> fixture;

std::optional<QString> loadFile(const QByteArrayView bytes)
{
    QFile file(fixture->path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes.data(), bytes.size()) != bytes.size())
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

void tick(const ExamControls &ui, const QList<int> &flags)
{
    for (std::size_t k = 0; k < ui.cb.size(); ++k)
        ui.cb[k]->setChecked(qsizetype(k) < flags.size() && flags[qsizetype(k)] == 1);
}

// What the trainer does with one question: wording, answers, key, and
// grading with no box ticked, which is right only for a key without a 1.
void walkQuestion(QStringView bank, int question, bool mustRead)
{
    TestState state;
    state.askedCount = 1;
    state.questionBlock = SelectQuestionBlock(bank, question);
    state.questionText = ExtractQuestionText(state.questionBlock).toString();
    const int n = CountAnswers(state.questionBlock);
    // A broken section can claim thousands of answers; a few show the lookups work.
    const int shown = std::clamp(n, 0, 8);
    const QStringList answers = AnswerTexts(state.questionBlock, shown);
    for (int k = 1; k <= shown; ++k) {
        const QString answer = AnswerText(state.questionBlock, k);
        if (answer != answers[k - 1])
            fail("reading all answers at once differs from reading each", question);
        if (mustRead && (answer.size() < 3 || !answer.endsWith(QStringLiteral("\r\n"))))
            fail("a passed question has an answer without text or line break", question);
    }
    QList<int> key;
    bool keyRead = true;
    try {
        key = ReadAnswerKey(state.questionBlock);
    } catch (const BankError &) {
        keyRead = false;
    }
    tick(fixture->ui, {});
    bool graded = true;
    try {
        GradeQuestion(state, fixture->ui, n);
    } catch (const BankError &) {
        graded = false;
    }
    if (graded != keyRead)
        fail("grading and the key disagree on whether the key reads", question);
    if (!mustRead)
        return;
    if (state.questionText.isEmpty())
        fail("a passed question has no wording", question);
    if (n < MinAnswers || n > MaxAnswers)
        fail("a passed question has not 2 to 6 answers", question);
    if (!keyRead)
        fail("the key of a passed question throws", question);
    if (key.size() != n)
        fail("the key of a passed question has not one flag per answer", question);
    for (int flag : key) {
        if (flag != 0 && flag != 1)
            fail("the key of a passed question has a flag other than 0 and 1", question);
    }
    if (state.rightCount != (key.contains(1) ? 0 : 1))
        fail("no box ticked is graded against the key", question);
}

// A whole test on a ticket the trainer would start: every third question
// answered with one box wrong, the rest exactly as the key says; then the
// report, whose verdict is a fail at 8 of 12.
void playTicket(QStringView bank, int ticket)
{
    const ExamControls &ui = fixture->ui;
    TestState state;
    state.bankText = bank.toString();
    ui.lbTicket->setText(QString::number(ticket));
    int expectRight = 0;
    for (int i = 1; i <= QuestionsPerTicket; ++i) {
        const int question = firstQuestionOf(ticket) + i - 1;
        state.askedCount = i;
        state.questionBlock = SelectQuestionBlock(bank, question);
        state.questionText = ExtractQuestionText(state.questionBlock).toString();
        const int n = CountAnswers(state.questionBlock);
        QList<int> ticks = ReadAnswerKey(state.questionBlock);
        if (i % 3 == 0)
            ticks[0] = 1 - ticks[0];
        else
            ++expectRight;
        tick(ui, ticks);
        GradeQuestion(state, ui, n);
        if (state.rightCount != expectRight)
            fail("a ticked answer is graded against the key", question);
    }
    ShowReport(state, ui);

    const QString report = ui.Memo1->toPlainText();
    if (!report.contains(QStringLiteral("Количество правильных ответов: %1").arg(expectRight)))
        fail("the report does not give the score", lastQuestionOf(ticket));
    if (!report.startsWith(QStringLiteral("Номер билета: %1\n").arg(ticket)))
        fail("the report does not name the ticket", lastQuestionOf(ticket));
    if (!report.contains(QStringLiteral("Допущены ошибки в вопросах:")))
        fail("the report lists no mistakes", lastQuestionOf(ticket));
    if (ui.lbLogo->text() != QStringLiteral("Тест не пройден!"))
        fail("eight right answers pass", lastQuestionOf(ticket));
}

void checkBank(QStringView bank)
{
    const BankCheck check = validateBank(bank);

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

    // The lookups do not care where a section sits, only how its number is
    // written: the first two tickets, the last question and the first past
    // the end meet every case, without a search through the whole text for
    // each of hundreds of questions.
    const int read = std::min(check.questionCount + 1, lastQuestionOf(TicketCount));
    for (int q = 1; q <= read; q = q == lastQuestionOf(2) ? std::max(q + 1, read - 1) : q + 1)
        walkQuestion(bank, q, q <= check.questionCount && !check.isBroken(q));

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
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
    // What the window's event loop does between presses: posted events,
    // deferred deletes and timed clean-ups, never run otherwise.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
