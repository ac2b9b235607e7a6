// taigus-check: reads a question bank the way the trainer does and lists
// everything in it that the trainer would read wrongly, for the bank's author.

#include "bankerror.h"
#include "bankformat.h"
#include "bankloader.h"
#include "bankvalidator.h"
#include "bankwarnings.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

enum Status { Clean = 0, HasProblems = 1, Unusable = 2 };

const auto Help = QStringLiteral("Использование: taigus-check ФАЙЛ\n"
                                 "Проверяет банк вопросов так, как его прочтёт тренажёр, и выводит каждую ошибку\n"
                                 "в виде «ФАЙЛ:СТРОКА: сообщение».\n"
                                 "\n"
                                 "Формат банка: на каждый вопрос по порядку, начиная с 1, раздел из строк\n"
                                 "  [7]                  заголовок: номер вопроса в квадратных скобках\n"
                                 "  que=Текст вопроса    одной строкой\n"
                                 "  1=Первый ответ       от %2 до %3 ответов, номера по порядку\n"
                                 "  2=Второй ответ\n"
                                 "  res=1 0              ключ: на каждый ответ 1 (верный) или 0, через пробел\n"
                                 "  (пустая строка)\n"
                                 "После последнего раздела стоит заголовок следующего номера, например [%4].\n"
                                 "Билет N — вопросы %5(N-1)+1 … %5N. В текстах нельзя писать «[» сразу перед\n"
                                 "цифрой, цифру сразу перед «=» и «res=».\n"
                                 "Сохраняйте банк в UTF-8 с меткой BOM (или в кодировке %1).\n"
                                 "\n"
                                 "Код выхода: 0 — ошибок нет (предупреждения возможны), 1 — есть ошибки,\n"
                                 "2 — файл не прочитан или неверный вызов.\n");

void write(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

struct Report
{
    int line;
    QString text;
};

int run(const QString &path, const QString &shownName)
{
    LoadedBank bank;
    try {
        bank = LoadBank(path);
    } catch (const BankError &error) {
        write(stderr, QStringLiteral("taigus-check: %1\n").arg(error.message()));
        return Unusable;
    }
    const BankCheck check = ValidateBank(bank.text);
    const QList<BankWarning> warnings = bankWarnings(bank, check);

    // Problems before warnings on the same line.
    std::vector<Report> reports;
    for (const BankProblem &problem : check.problems)
        reports.push_back({problem.line, problem.message});
    for (const BankWarning &warning : warnings)
        reports.push_back({warning.line, QStringLiteral("предупреждение: ") + warning.message});
    std::stable_sort(reports.begin(), reports.end(), [](const Report &a, const Report &b) { return a.line < b.line; });

    QString out;
    for (const Report &report : reports)
        out += QStringLiteral("%1:%2: %3\n").arg(shownName).arg(report.line).arg(report.text);
    const int tickets = check.usableTicketCount();
    if (check.problemTotal == 0)
        out += QStringLiteral("Итог: ошибок нет; вопросов — %1, исправных полных билетов — %2, предупреждений — %3.\n")
                   .arg(check.questionCount)
                   .arg(tickets)
                   .arg(warnings.size());
    else
        out += QStringLiteral("Итог: проблем — %1 (вопросов с ошибками — %2); вопросов — %3, исправных полных "
                              "билетов — %4, предупреждений — %5.\n")
                   .arg(check.problemTotal)
                   .arg(check.brokenQuestions.size())
                   .arg(check.questionCount)
                   .arg(tickets)
                   .arg(warnings.size());
    write(stdout, out);
    return check.problemTotal == 0 ? Clean : HasProblems;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);

    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        write(stdout,
            Help.arg(bankCodePage())
                .arg(MinAnswers)
                .arg(MaxAnswers)
                .arg(lastQuestionOf(TicketCount) + 1)
                .arg(QuestionsPerTicket));
        return Clean;
    }
    if (!args.isEmpty() && args.front() == QStringLiteral("--"))
        args.removeFirst();
    else if (!args.isEmpty() && args.front().startsWith(u'-') && args.front().size() > 1) {
        write(stderr,
            QStringLiteral("taigus-check: неизвестный параметр «%1»; справка: taigus-check --help\n")
                .arg(args.front()));
        return Unusable;
    }
    if (args.size() != 1) {
        write(stderr, QStringLiteral("Использование: taigus-check ФАЙЛ (справка: taigus-check --help)\n"));
        return Unusable;
    }
    return run(args.front(), args.front());
}
