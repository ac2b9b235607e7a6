// taigus-class: the administrator's and the teacher's command for a class on
// a PostgreSQL server: makes the schema and its rules, adds people, reports.
// The rules live on the server; this program only asks it.

#include "classerror.h"
#include "classreport.h"
#include "serverconnection.h"
#include "serverschema.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

namespace {

// The process exit codes, which the last lines of Usage describe to the user; the two must change
// together.
enum Status { Done = 0, Refused = 1, Unusable = 2 };

const auto Usage = QStringLiteral(
    "Использование:\n"
    "  taigus-class --server СТРОКА init\n"
    "  taigus-class --server СТРОКА add-candidate ИМЯ --group ГРУППА --password-stdin\n"
    "  taigus-class --server СТРОКА add-teacher ИМЯ --group ГРУППА --password-stdin\n"
    "  taigus-class --server СТРОКА report [--group ГРУППА] [--csv]\n"
    "Класс на сервере PostgreSQL: init готовит схему, роли и правила доступа (повторный\n"
    "запуск ничего не портит и обновляет старую схему), add-candidate и add-teacher\n"
    "заводят вход для кандидата или преподавателя группы (пароль — первая строка\n"
    "стандартного ввода; для уже записанного — новый пароль), report печатает по каждому\n"
    "кандидату тесты, сданные тесты, последний и лучший результат каждого билета, затем\n"
    "трудные вопросы класса; --csv — то же в CSV для электронной таблицы.\n"
    "\n"
    "СТРОКА — строка подключения libpq или URI: \"host=class.local dbname=taigus user=admin\",\n"
    "\"service=taigus\", \"postgresql://admin@class.local/taigus\". Пароль берётся так же,\n"
    "как у psql: ~/.pgpass, PGPASSFILE, файл служб, PGPASSWORD.\n"
    "\n"
    "Параметры:\n"
    "  -h, --help     показать эту справку и выйти\n"
    "  --version      показать версию и выйти\n"
    "\n"
    "Код выхода: 0 — сделано, 1 — сервер отказал (права, имя, схема новее программы),\n"
    "2 — неверный вызов или сервер недоступен.\n");

// Writes UTF-8 whatever the locale, so the Russian text and the CSV come out as the same bytes
// everywhere.
void write(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

// Returns the status it was given, so a caller can report and leave in one return statement.
int fail(int status, const QString &message)
{
    write(stderr, QStringLiteral("taigus-class: ошибка: %1\n").arg(message));
    return status;
}

// For mistakes in the command line itself: adds the pointer to --help, which a refusal by the
// server does not get.
int badCall(const QString &message)
{
    fail(Unusable, message);
    write(stderr, QStringLiteral("Справка: taigus-class --help\n"));
    return Unusable;
}

// What parse read. Once accepted, server and command are filled, and for the add commands name and
// group too. The password is no field here, because addPerson reads it from standard input.
struct Call
{
    QString server;
    QString command;
    QString name;
    QString group;
    bool passwordStdin = false;
    bool csv = false;
};

// The call, or the reason it is wrong.
std::optional<Call> parse(const QStringList &args, QString &problem)
{
    Call call;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        // Takes the next argument as it stands, without the test for a leading dash, and moves i
        // past it. When nothing follows, problem is set and the caller gives up.
        const auto value = [&](QString &into) {
            if (i + 1 >= args.size()) {
                problem = QStringLiteral("после %1 нужно значение").arg(arg);
                return false;
            }
            into = args[++i];
            return true;
        };
        if (arg == QLatin1StringView("--server")) {
            if (!value(call.server))
                return {};
        } else if (arg == QLatin1StringView("--group")) {
            if (!value(call.group))
                return {};
        } else if (arg == QLatin1StringView("--password-stdin")) {
            call.passwordStdin = true;
        } else if (arg == QLatin1StringView("--csv")) {
            call.csv = true;
        } else if (arg.startsWith(QLatin1Char('-'))) {
            // Comes after the known options, so whatever still starts with a dash is unknown.
            problem = QStringLiteral("неизвестный параметр %1").arg(arg);
            return {};
        } else if (call.command.isEmpty()) {
            // Words without a dash are told apart by position: the first is the command, the
            // second the name, a third is an error. Options may stand anywhere between them.
            call.command = arg;
        } else if (call.name.isEmpty()) {
            call.name = arg;
        } else {
            problem = QStringLiteral("лишний аргумент «%1»").arg(arg);
            return {};
        }
    }
    // The checks run from general to particular and stop at the first that fails, so one problem
    // is reported at a time and later ones may rely on a known command.
    const bool adds = call.command == QLatin1StringView("add-candidate")
                      || call.command == QLatin1StringView("add-teacher");
    if (call.command.isEmpty())
        problem = QStringLiteral("не указана команда: init, add-candidate, add-teacher или report");
    else if (!adds && call.command != QLatin1StringView("init") && call.command != QLatin1StringView("report"))
        problem = QStringLiteral("неизвестная команда «%1»").arg(call.command);
    else if (call.server.isEmpty())
        problem = QStringLiteral("не указан сервер: --server СТРОКА");
    else if (adds && call.name.isEmpty())
        problem = QStringLiteral("%1: не указано имя").arg(call.command);
    else if (adds && call.group.trimmed().isEmpty())
        problem = QStringLiteral("%1: не указана группа: --group ГРУППА").arg(call.command);
    else if (adds && !call.passwordStdin)
        problem = QStringLiteral("%1: пароль читается только из стандартного ввода: --password-stdin")
                      .arg(call.command);
    else if (!adds && !call.name.isEmpty())
        problem = QStringLiteral("лишний аргумент «%1»").arg(call.name);
    else if (call.command == QLatin1StringView("init") && (!call.group.isEmpty() || call.csv))
        problem = QStringLiteral("init: --group и --csv не нужны");
    else if (adds && call.csv)
        problem = QStringLiteral("%1: --csv не нужен").arg(call.command);
    // An empty result always comes with problem set, here and in the loop above; main prints it
    // without checking.
    if (!problem.isEmpty())
        return {};
    return call;
}

// PostgreSQL cuts a name at 63 bytes; a cut name would be another person.
QString nameProblem(const QString &name)
{
    // Bytes are counted, not letters: 31 Cyrillic letters take 62 bytes and pass, 32 take 64 and
    // are refused.
    if (name.toUtf8().size() > 63)
        return QStringLiteral("имя «%1» длиннее 63 байт").arg(name);
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("в имени «%1» есть управляющий символ").arg(name);
    }
    return {};
}

