// The journal by the questions' content: what the memory model reads, the
// favourites, and what an updated bank carried over.

#include "journal.h"
#include "sqlitecalls.h"

#include <QSqlError>

#include <algorithm>
#include <tuple>
#include <vector>

// Fills the temporary table that ties question numbers to identities for the joins in the reading
// methods, then gives the current bank's answers that lack an identity theirs. The bank must be
// set beforehand, since that second step goes by bankId(). An empty list empties the table.
void Journal::setQuestionIdentities(const QStringList &identities)
{
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // A temporary table lives with this connection, outside the file.
    runSql(db,
        QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS current_questions ("
                       " number INTEGER PRIMARY KEY, identity TEXT NOT NULL)"));
    // The index is not unique: two questions with the same identity both get a row, and an answer
    // to either then counts for both numbers.
    runSql(db, QStringLiteral("CREATE INDEX IF NOT EXISTS temp.current_by_identity ON current_questions (identity)"));
    {
        WriteTransaction transaction(db);
        runSql(db, QStringLiteral("DELETE FROM current_questions"));
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO current_questions (number, identity) VALUES (?, ?)"));
        for (qsizetype number = 1; number <= identities.size(); ++number) {
            insert.addBindValue(number);
            insert.addBindValue(identities[number - 1]);
            if (!insert.exec())
                throw sqlFault(insert.lastError());
        }
        // Answers written before questions had identities are this text's
        // if their bank's hash is this one: their numbers are still right.
        if (const qint64 bank = bankId(); bank != 0) {
            // Answers that already have an identity are left alone, and a question number beyond
            // the list finds no row and stays NULL.
            runSql(db,
                QStringLiteral("UPDATE answers SET identity = (SELECT identity FROM current_questions"
                               " WHERE number = answers.question) WHERE bank = ? AND identity IS NULL"),
                {bank});
        }
        transaction.commit();
    }
    // Set last, so a statement that throws leaves the previous list in place.
    m_identities = identities;
}

QList<RecordedAnswer> Journal::answerHistory() const
{
    QList<RecordedAnswer> history;
    if (m_identities.isEmpty())
        return history;
    // Read forward only: months of answers are never held twice.
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    // Answers match by identity alone, whatever bank they were given under; the constant 0 or 1
    // tells which table a row came from.
    if (!query.exec(QStringLiteral(
            "SELECT c.number, a.right, a.answered_at, a.learning, a.id FROM ("
            " SELECT identity, right, answered_at, id, 0 AS learning FROM answers WHERE identity IS NOT NULL"
            " UNION ALL SELECT identity, right, answered_at, id, 1 FROM learning_answers) AS a "
            "JOIN current_questions AS c ON c.identity = a.identity")))
        throw sqlFault(query.lastError());
    // Sorted here: quicker than SQLite's sort of a join, a third of the read.
    struct Row
    {
        RecordedAnswer answer;
        qint64 id;
    };
    std::vector<Row> rows;
    while (query.next()) {
        rows.push_back(
            {{query.value(0).toInt(), query.value(1).toBool(), query.value(2).toLongLong(), query.value(3).toBool()},
                query.value(4).toLongLong()});
    }
    std::sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        // Ids of the two tables are unrelated, so they are compared only within one table. At the
        // same millisecond, test answer 7 comes before learning answer 3, because false sorts
        // before true.
        return std::tuple(a.answer.answeredAtMs, a.answer.learning, a.id)
            < std::tuple(b.answer.answeredAtMs, b.answer.learning, b.id);
    });
    history.reserve(qsizetype(rows.size()));
    for (const Row &row : rows)
        history.append(row.answer);
    return history;
}

qint64 Journal::storedAnswers() const
{
    return sqlValue(QSqlDatabase::database(m_connection, false),
        QStringLiteral("SELECT (SELECT count(*) FROM answers) + (SELECT count(*) FROM learning_answers)"))
        .toLongLong();
}

int Journal::carriedOverQuestions() const
{
    if (m_identities.isEmpty())
        return 0;
    // EXISTS counts a question once, however many old answers it has. While the bank has no
    // records bankId() is 0, which no stored bank has, so every question with an answer counts as
    // carried over.
    return sqlValue(QSqlDatabase::database(m_connection, false),
        QStringLiteral(
            "SELECT count(*) FROM current_questions AS c WHERE"
            " EXISTS (SELECT 1 FROM answers AS a WHERE a.identity = c.identity AND a.bank != ?)"
            " OR EXISTS (SELECT 1 FROM learning_answers AS l WHERE l.identity = c.identity AND l.bank != ?)"),
        {bankId(), bankId()})
        .toInt();
}

QList<int> Journal::favourites() const
{
    QList<int> numbers;
    if (m_identities.isEmpty())
        return numbers;
    // Favourites are stored by identity, without a bank. One whose question is not in the current
    // text is left out here, but its row stays.
    QSqlQuery query = runSql(QSqlDatabase::database(m_connection, false),
        QStringLiteral("SELECT c.number FROM favourites AS f JOIN current_questions AS c ON c.identity = f.identity "
                       "ORDER BY c.number"));
    while (query.next())
        numbers.append(query.value(0).toInt());
    return numbers;
}
