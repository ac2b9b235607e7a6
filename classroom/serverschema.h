#pragma once

// The class's tables on the server, in schema "taigus": who is in which group,
// every test and every answer sent, and the rules of who reads and writes
// what (row-level security). Candidates are members of taigus_candidate,
// teachers of taigus_teacher; only the administrator who runs init owns the
// tables and may change or delete a result.

#include <QSqlDatabase>

inline constexpr int ServerSchemaVersion = 2;

// The version the server's schema is at; 0 before the first init.
int serverSchemaVersion(const QSqlDatabase &db);

// Brings the schema from its version up to `to`, in one transaction, while no
// other init runs; nothing when it is there already. Throws ClassError, and
// then has changed nothing; a newer schema than this program's is refused.
void upgradeServerSchema(const QSqlDatabase &db, int to = ServerSchemaVersion);
