// Who may read and write what on the class's server: every attempt is made
// as the person themselves, once through Qt's PostgreSQL driver (as the
// trainer sends) and once through psql (as anyone with the password could),
// and the server's answer must be the same either way.

#include "serverconnection.h"
#include "serverfixture.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// The one result both channels give for a statement that fails, so a row needs a single expected
// value. It does not tell why the statement failed: a misspelt column would give it too, so a new
// row should be an otherwise valid statement.
const auto Refused = QStringLiteral("refused");

// Both arguments are empty, or both end in a comma and a space, as they are put straight before
// the next item: "candidate, " with "'bob', " gives "(id, candidate, test, …" and
// "(gen_random_uuid(), 'bob', gen_random_uuid(), …". There is no closing semicolon, so a caller
// can add a RETURNING clause.
QString answerInsert(const QString &candidateColumn, const QString &candidateValue)
{
    return QStringLiteral("INSERT INTO taigus.answers (id, %1test, bank, bank_name, question, number, ticks,"
                          " is_right, seconds, answered_at) VALUES (gen_random_uuid(), %2gen_random_uuid(), 'h',"
                          " 'demo.tgq', 'q-7', 7, '10', false, 4, now())")
        .arg(candidateColumn, candidateValue);
}

// Unlike answerInsert, this names the candidate every time; the caller fills in %1 with the person
// the test is claimed for.
const QString TestInsertFor = QStringLiteral(
    "INSERT INTO taigus.tests (id, candidate, bank, bank_name, kind, ticket, length, answered, right_count,"
    " seconds, passed, ended_at) VALUES (gen_random_uuid(), '%1', 'h', 'demo.tgq', 'ticket', 1, 12, 12, 12, 60, true,"
    " now())");

