// taigus-class against a real server: its calls and exit codes, init on a
// new, an older and a newer schema, and the report as the administrator, a
// teacher and a candidate read it.

#include "serverconnection.h"
#include "serverfixture.h"
#include "serverschema.h"

#include <QTest>

namespace {

using server::Run;

const QString Server = QStringLiteral("--server");

// The connection words go in front of the caller's words, so an empty list gives a call that names
// a server and no command, which the "no command" row of calls_data relies on. The input is what
// the program reads from its standard input, such as the password line of the add commands.
Run asAdmin(const QStringList &args, const QByteArray &input = {})
{
    return server::taigusClass(QStringList{Server, server::adminConninfo()} + args, server::adminPassword(), input);
}

// The password is worked out from the name by passwordOf, so the person must have been added with
// that same password, as setUpClass does for its four people.
Run as(const QString &person, const QStringList &args, const QByteArray &input = {})
{
    return server::taigusClass(QStringList{Server, server::conninfo(person)} + args, server::passwordOf(person),
                               input);
}

// Runs the statements under the person's own login, so the rows are stored as theirs. A failed
// QVERIFY2 marks the test as failed but returns from this helper alone: the caller goes on to its
// next line.
void psqlAs(const QString &person, const QString &sql)
{
    const Run run = server::psql(server::conninfo(person), server::passwordOf(person), sql);
    QVERIFY2(run.status == 0, qPrintable(run.err));
}

// One finished test as an INSERT that ends in a semicolon, so that several can be joined into one
// psql call. The candidate column is left out, and the reports then show the row under whoever ran
// the statement. A ticket of 0 becomes an SQL NULL, as for the marathon.
QString testRow(const QString &kind, int ticket, int right, bool passed, int minutesAgo)
{
    // The first arg call fills %1 and %2 together, and each later one fills the lowest marker
    // left. With right 9, passed false and minutesAgo 30, the tail reads "9, 400, false, now() -
    // interval '30 minutes'". Both length and answered are fixed at 12, which is where the "из 12"
    // of the reports comes from.
    return QStringLiteral("INSERT INTO taigus.tests (id, bank, bank_name, kind, ticket, length, answered, right_count,"
                          " seconds, passed, ended_at) VALUES (gen_random_uuid(), 'h', 'demo.tgq', '%1', %2, 12, 12,"
                          " %3, 400, %4, now() - interval '%5 minutes');")
        .arg(kind, ticket ? QString::number(ticket) : QStringLiteral("NULL"))
        .arg(right)
        .arg(passed ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(minutesAgo);
}

// One wrong answer as an INSERT ending in a semicolon. Both ids are new at each run, so calling it
// twice with the same question stores two rows; the reports use that to show that people are
// counted and not rows.
QString missed(const QString &question, int number)
{
    return QStringLiteral("INSERT INTO taigus.answers (id, test, bank, bank_name, question, number, ticks, is_right,"
                          " seconds, answered_at) VALUES (gen_random_uuid(), gen_random_uuid(), 'h', 'demo.tgq',"
                          " '%1', %2, '01', false, 9, now());")
        .arg(question)
        .arg(number);
}

} // namespace

// Qt Test runs the slots in the order they are declared, and they share one class on the server.
// The report slots compare whole outputs with the rows stored by initTestCase, so a slot or data
// row before them must not add a person or a test to that class: a person with no tests is listed
// too.
class ClassCommand : public QObject
{
    Q_OBJECT

private slots:
    // Stores the rows from which the expected reports are worked out. The minutes matter more than
    // the order of the inserts: bob's 8 is inserted after his 10 but ended 25 minutes ago against
    // 20, so his last result is 10. A failure here makes Qt Test skip the other slots.
    void initTestCase()
    {
        server::setUpClass();
        const QString anna = QStringLiteral("anna");
        // anna: ticket 1 failed, then passed; ticket 2 passed; a marathon.
        psqlAs(anna, testRow(QStringLiteral("ticket"), 1, 9, false, 30) + testRow(QStringLiteral("ticket"), 1, 11, true, 20)
                         + testRow(QStringLiteral("ticket"), 2, 12, true, 10)
                         + testRow(QStringLiteral("marathon"), 0, 200, false, 5)
                         + missed(QStringLiteral("q-a"), 14) + missed(QStringLiteral("q-a"), 14)
                         + missed(QStringLiteral("q-b"), 3));
        // bob: ticket 1 failed twice, the later better.
        psqlAs(QStringLiteral("bob"), testRow(QStringLiteral("ticket"), 1, 10, false, 20)
                                          + testRow(QStringLiteral("ticket"), 1, 8, false, 25)
                                          + missed(QStringLiteral("q-a"), 14));
        // carol, of the other group.
        psqlAs(QStringLiteral("carol"),
               testRow(QStringLiteral("ticket"), 1, 12, true, 15) + missed(QStringLiteral("q-c"), 40));
    }

