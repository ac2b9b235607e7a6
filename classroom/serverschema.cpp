#include "serverschema.h"

#include "serverconnection.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <iterator>

namespace {

// Step n takes the schema from version n - 1 to n. Every statement is fixed
// text; the one name that comes from the server (the database's) is quoted
// by the server's own format('%I').
const QStringList Steps[] = {
    // 1: the two kinds of people, the groups, tests and answers, and the rules.
    {
        QStringLiteral("DO $$ BEGIN"
                       " IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'taigus_candidate') THEN"
                       "  CREATE ROLE taigus_candidate NOLOGIN; END IF;"
                       " IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'taigus_teacher') THEN"
                       "  CREATE ROLE taigus_teacher NOLOGIN; END IF;"
                       " EXECUTE format('REVOKE ALL ON DATABASE %I FROM PUBLIC', current_database());"
                       " EXECUTE format('GRANT CONNECT ON DATABASE %I TO taigus_candidate, taigus_teacher',"
                       "  current_database());"
                       " END $$"),
        QStringLiteral("CREATE SCHEMA taigus"),
        QStringLiteral("REVOKE ALL ON SCHEMA taigus FROM PUBLIC"),
        QStringLiteral("GRANT USAGE ON SCHEMA taigus TO taigus_candidate, taigus_teacher"),
        QStringLiteral("CREATE TABLE taigus.schema_version (version integer NOT NULL)"),
        QStringLiteral("INSERT INTO taigus.schema_version VALUES (0)"),
        // A candidate is in one group; a teacher in as many as they teach.
        QStringLiteral("CREATE TABLE taigus.members ("
                       " person text NOT NULL,"
                       " group_name text NOT NULL,"
                       " kind text NOT NULL CHECK (kind IN ('candidate', 'teacher')),"
                       " PRIMARY KEY (person, group_name))"),
        QStringLiteral("CREATE UNIQUE INDEX members_one_group_a_candidate ON taigus.members (person)"
                       " WHERE kind = 'candidate'"),
        // Ids are made by the trainer, so an answer sent twice is one row.
        // A test's row comes at its end; its answers name it before that.
        QStringLiteral("CREATE TABLE taigus.tests ("
                       " id uuid PRIMARY KEY,"
                       " candidate text NOT NULL DEFAULT current_user,"
                       " bank text NOT NULL," // the hash of its text
                       " bank_name text NOT NULL,"
                       " kind text NOT NULL CHECK (kind IN ('ticket', 'marathon', 'hardest')),"
                       " ticket integer,"
                       " length integer NOT NULL,"
                       " answered integer NOT NULL,"
                       " right_count integer NOT NULL,"
                       " seconds integer NOT NULL,"
                       " passed boolean NOT NULL,"
                       " ended_at timestamptz NOT NULL,"
                       " received_at timestamptz NOT NULL DEFAULT now())"),
        QStringLiteral("CREATE TABLE taigus.answers ("
                       " id uuid PRIMARY KEY,"
                       " candidate text NOT NULL DEFAULT current_user,"
                       " test uuid NOT NULL,"
                       " bank text NOT NULL,"
                       " bank_name text NOT NULL,"
                       " question text NOT NULL," // the question's identity, whatever its number
                       " number integer NOT NULL,"
                       " ticks text NOT NULL,"
                       " is_right boolean NOT NULL,"
                       " seconds integer NOT NULL,"
                       " answered_at timestamptz NOT NULL,"
                       " received_at timestamptz NOT NULL DEFAULT now())"),
        // The candidates of the groups the session's teacher teaches. It reads
        // members with its owner's right, so teachers need none on the table.
        QStringLiteral("CREATE FUNCTION taigus.taught_candidates()"
                       " RETURNS TABLE (candidate text, group_name text)"
                       " LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$"
                       " SELECT c.person, c.group_name FROM taigus.members c"
                       " JOIN taigus.members t ON t.group_name = c.group_name AND t.kind = 'teacher'"
                       " WHERE c.kind = 'candidate' AND t.person = session_user $$"),
        QStringLiteral("REVOKE ALL ON FUNCTION taigus.taught_candidates() FROM PUBLIC"),
        QStringLiteral("GRANT EXECUTE ON FUNCTION taigus.taught_candidates() TO taigus_teacher"),
        QStringLiteral("REVOKE ALL ON taigus.schema_version, taigus.members, taigus.tests, taigus.answers FROM PUBLIC"),
        QStringLiteral("GRANT INSERT (id, candidate, bank, bank_name, kind, ticket, length, answered, right_count,"
                       " seconds, passed, ended_at) ON taigus.tests TO taigus_candidate"),
        QStringLiteral("GRANT INSERT (id, candidate, test, bank, bank_name, question, number, ticks, is_right,"
                       " seconds, answered_at) ON taigus.answers TO taigus_candidate"),
        QStringLiteral("GRANT SELECT ON taigus.tests, taigus.answers TO taigus_candidate, taigus_teacher"),
        QStringLiteral("GRANT SELECT ON taigus.schema_version TO taigus_candidate, taigus_teacher"),
        // Run by the administrator only. The statements that name the role
        // are made by the server's format(), the name quoted by %I and the
        // password by %L; inside a function they are not in the statement log.
        QStringLiteral("CREATE FUNCTION taigus.add_person(person text, secret text, group_name text, kind text)"
                       " RETURNS void LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$"
                       " BEGIN"
                       " IF EXISTS (SELECT FROM taigus.members m WHERE m.person = add_person.person"
                       "   AND m.kind <> add_person.kind) THEN"
                       "  RAISE EXCEPTION 'taigus: % уже записан(а) в классе в другой роли', person; END IF;"
                       " IF kind = 'candidate' AND EXISTS (SELECT FROM taigus.members m"
                       "   WHERE m.person = add_person.person AND m.kind = 'candidate'"
                       "   AND m.group_name <> add_person.group_name) THEN"
                       "  RAISE EXCEPTION 'taigus: % уже учится в другой группе', person; END IF;"
                       " IF EXISTS (SELECT FROM pg_roles WHERE rolname = person) THEN"
                       "  IF NOT EXISTS (SELECT FROM taigus.members m WHERE m.person = add_person.person) THEN"
                       "   RAISE EXCEPTION 'taigus: роль % уже есть на сервере и не из класса', person; END IF;"
                       "  EXECUTE format('ALTER ROLE %I LOGIN PASSWORD %L', person, secret);"
                       " ELSE"
                       "  EXECUTE format('CREATE ROLE %I LOGIN PASSWORD %L', person, secret);"
                       " END IF;"
                       " EXECUTE format('GRANT %I TO %I', 'taigus_' || kind, person);"
                       " INSERT INTO taigus.members VALUES (person, group_name, kind) ON CONFLICT DO NOTHING;"
                       " END $$"),
        QStringLiteral("REVOKE ALL ON FUNCTION taigus.add_person(text, text, text, text) FROM PUBLIC"),
        QStringLiteral("ALTER TABLE taigus.tests ENABLE ROW LEVEL SECURITY"),
        QStringLiteral("ALTER TABLE taigus.answers ENABLE ROW LEVEL SECURITY"),
        QStringLiteral("ALTER TABLE taigus.members ENABLE ROW LEVEL SECURITY"),
        QStringLiteral("CREATE POLICY candidate_writes_own ON taigus.tests FOR INSERT TO taigus_candidate"
                       " WITH CHECK (candidate = current_user)"),
        QStringLiteral("CREATE POLICY candidate_reads_own ON taigus.tests FOR SELECT TO taigus_candidate"
                       " USING (candidate = current_user)"),
        QStringLiteral("CREATE POLICY teacher_reads_groups ON taigus.tests FOR SELECT TO taigus_teacher"
                       " USING (candidate IN (SELECT candidate FROM taigus.taught_candidates()))"),
        QStringLiteral("CREATE POLICY candidate_writes_own ON taigus.answers FOR INSERT TO taigus_candidate"
                       " WITH CHECK (candidate = current_user)"),
        QStringLiteral("CREATE POLICY candidate_reads_own ON taigus.answers FOR SELECT TO taigus_candidate"
                       " USING (candidate = current_user)"),
        QStringLiteral("CREATE POLICY teacher_reads_groups ON taigus.answers FOR SELECT TO taigus_teacher"
                       " USING (candidate IN (SELECT candidate FROM taigus.taught_candidates()))"),
    },
    // 2: what the report reads by, so it stays quick over a year of a class:
    // the answers missed, by question, and each candidate's tests by ticket.
    {
        QStringLiteral("CREATE INDEX answers_missed ON taigus.answers (question, candidate) WHERE NOT is_right"),
        QStringLiteral("CREATE INDEX tests_by_ticket ON taigus.tests (candidate, bank, ticket, ended_at)"),
    },
};
static_assert(std::size(Steps) == ServerSchemaVersion);

int readVersion(const QSqlDatabase &db)
{
    QSqlQuery there = runServerSql(db, QStringLiteral("SELECT to_regclass('taigus.schema_version') IS NOT NULL"));
    if (!there.next() || !there.value(0).toBool())
        return 0;
    QSqlQuery version = runServerSql(db, QStringLiteral("SELECT version FROM taigus.schema_version"));
    return version.next() ? version.value(0).toInt() : 0;
}

} // namespace

int serverSchemaVersion(const QSqlDatabase &db)
{
    return readVersion(db);
}

void upgradeServerSchema(const QSqlDatabase &db, int to)
{
    QSqlDatabase connection = db;
    if (!connection.transaction())
        throw serverFault(connection.lastError());
    try {
        // Two inits at once: the second waits, then finds the work done.
        runServerSql(connection, QStringLiteral("SELECT pg_advisory_xact_lock(7352012)"));
        const int from = readVersion(connection);
        if (from > ServerSchemaVersion)
            throw ClassError(ClassError::Fault::Refused,
                             QStringLiteral("Схема на сервере (версия %1) новее этой программы (версия %2): "
                                            "обновите Тайгус.")
                                 .arg(from)
                                 .arg(ServerSchemaVersion));
        for (int version = from + 1; version <= to; ++version) {
            for (const QString &statement : Steps[version - 1])
                runServerSql(connection, statement);
        }
        if (to > from)
            runServerSql(connection, QStringLiteral("UPDATE taigus.schema_version SET version = ?"), {to});
        if (!connection.commit())
            throw serverFault(connection.lastError());
    } catch (...) {
        connection.rollback();
        throw;
    }
}
