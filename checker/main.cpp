// taigus-check: reads a question bank the way the trainer does and lists
// everything in it that the trainer would read wrongly, for the bank's author.

#include "bankerror.h"
#include "bankloader.h"
#include "bankvalidator.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QStringDecoder>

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
                                 "  1=Первый ответ       от 2 до 6 ответов, номера по порядку\n"
                                 "  2=Второй ответ\n"
                                 "  res=1 0              ключ: на каждый ответ 1 (верный) или 0, через пробел\n"
                                 "  (пустая строка)\n"
                                 "После последнего раздела стоит заголовок следующего номера, например [361].\n"
                                 "Билет N — вопросы 12(N-1)+1 … 12N. В текстах нельзя писать «[» сразу перед\n"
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

// Where the loader would take a UTF-8 file without a byte-order mark for
// single-byte text: the line of its first non-ASCII character, or 0.
int misreadUtf8Line(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QByteArray chunk = file.read(1 << 20);
    for (QByteArrayView mark :
        {QByteArrayView("\xEF\xBB\xBF"), QByteArrayView("\xFF\xFE"), QByteArrayView("\xFE\xFF")}) {
        if (chunk.startsWith(mark))
            return 0;
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    int line = 1;
    int firstNonAscii = 0;
    bool afterCr = false; // CR LF is one line break, as in the loader
    while (!chunk.isEmpty()) {
        // The loader stops at a NUL, so what follows is never shown.
        const qsizetype nul = chunk.indexOf('\0');
        const bool last = nul >= 0;
        if (last)
            chunk.truncate(nul);
        for (qsizetype i = 0; i < chunk.size() && firstNonAscii == 0; ++i) {
            const char c = chunk.at(i);
            if (c == '\r' || (c == '\n' && !afterCr))
                ++line;
            else if (uchar(c) >= 0x80)
                firstNonAscii = line;
            afterCr = c == '\r';
        }
        // decode() is lazy: only the conversion to QString runs the decoder.
        const QString decoded = utf8.decode(chunk);
        if (utf8.hasError() || last)
            break;
        chunk = file.read(1 << 20);
    }
    // A sequence cut off by the end waits in the decoder without counting as
    // an error until another byte comes.
    const QString tail = utf8.decode(QByteArrayView("\n", 1));
    return utf8.hasError() ? 0 : firstNonAscii;
}

// The same wording under two headers: usually a question pasted twice.
void findRepeatedWordings(QStringView text, const BankCheck &check, std::vector<Report> &out)
{
    QHash<QStringView, std::pair<int, int>> seen; // wording → line, question
    std::vector<std::pair<int, int>> headers; // line → question, for those with a header
    for (qsizetype i = 0; i < check.questionLines.size(); ++i) {
        if (check.questionLines.at(i) > 0)
            headers.emplace_back(check.questionLines.at(i), int(i) + 1);
    }
    size_t nextHeader = 0;
    int line = 0;
    int question = 0;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = text.indexOf(u"\r\n", pos);
        if (end < 0)
            end = text.size();
        ++line;
        while (nextHeader < headers.size() && headers[nextHeader].first <= line)
            question = headers[nextHeader++].second;
        const QStringView s = text.sliced(pos, end - pos);
        if (s.startsWith(u"que=") && s.size() > 4) {
            const auto it = seen.constFind(s.sliced(4));
            if (it == seen.cend()) {
                seen.insert(s.sliced(4), {line, question});
            } else {
                const QString first = it->second > 0
                    ? QStringLiteral("вопроса %1 (строка %2)").arg(it->second).arg(it->first)
                    : QStringLiteral("строки %1").arg(it->first);
                out.push_back({line, QStringLiteral("предупреждение: текст вопроса повторяет текст %1").arg(first)});
            }
        }
        pos = end + 2;
    }
}

int usableTickets(const BankCheck &check)
{
    int tickets = 0;
    for (int t = 1; t * QuestionsPerTicket <= check.questionCount; ++t)
        tickets += check.firstBrokenQuestion(t) == 0 ? 1 : 0;
    return tickets;
}

int run(const QString &path, const QString &shownName)
{
    QString text;
    try {
        text = LoadBank(path);
    } catch (const BankError &error) {
        write(stderr, QStringLiteral("taigus-check: %1\n").arg(error.message()));
        return Unusable;
    }
    const BankCheck check = ValidateBank(text);

    std::vector<Report> reports;
    for (const BankProblem &problem : check.problems)
        reports.push_back({problem.line, problem.message});
    if (const int line = misreadUtf8Line(path))
        reports.push_back({line,
            QStringLiteral("предупреждение: у файла нет метки порядка байтов (BOM), а текст "
                           "записан в UTF-8; тренажёр прочтёт его в кодировке %1, и русские "
                           "буквы станут нечитаемыми. Сохраните файл в UTF-8 с BOM")
                .arg(QLatin1StringView(TAIGUS_BANK_CODEPAGE))});
    const int tickets = usableTickets(check);
    if (check.questionCount > 0 && tickets < TicketCount) {
        QString warning = QStringLiteral("предупреждение: исправных полных билетов %1, а экзамен рассчитан на %2 "
                                         "(билет — %3 вопросов подряд)")
                              .arg(tickets)
                              .arg(TicketCount)
                              .arg(QuestionsPerTicket);
        if (const int rest = check.questionCount % QuestionsPerTicket)
            warning += QStringLiteral("; последние вопросы (%1) не составляют целого билета").arg(rest);
        reports.push_back({check.questionLines.at(check.questionCount), warning});
    }
    findRepeatedWordings(text, check, reports);
    std::stable_sort(reports.begin(), reports.end(), [](const Report &a, const Report &b) { return a.line < b.line; });

    QString out;
    for (const Report &report : reports)
        out += QStringLiteral("%1:%2: %3\n").arg(shownName).arg(report.line).arg(report.text);
    const qsizetype warnings = qsizetype(reports.size()) - check.problems.size();
    if (check.problemTotal == 0)
        out += QStringLiteral("Итог: ошибок нет; вопросов — %1, исправных полных билетов — %2, предупреждений — %3.\n")
                   .arg(check.questionCount)
                   .arg(tickets)
                   .arg(warnings);
    else
        out += QStringLiteral("Итог: проблем — %1 (вопросов с ошибками — %2); вопросов — %3, исправных полных "
                              "билетов — %4, предупреждений — %5.\n")
                   .arg(check.problemTotal)
                   .arg(check.brokenQuestions.size())
                   .arg(check.questionCount)
                   .arg(tickets)
                   .arg(warnings);
    write(stdout, out);
    return check.problemTotal == 0 ? Clean : HasProblems;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);

    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        write(stdout, Help.arg(QLatin1StringView(TAIGUS_BANK_CODEPAGE)));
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
