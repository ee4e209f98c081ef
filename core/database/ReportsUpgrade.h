#pragma once

class QSqlDatabase;
class QSqlError;
struct Session;

// True when Reports lacks a column of the schema, or the file a table of a
// later version, and needs the upgrade.
// A table that cannot be read at all gives false, with the failure in *error.
bool CheckReportsColumns(Session& session, QSqlDatabase& db, QSqlError* error);
// Renames the old columns NO and %RH and adds every missing schema column and
// table, in one write transaction; true when the file then has them all.
// The first statement that failed is left in *error.
bool UpgradeReportsTable(Session& session, QSqlDatabase& db, QSqlError* error);
