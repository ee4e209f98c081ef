/*
 * Rewrites statements written for SQLite into PostgreSQL's form in one left-to-right scan. Quoted
 * texts are copied as they are, bracketed names become double-quoted, and bare words that match a
 * schema name, ignoring case, are quoted in the schema's spelling. The schema's names are gathered
 * once into a lookup keyed by lower case.
 */
#include "database/SqlDialect.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>

#include "database/ReportsSchema.h"

namespace {

// Every table and column name of the schema, by its lower-case form.
const QHash<QString, QString>& schemaNames() {
    // Built on first use only. A table and a column with the same lower-case name share one entry,
    // and the one inserted later is kept.
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> all;
        for (const SchemaTable& table : ReportsSchemaTables()) {
            all.insert(table.name.toLower(), table.name);
            for (const SchemaColumn& column : table.columns) {
                all.insert(column.name.toLower(), column.name);
            }
        }
        return all;
    }();
    return names;
}

QString quoted(const QString& name) {
    // Inner double quotes are doubled: a"b becomes "a""b".
    return '"' + QString(name).replace('"', QLatin1String("\"\"")) + '"';
}

bool startsName(QChar c) {
    return c.isLetter() || c == '_';
}

bool insideName(QChar c) {
    return c.isLetterOrNumber() || c == '_' || c == '$';
}

// From `from`, an opening quote, to past its closing one ('' and "" escape).
qsizetype quotedEnd(const QString& sql, qsizetype from) {
    const QChar mark = sql[from];
    qsizetype i = from + 1;
    while (i < sql.size()) {
        // A doubled mark is an escaped one, and the scan steps over both; an unclosed quote runs
        // to the end of the text.
        if (sql[i] == mark && (i + 1 >= sql.size() || sql[i + 1] != mark)) {
            return i + 1;
        }
        i += sql[i] == mark ? 2 : 1;
    }
    return sql.size();
}

}  // namespace

bool IsServer(const QSqlDriver* driver) {
    return driver != nullptr && driver->dbmsType() == QSqlDriver::PostgreSQL;
}

bool IsServer(const QSqlDatabase& db) {
    return IsServer(db.driver());
}

QString ForDriver(const QSqlDriver* driver, const QString& sql) {
    return IsServer(driver) ? ForServer(sql) : sql;
}

QString ForServer(const QString& sql) {
    QString out;
    out.reserve(sql.size() + 16);
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (c == '\'' || c == '"') {
            const qsizetype end = quotedEnd(sql, i);
            out += QStringView(sql).sliced(i, end - i);
            i = end;
        } else if (c == '[') {
            // An unclosed bracket takes the rest of the statement as the name.
            const qsizetype close = sql.indexOf(']', i + 1);
            const qsizetype end = close < 0 ? sql.size() : close;
            out += quoted(sql.mid(i + 1, end - i - 1));
            i = end + 1;
        } else if (startsName(c) && (i == 0 || !insideName(sql[i - 1]))) {
            qsizetype end = i + 1;
            while (end < sql.size() && insideName(sql[end])) {
                ++end;
            }
            const QString word = sql.mid(i, end - i);
            const auto known = schemaNames().constFind(word.toLower());
            out += known == schemaNames().constEnd() ? word : quoted(*known);
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}
