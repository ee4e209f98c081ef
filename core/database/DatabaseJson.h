#pragma once

#include <QString>
#include <QStringList>

struct Session;

// The tables the whole-database export holds, in file order.
QStringList JsonExportTables();

// Writes every row of every table of the database as one JSON object
// {"Reports": [...], "Boilers": [...], "Fuels": [...], "CalibrationHistory":
// [...]}, each row an object of every column by name, keeping numbers as
// numbers and empty cells as null.
// Written whole: a failure keeps an earlier file. Returns an error
// description, empty on success.
QString ExportDatabaseJson(Session& session, const QString& path);

// DataFolder/database_export_yyyy.MM.dd.json for today.
QString DefaultJsonExportFileName(const Session& session);
// ExportDatabaseJson to the path (today's default name when empty), telling
// the user where it went or why it failed; the path written, empty on failure.
QString ExportWholeDatabase(Session& session, const QString& path = {});
