/*
 * Turns downloaded report records into column/value rows and stores them in the Reports table.
 * ReportRowValues passes one record through identity, gases, sootAndPressures and rawAndTypes,
 * each appending to a RowBuilder, so the order of these calls fixes the column order. storeRows
 * then picks the server path, where ServerReportLoad loads the rows and the server skips known
 * reports, or the file path, where ReportInserter checks each row's identity with a select before
 * inserting it. StoreDownloadedReports stores every present entry in one transaction, and
 * DodajRaportDoBazy stores a single entry. The formatting helpers scale stored integers by a
 * divisor into text with the user's decimal separator.
 */
#include "reports/ReportStore.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

#include "database/ReportsDatabase.h"
#include "database/ServerReportLoad.h"
#include "database/SqlDialect.h"
#include "instrument/Capabilities.h"
#include "instrument/Instrument.h"
#include "lang/Lang.h"
#include "reports/ReportRecord.h"
#include "session/Session.h"

namespace {

// Marks a soot reading that was not taken; sootMean leaves such readings out of the mean.
constexpr int kNotMeasured = 255;

// Pairs a column name with a pointer to the qint16 member it reads and the divisor passed to
// FormatujPoleBazy. This lets the tables below drive RowBuilder::divided in a loop.
struct Divided {
    const char* column;
    qint16 ReportRecord::*field;
    double divisor;
};

// The measured values stored with a fixed divisor, in column order.
constexpr Divided kGasValues[] = {
    {"V_NO", &ReportRecord::V_NO, 10},    {"NOm", &ReportRecord::NOm, 1},
    {"NOrel", &ReportRecord::NOrel, 1},   {"NOu", &ReportRecord::NOu, 1},
    {"NOx", &ReportRecord::NOx, 10},      {"NOxmg", &ReportRecord::NOxmg, 1},
    {"NOxrel", &ReportRecord::NOxrel, 1}, {"NOxu", &ReportRecord::NOxu, 1},
};
// Written after the sensor names. It holds the fourth-gas values, then temperatures, pressure,
// flow, excess air, losses, efficiency, lambda, humidity, draft and soot.
constexpr Divided kFourthGas[] = {
    {"XXX", &ReportRecord::XXX, 10},        {"XXXm", &ReportRecord::XXXm, 1},
    {"XXXrel", &ReportRecord::XXXrel, 1},   {"XXXu", &ReportRecord::XXXu, 1},
    {"Tgas", &ReportRecord::Tgas, 10},      {"Tamb", &ReportRecord::Tamb, 10},
    {"T1", &ReportRecord::T1, 10},          {"T2", &ReportRecord::T2, 10},
    {"Tint", &ReportRecord::Tint, 10},      {"Tcomp", &ReportRecord::Tcomp, 10},
    {"Press", &ReportRecord::Press, 1000},  {"Flow", &ReportRecord::Flow, 10},
    {"EA", &ReportRecord::EA, 1},           {"TI", &ReportRecord::TI, 1},
    {"SL", &ReportRecord::SL, 10},          {"SCO", &ReportRecord::SCO, 10},
    {"ETA", &ReportRecord::ETA, 10},        {"ETA1", &ReportRecord::ETA1, 10},
    {"Lambda", &ReportRecord::Lambda, 100}, {"V_RH", &ReportRecord::V_RH, 10},
    {"Draft", &ReportRecord::Draft, 100},   {"Soot", &ReportRecord::Soot, 100},
};
constexpr Divided kPressures[] = {
    {"PressLo", &ReportRecord::PressLo, 10},
    {"PressHi", &ReportRecord::PressHi, 10},
    {"PressCor", &ReportRecord::PressCor, 10},
    {"LastPressLo", &ReportRecord::LastPressLo, 10},
    {"LastPressHi", &ReportRecord::LastPressHi, 10},
    {"LastPressCor", &ReportRecord::LastPressCor, 10},
};

struct SootReadings {
    int first;
    int second;
    int third;
};

// With newer firmware a series carries the soot readings of its first report.
SootReadings seriesSoot(const ReportTableType& table, const ReportRecord& r) {
    // Members 2 and 3 and the average (4) take the readings of the present member 1 with the same
    // Number; the first match in table order wins. A single report, member 1 itself, or an entry
    // whose member 1 is absent keeps its own readings.
    if (r.Series >= 2 && r.Series <= 4) {
        for (const ReportRecord& other : table) {
            if (other.present && other.Series == 1 && other.Number == r.Number) {
                return {other.LastSoot1, other.LastSoot2, other.LastSoot3};
            }
        }
    }
    return {r.LastSoot1, r.LastSoot2, r.LastSoot3};
}

// Averages the readings that are not 255 and prints the result with up to 15 significant digits.
// For example, readings 2, 3 and 255 give a sum of 5 over a count of 2, so "2.5", or "2,5" with a
// comma separator. When all three are 255, the result is "255".
QString sootMean(const SootReadings& s, const QString& separator) {
    int sum = 0;
    int count = 0;
    for (int reading : {s.first, s.second, s.third}) {
        if (reading != kNotMeasured) {
            sum += reading;
            ++count;
        }
    }
    if (count == 0) {
        return QString::number(kNotMeasured);
    }
    return QString::number(double(sum) / count, 'g', 15).replace('.', separator);
}

// Collects (column, value) pairs in call order. It holds a reference to the record, so it must not
// outlive it; ReportRowValues keeps both local. divided reads the field through the member
// pointer.
class RowBuilder {
  public:
    RowBuilder(const ReportRecord& r, const QString& separator) : r_(r), separator_(separator) {}
    void add(const char* column, const QVariant& value) { values.append({column, value}); }
    void divided(const Divided& d) { add(d.column, text(r_.*d.field, d.divisor)); }
    QString text(qint16 value, double divisor) const {
        return FormatujPoleBazy(value, divisor, separator_);
    }
    ColumnValues values;

