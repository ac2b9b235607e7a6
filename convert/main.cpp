// taigus-convert: banks from where teachers keep their questions (GIFT,
// Moodle XML, Aiken, CSV) into the trainer's format, and the trainer's banks
// out to Moodle. The reading, fitting and writing are the convert library's,
// the judging of banks the bank library's; this program only runs and prints them.

#include "bankerror.h"
#include "bankformat.h"
#include "conversion.h"
#include "csvreader.h"
#include "diagnosticline.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <new>

namespace {

// The exit codes promised in the usage text. HasProblems covers a run with errors as well as one
// that found nothing to convert; Unusable is for bad calls and for failures that end the run.
enum Status { Clean = 0, HasProblems = 1, Unusable = 2 };

// As a file argument this means stdin or stdout; it is also the one argument starting with "-"
// that is not taken for an option.
const auto StandardStream = QStringLiteral("-");
const auto Program = QStringLiteral("taigus-convert");

// The %1 is filled with the CSV header line when help is printed, so the column names are not
// repeated here.
const auto Usage
    = QStringLiteral("Использование: taigus-convert [--from ФОРМАТ] [--to ФОРМАТ] ВХОД ВЫХОД\n"
                     "Переносит вопросы из GIFT, Moodle XML, Aiken или таблицы CSV в банк тренажёра (.tgq)\n"
                     "и из банка тренажёра — в Moodle XML или GIFT.\n"
                     "\n"
                     "Форматы: gift, moodle-xml, aiken, csv, tgq (выход — tgq, moodle-xml или gift).\n"
                     "Без --from и --to формат узнаётся по расширению: .gift, .xml, .aiken, .csv, .tgq;\n"
                     "у .txt (так бывает и GIFT, и Aiken) и у «-» его нужно указать.\n"
                     "Вместо ВХОДА «-» — стандартный ввод, вместо ВЫХОДА «-» — стандартный вывод.\n"
                     "\n"
                     "Таблица CSV: первая строка называет столбцы\n"
                     "  %1\n"
                     "(разделитель «;» или «,»; кодировка UTF-8 или windows-1251); ключ — номера верных\n"
                     "ответов («1,3») или флаг 1/0 для каждого ответа («1 0 1»); рисунок — путь к файлу\n"
                     "от папки таблицы.\n"
                     "\n"
                     "В банк тренажёра вопросы ложатся по порядку, по 12 в билет. Перенос строки в тексте\n"
                     "заменяется пробелом, «1=» — «1 =», «[1» — «[ 1», «res=» — «res =» (с предупреждением);\n"
                     "вопрос меньше чем с двумя ответами или с пустым текстом не переносится (ошибка).\n"
                     "Рисунки из Moodle XML и GIFT записываются в папку ИМЯ-pictures рядом с банком\n"
                     "и проверяются так, как их покажет тренажёр.\n"
                     "Каждая ошибка и каждое предупреждение выводятся в стандартный поток ошибок в виде\n"
                     "  ВХОД:СТРОКА:СТОЛБЕЦ: ошибка: сообщение\n"
                     "  ВХОД:СТРОКА: предупреждение: сообщение\n"
                     "затем итог.\n"
                     "\n"
                     "Параметры:\n"
                     "  --from ФОРМАТ  формат входа\n"
                     "  --to ФОРМАТ    формат выхода\n"
                     "  -h, --help     показать эту справку и выйти\n"
                     "  --version      показать версию и выйти\n"
                     "  --             дальше только файлы\n"
                     "\n"
                     "Код выхода: 0 — все вопросы перенесены (предупреждения возможны), 1 — есть ошибки\n"
                     "(вопросы с ними не перенесены), 2 — файл не прочитан или не записан, неверный вызов.\n");

// Qt notes on stderr, as it starts, that there is no XDG_RUNTIME_DIR, as in
// cron or CI runs, and libpng speaks up as a damaged picture is checked; the
// converter's stderr is for its own messages, which name that picture's question.
QtMessageHandler qtHandler = nullptr;

// Matches by the start of the message and passes everything else on to the handler that was
// installed before, so qtHandler has to be set before a message gets here.
void dropOwnNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.startsWith(QLatin1StringView("QStandardPaths: XDG_RUNTIME_DIR not set"))
        && !message.startsWith(QLatin1StringView("libpng ")))
        qtHandler(type, context, message);
}