    // Each row is one call of the program. Status 2 stands for a call that cannot be carried out
    // as written, and status 1 for one turned down by the server or by the rules of the class. All
    // the rows that add a person are expected to fail, which keeps the class as initTestCase left
    // it.
    void calls_data()
    {
        QTest::addColumn<QString>("person"); // empty: the administrator
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said"); // in the output or the error

        // The words hold Cyrillic group names, so they are read as UTF-8.
        const auto args = [](std::initializer_list<const char *> words) {
            QStringList list;
            for (const char *word : words)
                list << QString::fromUtf8(word);
            return list;
        };
        QTest::newRow("help") << QString() << args({"--help"}) << QByteArray() << 0 << "Код выхода";
        QTest::newRow("no command") << QString() << QStringList() << QByteArray() << 2 << "не указана команда";
        QTest::newRow("unknown command") << QString() << args({"drop"}) << QByteArray() << 2 << "неизвестная команда";
        QTest::newRow("unknown option") << QString() << args({"report", "--pdf"}) << QByteArray() << 2
                                        << "неизвестный параметр --pdf";
        QTest::newRow("no group") << QString() << args({"add-candidate", "dan", "--password-stdin"})
                                  << QByteArray("x\n") << 2 << "не указана группа";
        QTest::newRow("password not from stdin") << QString() << args({"add-candidate", "dan", "--group", "9А"})
                                                 << QByteArray() << 2 << "--password-stdin";
        // Unlike the row before, the option is given but the standard input is empty, so the
        // failure has to come from reading the password and not from parsing the words.
        QTest::newRow("no password given") << QString()
                                           << args({"add-candidate", "dan", "--group", "9А", "--password-stdin"})
                                           << QByteArray() << 2 << "пароль не прочитан";
        // PostgreSQL cuts an identifier to 63 bytes, so a longer name would end up as a different
        // role. The 64 letters here take one byte each and are one byte over the limit.
        QTest::newRow("name too long") << QString()
                                       << QStringList{QStringLiteral("add-teacher"), QString(64, QLatin1Char('n')),
                                                      QStringLiteral("--group"), QStringLiteral("9А"),
                                                      QStringLiteral("--password-stdin")}
                                       << QByteArray("x\n") << 2 << "длиннее 63 байт";
        QTest::newRow("name given to report") << QString() << args({"report", "anna"}) << QByteArray() << 2
                                              << "лишний аргумент";
        // This name and the two after it exist before the call: a role outside the class, then
        // anna and bob as setUpClass added them. The password line is given each time, so the name
        // is what the program has left to object to.
        QTest::newRow("a name that is not the class's")
            << QString() << args({"add-candidate", "taigus_admin", "--group", "9А", "--password-stdin"})
            << QByteArray("x\n") << 1 << "уже есть на сервере и не из класса";
        QTest::newRow("a candidate as a teacher")
            << QString() << args({"add-teacher", "anna", "--group", "9А", "--password-stdin"}) << QByteArray("x\n")
            << 1 << "в другой роли";
        QTest::newRow("a candidate into a second group")
            << QString() << args({"add-candidate", "bob", "--group", "9Б", "--password-stdin"}) << QByteArray("x\n")
            << 1 << "уже учится в другой группе";
        // From here on the calls are well formed but made under a candidate's or a teacher's
        // login. The expected text says that the server refused, so the right to do this is
        // decided there and not by the program's own checks.
        QTest::newRow("a candidate runs init") << "anna" << args({"init"}) << QByteArray() << 1 << "Сервер отказал";
        QTest::newRow("a candidate adds a candidate")
            << "anna" << args({"add-candidate", "eve", "--group", "9А", "--password-stdin"}) << QByteArray("x\n") << 1
            << "Сервер отказал";
        QTest::newRow("a candidate asks for the report") << "anna" << args({"report"}) << QByteArray() << 1
                                                         << "Сервер отказал";
        QTest::newRow("a teacher adds a candidate")
            << "olga" << args({"add-candidate", "eve", "--group", "9А", "--password-stdin"}) << QByteArray("x\n") << 1
            << "Сервер отказал";
    }

