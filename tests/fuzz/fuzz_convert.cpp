// Arbitrary bytes through one of the converter's readers (FUZZ_FORMAT):
// fitted for the bank, written, read back by the trainer's own library, and
// out to Moodle XML and GIFT and in again. Aborts when a written bank has a
// single problem or differs from the questions kept, when a round trip
// through Moodle changes a question, or when any of it crashes.

#include "bankloader.h"
#include "conversion.h"
#include "giftwriter.h"
#include "moodlexmlwriter.h"
#include "questionbank.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

[[noreturn]] void fail(const char *what, qsizetype question)
{
    std::fprintf(stderr, "fuzz_convert: %s (question %lld)\n", what, static_cast<long long>(question));
    std::abort();
}

struct Fixture
{
    Fixture()
        : app(argc, argv)
    {
        if (!pictures.isValid())
            fail("cannot make a folder for pictures", 0);
    }

    int argc = 1;
    char name[13] = "fuzz_convert";
    char *argv[2] = {name, nullptr};
    QGuiApplication app;
    QTemporaryDir pictures; // empty: a CSV's pictures are looked for in it
};

std::unique_ptr<Fixture> fixture;

// HTML collapses runs of spaces, and XML holds no U+FFFE or U+FFFF: what
// may differ after Moodle without a change of meaning.
QString comparable(const QString &text)
{
    QString out = text.simplified();
    out.replace(QChar(0xFFFE), QChar::ReplacementCharacter).replace(QChar(0xFFFF), QChar::ReplacementCharacter);
    return out;
}

bool same(const SourceQuestion &a, const SourceQuestion &b)
{
    if (comparable(a.wording) != comparable(b.wording) || comparable(a.explanation) != comparable(b.explanation)
        || a.key != b.key || a.picture != b.picture || a.answers.size() != b.answers.size())
        return false;
    for (qsizetype k = 0; k < a.answers.size(); ++k) {
        if (comparable(a.answers[k]) != comparable(b.answers[k]))
            return false;
    }
    return true;
}

void roundTrip(const QList<SourceQuestion> &questions, ConvertFormat through, const QByteArray &bytes)
{
    const Conversion back = convertBytes(bytes, through, ConvertFormat::Tgq, QStringLiteral("back.tgq"), {});
    if (back.read.questions.size() != questions.size())
        fail(through == ConvertFormat::Gift ? "GIFT written and read back has not the same questions"
                                            : "Moodle XML written and read back has not the same questions",
            back.read.questions.size());
    for (qsizetype i = 0; i < questions.size(); ++i) {
        if (!same(back.read.questions[i], questions[i]))
            fail(through == ConvertFormat::Gift ? "a question changed through GIFT"
                                                : "a question changed through Moodle XML",
                i + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    fixture = std::make_unique<Fixture>();
    std::atexit([] { fixture.reset(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    const Conversion conversion = convertBytes(
        bytes, ConvertFormat::FUZZ_FORMAT, ConvertFormat::Tgq, QStringLiteral("fuzz.tgq"), fixture->pictures.path());
    const QList<SourceQuestion> &questions = conversion.read.questions;
    if (conversion.bank.isEmpty()) {
        if (!questions.isEmpty() && conversion.read.errorCount() == 0)
            fail("questions kept but no bank written, without an error", 0);
        return 0;
    }
    const QuestionBank bank = readQuestions(decodeBank(conversion.bank).text);
    if (bank.check.problemTotal != 0)
        fail("the bank written has problems", bank.check.problems.value(0).question);
    if (bank.questions.size() != questions.size())
        fail("the bank written has not the questions kept", bank.questions.size());
    for (qsizetype i = 0; i < questions.size(); ++i) {
        const Question &q = bank.questions[i];
        if (q.wording != questions[i].wording || q.answers != questions[i].answers || q.key != questions[i].key
            || q.explanation != questions[i].explanation || q.picture.isEmpty() != questions[i].picture.isEmpty())
            fail("a question written differs from the one kept", i + 1);
    }
    roundTrip(questions, ConvertFormat::MoodleXml, writeMoodleXml(questions));
    roundTrip(questions, ConvertFormat::Gift, writeGift(questions));
    return 0;
}