  private:
    const ReportRecord& r_;
    QString separator_;
};

void identity(RowBuilder& row, const ReportRecord& r) {
    row.add("Number", r.Number);
    row.add("1-2-3", int(r.Series));
    row.add("Date", ReportDateText(r.DateTime));
    row.add("Time", ReportTimeText(r.DateTime));
    row.add("Device", DeviceModelName(r.DeviceType));
    row.add("Analyzer", r.Analyzer);
    row.add("Operator", r.Operator);
    row.add("Customer", r.Customer);
    row.add("Fuel No", int(r.FuelNo));
    row.add("Avr Time", r.AvrTime);
    // O2ref is narrowed to qint16 so that it goes through the same formatting; divisor 1 gives the
    // plain number.
    row.add("O2ref", row.text(static_cast<qint16>(r.O2ref), 1));
}

void gases(RowBuilder& row, const ReportRecord& r) {
    row.add("O2", row.text(r.O2, 100));
    row.add("CO2", row.text(r.CO2, 100));
    // The divisor follows the range code. Code 0 divides by 10, so a stored 123 gives "12.3".
    // Codes 2 and 3 divide by 0.1, so 123 gives "1230".
    row.add("CO", row.text(r.CO, CODivisor(r.CORangeCode)));
    row.add("COmg", row.text(r.COmg, 1));
    row.add("COrel", row.text(r.COrel, 1));
    row.add("COu", row.text(r.COu, 1));
    row.add("CO in Air", row.text(r.COinAir, COInAirDivisor(r.CORangeCode)));
    for (const Divided& d : kGasValues) {
        row.divided(d);
    }
    row.add("SensorNameIII", r.SensorNameIII);
    row.add("SensorNameXXX", r.SensorNameXXX);
    for (const Divided& d : kFourthGas) {
        row.divided(d);
    }
}

void sootAndPressures(RowBuilder& row, const ReportTableType& table, const ReportRecord& r,
                      const ReportRowContext& context) {
    // Every report starts with its own readings. When the instrument has ReportSeriesSoot, the
    // series' first-report readings replace them, and LastSoot becomes their mean instead of the
    // stored LastSoot divided by 10. LastSoot1 to LastSoot3 are written from whichever readings
    // were chosen.
    SootReadings soot{r.LastSoot1, r.LastSoot2, r.LastSoot3};
    if (Has(context.instrument, Capability::ReportSeriesSoot)) {
        soot = seriesSoot(table, r);
        row.add("LastSoot", sootMean(soot, context.DecimalSeparator));
    } else {
        row.add("LastSoot", row.text(r.LastSoot, 10));
    }
    row.add("LastSoot1", QString::number(soot.first));
    row.add("LastSoot2", QString::number(soot.second));
    row.add("LastSoot3", QString::number(soot.third));
    row.add("PressAbs", QString::number(r.PressAbs));
    for (const Divided& d : kPressures) {
        row.divided(d);
    }
    row.add("LastP0", QString::number(r.LastP0));
    row.add("LastP1", QString::number(r.LastP1));
    row.add("LastDeltaP", QString::number(r.LastDeltaP));
}

void rawAndTypes(RowBuilder& row, const ReportRecord& r) {
    // Hex is split into two 128-character columns. A 256-character slot fills both, while an
    // average's empty Hex leaves both empty.
    row.add("Hex", r.Hex.left(128));
    row.add("Hex2", r.Hex.mid(128, 128));
    row.add("O2Type", QString::number(r.O2Type));
    row.add("COType", QString::number(r.COType));
    row.add("NOType", QString::number(r.NOType));
    row.add("SO2Type", QString::number(r.SO2Type));
    row.add("TD", row.text(r.TD, 10));
}

// An empty language separator falls back to the system locale's decimal point.
QString decimalSeparator(Session& session) {
    const QString separator = session.Lang.strSepDecimental;
    return separator.isEmpty() ? QString(QLocale::system().decimalPoint()) : separator;
}

ReportRowContext rowContext(Session& session) {
    return {session.instrument, decimalSeparator(session)};
}

// Matching ignores case, so a table column spelled with different case from the row's name still
// matches; the first match wins.
const QPair<QString, QVariant>* find(const ColumnValues& values, const QString& column) {
    for (const auto& entry : values) {
        if (entry.first.compare(column, Qt::CaseInsensitive) == 0) {
            return &entry;
        }
    }
    return nullptr;
}

QVariant valueOf(const ColumnValues& values, const QString& column) {
    const auto* entry = find(values, column);
    return entry ? entry->second : QVariant();
}

// The columns of Reports that a report row sets.
QStringList writtenColumns(QSqlDatabase& db, const ColumnValues& sample) {
    // Keeps the table's column order and spelling. Row entries with no table column are dropped,
    // and table columns the row does not set are left out.
    QStringList columns;
    for (const QString& column : TableColumns(db, QStringLiteral("Reports"))) {
        if (find(sample, column) != nullptr) {
            columns.append(column);
        }
    }
    return columns;
}

// Appends rows to Reports of a file, skipping those already stored.
class ReportInserter {
  public:
    enum class Outcome { Stored, Duplicate, Failed };

