#pragma once

// The journal's tables, version by version. PRAGMA user_version says which
// version a file is at; each step takes it one version up, so a journal of
// any older version is brought up through every later step.

class QSqlDatabase;

inline constexpr int JournalSchemaVersion = 3;

// Runs the steps from version `from` up to `to` and records `to` as the
// file's version, inside the caller's transaction. Throws JournalError.
void upgradeJournalSchema(const QSqlDatabase &db, int from, int to = JournalSchemaVersion);
