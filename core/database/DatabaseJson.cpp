/*
 * Streams the reports database out as one JSON object through a WholeFileWriter.
 * ExportDatabaseJson opens a ReportsDb connection and the writer, then writes the tables from
 * JsonExportTables in that order, each through writeTable. writeTable selects every row and turns
 * each one into a compact object with rowJson and jsonValue. The writer's commit runs only after
 * the closing brace is written. ExportWholeDatabase picks the path and tells the user the outcome
 * through the session's frontend.
 */
#include "database/DatabaseJson.h"

#include <cmath>

#include <QDate>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "app/FileUtil.h"
#include "database/ReportsDatabase.h"
#include "database/SqlDialect.h"
#include "session/Session.h"

namespace {

// Maps one cell to JSON. Every integer type goes through toLongLong, blobs become text, and every
// other type, dates included, goes through toString.
QJsonValue jsonValue(const QVariant& value) {
    if (value.isNull()) {
        return QJsonValue::Null;
    }
    switch (value.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::ULongLong:  // a server's positive bigint
        case QMetaType::Int:
        case QMetaType::UInt:
            return QJsonValue(value.toLongLong());
        case QMetaType::Double: {
            const double number = value.toDouble();
            // JSON has no spelling for NaN or infinity, so such a value is written as null rather
            // than as invalid text.
            return std::isfinite(number) ? QJsonValue(number) : QJsonValue(QJsonValue::Null);
        }
        case QMetaType::QByteArray:
            // Blob bytes are written as Base64, which uses only ASCII, so reading it as Latin-1
            // loses nothing.
            return QJsonValue(QString::fromLatin1(value.toByteArray().toBase64()));
        default:
            return QJsonValue(value.toString());
    }
}

// Builds one object keyed by column name from the query's current row. QJsonObject keeps its keys
// sorted, so the columns come out by name rather than in table order.
QByteArray rowJson(const QSqlQuery& q) {
    const QSqlRecord record = q.record();
    QJsonObject row;
    for (int i = 0; i < record.count(); ++i) {
        // A server's stand-in for SQLite's hidden rowid is no column of the export.
        if (record.fieldName(i) != QLatin1String("rowid")) {
            row.insert(record.fieldName(i), jsonValue(q.value(i)));
        }
    }
    // Compact output keeps each row on one line, which matches the one-row-per-line layout that
    // writeTable writes.
    return QJsonDocument(row).toJson(QJsonDocument::Compact);
}

// One table as `"Name": [rows]`; false with the reason in *error.
bool writeTable(ReportsDb& connection, const QString& table, WholeFileWriter& file,
                QString* error) {
    SqlQuery q(connection.db());
    // Each row is written once as it is read, so the query never needs to step back.
    q.setForwardOnly(true);
    const QString sql = QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                            .arg(SqlName(table), RowOrder(connection.db(), table));
    if (!q.exec(sql)) {
        connection.noteFailure(q.lastError());
        *error = connection.error();
        return false;
    }
    // The first row follows a bare newline and every later row a comma and a newline, so no
    // trailing comma is written. An empty table becomes `"Name": [` followed by a newline and `]`.
    bool ok = file.write("\"" + table.toUtf8() + "\": [");
    for (bool first = true; ok && q.next(); first = false) {
        ok = file.write(first ? "\n" : ",\n") && file.write(rowJson(q));
    }
    // next() returns false both at the end and on a read error, so the query's error is checked
    // after the loop to tell the two apart.
    if (q.lastError().isValid()) {
        connection.noteFailure(q.lastError());
        *error = connection.error();
        return false;
    }
    // After a write failure ok stays false, the closing bracket is skipped and the writer's reason
    // is reported.
    ok = ok && file.write("\n]");
    if (!ok) {
        *error = file.error();
    }
    return ok;
}

}  // namespace

QStringList JsonExportTables() {
    return {QStringLiteral("Reports"), QStringLiteral("Boilers"), QStringLiteral("Fuels"),
            QStringLiteral("CalibrationHistory")};
}

QString DefaultJsonExportFileName(const Session& session) {
    return session.DataFolder + "/database_export_" +
           QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")) + ".json";
}

QString ExportDatabaseJson(Session& session, const QString& path) {
    ReportsDb connection(session);
    if (!connection.isOpen()) {
        return connection.error();
    }
    WholeFileWriter file(path);
    if (!file.open()) {
        // Only a replaceable target that failed to open reports the writer's own error. Any other
        // kind of target gets the session's text for it from RefusedTargetText.
        return file.target() == FileTarget::Replaceable
                   ? file.error()
                   : RefusedTargetText(session, file.target(), path);
    }
    // Only writeTable fills this, with a database reason. Any other failure takes the writer's
    // error at the end.
    QString error;
    bool ok = file.write("{\n");
    const QStringList tables = JsonExportTables();
    for (qsizetype i = 0; ok && i < tables.size(); ++i) {
        // The separator goes before every table but the first, and the loop stops at the first
        // failure.
        ok = (i == 0 || file.write(",\n")) && writeTable(connection, tables[i], file, &error);
    }
    ok = ok && file.write("\n}\n") && file.commit();
    if (!ok && error.isEmpty()) {
        error = file.error();
    }
    return ok ? QString() : error;
}

QString ExportWholeDatabase(Session& session, const QString& path) {
    // An empty path becomes today's default name. Either way the path is made absolute, so the
    // message and the return value name the full location.
    const QString target =
        QFileInfo(path.isEmpty() ? DefaultJsonExportFileName(session) : path).absoluteFilePath();
    const QString error = ExportDatabaseJson(session, target);
    if (!error.isEmpty()) {
        session.frontend.showMessage(session.Texts["TxtSafe_016"] + ' ' + error,
                                     session.Texts["TxtRap_041"], MessageIcon::Critical);
        return {};
    }
    session.frontend.showMessage(session.Texts["TxtSafe_015"] + "\r\n" + target,
                                 session.Texts["TxtRap_041"], MessageIcon::Information);
    return target;
}
