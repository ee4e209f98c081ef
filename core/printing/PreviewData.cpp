/*
 * Collects everything a report preview shows. ZbierzDane starts with the labels and the company's
 * own data, then reads the report by its key and widens it to its whole series when it belongs to
 * one. From those rows it fills the results table and the limit checks, then takes customer,
 * boiler and fuel from the Boilers and Fuels tables. Missing values print as "---" through
 * PrintedValue, and CutLines splits text into printer lines.
 */
#include "printing/PreviewData.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <algorithm>

#include "app/UserInfo.h"
#include "database/ReportQueries.h"
#include "database/ReportsDatabase.h"
#include "database/SqlDialect.h"
#include "reports/ColumnChooser.h"
#include "reports/ReportBrowserSettings.h"
#include "reports/ReportColumns.h"
#include "session/Session.h"

namespace {

// Catalogue columns before this index are never read as results.
constexpr int kFirstMeasuredColumn = 13;

QList<LabelledValue> labelled(std::initializer_list<const char*> labels) {
    QList<LabelledValue> rows;
    for (const char* label : labels) {
        // Rows start with only their label key; the fill functions set the values by position.
        rows.append({QString::fromLatin1(label)});
    }
    return rows;
}

void setLabels(PreviewData& d) {
    d.customer = labelled(
        {"TxtKlient_011", "TxtKlient_013", "TxtKlient_012", "TxtKlient_009", "TxtKlient_004"});
    // The company rows reuse the customer's five labels.
    d.company = d.customer;
    d.boiler =
        labelled({"TxtKlient_017", "TxtKlient_015", "TxtKlient_014", "TxtFuel_021", "TxtPMar_021"});
    d.analyzer = labelled({"TxtRap_037", "TxtPrev_010", "TxtGSen_002"});
    d.report = labelled({"TxtRap_034", "TxtRap_002", "O2ref", "TxtRap_035", "TxtRys_020"});
    d.fuel =
        labelled({"TxtFuel_018", "CO2max", "HV", "A", "B", "Alpha", "O2ref", "Vss", "Vair", "TD"});
}

// Reads the first row of a one-table query by a number; empty when none.
QSqlRecord firstRow(ReportsDb& connection, const QString& statement, const QVariant& number) {
    SqlQuery q(connection.db());
    if (!q.prepare(statement)) {
        // Failures are noted on the connection and give an empty record, which the fill functions
        // pass over, leaving the values empty.
        connection.noteFailure(q.lastError());
        return {};
    }
    q.addBindValue(number);
    if (!q.exec()) {
        connection.noteFailure(q.lastError());
        return {};
    }
    return q.next() ? q.record() : QSqlRecord();
}

QString field(const QSqlRecord& r, const char* name) {
    return PrintedValue(r.value(QString::fromLatin1(name)));
}

QString joined(const QSqlRecord& r, std::initializer_list<const char*> names, const char* between) {
    QStringList parts;
    for (const char* name : names) {
        parts.append(field(r, name));
    }
    // Each part goes through PrintedValue, so a missing fax reads "123 / ---".
    return parts.join(QString::fromLatin1(between));
}

void fillCustomer(PreviewData& d, const QSqlRecord& r) {
    if (r.isEmpty()) {
        return;
    }
    d.customer[0].value = field(r, "Organization");
    d.customer[1].value = field(r, "First name");
    d.customer[2].value = field(r, "Last name");
    d.customer[3].value = joined(r, {"Phone", "Fax"}, " / ");
    d.customer[4].value = joined(r, {"Zip code", "City", "Address"}, ", ");
    d.boiler[0].value = field(r, "Boiler type");
    // Units are appended even to a missing value, as in "--- [kW]".
    d.boiler[1].value = field(r, "Power") + " [kW]";
    d.boiler[2].value = field(r, "Temperature") + " [°C]";
    d.boiler[3].value = field(r, "Fuel");
    d.boiler[4].value = field(r, "Fuel flow") + " [m3/h][kg/h]";
}

void fillFuel(PreviewData& d, const QSqlRecord& r) {
    if (r.isEmpty()) {
        return;
    }
    d.fuel[0].value = field(r, "Name");
    // columns, units and fuel labels 1 to 8 are in the same order.
    const char* const columns[] = {"CO2max", "HV", "A", "B", "Alpha", "O2ref", "Vss", "Vair"};
    const char* const units[] = {" [%]", " [MJ/m3]", " [-]",  " [-]",
                                 " [-]", " [%]",     " [m3]", " [m3]"};
    for (int i = 0; i < 8; ++i) {
        d.fuel[i + 1].value = field(r, columns[i]) + units[i];
    }
    // The tenth row, labelled TD, comes from the Eta bonus column.
    d.fuel[9].value = field(r, "Eta bonus") + " [°C]";
}

void fillReport(PreviewData& d, const ReportRows& rows, int row) {
    auto value = [&](const char* column) {
        return PrintedValue(rows.value(row, QString::fromLatin1(column)));
    };
    d.analyzer[0].value = value("Device");
    d.analyzer[1].value = value("Operator");
    d.analyzer[2].value = value("Analyzer");
    d.report[0].value = d.triple ? QStringLiteral("Triple") : QStringLiteral("Single");
    d.report[1].value = value("Avr Time") + " [s]";
    d.report[2].value = value("O2ref") + " [%]";
    d.report[3].value = value("Date") + " / " + value("Time");
    d.report[4].value = value("Number");
    // The comment stays as stored, without PrintedValue, so an empty comment stays empty.
    d.comment = rows.value(row, QStringLiteral("Comment")).toString();
}

// The rows printed: the report alone, or every member and the average of
// its series (same number, customer and analyzer).
ReportRows printedRows(Session& session, const ReportRows& keyed) {
    // A value of 1 or more in 1-2-3 marks a report that belongs to a series.
    if (keyed.value(0, QStringLiteral("1-2-3")).toInt() < 1) {
        return keyed;
    }
    ReportRows series =
        SelectPrintedReport(session, keyed.value(0, QStringLiteral("Number")).toInt(),
                            keyed.value(0, QStringLiteral("Customer")).toInt(),
                            keyed.value(0, QStringLiteral("Analyzer")).toString());
    // A single report that happens to share the number is not part of it.
    for (qsizetype i = series.rows.size() - 1; i >= 0; --i) {
        if (series.value(static_cast<int>(i), QStringLiteral("1-2-3")).toInt() < 1) {
            series.rows.removeAt(i);
        }
    }
    // If no series member remains, the report is printed alone.
    return series.isEmpty() ? keyed : series;
}

void fillResults(Session& session, PreviewData& d, const ReportRows& rows) {
    QList<ReportColumnDef> catalogue = BuildReportColumns();
    // The settings are read into the catalogue, whose Visible flags choose the results below.
    ReadBrowserSettings(session, catalogue);
    for (int r = 0; r < rows.rows.size(); ++r) {
        const int series = rows.value(r, QStringLiteral("1-2-3")).toInt();
        // A single report fills slot 0, series members 1 to 3 fill their own slot, and the
        // average, 4, fills slot 4; higher values also land in slot 4.
        const int place = series < 1 ? 0 : qMin(series, 4);
        int n = 0;
        for (int c = kFirstMeasuredColumn; c < catalogue.size(); ++c) {
            const ReportColumnDef& def = catalogue[c];
            const QString value = PrintedValue(rows.value(r, def.Name));
            // The slot's raw bytes and the sensor type codes are no results.
            if (def.Caption == QLatin1String("extension") || def.Unit.isEmpty()) {
                continue;
            }
            if (def.Name == QLatin1String("SensorNameIII") ||
                def.Name == QLatin1String("SensorNameXXX")) {
                // A later row's name replaces an earlier one, but "---" never replaces it.
                if (value != QLatin1String("---")) {
                    (def.Name.endsWith("III") ? d.sensorIII : d.sensorXXX) = value;
                }
                continue;
            }
            if (!def.Visible || n >= kMaxResultRows) {
                continue;
            }
            // Every row walks the catalogue in the same order and skips the same columns, so index
            // n names the same quantity in each row, and the first row creates the entry.
            if (d.results.size() <= n) {
                ResultRow row;
                row.longName = ReportColumnLabel(session, def);
                row.shortName = ReportColumnCaption(session, def);
                row.unit = DecodedUnit(def.Name);
                row.column = def.Name;
                d.results.append(row);
            }
            // A stored 255 is shown as X.
            d.results[n].values[place] =
                value == QLatin1String("255") ? QStringLiteral("X") : value;
            ++n;
        }
    }
    // A quantity the report holds no reading of is nothing to show a customer
    // ("X": a soot reading that was not taken).
    d.results.removeIf([](const ResultRow& row) {
        return std::all_of(row.values.begin(), row.values.end(), [](const QString& v) {
            return v == QLatin1String("---") || v == QLatin1String("X");
        });
    });
}

// The result the checks judge: the average of a series, else the report.
void fillChecks(Session& session, PreviewData& d, const ReportRows& rows) {
    qint64 judged = d.key;
    for (int r = 0; r < rows.rows.size(); ++r) {
        if (rows.value(r, QStringLiteral("1-2-3")).toInt() == 4) {
            // The last row whose 1-2-3 equals 4 supplies the key; without one, the report's own
            // key is judged.
            judged = rows.value(r, QStringLiteral("#")).toLongLong();
        }
    }
    const auto results = CheckStoredReport(session, judged, LoadLimits(session));
    // No result at all leaves the checks empty, and checks that do not apply are left out.
    for (const CheckResult& result : results.value_or(QList<CheckResult>())) {
        if (result.verdict != Verdict::NotApplicable) {
            d.checks.append(result);
        }
    }
}

void fillCompany(PreviewData& d, const UserInfoRecord& u) {
    auto t = [](const QString& text) { return text.trimmed(); };
    d.company[0].value = t(u.Organization);
    d.company[1].value = t(u.FName);
    d.company[2].value = t(u.LastName);
    d.company[3].value = t(u.Phone) + " / " + t(u.Fax);
    // Parts are only trimmed, so an empty fax leaves "123 / " rather than "---".
    d.company[4].value = t(u.ZipCode) + ", " + t(u.City) + ", " + t(u.Address);
}

}  // namespace

