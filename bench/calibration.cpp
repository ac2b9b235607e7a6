// How well «Шанс сдать» foretells a ticket's result, on candidates whose
// memory follows another law than the model's: each question's trace fades
// as a power of the time since it was last seen, (1 + t / h)^-Fade, its
// scale h growing with each sight by a factor the question's own difficulty
// sets; what is not recalled is guessed, right with one chance in the
// question's answers. A candidate studies on most days (the review's plan:
// missed, due, then new questions) and takes a ticket on some, for weeks;
// before each ticket the model's chance of passing it at that moment is
// written down beside what came of it. Printed: the Brier score and the
// expected calibration error of the chance and of three baselines.
//
//   build/normal/bench/taiguscalibration [candidates] [weeks] [fade] [questions a day] [--bins]

#include "examrules.h"
#include "memorymodel.h"
#include "passchance.h"
#include "reviewplan.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTextStream>

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int Questions = QuestionsPerTicket * TicketCount;
double Fade = 0.6; // the power of the candidates' forgetting
constexpr double HourDays = 1.0 / 24;
int ReviewPerDay = 40; // questions a day of study at most

// A candidate's real memory: one trace per question.
class Candidate
{
public:
    explicit Candidate(QRandomGenerator &random)
        : m_random(random)
    {
        for (int q = 0; q < Questions; ++q) {
            m_answers[q] = 2 + int(random.bounded(5));
            // Difficulty: how much one sight adds; some questions stick at once, some never quite.
            m_growth[q] = 1.2 + 4.0 * random.generateDouble();
            m_firstScale[q] = 0.02 + 0.5 * random.generateDouble() * random.generateDouble();
        }
        m_skill = 0.5 + random.generateDouble();
    }

    int answers(int question) const { return m_answers[question - 1]; }

    double recall(int question, double day) const
    {
        const int q = question - 1;
        if (m_scale[q] <= 0)
            return 0;
        return std::pow(1.0 + (day - m_seen[q]) / m_scale[q], -Fade);
    }

    // Answers, and then sees the right answers, which strengthens the trace.
    bool answer(int question, double day)
    {
        const int q = question - 1;
        const double r = recall(question, day);
        const bool recalled = m_random.generateDouble() < r;
        const bool right = recalled || m_random.generateDouble() < 1.0 / m_answers[q];
        if (m_scale[q] <= 0)
            m_scale[q] = m_firstScale[q] * m_skill;
        else
            // Spacing helps: a sight long after the last adds more.
            m_scale[q] = m_scale[q] * (1.0 + (m_growth[q] - 1.0) * m_skill * (1.0 - r + 0.2));
        m_seen[q] = day;
        return right;
    }

private:
    QRandomGenerator &m_random;
    std::array<int, Questions> m_answers {};
    std::array<double, Questions> m_growth {};
    std::array<double, Questions> m_firstScale {};
    std::array<double, Questions> m_scale {};
    std::array<double, Questions> m_seen {};
    double m_skill = 1;
};

struct Forecasts
{
    QList<double> chance, modelAlone, lastResult, shareRight, shareBinomial;
    QList<bool> passed;
    // Each question of the tickets: the model's chance of it, and the answer.
    QList<double> questionChance;
    QList<bool> questionRight;
};

qint64 msAt(double day)
{
    return qint64(day * MsPerDay);
}

void simulate(QRandomGenerator &random, int weeks, Forecasts &forecasts)
{
    Candidate candidate(random);
    QList<int> counts;
    QList<int> askable;
    for (int q = 1; q <= Questions; ++q) {
        counts.append(candidate.answers(q));
        askable.append(q);
    }
    MemoryModel model(counts);
    std::array<int, TicketCount + 1> lastResult {}; // 0 none, 1 failed, 2 passed
    int answered = 0;
    int right = 0;
    int tests = 0;
    int passes = 0;
    const double studyShare = 0.4 + 0.5 * random.generateDouble();
    for (int day = 0; day < 7 * weeks; ++day) {
        double at = day + 18 * HourDays;
        if (random.generateDouble() < studyShare) {
            const ReviewPlan plan = reviewPlan(model, askable, QDateTime::fromMSecsSinceEpoch(msAt(at), Qt::UTC));
            for (int question : plan.questions().first(qMin(qsizetype(ReviewPerDay), plan.questions().size()))) {
                at += 1.0 / (24 * 60);
                const bool r = candidate.answer(question, at);
                model.record(question, r, msAt(at));
                ++answered;
                right += r;
            }
        }
        if (random.generateDouble() < 0.5) {
            const int ticket = 1 + int(random.bounded(TicketCount));
            at = day + 21 * HourDays;
            const double share = answered > 0 ? double(right) / answered : 0.5;
            forecasts.chance.append(ticketPassChance(model, ticket, msAt(at)));
            QList<double> alone;
            for (int question : ticketQuestions(ticket))
                alone.append(model.modelChance(question, msAt(at)));
            forecasts.modelAlone.append(chanceOfAtLeast(alone, PassMark));
            forecasts.lastResult.append(
                lastResult[ticket] != 0 ? lastResult[ticket] - 1 : (tests > 0 ? double(passes) / tests : 0.5));
            forecasts.shareRight.append(share);
            forecasts.shareBinomial.append(chanceOfAtLeast(QList<double>(QuestionsPerTest, share), PassMark));
            int ticketRight = 0;
            for (int question : ticketQuestions(ticket)) {
                at += 1.0 / (24 * 60);
                forecasts.questionChance.append(model.chanceRight(question, msAt(at)));
                const bool r = candidate.answer(question, at);
                forecasts.questionRight.append(r);
                model.record(question, r, msAt(at));
                ticketRight += r;
                ++answered;
                right += r;
            }
            const bool passed = ticketRight >= PassMark;
            forecasts.passed.append(passed);
            lastResult[ticket] = passed ? 2 : 1;
            ++tests;
            passes += passed;
        }
    }
}