    void calls()
    {
        QFETCH(QString, person);
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, status);
        QFETCH(QString, said);
        // An empty person stands for the administrator, whose login does not come from passwordOf.
        const Run run = person.isEmpty() ? asAdmin(args, input) : as(person, args, input);
        // The text is checked before the status, so that a failing row prints what the program
        // said and not just two numbers. Help goes to one stream and errors to another, hence the
        // search in both.
        QVERIFY2(run.out.contains(said) || run.err.contains(said), qPrintable(run.out + run.err));
        QCOMPARE(run.status, status);
        // Every failure has to begin its error stream with the program's name and the word for
        // error, whatever the cause.
        if (status != 0)
            QVERIFY2(run.err.startsWith(QStringLiteral("taigus-class: ошибка: ")), qPrintable(run.err));
    }

    // The first row reaches the server and is turned down, so it ends with status 1. The other two
    // get no answer from a server, one because nothing is expected to listen on port 1 and one
    // because the bracket in the address is never closed, and end with status 2.
    void serverNotReached_data()
    {
        QTest::addColumn<QString>("conninfo");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        QTest::newRow("wrong password") << server::adminConninfo() << QStringLiteral("nope") << 1
                                        << QStringLiteral("Сервер не принял имя или пароль");
        QTest::newRow("no server") << QStringLiteral("host=127.0.0.1 port=1 dbname=taigus") << QString() << 2
                                   << QStringLiteral("Сервер недоступен");
        QTest::newRow("unreadable uri") << QStringLiteral("postgresql://[bad") << QString() << 2
                                        << QStringLiteral("не читается");
    }

    void serverNotReached()
    {
        QFETCH(QString, conninfo);
        QFETCH(QString, password);
        QFETCH(int, status);
        QFETCH(QString, said);
        const Run run = server::taigusClass({Server, conninfo, QStringLiteral("report")}, password);
        QVERIFY2(run.err.contains(said), qPrintable(run.err));
        QCOMPARE(run.status, status);
    }

    // The same server reached through a URI, its password in the URI's query.
    void uri()
    {
        // The authority part carries the login and the port, while the host parameter of the query
        // carries TAIGUS_PG_HOST: a socket directory has slashes, which could not stand unescaped
        // before the path.
        const QString uri = QStringLiteral("postgresql://olga@%1:%2/taigus?host=%3")
                                .arg(QStringLiteral("localhost"), server::env("TAIGUS_PG_PORT"),
                                     server::env("TAIGUS_PG_HOST"));
        const Run run = server::taigusClass({Server, uri, QStringLiteral("report")}, server::passwordOf(QStringLiteral("olga")));
        QVERIFY2(run.status == 0, qPrintable(run.err));
        // These are the numbers the key=value form gives for anna in reportText, so both ways of
        // naming the server lead to the same class.
        QVERIFY(run.out.contains(QStringLiteral("anna: тестов — 4, сдано — 2")));
    }