    // Both statements are prepared once in prepare and reused for every row, so prepare must
    // succeed before add is called.
    explicit ReportInserter(QSqlDatabase& db) : db_(db), duplicate_(db), insert_(db) {}

    // The columns written are those of the table that a report row sets.
    bool prepare(const ColumnValues& sample) {
        EnsureReportIdentityIndex(db_);
        columns_ = writtenColumns(db_, sample);
        QStringList names;
        for (const QString& column : columns_) {
            names.append(SqlName(column));
        }
        // One placeholder per written column; three columns give "?,?,?".
        const QString marks = QStringList(columns_.size(), QStringLiteral("?")).join(',');
        const QString insert =
            "INSERT INTO Reports (" + names.join(',') + ") VALUES (" + marks + ")";
        // False when no table column matches the sample. Neither query then has an error, so
        // error() returns its own message.
        return !columns_.isEmpty() &&
               duplicate_.prepare(QStringLiteral(
                   "SELECT 1 FROM Reports WHERE [Number]=? AND [Analyzer]=? AND [1-2-3]=? "
                   "AND [Date]=? AND [Time]=? LIMIT 1")) &&
               insert_.prepare(insert);
    }

    // A report's identity is its Number, Analyzer, 1-2-3, Date and Time. A row matching a stored
    // row in all five is Duplicate and is not inserted. finish releases the select's result before
    // the next execution with new bindings.
    Outcome add(const ColumnValues& values) {
        int at = 0;
        for (const char* key : {"Number", "Analyzer", "1-2-3", "Date", "Time"}) {
            duplicate_.bindValue(at++, valueOf(values, key));
        }
        if (!duplicate_.exec()) {
            return Outcome::Failed;
        }
        const bool stored = duplicate_.next();
        duplicate_.finish();
        if (stored) {
            return Outcome::Duplicate;
        }
        for (int i = 0; i < columns_.size(); ++i) {
            insert_.bindValue(i, valueOf(values, columns_[i]));
        }
        return insert_.exec() ? Outcome::Stored : Outcome::Failed;
    }

