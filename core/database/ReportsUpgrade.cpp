#include "database/ReportsUpgrade.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "app/ErrorReport.h"
#include "database/ReportsSchema.h"
#include "session/Session.h"

namespace {

const QString kReports = QStringLiteral("Reports");

RuntimeError runtimeError(const QSqlError& error) {
    const int code = error.nativeErrorCode().toInt();
    return {code > 0 ? code : 1, kReports, error.text()};
}

// SQLite, like the program's older files, does not tell column names by case.
bool hasColumn(const QStringList& present, const QString& name) {
    return present.contains(name, Qt::CaseInsensitive);
}

// The schema's names, case-folded; the schema is fixed, and this runs at
// every opening of the database.
const QStringList& foldedSchemaNames() {
    static const QStringList names = [] {
        QStringList folded;
        for (const SchemaColumn& column : ReportsSchemaColumns()) {
            folded.append(column.name.toCaseFolded());
        }
        return folded;
    }();
    return names;
}

// Schema positions of the columns the table lacks.
QList<int> missingColumns(const QStringList& present) {
    QSet<QString> names;
    for (const QString& name : present) {
        names.insert(name.toCaseFolded());
    }
    QList<int> missing;
    const QStringList& schema = foldedSchemaNames();
    for (int i = 0; i < schema.size(); ++i) {
        if (!names.contains(schema[i])) {
            missing.append(i);
        }
    }
    return missing;
}

// Runs one statement of the upgrade; the first failure is the one to tell.
bool run(QSqlDatabase& db, const QString& sql, QSqlError* error, QSqlError* failed = nullptr) {
    QSqlQuery q(db);
    if (q.exec(sql)) {
        return true;
    }
    if (!error->isValid()) {
        *error = q.lastError();
    }
    if (failed) {
        *failed = q.lastError();
    }
    return false;
}

// An old column renamed to its current name; a missing one is reported.
void renameOldColumn(Session& session, QSqlDatabase& db, const QString& from, const QString& to,
                     QSqlError* error) {
    if (!hasColumn(TableColumns(db, kReports), from)) {
        return;  // a file made after the rename
    }
    QSqlError failed;
    if (!run(db, "ALTER TABLE Reports RENAME COLUMN " + SqlName(from) + " TO " + SqlName(to), error,
             &failed)) {
        ReportError(session, QStringLiteral("RenameFieldReport"), runtimeError(failed));
    }
}

void addMissingColumns(QSqlDatabase& db, QSqlError* error) {
    const QList<SchemaColumn>& schema = ReportsSchemaColumns();
    for (int i : missingColumns(TableColumns(db, kReports))) {
        run(db,
            "ALTER TABLE Reports ADD COLUMN " + SqlName(schema[i].name) + " " + schema[i].sqlType,
            error);
    }
}

// Tables of later versions that the file lacks.
QStringList missingTables(QSqlDatabase& db) {
    QStringList missing;
    for (const QString& table : AddedTables()) {
        if (TableColumns(db, table).isEmpty()) {
            missing.append(table);
        }
    }
    return missing;
}

void addMissingTables(QSqlDatabase& db, QSqlError* error) {
    for (const QString& table : missingTables(db)) {
        for (const QString& statement : TableStatements(table)) {
            run(db, statement, error);
        }
    }
}

}  // namespace

bool CheckReportsColumns(Session&, QSqlDatabase& db, QSqlError* error) {
    QSqlError failure;
    const QStringList present = TableColumns(db, kReports, &failure);
    if (failure.isValid()) {
        *error = failure;
        return false;
    }
    // Asked of the table's columns, not by a failing query: a missing column
    // is what an older file has, not an error to show.
    return !missingColumns(present).isEmpty() || !missingTables(db).isEmpty();
}

bool UpgradeReportsTable(Session& session, QSqlDatabase& db, QSqlError* error) {
    session.frontend.showMessage(session.Texts["TxtMsg_069"], session.TitleText,
                                 MessageIcon::Information);
    // The write lock first: another program upgrading the same file at the
    // same time then waits, and finds nothing left to do.
    if (!run(db, QStringLiteral("BEGIN IMMEDIATE"), error)) {
        return false;
    }
    renameOldColumn(session, db, QStringLiteral("NO"), QStringLiteral("V_NO"), error);
    renameOldColumn(session, db, QStringLiteral("%RH"), QStringLiteral("V_RH"), error);
    addMissingColumns(db, error);
    addMissingTables(db, error);
    EnsureReportIdentityIndex(db);
    // Whole or not at all: a half-upgraded table would pass for an old one.
    const bool complete =
        missingColumns(TableColumns(db, kReports)).isEmpty() && missingTables(db).isEmpty();
    QSqlError failed;
    if (!complete || !run(db, QStringLiteral("COMMIT"), error, &failed)) {
        if (failed.isValid()) {
            ReportError(session, QStringLiteral("UpdateDB"), runtimeError(failed));
        }
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    return true;
}