    // Works in a database of its own, so that the changed version number and the extra answer do
    // not reach the class the other slots read. One init upgrades, the next finds nothing to do,
    // and the last meets a version it does not know; each step builds on the state the one before
    // left.
    void initOnOlderAndNewerSchemas()
    {
        // A database cannot be created from a connection to itself, so this call connects to the
        // server's postgres database.
        const Run made = server::psql(server::adminConninfo(QStringLiteral("postgres")), server::adminPassword(),
                                      QStringLiteral("CREATE DATABASE older"));
        QVERIFY2(made.status == 0, qPrintable(made.err));
        const QString older = server::adminConninfo(QStringLiteral("older"));
        {
            // The handle lives in an inner block because Qt wants no QSqlDatabase of a connection
            // left when removeDatabase is called; otherwise it warns that the connection is still
            // in use.
            QSqlDatabase db = openServer(QStringLiteral("older"), {older, server::adminPassword()});
            // Stops the upgrade at version 1, which gives init an older schema to start from. The
            // check that follows makes sure the later "с версии 1" is about a real upgrade.
            upgradeServerSchema(db, 1);
            QCOMPARE(serverSchemaVersion(db), 1);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("older"));
        const auto psqlOlder = [&](const QString &sql) {
            return server::psql(older, server::adminPassword(), sql);
        };
        // Stored while the schema is still at version 1, to be looked for after the upgrade.
        QCOMPARE(psqlOlder(missed(QStringLiteral("kept"), 5)).status, 0);
        const auto init = [&] {
            return server::taigusClass({Server, older, QStringLiteral("init")}, server::adminPassword());
        };

        Run run = init();
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QStringLiteral("Схема класса обновлена с версии 1 до %1.\n").arg(ServerSchemaVersion));
        // The program's message is not taken as proof: the index is looked up in the server's own
        // catalogue, and then the answer stored under version 1 is read back.
        QCOMPARE(psqlOlder(QStringLiteral("SELECT indexname FROM pg_indexes WHERE indexname = 'answers_missed'"))
                     .out.trimmed(),
                 QStringLiteral("answers_missed"));
        QCOMPARE(psqlOlder(QStringLiteral("SELECT question FROM taigus.answers")).out.trimmed(), QStringLiteral("kept"));