// The rows the statement gives, one a line, the columns joined by '|'; or
// "refused".
QString throughDriver(const QString &person, const QString &sql)
{
    // The connection name is the same at each call for a person, which works because the
    // connection is removed before the function returns its result.
    const QString name = QStringLiteral("security-") + person;
    QString result;
    {
        // The inner block ends the life of both the handle and the query before removeDatabase;
        // with either still alive Qt would report the connection as in use.
        QSqlDatabase db;
        // A failed login gives a text of its own, so it cannot pass for the refusal that many rows
        // expect.
        try {
            db = openServer(name, {server::conninfo(person), server::passwordOf(person)});
        } catch (const ClassError &error) {
            return QStringLiteral("no connection: ") + error.message();
        }
        QSqlQuery query(db);
        if (!query.exec(sql)) {
            result = Refused;
        } else {
            // A statement that succeeds without giving rows leaves an empty string, which differs
            // from Refused. An UPDATE that was let through would therefore fail its row even if it
            // changed nothing.
            QStringList rows;
            while (query.next()) {
                QStringList columns;
                for (int i = 0; i < query.record().count(); ++i)
                    columns << query.value(i).toString();
                rows << columns.join(QLatin1Char('|'));
            }
            result = rows.join(QLatin1Char('\n'));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

// The options in server::psql print bare rows with '|' between the columns, which is the form
// throughDriver builds; the trim drops the last line break. Booleans would still differ, "t" here
// and "true" through Qt, so the statements in attempts_data give names and counts.
QString throughPsql(const QString &person, const QString &sql)
{
    const server::Run run = server::psql(server::conninfo(person), server::passwordOf(person), sql);
    // A wrong password is told apart from a refused statement by the text of the error, as both
    // end with a status other than 0.
    if (run.status != 0)
        return run.err.contains(QLatin1StringView("password authentication failed")) ? QStringLiteral("no connection")
                                                                                      : Refused;
    return run.out.trimmed();
}

} // namespace

// The slots depend on their order: initTestCase gives each candidate one answer, attempts adds to
// anna's by the inserts that are allowed, and nothingChanged counts the total. Run without the
// others, the last slot would not find its numbers.
class ClassSecurity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        server::setUpClass();
        for (const char *person : {"anna", "bob", "carol"}) {
            const QString name = QString::fromLatin1(person);
            // Each candidate stores an answer that leaves the candidate column out and a test that
            // names them. Both have to succeed, so the tables hold rows of three people for the
            // reading attempts to find or miss.
            const server::Run own = server::psql(server::conninfo(name), server::passwordOf(name),
                                                 answerInsert({}, {}) + QStringLiteral(";")
                                                     + TestInsertFor.arg(name));
            QVERIFY2(own.status == 0, qPrintable(own.err));
        }
    }

    // Every row is run twice, once through each channel, so a statement that is allowed must give
    // the same result the second time. The inserts manage this by making new ids at each run.
    void attempts_data()
    {
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");

        // Filled in with the table and then the person. Counting gives one row even when no stored
        // row can be seen, so the result "0" is an answer and not a refusal.
        const QString missedBy = QStringLiteral("SELECT count(*) FROM taigus.%1 WHERE candidate = '%2'");
        // What is allowed, so a refusal below is the rule's, not a broken setup.
        QTest::newRow("candidate reads own answers")
            << "anna" << QStringLiteral("SELECT DISTINCT candidate FROM taigus.answers") << "anna";
        QTest::newRow("candidate reads own tests")
            << "anna" << QStringLiteral("SELECT DISTINCT candidate FROM taigus.tests") << "anna";
        // RETURNING shows whom the server took the answer to be from when the statement did not
        // say.
        QTest::newRow("candidate inserts own answer")
            << "anna" << answerInsert({}, {}) + QStringLiteral(" RETURNING candidate") << "anna";
        QTest::newRow("candidate inserts own answer naming self")
            << "anna" << answerInsert(QStringLiteral("candidate, "), QStringLiteral("'anna', "))
                             + QStringLiteral(" RETURNING candidate")
            << "anna";
        // The expected list has anna and bob but not carol, who is in the other group. ORDER BY is
        // needed because the rows are compared as one text.
        QTest::newRow("teacher reads own group") << "olga"
                                                 << QStringLiteral("SELECT DISTINCT candidate FROM taigus.answers"
                                                                   " ORDER BY 1")
                                                 << "anna\nbob";
        QTest::newRow("teacher reads own group's tests") << "olga"
                                                         << QStringLiteral("SELECT DISTINCT candidate FROM"
                                                                           " taigus.tests ORDER BY 1")
                                                         << "anna\nbob";

        // Reading others: the rows are not there for them.
        QTest::newRow("candidate reads another's answers") << "anna" << missedBy.arg(QStringLiteral("answers"), QStringLiteral("bob")) << "0";
        // Row rules hide what a person may not see without raising an error, hence "0" where the
        // rows below expect a refusal. The row does exist: initTestCase stored a test for bob.
        QTest::newRow("candidate reads another's tests") << "anna" << missedBy.arg(QStringLiteral("tests"), QStringLiteral("bob")) << "0";
        QTest::newRow("candidate reads another group's") << "anna" << missedBy.arg(QStringLiteral("answers"), QStringLiteral("carol")) << "0";
        QTest::newRow("teacher reads another group's answers") << "olga" << missedBy.arg(QStringLiteral("answers"), QStringLiteral("carol")) << "0";
        QTest::newRow("teacher reads another group's tests") << "olga" << missedBy.arg(QStringLiteral("tests"), QStringLiteral("carol")) << "0";
        // This table is closed as a whole, to a teacher as well, so the attempt fails outright
        // instead of coming back with fewer rows.
        QTest::newRow("candidate reads the members")
            << "anna" << QStringLiteral("SELECT person FROM taigus.members") << Refused;
        QTest::newRow("teacher reads the members")
            << "olga" << QStringLiteral("SELECT person FROM taigus.members") << Refused;
        QTest::newRow("candidate lists a teacher's candidates")
            << "anna" << QStringLiteral("SELECT * FROM taigus.taught_candidates()") << Refused;

        // Writing for others, or writing what the server sets.
        QTest::newRow("candidate inserts an answer for another")
            << "anna" << answerInsert(QStringLiteral("candidate, "), QStringLiteral("'bob', ")) << Refused;
        QTest::newRow("candidate inserts a test for another") << "anna" << TestInsertFor.arg(QStringLiteral("bob")) << Refused;
        // The candidate column is left out, as in an insert that is allowed, so what this row puts
        // to the test is received_at.
        QTest::newRow("candidate sets when it was received")
            << "anna"
            << QStringLiteral("INSERT INTO taigus.answers (id, test, bank, bank_name, question, number, ticks,"
                              " is_right, seconds, answered_at, received_at) VALUES (gen_random_uuid(),"
                              " gen_random_uuid(), 'h', 'b', 'q', 1, '1', true, 1, now(), now())")
            << Refused;
        // A teacher may read the answers of a group but has none of her own: the insert is refused
        // both with her as the implied candidate and, in the next row, with a candidate named.
        QTest::newRow("teacher inserts an answer") << "olga" << answerInsert({}, {}) << Refused;
        QTest::newRow("teacher inserts for a candidate")
            << "olga" << answerInsert(QStringLiteral("candidate, "), QStringLiteral("'anna', ")) << Refused;

        // Changing and deleting: nobody but the administrator.
        QTest::newRow("candidate changes own answer")
            << "anna" << QStringLiteral("UPDATE taigus.answers SET is_right = true WHERE candidate = 'anna'") << Refused;
        // If row rules alone stood in the way, an UPDATE of rows anna cannot see would succeed and
        // change nothing. Expecting a refusal asks for more: that she has no right to update the
        // table at all. The delete of bob's answers below works the same way.
        QTest::newRow("candidate changes another's answer")
            << "anna" << QStringLiteral("UPDATE taigus.answers SET is_right = true WHERE candidate = 'bob'") << Refused;
        QTest::newRow("candidate changes own test")
            << "anna" << QStringLiteral("UPDATE taigus.tests SET passed = true") << Refused;
        QTest::newRow("candidate deletes own answers")
            << "anna" << QStringLiteral("DELETE FROM taigus.answers WHERE candidate = 'anna'") << Refused;
        QTest::newRow("candidate deletes another's answers")
            << "anna" << QStringLiteral("DELETE FROM taigus.answers WHERE candidate = 'bob'") << Refused;
        QTest::newRow("candidate deletes tests") << "anna" << QStringLiteral("DELETE FROM taigus.tests") << Refused;
        // TRUNCATE does not go through row rules in PostgreSQL and has a privilege of its own, so
        // the refused DELETE says nothing about it.
        QTest::newRow("candidate empties the answers")
            << "anna" << QStringLiteral("TRUNCATE taigus.answers") << Refused;
        QTest::newRow("teacher changes an answer")
            << "olga" << QStringLiteral("UPDATE taigus.answers SET is_right = true") << Refused;
        QTest::newRow("teacher deletes answers") << "olga" << QStringLiteral("DELETE FROM taigus.answers") << Refused;

        // Becoming someone else, or more.
        QTest::newRow("candidate becomes another") << "anna" << QStringLiteral("SET ROLE bob") << Refused;
        // The role that teachers are given, and not a person: taking it on would widen what anna
        // can read, as would granting it to herself in the next row.
        QTest::newRow("candidate becomes a teacher") << "anna" << QStringLiteral("SET ROLE taigus_teacher")
                                                     << Refused;
        QTest::newRow("candidate grants self teaching")
            << "anna" << QStringLiteral("GRANT taigus_teacher TO anna") << Refused;
        QTest::newRow("candidate adds a person")
            << "anna" << QStringLiteral("SELECT taigus.add_person('eve', 'x', '9А', 'candidate')") << Refused;
        // Turning row rules off is for the table's owner; were it allowed, the "0" rows above
        // would no longer hold.
        QTest::newRow("candidate turns the rules off")
            << "anna" << QStringLiteral("ALTER TABLE taigus.answers DISABLE ROW LEVEL SECURITY") << Refused;
        QTest::newRow("candidate makes a table in the schema")
            << "anna" << QStringLiteral("CREATE TABLE taigus.mine (a integer)") << Refused;
        // The public schema has rights of its own, so being refused in taigus does not settle this
        // case.
        QTest::newRow("candidate makes a table in public")
            << "anna" << QStringLiteral("CREATE TABLE public.mine (a integer)") << Refused;
        QTest::newRow("candidate makes a function in the schema")
            << "anna" << QStringLiteral("CREATE FUNCTION taigus.f() RETURNS int LANGUAGE sql AS 'SELECT 1'")
            << Refused;
    }

    void attempts()
    {
        QFETCH(QString, person);
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        // The driver goes first and psql second, both against the same expected text. For an
        // insert that is allowed this stores two answers, which nothingChanged counts.
        QCOMPARE(throughDriver(person, sql), expected);
        QCOMPARE(throughPsql(person, sql), expected);
    }

    // After every attempt, each candidate's rows are still theirs and whole.
    void nothingChanged()
    {
        // Read as the administrator, who sees the rows of everyone. Each answer meant to be stored
        // has is_right false, so a single update to true that got through would turn that
        // candidate's "f" into "t".
        const server::Run rows = server::psql(server::adminConninfo(), server::adminPassword(),
                                              QStringLiteral("SELECT candidate, count(*), bool_or(is_right)"
                                                             " FROM taigus.answers GROUP BY 1 ORDER BY 1"));
        // An answer stored for a teacher would show up as an extra line, and a deleted one as a
        // lower count or a missing line.
        QVERIFY2(rows.status == 0, qPrintable(rows.err));
        // anna's own inserts above: one at the start, two in each channel.
        QCOMPARE(rows.out.trimmed(), QStringLiteral("anna|5|f\nbob|1|f\ncarol|1|f"));
    }
};

QTEST_GUILESS_MAIN(ClassSecurity)
#include "tst_classsecurity.moc"