double brier(const QList<double> &p, const QList<bool> &y)
{
    double sum = 0;
    for (qsizetype i = 0; i < p.size(); ++i)
        sum += (p[i] - y[i]) * (p[i] - y[i]);
    return sum / double(p.size());
}

// Ten bins of equal width; each bin's gap between its mean forecast and its
// share passed, weighed by how many forecasts fall in it.
double calibrationError(const QList<double> &p, const QList<bool> &y)
{
    constexpr int Bins = 10;
    std::array<double, Bins> forecast {}, outcome {};
    std::array<int, Bins> count {};
    for (qsizetype i = 0; i < p.size(); ++i) {
        const int bin = std::min(Bins - 1, int(p[i] * Bins));
        forecast[bin] += p[i];
        outcome[bin] += y[i];
        ++count[bin];
    }
    double error = 0;
    for (int bin = 0; bin < Bins; ++bin) {
        if (count[bin] > 0)
            error += std::abs(forecast[bin] - outcome[bin]) / double(p.size());
    }
    return error;
}

// The forecasts by tenths: how many, their mean, the share passed.
void printBins(QTextStream &out, const QList<double> &p, const QList<bool> &y)
{
    for (int bin = 0; bin < 10; ++bin) {
        int n = 0;
        double forecast = 0, outcome = 0;
        for (qsizetype i = 0; i < p.size(); ++i) {
            if (std::min(9, int(p[i] * 10)) == bin) {
                ++n;
                forecast += p[i];
                outcome += y[i];
            }
        }
        if (n > 0)
            out << QStringLiteral("  %1-%2 %: %3 tickets, forecast %4, passed %5\n")
                       .arg(bin * 10)
                       .arg(bin * 10 + 10)
                       .arg(n, 5)
                       .arg(forecast / n, 0, 'f', 3)
                       .arg(outcome / n, 0, 'f', 3);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const int candidates = arguments.size() > 1 && arguments[1].toInt() > 0 ? arguments[1].toInt() : 300;
    const int weeks = arguments.size() > 2 && arguments[2].toInt() > 0 ? arguments[2].toInt() : 8;
    if (arguments.size() > 3 && arguments[3].toDouble() > 0)
        Fade = arguments[3].toDouble();
    if (arguments.size() > 4 && arguments[4].toInt() > 0)
        ReviewPerDay = arguments[4].toInt();

    QRandomGenerator random(2012);
    Forecasts forecasts;
    for (int c = 0; c < candidates; ++c)
        simulate(random, weeks, forecasts);

    QTextStream out(stdout);
    const double passed = brier(QList<double>(forecasts.passed.size(), 0.0), forecasts.passed);
    out << "candidates " << candidates << ", weeks " << weeks << ", fade " << Fade << ", questions a day "
        << ReviewPerDay << ", tickets taken " << forecasts.passed.size() << ", passed "
        << QString::number(100 * passed, 'f', 1) << " %\n";
    out << QStringLiteral("%1 %2 %3\n")
               .arg(QStringLiteral("forecast"), -32)
               .arg(QStringLiteral("Brier"), 8)
               .arg(QStringLiteral("ECE"), 8);
    const auto line = [&](const char *name, const QList<double> &p) {
        out << QStringLiteral("%1 %2 %3\n")
                   .arg(QString::fromLatin1(name), -32)
                   .arg(brier(p, forecasts.passed), 8, 'f', 4)
                   .arg(calibrationError(p, forecasts.passed), 8, 'f', 4);
    };
    line("chance to pass (FSRS-6)", forecasts.chance);
    line("(FSRS-6 alone, not set right)", forecasts.modelAlone);
    line("the ticket's last result", forecasts.lastResult);
    line("share right so far", forecasts.shareRight);
    line("binomial of the share right", forecasts.shareBinomial);
    out << QStringLiteral("%1 %2 %3\n")
               .arg(QStringLiteral("(each question of the tickets)"), -32)
               .arg(brier(forecasts.questionChance, forecasts.questionRight), 8, 'f', 4)
               .arg(calibrationError(forecasts.questionChance, forecasts.questionRight), 8, 'f', 4);
    if (arguments.contains(QStringLiteral("--bins")))
        printBins(out, forecasts.chance, forecasts.passed);
    return 0;
}