        // A second init has to succeed without changing the schema, so running it again by mistake
        // does no harm.
        run = init();
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QStringLiteral("Схема класса уже готова (версия %1).\n").arg(ServerSchemaVersion));

        // The version is set by hand to a number above ServerSchemaVersion. An init that took any
        // difference for an older schema would try to upgrade here; it has to stop with status 1
        // instead.
        QCOMPARE(psqlOlder(QStringLiteral("UPDATE taigus.schema_version SET version = 99")).status, 0);
        run = init();
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(QStringLiteral("новее этой программы")), qPrintable(run.err));
    }

    // The expected files are put together from shared pieces, so a change to a row in initTestCase
    // has to be carried into each piece that counts it.
    void reportCsv_data()
    {
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("csv");

        const QString head = QStringLiteral("группа,кандидат,банк,билет,тестов,сдано,последний,лучший,вопросов\r\n");
        // Each candidate has a line of totals with bank and ticket left empty, then one line for
        // each ticket. For anna the totals are 4 and 2: three ticket tests and the marathon, two
        // of them passed. The marathon counts there but has no line of its own. Her ticket 1 gives
        // 2 tests, 1 passed, last 11, best 11, of 12 questions.
        const QString group9a = QStringLiteral("\"9А\",\"anna\",,,4,2,,,\r\n"
                                               "\"9А\",\"anna\",\"demo.tgq\",1,2,1,11,11,12\r\n"
                                               "\"9А\",\"anna\",\"demo.tgq\",2,1,1,12,12,12\r\n"
                                               "\"9А\",\"bob\",,,2,0,,,\r\n"
                                               "\"9А\",\"bob\",\"demo.tgq\",1,2,0,10,10,12\r\n");
        const QString group9b = QStringLiteral("\"9Б\",\"carol\",,,1,1,,,\r\n"
                                               "\"9Б\",\"carol\",\"demo.tgq\",1,1,1,12,12,12\r\n");
        // The leading line break leaves an empty line between the two tables of the file.
        const QString hardHead = QStringLiteral("\r\nместо,банк,номер,ошиблись кандидатов,вопрос\r\n");
        // The fourth column counts candidates: q-a was missed twice by anna and once by bob, three
        // rows but two people. The place starts at 1 and follows that count downwards.
        const QString hard9a = QStringLiteral("1,\"demo.tgq\",14,2,\"q-a\"\r\n2,\"demo.tgq\",3,1,\"q-b\"\r\n");
        // Here q-b and q-c tie at one candidate, and number 3 is expected before number 40.
        QTest::newRow("administrator, every group")
            << QString() << QString()
            << head + group9a + group9b + hardHead
                   + QStringLiteral("1,\"demo.tgq\",14,2,\"q-a\"\r\n2,\"demo.tgq\",3,1,\"q-b\"\r\n"
                                    "3,\"demo.tgq\",40,1,\"q-c\"\r\n");
        // The group narrows the second table as well, so q-c, third for the whole class, takes
        // first place.
        QTest::newRow("administrator, one group")
            << QString() << QStringLiteral("9Б") << head + group9b + hardHead
                   + QStringLiteral("1,\"demo.tgq\",40,1,\"q-c\"\r\n");
        QTest::newRow("teacher, own groups") << QStringLiteral("olga") << QString() << head + group9a + hardHead + hard9a;
        // Asking for a group she does not teach is no error: olga gets both headings with no rows
        // under them, and status 0.
        QTest::newRow("teacher, another group") << QStringLiteral("olga") << QStringLiteral("9Б") << head + hardHead;
    }

    void reportCsv()
    {
        QFETCH(QString, person);
        QFETCH(QString, group);
        QFETCH(QString, csv);
        QStringList args{QStringLiteral("report"), QStringLiteral("--csv")};
        if (!group.isEmpty())
            args << QStringLiteral("--group") << group;
        const Run run = person.isEmpty() ? asAdmin(args) : as(person, args);
        QVERIFY2(run.status == 0, qPrintable(run.err));
        // The whole output is compared, so the order of the rows, the quoting and the CR LF line
        // ends are all part of the test.
        QCOMPARE(run.out, csv);
    }

    // The same rows as the CSV for olga, in words. The marathon again counts in the total of 4
    // without a line of its own, and the noun changes with the number: 2 кандидата, 1 кандидат.
    void reportText()
    {
        const Run run = as(QStringLiteral("olga"), {QStringLiteral("report")});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QCOMPARE(run.out, QStringLiteral("Группа «9А»\n"
                                         "anna: тестов — 4, сдано — 2\n"
                                         "  demo.tgq, билет 1: тестов — 2, сдано — 1, последний — 11 из 12, лучший — 11 из 12\n"
                                         "  demo.tgq, билет 2: тестов — 1, сдано — 1, последний — 12 из 12, лучший — 12 из 12\n"
                                         "bob: тестов — 2, сдано — 0\n"
                                         "  demo.tgq, билет 1: тестов — 2, сдано — 0, последний — 10 из 12, лучший — 10 из 12\n"
                                         "\n"
                                         "Трудные вопросы класса (сколько кандидатов ошиблись):\n"
                                         "  1. demo.tgq, вопрос № 14 — 2 кандидата\n"
                                         "  2. demo.tgq, вопрос № 3 — 1 кандидат\n"));
    }

    // Last, as it adds a group: a name that would break a statement built
    // from it is only a name, and its person logs in by it.
    void oddNamesAreNames()
    {
        // The single quote would end an SQL string and the double quote an SQL identifier, so the
        // name tries both places a statement could hold it.
        const QString odd = QStringLiteral("o'hara\"; DROP TABLE taigus.answers; --");
        const Run added = asAdmin({QStringLiteral("add-candidate"), odd, QStringLiteral("--group"),
                                   QStringLiteral("'; DROP SCHEMA taigus CASCADE; --"),
                                   QStringLiteral("--password-stdin")},
                                  server::passwordOf(odd).toUtf8() + '\n');
        QVERIFY2(added.status == 0, qPrintable(added.err));
        // The login goes through quoted, which escapes the single quote for libpq. The expected
        // answer is the full name followed by "|0": the role was made under exactly this name, and
        // the answers table is still there to be counted.
        const Run who = server::psql(server::conninfo(odd), server::passwordOf(odd),
                                     QStringLiteral("SELECT current_user, count(*) FROM taigus.answers"));
        QVERIFY2(who.status == 0, qPrintable(who.err));
        QCOMPARE(who.out.trimmed(), odd + QStringLiteral("|0"));
        const Run report = asAdmin({QStringLiteral("report"), QStringLiteral("--csv")});
        QCOMPARE(report.status, 0);
        // In the CSV a double quote inside a field is doubled, so the name's single one appears
        // twice, while the group has none and is just wrapped. The line also shows that a
        // candidate with no tests is listed.
        QVERIFY(report.out.contains(QStringLiteral("\"'; DROP SCHEMA taigus CASCADE; --\",\"o'hara\"\"; DROP")));
    }
};

QTEST_GUILESS_MAIN(ClassCommand)
#include "tst_classcommand.moc"
