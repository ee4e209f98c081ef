#pragma once

#include <QDate>
#include <QString>

struct Session;

// DataFolder/database_export_yyyy.MM.dd.csv for that day.
QString DefaultExportFileName(const Session& session, const QDate& day);

enum class ExportFailure { None, Database, File };

// Writes every stored report to a semicolon-separated file (the default name
// of today when path is empty), tells the user where, and returns the path;
// empty on failure, which the user has been told of.
QString ExportReports(Session& session, const QString& path = {}, ExportFailure* failure = nullptr);
