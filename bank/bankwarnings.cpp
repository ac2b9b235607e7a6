/*
 * Gathers the warnings for a bank that has already been checked. One step compares the usable
 * tickets with the number an exam needs, the other reads the text again for repeated wordings;
 * both append to one list, which is sorted by line at the end. The check must come from the same
 * text, since its header lines are matched against the lines counted here.
 */
#include "bankwarnings.h"

#include "bankformat.h"
#include "banklines.h"
#include "bankvalidator.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace {

using Validation::Line;
using Validation::LineReader;

void addTicketWarning(const BankCheck &check, QList<BankWarning> &out)
{
    const int tickets = check.usableTicketCount();
    if (check.questionCount == 0 || tickets >= TicketCount)
        return;
    QString text = QStringLiteral("исправных полных билетов %1, а экзамен рассчитан на %2 (билет — %3 вопросов подряд)")
                       .arg(tickets)
                       .arg(TicketCount)
                       .arg(QuestionsPerTicket);
    // The remainder is the number of questions left over: with tickets of 20, say, 47 questions
    // would leave 7.
    if (const int rest = check.questionCount % QuestionsPerTicket)
        text += QStringLiteral("; последние вопросы (%1) не составляют целого билета").arg(rest);
    // Index questionCount is the closing header, so the warning stands at its line.
    out.append({check.questionLines.at(check.questionCount), BankWarning::Kind::Tickets, text});
}

// The same wording under two headers: usually a question pasted twice.
void addRepeatedWordings(QStringView text, const BankCheck &check, QList<BankWarning> &out)
{
    // The keys are views into text, so no wording is copied.
    QHash<QStringView, std::pair<int, int>> seen; // wording → line, question
    std::vector<std::pair<int, int>> headers; // line → question, for those with a header
    for (qsizetype i = 0; i < check.questionLines.size(); ++i) {
        if (check.questionLines.at(i) > 0)
            headers.emplace_back(check.questionLines.at(i), int(i) + 1);
    }
    size_t nextHeader = 0;
    int question = 0;
    LineReader reader(text);
    Line line;
    while (reader.next(line)) {
        // Relies on headers ascending by line, which holds because question numbers rise in file
        // order. Before the first header question stays 0, and the message then names only the
        // line.
        while (nextHeader < headers.size() && headers[nextHeader].first <= line.number)
            question = headers[nextHeader++].second;
        const QStringView s = text.sliced(line.start, line.size);
        // A bare prefix is passed over, or two empty wordings would count as a repeat.
        if (!s.startsWith(WordingPrefix) || s.size() <= WordingPrefix.size())
            continue;
        const QStringView wording = s.sliced(WordingPrefix.size());
        const auto it = seen.constFind(wording);
        if (it == seen.cend()) {
            seen.insert(wording, {line.number, question});
            continue;
        }
        const QString first = it->second > 0 ? QStringLiteral("вопроса %1 (строка %2)").arg(it->second).arg(it->first)
                                             : QStringLiteral("строки %1").arg(it->first);
        out.append({line.number, BankWarning::Kind::RepeatedWording,
            QStringLiteral("текст вопроса повторяет текст %1").arg(first)});
    }
}

} // namespace

QList<BankWarning> bankWarnings(QStringView text, const BankCheck &check)
{
    QList<BankWarning> warnings;
    addTicketWarning(check, warnings);
    addRepeatedWordings(text, check, warnings);
    // Repeats are already in line order; sorting moves the ticket warning, appended first, to its
    // place among them.
    std::stable_sort(
        warnings.begin(), warnings.end(), [](const BankWarning &a, const BankWarning &b) { return a.line < b.line; });
    return warnings;
}