QString PrintedValue(const QVariant& value) {
    const QString text = value.isNull() ? QString() : value.toString().trimmed();
    // A whole-number column keeps the instrument's own mark of no value.
    return text.isEmpty() || text == QLatin1String("-32768") ? QStringLiteral("---") : text;
}

QString PrintedShortName(const QString& shortName, const QString& sensorIII,
                         const QString& sensorXXX) {
    QString name = shortName;
    auto known = [](const QString& s) { return !s.isEmpty() && s != QLatin1String("---"); };
    if (known(sensorIII)) {
        // Placeholders are replaced case-insensitively and only with a known name: "Tox III" with
        // sensorIII "NO" gives "Tox NO", while "---" keeps "Tox III".
        name.replace(QStringLiteral("III"), sensorIII, Qt::CaseInsensitive);
    }
    if (known(sensorXXX)) {
        name.replace(QStringLiteral("XXX"), sensorXXX, Qt::CaseInsensitive);
    }
    return name;
}

QString OdetnijdoCRLF(QString& rest, int width) {
    const qsizetype p = rest.indexOf(QStringLiteral("\r\n"));
    QString line;
    // A CR LF before the width ends the line and is consumed; otherwise width characters are cut.
    // Example: "ab\r\ncd" gives "ab" and leaves "cd", and a CR LF right after 32 characters yields
    // an empty next line.
    if (p >= 0 && p < width) {
        line = rest.left(p);
        rest = rest.mid(p + 2);
    } else {
        line = rest.left(width);
        rest = rest.mid(width);
    }
    return line;
}