int init(const QSqlDatabase &db)
{
    // Asked before anything is changed, so that a login without the right gets a plain explanation
    // instead of the server's error from the middle of the upgrade.
    QSqlQuery may = runServerSql(db, QStringLiteral("SELECT has_database_privilege(current_database(), 'CREATE')"));
    if (!may.next() || !may.value(0).toBool())
        return fail(Refused, QStringLiteral("Сервер отказал: init запускает администратор базы, а у этого входа нет "
                                            "права создавать в ней схемы"));
    // Read before the upgrade only to choose the message below. upgradeServerSchema reads the
    // version again under its lock, and throws if it is newer than this program's.
    const int from = serverSchemaVersion(db);
    upgradeServerSchema(db);
    if (from == ServerSchemaVersion)
        write(stdout, QStringLiteral("Схема класса уже готова (версия %1).\n").arg(ServerSchemaVersion));
    else if (from == 0)
        write(stdout, QStringLiteral("Схема класса создана (версия %1).\n").arg(ServerSchemaVersion));
    else
        write(stdout, QStringLiteral("Схема класса обновлена с версии %1 до %2.\n").arg(from).arg(ServerSchemaVersion));
    return Done;
}

int addPerson(const QSqlDatabase &db, const Call &call)
{
    std::string line;
    // Fails at the end of input as well as on an empty first line.
    if (!std::getline(std::cin, line) || line.empty())
        return fail(Unusable, QStringLiteral("пароль не прочитан: дайте его первой строкой стандартного ввода"));
    QString password = QString::fromUtf8(line);
    // A line ended by CRLF keeps its CR after getline, and it would become part of the password. A
    // line of nothing but CR passes the first test and is caught by the next one. Spaces are kept.
    if (password.endsWith(QLatin1Char('\r')))
        password.chop(1);
    if (password.isEmpty())
        return fail(Unusable, QStringLiteral("пароль пуст"));
    // Without the schema there is no add_person to call, and the server's complaint would not tell
    // the user to run init.
    if (serverSchemaVersion(db) == 0)
        return fail(Refused, QStringLiteral("на сервере нет схемы класса: сначала taigus-class init"));
    const bool candidate = call.command == QLatin1StringView("add-candidate");
    // One statement, so if the function raises an error, a role it has just created is undone too.
    // For a person already in the class it sets the new password and leaves an existing row alone.
    // The group is trimmed, so stray spaces do not make a second group.
    runServerSql(db, QStringLiteral("SELECT taigus.add_person(?, ?, ?, ?)"),
                 {call.name, password, call.group.trimmed(),
                  candidate ? QStringLiteral("candidate") : QStringLiteral("teacher")});
    // Reached only when the server accepted, as runServerSql throws otherwise. Both values go into
    // one arg() call, so a %2 inside a name is not taken for a placeholder.
    write(stdout, (candidate ? QStringLiteral("Кандидат %1 записан в группу «%2».\n")
                             : QStringLiteral("Преподаватель %1 ведёт группу «%2».\n"))
                      .arg(call.name, call.group.trimmed()));
    return Done;
}

