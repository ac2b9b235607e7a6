// taigus-check: reads question banks the way the trainer does and lists
// everything in them that the trainer would read wrongly, for their authors.
// The judging is the bank library's, the pictures' the pictures library's
// and the measuring of long texts the textfit library's; this program only
// prints them.

#include "authorwarnings.h"
#include "bankerror.h"
#include "bankloader.h"
#include "bankvalidator.h"
#include "diagnosticline.h"
#include "fontsubstitutes.h"
#include "formathelp.h"
#include "picturefile.h"
#include "pictureloader.h"
#include "picturesurvey.h"
#include "problemwording.h"
#include "questionbank.h"
#include "repeatedfindings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

namespace {

enum Status { Clean = 0, HasProblems = 1, Unusable = 2 };

const auto StandardInput = QStringLiteral("-");
const auto StandardInputName = QStringLiteral("<stdin>");

// The help: this usage, the bank format, then the exit status.
const auto Usage
    = QStringLiteral("Использование: taigus-check [ПАРАМЕТР]… ФАЙЛ…\n"
                     "Проверяет банки вопросов так, как их прочтёт тренажёр, и выводит каждую ошибку\n"
                     "и каждое предупреждение в виде\n"
                     "  ФАЙЛ:СТРОКА:СТОЛБЕЦ: ошибка: сообщение\n"
                     "  ФАЙЛ:СТРОКА: предупреждение: сообщение\n"
                     "(столбец — там, где ошибка стоит в определённом месте строки), затем итог по файлу.\n"
                     "Вместо ФАЙЛА «-» — стандартный ввод. Управляющие символы из банка выводятся\n"
                     "как \\xNN; больше %1 предупреждений одного вида в файле сводятся в одну строку.\n"
                     "Рисунки вопросов проверяются так, как их покажет тренажёр: путь ведёт от папки\n"
                     "банка, для «-» — от текущей папки.\n"
                     "\n"
                     "Параметры:\n"
                     "  -h, --help     показать эту справку и выйти\n"
                     "  --version      показать версию и выйти\n"
                     "  --             дальше только файлы\n"
                     "\n");
const auto ExitStatus = QStringLiteral("\n"
                                       "Код выхода: 0 — ошибок нет (предупреждения возможны), 1 — есть ошибки,\n"
                                       "2 — файл не прочитан или неверный вызов; для нескольких файлов — худший.\n");

// Qt notes on stderr, as it starts, that there is no XDG_RUNTIME_DIR, as in
// cron or CI runs; the checker's stderr is for its own messages.
QtMessageHandler qtHandler = nullptr;

void dropRuntimeDirNote(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.startsWith(QLatin1StringView("QStandardPaths: XDG_RUNTIME_DIR not set")))
        qtHandler(type, context, message);
}