QList<QString> CutLines(const QString& text, int width, int count) {
    QString rest = text;
    QList<QString> lines;
    // Always returns count lines, with empty ones once the text runs out.
    for (int i = 0; i < count; ++i) {
        lines.append(OdetnijdoCRLF(rest, width));
    }
    return lines;
}

PreviewData ZbierzDane(Session& session, qint64 key) {
    PreviewData d;
    d.key = key;
    setLabels(d);
    fillCompany(d, session.UserInfo);
    const ReportRows keyed = SelectReportByKey(session, key);
    // With no database, the preview keeps only the labels and the company's data.
    if (!keyed.ok) {
        ShowNoDatabase(session);
        return d;
    }
    int fuelNo = 0;
    if (!keyed.isEmpty()) {
        d.found = true;
        d.number = keyed.value(0, QStringLiteral("Number")).toInt();
        d.customerNo = keyed.value(0, QStringLiteral("Customer")).toInt();
        // Set before fillReport, which prints it as Triple or Single.
        d.triple = keyed.value(0, QStringLiteral("1-2-3")).toInt() >= 1;
        fillReport(d, keyed, 0);
        const ReportRows rows = printedRows(session, keyed);
        fillResults(session, d, rows);
        fillChecks(session, d, rows);
        for (int r = 0; r < rows.rows.size(); ++r) {
            // The fuel of the last printed row is the one shown.
            fuelNo = rows.value(r, QStringLiteral("Fuel No")).toInt();
        }
    }
    // A second connection serves the customer and fuel tables.
    ReportsDb connection(session);
    if (!connection.isOpen()) {
        ShowNoDatabase(session);
        return d;
    }
    if (!d.found) {
        return d;  // no fuel either: fuel 0 is a real fuel, not "none"
    }
    // The customer comes from the keyed report, even when the series rows are printed.
    fillCustomer(d,
                 firstRow(connection, QStringLiteral("SELECT * FROM Boilers WHERE [Customer No]=?"),
                          keyed.value(0, QStringLiteral("Customer")).toInt()));
    fillFuel(d,
             firstRow(connection, QStringLiteral("SELECT * FROM Fuels WHERE [Fuel No]=?"), fuelNo));
    return d;
}