// Prints the class's results as text or CSV. Without --group the reader gets an empty group name.
int report(const QSqlDatabase &db, const Call &call)
{
    if (serverSchemaVersion(db) == 0)
        return fail(Refused, QStringLiteral("на сервере нет схемы класса: сначала taigus-class init"));
    const ClassReport report = readClassReport(db, call.group.trimmed());
    write(stdout, call.csv ? classReportCsv(report) : classReportText(report));
    return Done;
}

} // namespace

int main(int argc, char *argv[])
{
    // Must exist before the connection is opened, since Qt finds the SQL driver plugin through the
    // application object.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // Looked for before parsing, so help and version work without a server or a command.
    if (args.contains(QLatin1StringView("-h")) || args.contains(QLatin1StringView("--help"))) {
        write(stdout, Usage);
        return Done;
    }
    if (args.contains(QLatin1StringView("--version"))) {
        write(stdout, QStringLiteral("taigus-class %1\n").arg(QLatin1StringView(TAIGUS_VERSION)));
        return Done;
    }
    QString problem;
    const std::optional<Call> call = parse(args, problem);
    if (!call)
        return badCall(problem);
    // The prefix is enough, as parse lets through only two commands that begin with it.
    if (call->command.startsWith(QLatin1StringView("add-"))) {
        const QString bad = nameProblem(call->name);
        if (!bad.isEmpty())
            return badCall(bad);
    }

    try {
        // The result is dropped; only the exception matters. Caught here, an unreadable conninfo
        // is a wrong call with status 2, while the same Refused fault from openServer below would
        // end as status 1.
        connectionOptions(call->server);
    } catch (const ClassError &error) {
        return badCall(error.message());
    }

    int status = Done;
    {
        // The handle lives only inside this block. removeDatabase below needs every copy of it and
        // every query gone, or Qt warns that the connection is still in use.
        try {
            const QSqlDatabase db = openServer(QStringLiteral("taigus-class"), {call->server, {}});
            if (call->command == QLatin1StringView("init"))
                status = init(db);
            else if (call->command == QLatin1StringView("report"))
                status = report(db, *call);
            else
                status = addPerson(db, *call);
        } catch (const ClassError &error) {
            // A wrong password counts as the server's refusal, status 1; an unreachable server
            // gives 2.
            const bool refused = error.fault() == ClassError::Fault::Refused || error.fault() == ClassError::Fault::Password;
            status = fail(refused ? Refused : Unusable, error.message());
        }
    }
    // The false only looks the connection up, so a failed login is not tried again here. The
    // temporary handle is gone by the end of the line, before the removal.
    QSqlDatabase::database(QStringLiteral("taigus-class"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("taigus-class"));
    return status;
}