void write(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

// Warnings in file order of each kind; past ShownPerKind of one kind,
// one line stands for the rest of that kind.
std::vector<Diagnostic> groupedWarnings(const QList<AuthorWarning> &warnings)
{
    QHash<int, int> shown;
    QHash<int, int> hidden;
    QHash<int, int> firstHiddenLine;
    std::vector<Diagnostic> out;
    for (const AuthorWarning &warning : warnings) {
        if (shown[warning.kind] < ShownPerKind) {
            ++shown[warning.kind];
            out.push_back({warning.line, 0, false, warning.message});
        } else if (hidden[warning.kind]++ == 0) {
            firstHiddenLine[warning.kind] = warning.line;
        }
    }
    for (auto it = hidden.cbegin(); it != hidden.cend(); ++it)
        out.push_back(hiddenFindings(firstHiddenLine[it.key()], it.value(), false));
    return out;
}

QString summary(const QString &file, const LoadedBank &bank, const BankCheck &check, qsizetype warnings)
{
    // Faults past the ones listed are placed in no question.
    const qsizetype inQuestions = check.problemTotal - check.problemsOutsideQuestions;
    const qsizetype outside = check.problemsOutsideQuestions + bank.faultTotal - bank.faults.size();
    QString errors;
    if (inQuestions + outside == 0) {
        errors = QStringLiteral("ошибок нет");
    } else {
        QStringList parts;
        if (inQuestions > 0)
            parts << QStringLiteral("в вопросах — %1").arg(inQuestions);
        if (outside > 0)
            parts << QStringLiteral("вне вопросов — %1").arg(outside);
        errors = QStringLiteral("ошибок — %1 (%2)").arg(inQuestions + outside).arg(parts.join(QStringLiteral(", ")));
    }
    return QStringLiteral("%1: итог: %2; вопросов — %3, из них с ошибками — %4; исправных полных билетов — %5; "
                          "предупреждений — %6; кодировка — %7.\n")
        .arg(file, errors)
        .arg(check.questionCount)
        .arg(check.brokenQuestions.size())
        .arg(check.usableTicketCount())
        .arg(warnings)
        .arg(bank.encodingDescription());
}

// The picture of every sound question, as the trainer would show it. A
// picture it cannot show is an error in its question, which is then no
// longer sound, and neither is its ticket. One whose name promises another
// format than it holds is shown all the same: a warning, one of a kind.
struct PictureFindings
{
    std::vector<Diagnostic> errors;
    std::vector<Diagnostic> misnamed;
};

PictureFindings pictureProblems(QuestionBank &bank, const QString &bankFolder)
{
    PictureFindings out;
    QList<int> broken;
    for (const Question &question : std::as_const(bank.questions)) {
        if (question.picture.isEmpty())
            continue;
        const QString path = picturePath(bankFolder, question.picture);
        const LoadedPicture picture = checkPicture(path);
        if (const QString misnamed = pictureNameMismatch(path, picture.format); !misnamed.isEmpty())
            out.misnamed.push_back(pictureFinding(question, pictureFault(path, misnamed), false));
        if (picture.error.isEmpty())
            continue;
        out.errors.push_back(pictureFinding(question, picture.error, true));
        broken << question.number;
    }
    for (int number : broken)
        bank.addProblemIn(number);
    return out;
}

// What is not text, each in the question it stands in, which it breaks.
std::vector<Diagnostic> textFaults(const LoadedBank &loaded, QuestionBank &bank)
{
    std::vector<Diagnostic> out;
    for (const TextFault &fault : loaded.faults) {
        const int question = bank.check.questionAt(fault.line);
        out.push_back({fault.line, fault.column, true, Validation::say(question, fault.message)});
        bank.addProblemIn(question);
    }
    if (loaded.faultTotal > loaded.faults.size())
        out.push_back({loaded.faults.back().line, 0, true,
            QStringLiteral("…и ещё %1 мест, где файл не является текстом")
                .arg(loaded.faultTotal - loaded.faults.size())});
    return out;
}

LoadedBank read(const QString &arg)
{
    if (arg != StandardInput)
        return readBank(arg);
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        throw BankError(QStringLiteral("Не удалось открыть стандартный ввод: %1.").arg(input.errorString()));
    return readBank(input, StandardInputName);
}

Status check(const QString &arg)
{
    const QString name = arg == StandardInput ? StandardInputName : arg;
    const QString shown = escapedForTerminal(name);
    try {
        const LoadedBank bank = read(arg);
        QuestionBank questions = readQuestions(bank.text);
        // Found first, so that the warnings count the tickets they spoil.
        std::vector<Diagnostic> diagnostics = textFaults(bank, questions);
        const PictureFindings pictures
            = pictureProblems(questions, arg == StandardInput ? QDir::currentPath() : QFileInfo(arg).absolutePath());
        const BankCheck &check = questions.check;
        const QList<AuthorWarning> warnings = authorWarnings(bank.text, questions);

        // Errors before warnings on the same line.
        for (const BankProblem &problem : check.problems)
            diagnostics.push_back({problem.line, problem.column, true, problem.message});
        diagnostics.insert(diagnostics.end(), pictures.errors.begin(), pictures.errors.end());
        const std::vector<Diagnostic> shownWarnings = groupedWarnings(warnings);
        diagnostics.insert(diagnostics.end(), shownWarnings.begin(), shownWarnings.end());
        const std::vector<Diagnostic> misnamed = cappedFindings(pictures.misnamed);
        diagnostics.insert(diagnostics.end(), misnamed.begin(), misnamed.end());
        std::stable_sort(diagnostics.begin(), diagnostics.end(),
            [](const Diagnostic &a, const Diagnostic &b) { return a.line < b.line; });

        QString out;
        for (const Diagnostic &diagnostic : diagnostics)
            out += diagnosticLine(name, diagnostic);
        out += summary(shown, bank, check, warnings.size() + qsizetype(pictures.misnamed.size()));
        write(stdout, out);
        return check.problemTotal == 0 && bank.faultTotal == 0 ? Clean : HasProblems;
    } catch (const BankError &error) {
        std::fflush(stdout);
        write(stderr, QStringLiteral("taigus-check: %1\n").arg(escapedForTerminal(error.message())));
        return Unusable;
    } catch (const std::bad_alloc &) {
        std::fflush(stdout);
        write(stderr, QStringLiteral("taigus-check: не хватило памяти, чтобы проверить «%1».\n").arg(shown));
        return Unusable;
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Read before any application exists: help, version and a bad call need no display.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    QStringList files;
    bool options = true;
    for (const QString &arg : args) {
        if (options && arg == QStringLiteral("--")) {
            options = false;
        } else if (options && (arg == QStringLiteral("--help") || arg == QStringLiteral("-h"))) {
            write(stdout, Usage.arg(ShownPerKind) + bankFormatHelp() + ExitStatus);
            return Clean;
        } else if (options && arg == QStringLiteral("--version")) {
            write(stdout, QStringLiteral("taigus-check %1\n").arg(QStringLiteral(TAIGUS_VERSION)));
            return Clean;
        } else if (options && arg.startsWith(u'-') && arg != StandardInput) {
            write(stderr,
                QStringLiteral("taigus-check: неизвестный параметр «%1»; справка: taigus-check --help\n")
                    .arg(escapedForTerminal(arg)));
            return Unusable;
        } else {
            files << arg;
        }
    }
    if (files.isEmpty()) {
        write(stderr, QStringLiteral("Использование: taigus-check ФАЙЛ… (справка: taigus-check --help)\n"));
        return Unusable;
    }
    if (files.count(StandardInput) > 1) {
        write(stderr, QStringLiteral("taigus-check: стандартный ввод «-» можно указать только один раз\n"));
        return Unusable;
    }

    // Measuring texts needs fonts but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the program's name: no file name is ever taken for a Qt option.
    int appArgc = 1;
    qtHandler = qInstallMessageHandler(dropRuntimeDirNote);
    QGuiApplication app(appArgc, argv);
    qInstallMessageHandler(qtHandler);
    installFontSubstitutes();

    Status worst = Clean;
    for (const QString &file : files)
        worst = std::max(worst, check(file));
    return worst;
}