    // Prefers the duplicate check's error, then the insert's; when neither has one, no column was
    // found to write.
    QSqlError error() const {
        if (duplicate_.lastError().isValid()) {
            return duplicate_.lastError();
        }
        if (insert_.lastError().isValid()) {
            return insert_.lastError();
        }
        return QSqlError(QStringLiteral("Reports has no column to store into"), {},
                         QSqlError::StatementError);
    }

  private:
    QSqlDatabase& db_;
    SqlQuery duplicate_;
    SqlQuery insert_;
    QStringList columns_;
};

// An invalid failure means success.
struct Stored {
    int count = 0;  // reports that were not stored before
    QSqlError failure;
};

// Stops at the first failed row and returns count 0. Rows inserted before it stay until the caller
// rolls back. Duplicates are passed over and not counted.
Stored storeInFile(QSqlDatabase& db, const ColumnValues& sample, const QList<ColumnValues>& rows) {
    ReportInserter inserter(db);
    if (!inserter.prepare(sample)) {
        return {0, inserter.error()};
    }
    Stored stored;
    for (const ColumnValues& row : rows) {
        const auto outcome = inserter.add(row);
        if (outcome == ReportInserter::Outcome::Failed) {
            return {0, inserter.error()};
        }
        stored.count += outcome == ReportInserter::Outcome::Stored ? 1 : 0;
    }
    return stored;
}

// On a server the identity is a key: a report another program stored
// meanwhile is skipped by the server itself.
Stored storeOnServer(QSqlDatabase& db, const ColumnValues& sample,
                     const QList<ColumnValues>& rows) {
    // Each row's values are fed in the written-column order, then endRow is called; the loop stops
    // at the first failing step. A negative count from finish is treated as failure.
    const QStringList columns = writtenColumns(db, sample);
    ServerReportLoad load(db, columns);
    bool ok = load.begin();
    for (qsizetype r = 0; ok && r < rows.size(); ++r) {
        for (const QString& column : columns) {
            load.value(valueOf(rows[r], column));
        }
        ok = load.endRow();
    }
    const int count = ok ? load.finish() : -1;
    return count < 0 ? Stored{0, load.error()} : Stored{count, {}};
}

Stored storeRows(QSqlDatabase& db, const ColumnValues& sample, const QList<ColumnValues>& rows) {
    return IsServer(db) ? storeOnServer(db, sample, rows) : storeInFile(db, sample, rows);
}

}  // namespace

// Worked values for 215: divisor 10 gives "21.5", 100 gives "2.15", 1000 gives "0.215", 1 gives
// "215" and 0.1 gives "2150". For -5 with divisor 100 the result is "-0.05". The point is replaced
// only after the number is printed.
QString FormatujPoleBazy(qint16 value, double divisor, const QString& decimalSeparator) {
    if (value == NoValue) {
        return QStringLiteral("---");
    }
    QString text;
    if (divisor == 0) {
        text = QString::number(value);
    } else if (divisor == 10 || divisor == 100 || divisor == 1000) {
        const int decimals = divisor == 10 ? 1 : divisor == 100 ? 2 : 3;
        text = QString::number(value / divisor, 'f', decimals);
    } else {
        text = QString::number(value / divisor, 'g', 15);
    }
    return text.replace('.', decimalSeparator);
}

