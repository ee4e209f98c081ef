/*
 * Decides whether a file may replace the reports database. It opens the file read-only under a
 * time limit and checks its integrity. It then compares the file's table, column and index names
 * with a layout the program builds once from its own schema in memory. A view, trigger, unknown
 * table or column, or generated column marks the file foreign.
 */
#include "database/BackupCheck.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <sqlite3.h>

#include "database/ReportsSchema.h"
#include "database/SqliteHandle.h"

namespace {

using Rows = QList<QStringList>;

// Returns every row as strings, NULL as empty, with the text bound to the first parameter; a query
// that fails to prepare gives no rows. `bound` outlives the statement, as SQLITE_STATIC requires.
Rows select(SqliteHandle& db, const char* sql, const QString& argument = {}) {
    Rows rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql, -1, &statement, nullptr) != SQLITE_OK) {
        return rows;
    }
    const QByteArray bound = argument.toUtf8();
    sqlite3_bind_text(statement, 1, bound.constData(), -1, SQLITE_STATIC);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            row.append(QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, i))));
        }
        rows.append(row);
    }
    sqlite3_finalize(statement);
    return rows;
}

// Names of tables, indexes and columns, folded as SQLite compares them.
struct Layout {
    QHash<QString, QSet<QString>> columns;  // table -> columns
    QSet<QString> indexes;
};

Layout readLayout(SqliteHandle& db, bool* foreign) {
    Layout layout;
    const char* const objects = "SELECT type, name, tbl_name FROM sqlite_schema";
    for (const QStringList& row : select(db, objects)) {
        // Folded because SQLite matches identifiers without regard to case.
        const QString name = row[1].toCaseFolded();
        if (row[0] == QLatin1String("table")) {
            layout.columns.insert(name, {});
        } else if (row[0] == QLatin1String("index") &&
                   !name.startsWith(QLatin1String("sqlite_autoindex_"))) {
            layout.indexes.insert(name);
        } else if (row[0] != QLatin1String("index")) {
            *foreign = true;  // a view or a trigger
        }
    }
    // Hidden (generated) columns are computed by the file's own expressions.
    const char* const columns = "SELECT name, hidden FROM pragma_table_xinfo(?)";
    for (auto it = layout.columns.begin(); it != layout.columns.end(); ++it) {
        for (const QStringList& row : select(db, columns, it.key())) {
            // A hidden column goes in under an empty name, so it matches only an empty name in the
            // own layout.
            it->insert(row[1] == QLatin1String("0") ? row[0].toCaseFolded() : QString());
        }
    }
    return layout;
}

// The layout the program makes, with the column names older files had.
const Layout& ownLayout() {
    static const Layout own = [] {
        SqliteHandle db(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        db.exec(ReportsSchema().toUtf8().constData());
        bool foreign = false;
        Layout layout = readLayout(db, &foreign);
        // Names that older files had, so such files still pass.
        layout.columns[QStringLiteral("reports")] += {QStringLiteral("no"), QStringLiteral("%rh")};
        return layout;
    }();
    return own;
}

bool isOwn(const Layout& layout) {
    const Layout& own = ownLayout();
    // Requires the reports table, and every index, table and column to be in the own layout; fewer
    // are allowed, as in older layouts.
    if (!layout.columns.contains(QStringLiteral("reports")) ||
        !own.indexes.contains(layout.indexes)) {
        return false;
    }
    for (auto it = layout.columns.cbegin(); it != layout.columns.cend(); ++it) {
        if (!own.columns.contains(it.key()) || !own.columns[it.key()].contains(it.value())) {
            return false;
        }
    }
    return true;
}

}  // namespace

DatabaseFault CheckBackupFile(const QString& path, int milliseconds) {
    SqliteHandle db(path, SQLITE_OPEN_READONLY);
    if (!db.isOpen()) {
        return db.fault();
    }
    db.limitTime(milliseconds);
    const QString integrity = db.scalar("PRAGMA integrity_check(1)");
    if (integrity != QLatin1String("ok")) {
        DatabaseFault fault = db.fault();
        // The check reports damage as a row of text while the call succeeds. A real error, such as
        // the time limit's interrupt, passes on unchanged.
        if (fault.code == SQLITE_OK || fault.code == SQLITE_DONE || fault.code == SQLITE_ROW) {
            fault.code = SQLITE_CORRUPT;  // the check ran and found damage
        }
        return fault;
    }
    bool foreign = false;
    const Layout layout = readLayout(db, &foreign);
    // Code 0 with foreign false is the pass.
    DatabaseFault fault{path, 0, {}, false};
    fault.foreign = foreign || !isOwn(layout);
    return fault;
}
