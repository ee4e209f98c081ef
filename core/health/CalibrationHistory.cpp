/*
 * Keeps and reads each analyser's calibration snapshots in the CalibrationHistory table of the
 * reports database. A snapshot becomes a row of 16 value columns in one fixed order, shared by the
 * reads, the insert, snapshotOfRow and rowOf; the analyser's serial is the search key. A new
 * snapshot is stored only when it differs from the analyser's latest one. Database failures are
 * noted on the connection or shown to the user.
 */
#include "health/CalibrationHistory.h"

#include <QDateTime>
#include <QSqlError>

#include "calibration/GasCalibration.h"
#include "database/ReportQueries.h"
#include "database/ReportsDatabase.h"
#include "session/Session.h"
#include "settings/AnalyzerSettings.h"

namespace {

// Text of this form, to the second, sorts in time order, which ORDER BY [Time] depends on.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// An instrument whose serial number was never read is "", not NULL, so that
// its rows can be found again.
QString analyzerKey(const QString& serial) {
    return serial.isNull() ? QString("") : serial;
}

QString digColumn(int i) {
    return QStringLiteral("[GasDig%1]").arg(i);
}

QString sensorColumn(int channel) {
    // Channels count from 0 and the columns from 1: channel 0 is [Sensor1].
    return QStringLiteral("[Sensor%1]").arg(channel + 1);
}

// Every column but the key and the analyser, in one order for reading and writing.
QStringList valueColumns() {
    // Positions: 0 is the time, 1 to 3 the references, 4 to 12 the digits and 13 to 15 the sensor
    // serials, as snapshotOfRow reads them.
    QStringList columns = {"[Time]", "[GasRefCO]", "[GasRefNO]", "[GasRefTox]"};
    for (int i = 0; i < 9; ++i) {
        columns << digColumn(i);
    }
    for (int c = 0; c < 3; ++c) {
        columns << sensorColumn(c);
    }
    return columns;
}

CalibrationSnapshot snapshotOfRow(const QVariantList& row) {
    CalibrationSnapshot s;
    s.time = QDateTime::fromString(row[0].toString(), kTimeFormat);
    for (int i = 0; i < 3; ++i) {
        s.refs[i] = row[1 + i].toInt();
    }
    for (int i = 0; i < 9; ++i) {
        s.dig[i] = row[4 + i].toInt();
    }
    for (int c = 0; c < 3; ++c) {
        // Serials are stored as text (see rowOf); a text that is not a number reads as 0.
        s.sensors[c] = row[13 + c].toString().toUInt();
    }
    return s;
}

QVariantList rowOf(const QString& analyzer, const CalibrationSnapshot& s) {
    // The analyser comes first here, as [Analyzer] comes first in the insert's column list.
    QVariantList row = {analyzerKey(analyzer), s.time.toString(kTimeFormat)};
    for (int ref : s.refs) {
        row << ref;
    }
    for (int dig : s.dig) {
        row << dig;
    }
    for (quint32 serial : s.sensors) {
        row << QString::number(serial);
    }
    return row;
}

QString selectHistory(bool latestOnly) {
    return "SELECT " + valueColumns().join(", ") +
           " FROM CalibrationHistory WHERE [Analyzer]=? ORDER BY [Time]" +
           (latestOnly ? " DESC, [ID] DESC LIMIT 1" : ", [ID]");
}

}  // namespace

SnapshotList LoadCalibrationHistory(Session& session, const QString& analyzer) {
    SnapshotList list;
    ReportsDb connection(session);
    if (!connection.isOpen()) {
        return list;
    }
    QSqlError failure;
    const ReportRows rows =
        SelectRows(connection.db(), selectHistory(false), {analyzerKey(analyzer)}, &failure);
    if (!rows.ok) {
        connection.noteFailure(failure);
        return list;
    }
    for (const QVariantList& row : rows.rows) {
        list.snapshots.append(snapshotOfRow(row));
    }
    list.ok = true;
    return list;
}

SnapshotStore StoreCalibrationSnapshot(Session& session, const QString& analyzer,
                                       const CalibrationSnapshot& snapshot) {
    ReportsDb connection(session);
    if (!connection.isOpen()) {
        return SnapshotStore::Failed;
    }
    QSqlError failure;
    const ReportRows latest =
        SelectRows(connection.db(), selectHistory(true), {analyzerKey(analyzer)}, &failure);
    if (!latest.ok) {
        connection.noteFailure(failure);
        return SnapshotStore::Failed;
    }
    // An analyser with no history yet always gets its first snapshot stored.
    if (!latest.isEmpty() && snapshotOfRow(latest.rows.first()).sameReadingAs(snapshot)) {
        return SnapshotStore::Unchanged;
    }
    const QStringList columns = QStringList{"[Analyzer]"} + valueColumns();
    // The 17 columns, the analyser and the 16 values, get 17 placeholders.
    const QString insert = "INSERT INTO CalibrationHistory (" + columns.join(", ") + ") VALUES (" +
                           QStringList(columns.size(), "?").join(", ") + ")";
    return ExecuteStatement(connection, insert, rowOf(analyzer, snapshot)) ? SnapshotStore::Stored
                                                                           : SnapshotStore::Failed;
}

bool RecordGasCalibration(Session& session, const GasCalibrationRecord& block) {
    const CalibrationSnapshot snapshot =
        SnapshotOf(block, session.Settings.SensorRecords, QDateTime::currentDateTime());
    // Unchanged counts as success; only Failed tells the user.
    if (StoreCalibrationSnapshot(session, session.instrument.serialNumber, snapshot) ==
        SnapshotStore::Failed) {
        ShowNoDatabase(session);
        return false;
    }
    return true;
}

std::optional<GasCalibrationRecord> ReadAndRecordGasCalibration(Session& session) {
    const std::optional<GasCalibrationRecord> block = ReadGasCalibration(session);
    // The block is returned even when keeping it failed.
    if (block) {
        RecordGasCalibration(session, *block);
    }
    return block;
}