QString FormatujPoleBazy(Session& session, qint16 value, double divisor) {
    return FormatujPoleBazy(value, divisor, decimalSeparator(session));
}

// Codes 2 and 3 give 0.1, which multiplies the stored value by ten.
double CODivisor(quint8 rangeCode) {
    switch (rangeCode) {
        case 0:
            return 10;
        case 2:
        case 3:
            return 0.1;
        default:
            return 1;
    }
}

// Agrees with CODivisor for codes 0, 1, 2 and 4. It differs for code 3 (1000 against 0.1) and for
// codes above 4 (0.1 against 1).
double COInAirDivisor(quint8 rangeCode) {
    switch (rangeCode) {
        case 0:
            return 10;
        case 1:
        case 4:
            return 1;
        case 3:
            return 1000;
        default:
            return 0.1;
    }
}

// These texts are part of the duplicate check's identity, so a change of format would stop new
// rows from matching reports already stored.
QString ReportDateText(const QDateTime& when) {
    return when.date().toString(Qt::ISODate);
}

// Keeps minutes only. Two reports with the same number, analyzer and series within one minute
// therefore count as duplicates.
QString ReportTimeText(const QDateTime& when) {
    return when.time().toString(QStringLiteral("HH:mm"));
}

// table.at throws std::out_of_range for a bad index. Every record produces the same set of column
// names in the same order, because every add is unconditional and both soot branches write
// LastSoot.
ColumnValues ReportRowValues(const ReportTableType& table, int index,
                             const ReportRowContext& context) {
    const ReportRecord& r = table.at(index);
    RowBuilder row(r, context.DecimalSeparator);
    identity(row, r);
    gases(row, r);
    sootAndPressures(row, table, r, context);
    rawAndTypes(row, r);
    return row.values;
}

int CountPresentReports(const ReportTableType& table) {
    return static_cast<int>(
        std::count_if(table.begin(), table.end(), [](const ReportRecord& r) { return r.present; }));
}

// The row serves both as the sample and as the only row. The result is true only when it was newly
// stored; a duplicate gives count 0 and so false.
bool DodajRaportDoBazy(Session& session, int index) {
    ReportsDb connection(session);
    if (!connection.isOpen()) {
        return false;
    }
    const ColumnValues values = ReportRowValues(session.ReportTable, index, rowContext(session));
    return storeRows(connection.db(), values, {values}).count == 1;
}

// Only present entries become rows, in index order. The sample comes from a one-entry table
// holding a default record. Its columns equal those of any record, so the written columns are
// known even when nothing is present.
StoreResult StoreDownloadedReports(Session& session) {
    ReportsDb connection(session);
    if (!connection.isOpen()) {
        ShowNoDatabase(session);
        return {};
    }
    QSqlDatabase& db = connection.db();
    const ReportRowContext context = rowContext(session);
    QList<ColumnValues> rows;
    for (int i = 0; i < static_cast<int>(session.ReportTable.size()); ++i) {
        if (session.ReportTable[i].present) {
            rows.append(ReportRowValues(session.ReportTable, i, context));
        }
    }
    Stored stored;
    // Storing is skipped when the transaction cannot start, and commit is tried only after storing
    // succeeded. Any failure rolls everything back, records the error on the connection, shows
    // TxtRap_045 with that error, and returns ok false.
    if (!db.transaction()) {
        stored.failure = db.lastError();
    } else {
        stored = storeRows(db, ReportRowValues(ReportTableType(1), 0, context), rows);
    }
    if (!stored.failure.isValid() && !db.commit()) {
        stored.failure = db.lastError();
    }
    if (stored.failure.isValid()) {
        db.rollback();
        connection.noteFailure(stored.failure);
        session.frontend.showMessage(session.Texts["TxtRap_045"] + '\n' + connection.error(),
                                     session.TitleText, MessageIcon::Critical);
        return {};
    }
    return {true, stored.count};
}