// The output is UTF-8 whatever the locale, and is written by byte count.
void write(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

// Returns the exit code so that main can report and leave in one statement. The message may quote
// arguments as typed, hence the escaping. Both values go into a single arg call, so a "%1" inside
// a quoted argument is not taken for a placeholder.
Status badCall(const QString &message)
{
    write(stderr, QStringLiteral("%1: %2; справка: taigus-convert --help\n").arg(Program, escapedForTerminal(message)));
    return Unusable;
}

// An empty bank means that nothing was written, so the count is then 0 even if some questions were
// read. The text speaks of writing as done, so call this after writeConversion has succeeded.
QString summary(const QString &input, const QString &output, const Conversion &conversion, ConvertFormat to)
{
    const ReadResult &read = conversion.read;
    const qsizetype errors = read.errorCount();
    // Diagnostics are either errors or warnings, so the warnings are what remains after the
    // errors.
    const qsizetype warnings = read.diagnostics.size() - errors;
    const qsizetype count = conversion.bank.isEmpty() ? 0 : read.questions.size();
    QString made;
    if (conversion.bank.isEmpty())
        made = QStringLiteral("ничего не записано");
    else if (output == StandardStream)
        made = QStringLiteral("записано в стандартный вывод");
    else
        made = QStringLiteral("записано в «%1»").arg(escapedForTerminal(output));
    // The folder shown is that of the first picture and stands for all of them.
    if (!conversion.pictures.isEmpty())
        made += QStringLiteral(", рисунков — %1 в папке «%2»")
                    .arg(conversion.pictures.size())
                    .arg(escapedForTerminal(QFileInfo(conversion.pictures.front().first).path()));
    QString tickets;
    // Integer division leaves out an unfinished ticket: at 12 questions a ticket, 30 questions
    // make 2 full tickets. The number is capped at TicketCount.
    if (to == ConvertFormat::Tgq && count > 0)
        tickets = QStringLiteral(" (полных билетов — %1 из %2)")
                      .arg(qMin<qsizetype>(count / QuestionsPerTicket, TicketCount))
                      .arg(TicketCount);
    return QStringLiteral("%1: итог: вопросов перенесено — %2%3; ошибок — %4; предупреждений — %5; %6.\n")
        .arg(escapedForTerminal(input))
        .arg(count)
        .arg(tickets)
        .arg(errors)
        .arg(warnings)
        .arg(made);
}

// Converts, reports, writes, then sums up. Errors in single questions do not stop the writing: the
// bank is written with the questions that could be carried over, and the exit code tells of the
// rest.
Status run(const ConversionRequest &request)
{
    const QString shownInput = request.input == StandardStream ? QStringLiteral("<stdin>") : request.input;
    try {
        const Conversion conversion = convert(request);
        QString out;
        for (const Diagnostic &diagnostic : conversion.read.diagnostics)
            out += diagnosticLine(shownInput, diagnostic);
        // Without this line, a file that yields no questions and no errors would end with exit
        // code 1 and no reason given.
        if (conversion.bank.isEmpty() && conversion.read.errorCount() == 0)
            out += QStringLiteral("%1: ошибка: в файле нет ни одного вопроса, который можно перенести\n")
                       .arg(escapedForTerminal(shownInput));
        // Diagnostics go out before the output is written, so they are seen even if
        // writeConversion throws.
        write(stderr, out);
        std::fflush(stderr);
        if (!conversion.bank.isEmpty())
            writeConversion(conversion, request.output);
        write(stderr, summary(shownInput, request.output, conversion, request.to));
        // Warnings alone still count as Clean.
        return conversion.read.errorCount() == 0 && !conversion.bank.isEmpty() ? Clean : HasProblems;
    } catch (const BankError &error) {
        // A BankError from converting or from writing ends up here, and no summary is printed
        // after it.
        write(stderr, QStringLiteral("%1: %2\n").arg(Program, escapedForTerminal(error.message())));
        return Unusable;
    } catch (const std::bad_alloc &) {
        write(stderr,
            QStringLiteral("%1: не хватило памяти, чтобы перенести «%2».\n")
                .arg(Program, escapedForTerminal(shownInput)));
        return Unusable;
    }
}

} // namespace

