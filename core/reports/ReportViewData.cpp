/*
 * Prepares stored and downloaded reports for display. ShownReportFrom copies the first row of a
 * ReportRows into a map from column name to text and extracts key, number, series, customer and
 * device. ShownReport::text, SootLines and ReportGasCaptions then read that map. ReadCustomerBrief
 * looks up the customer's Boilers row, and DownloadedReportRows and DownloadedReportType describe
 * the downloaded table before it is stored.
 */
#include "reports/ReportViewData.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "database/ReportQueries.h"
#include "database/ReportsDatabase.h"
#include "database/SqlDialect.h"
#include "reports/GasChannels.h"
#include "reports/ReportColumns.h"
#include "session/Session.h"
#include "settings/SensorTable.h"

// A missing column and an empty or NULL value both show as "---".
QString ShownReport::text(const QString& column) const {
    const QString value = stored.value(column);
    return value.isEmpty() ? QStringLiteral("---") : value;
}

// Only the first row is used. NULL values become empty strings, so text shows them as "---". When
// the query failed or found nothing, found stays false and the map stays empty. Missing numeric
// fields become 0 through toInt.
ShownReport ShownReportFrom(const ReportRows& rows) {
    ShownReport report;
    if (!rows.ok || rows.isEmpty()) {
        return report;
    }
    report.found = true;
    for (int c = 0; c < rows.columns.size(); ++c) {
        const QVariant value = rows.rows[0].value(c);
        report.stored.insert(rows.columns[c], value.isNull() ? QString() : value.toString());
    }
    report.key = report.stored.value("#").toLongLong();
    report.number = report.stored.value("Number").toInt();
    report.series = report.stored.value("1-2-3").toInt();
    report.customer = report.stored.value("Customer").toInt();
    report.device = report.stored.value("Device");
    return report;
}

// An empty or "---" LastSoot1 gives one line with LastSoot. Otherwise there are three lines, with
// the not-taken value "255" shown as "X": "2", "255", "3" become "2", "X", "3".
QStringList SootLines(const ShownReport& report) {
    const QString first = report.stored.value("LastSoot1");
    if (first.isEmpty() || first == "---") {
        return {report.text("LastSoot")};
    }
    QStringList lines;
    for (const char* column : {"LastSoot1", "LastSoot2", "LastSoot3"}) {
        const QString value = report.text(column);
        lines.append(value == "255" ? QStringLiteral("X") : value);
    }
    return lines;
}

// The CO caption uses the sensor-table name of the stored COType and is passed to GasNameOr
// together with "CO"; an absent type passes an empty name. channels[i] receives the name for
// columns[i], so the two arrays must stay in the same order.
GasCaptions ReportGasCaptions(Session& session, const ShownReport& report) {
    GasCaptions g;
    const QString coType = report.stored.value("COType");
    g.co = GasNameOr(coType.isEmpty() ? QString() : SensorTableName(session, coType.toInt()),
                     QStringLiteral("CO"));
    g.coMg = g.co + " in mg";
    g.coRel = g.co + "rel";
    const QString iii = report.stored.value("SensorNameIII");
    const QString xxx = report.stored.value("SensorNameXXX");
    QString* const channels[] = {&g.no,  &g.noU,  &g.noM,  &g.noRel,
                                 &g.xxx, &g.xxxU, &g.xxxM, &g.xxxRel};
    const char* const columns[] = {"V_NO", "NOu", "NOm", "NOrel", "XXX", "XXXu", "XXXm", "XXXrel"};
    for (int i = 0; i < 8; ++i) {
        *channels[i] = GasColumnName(QString::fromLatin1(columns[i]), iii, xxx);
    }
    return g;
}

// Returns found false when the connection is not open, prepare fails, or no Boilers row has that
// customer number. Only the first matching row is read.
CustomerBrief ReadCustomerBrief(Session& session, int customerNo) {
    CustomerBrief brief;
    ReportsDb connection(session);
    SqlQuery q(connection.db());
    if (!connection.isOpen() ||
        !q.prepare(QStringLiteral("SELECT * FROM Boilers WHERE [Customer No]=?"))) {
        return brief;
    }
    q.addBindValue(customerNo);
    if (!q.exec() || !q.next()) {
        return brief;
    }
    const QSqlRecord r = q.record();
    brief.found = true;
    brief.organization = r.value("Organization").toString();
    brief.firstName = r.value("First name").toString();
    brief.lastName = r.value("Last name").toString();
    brief.boilerType = r.value("Boiler type").toString();
    brief.comment = r.value("Comment").toString();
    return brief;
}

QString DownloadedReportType(const ReportRecord& report) {
    switch (report.Series) {
        case 0:
            return QStringLiteral("Single");
        case 1:
        case 2:
        case 3:
            return QStringLiteral("Triple #%1").arg(report.Series);
        case 4:
            return QStringLiteral("Avr. #%1").arg(report.Number);
        default:
            return QStringLiteral("???");
    }
}

// Each present entry starts with its table index, the same index that ReportRowValues and
// DodajRaportDoBazy take. Number and customer are zero-padded to four digits, so 7 becomes "0007".
QList<QStringList> DownloadedReportRows(const ReportTableType& table) {
    QList<QStringList> rows;
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        const ReportRecord& r = table[i];
        if (!r.present) {
            continue;
        }
        rows.append({QString::number(i), QStringLiteral("%1").arg(r.Number, 4, 10, QChar('0')),
                     DownloadedReportType(r), r.DateTime.toString("dd/MM/yyyy"),
                     r.DateTime.toString("hh:mm"),
                     QStringLiteral("%1").arg(r.Customer, 4, 10, QChar('0'))});
    }
    return rows;
}

// Brackets are stripped, so "[ppm]" becomes "ppm", and "---" becomes an empty unit.
QString ReportViewUnit(const QString& column) {
    QString unit = DecodedUnit(column);
    unit.remove('[').remove(']');
    return unit == "---" ? QString() : unit;
}
