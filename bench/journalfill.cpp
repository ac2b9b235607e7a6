/*
 * Plays simulated tests into a Journal from a random generator with a fixed seed, so the same bank
 * text and count draw the same tests. The journal reads its time through a lambda that holds `now`
 * by reference, so each test must move `now` before it records anything. Within a test the answers
 * go in first and the whole outcome follows.
 */
#include "journalfill.h"

#include "bankidentity.h"
#include "bankloader.h"
#include "examrules.h"
#include "journal.h"
#include "questionbank.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <cstdio>
#include <cstring>

namespace {

constexpr int TestsPerDay = 40;

} // namespace

void fillJournal(const QString &journalPath, const QString &bankText, int tests)
{
    const QuestionBank bank = readQuestions(bankText);
    QRandomGenerator random(2012);
    QDateTime now(QDate(2025, 1, 10), QTime(9, 0));
    Journal journal(journalPath, [&now] { return now; });
    journal.setDurable(false);
    journal.setBank(bankHash(bankText), QStringLiteral("questions.tgq"));

    for (int test = 0; test < tests; ++test) {
        // Test 85 falls on 12 January at 09:25: 85 / 40 gives 2 days, and 85 % 40 gives 5 steps of
        // 300 seconds.
        now = QDateTime(QDate(2025, 1, 10).addDays(test / TestsPerDay), QTime(9, 0))
                  .addSecs((test % TestsPerDay) * 300);
        const double progress = double(test) / tests;
        TestOutcome outcome;
        QList<int> asked;
        if (random.bounded(10) < 9) {
            outcome.kind = TestKind::Ticket;
            outcome.ticket = 1 + int(random.bounded(TicketCount));
            asked = ticketQuestions(outcome.ticket);
        } else {
            outcome.kind = TestKind::Hardest;
            for (int q = 0; q < HardestQuestionCount; ++q)
                asked << 1 + int(random.bounded(int(bank.questions.size())));
        }
        // Taken before unknown numbers are skipped, so it counts the questions asked, not the
        // results kept.
        outcome.length = int(asked.size());
        for (int number : asked) {
            const Question *question = bank.find(number);
            if (!question)
                continue;
            QuestionResult result;
            result.question = number;
            // The chance of a right answer starts at 0.55, is 0.75 halfway and stays below 0.95.
            result.right = random.generateDouble() < 0.55 + 0.4 * progress;
            result.ticks = question->key;
            // Flipping one tick makes the ticks differ from the key, in agreement with `right`
            // being false.
            if (!result.right)
                result.ticks[0] = !result.ticks[0];
            result.secondsSpent = 5 + int(random.bounded(55));
            outcome.secondsSpent += result.secondsSpent;
            journal.recordAnswer(outcome.kind, outcome.ticket, outcome.length, result);
            outcome.results << result;
        }
        journal.recordTest(outcome);
    }
}

std::optional<int> runJournalFill(int argc, char *argv[])
{
    if (argc != 4 || std::strcmp(argv[1], "--fill-journal") != 0)
        return std::nullopt;
    // Qt SQL finds its drivers through the application.
    QCoreApplication application(argc, argv);
    fillJournal(QString::fromLocal8Bit(argv[2]), LoadBank(QStringLiteral(TAIGUS_DEMO_DIR "/questions.tgq")).text,
        std::atoi(argv[3]));
    std::printf("filled %s with %s tests\n", argv[2], argv[3]);
    return 0;
}