// Parses the arguments, settles both formats and checks the call before any Qt application exists,
// so help, version and bad calls return without starting one.
int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    QStringList files;
    QString from;
    QString to;
    // Turned off by "--", after which even names starting with "-" are files.
    bool options = true;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (options && arg == u"--") {
            options = false;
        } else if (options && (arg == u"--help" || arg == u"-h")) {
            write(stdout, Usage.arg(csvTemplateHeader()));
            return Clean;
        } else if (options && arg == u"--version") {
            write(stdout, QStringLiteral("taigus-convert %1\n").arg(QStringLiteral(TAIGUS_VERSION)));
            return Clean;
        } else if (options && (arg == u"--from" || arg == u"--to")) {
            // The format is the next argument, whatever it looks like, and ++i below consumes it;
            // this test keeps that from reading past the end.
            if (i + 1 >= args.size())
                return badCall(QStringLiteral("после «%1» нужен формат: %2").arg(arg, formatNames().join(u", ")));
            (arg == u"--from" ? from : to) = args[++i];
        } else if (options && (arg.startsWith(u"--from=") || arg.startsWith(u"--to="))) {
            (arg.startsWith(u"--from=") ? from : to) = arg.sliced(arg.indexOf(u'=') + 1);
        } else if (options && arg.startsWith(u'-') && arg != StandardStream) {
            return badCall(QStringLiteral("неизвестный параметр «%1»").arg(arg));
        } else {
            // Gets plain names, a lone "-", and everything after "--".
            files << arg;
        }
    }
    // Checked before files[0] and files[1] are used below.
    if (files.size() != 2)
        return badCall(QStringLiteral("нужны два файла, ВХОД и ВЫХОД, а указано %1").arg(files.size()));

    ConversionRequest request {files[0], {}, files[1], {}};
    // A format given by option wins over the file's extension. An empty value, as in "--from=",
    // counts as not given. A standard stream has no name to judge by, so it yields nothing and the
    // option becomes necessary.
    auto formatOf = [](const QString &given, const QString &file) -> std::optional<ConvertFormat> {
        if (!given.isEmpty())
            return formatNamed(given);
        return file == StandardStream ? std::nullopt : formatOfPath(file);
    };
    const auto source = formatOf(from, request.input);
    const auto target = formatOf(to, request.output);
    // A missing format has two causes, told apart by whether the option was given: an extension
    // that says nothing, or a format name that is not known.
    if (!source)
        return badCall(from.isEmpty()
                ? QStringLiteral("по имени «%1» формат не узнать: укажите --from (%2)")
                      .arg(request.input, formatNames().join(u", "))
                : QStringLiteral("неизвестный формат «%1»; форматы: %2").arg(from, formatNames().join(u", ")));
    if (!target)
        return badCall(to.isEmpty()
                ? QStringLiteral("по имени «%1» формат не узнать: укажите --to (tgq, moodle-xml, gift)")
                      .arg(request.output)
                : QStringLiteral("неизвестный формат «%1»; форматы: %2").arg(to, formatNames().join(u", ")));
    // These two formats can be read but not written.
    if (*target == ConvertFormat::Aiken || *target == ConvertFormat::Csv)
        return badCall(
            QStringLiteral("записать можно только в tgq, moodle-xml или gift, а не в %1").arg(formatName(*target)));
    request.from = *source;
    request.to = *target;
    // Absolute paths are compared, so a relative name and the full path of the same file are
    // recognised as one. Streams are left out, since "-" for both is a valid call.
    if (request.input != StandardStream && request.output != StandardStream
        && QFileInfo(request.input).absoluteFilePath() == QFileInfo(request.output).absoluteFilePath())
        return badCall(QStringLiteral("ВХОД и ВЫХОД — один и тот же файл «%1»").arg(request.input));

    // Pictures are checked as the trainer draws them, which needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt is shown the program name alone, so it does not look for its own options among the
    // converter's arguments. QGuiApplication keeps a reference to this variable, which therefore
    // has to outlive app.
    int appArgc = 1;
    // Installed before the application is created, because one of the notes to be dropped appears
    // during its start.
    qtHandler = qInstallMessageHandler(dropOwnNotes);
    QGuiApplication app(appArgc, argv);
    return run(request);
}
