/*
 * Reads and changes the Fuels table of the reports database and merges the instrument's user-fuel
 * slots with it. Each public call opens its own ReportsDb from the session. Helpers record SQL
 * failures on it with noteFailure, so failure() and callers can report db.error(). freeNumber
 * hands out the lowest unused number from 6 to 254, and IsProtectedFuel guards edits and
 * deletions. ImportFuels wraps all its inserts in one transaction, so the import is all or
 * nothing.
 */
#include "records/FuelStore.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <optional>
#include <set>

#include "app/ErrorReport.h"
#include "app/FileUtil.h"
#include "database/DatabaseBackup.h"
#include "database/DatabaseFault.h"
#include "database/ReportQueries.h"
#include "database/ReportsDatabase.h"
#include "database/SqlDialect.h"
#include "records/FuelCodecs.h"
#include "session/Session.h"

namespace {

// kInsert takes the number followed by values() in order. kUpdate takes values() first and the
// number last, for its WHERE clause, so both statements must keep the column order of values().
const QString kInsert = QStringLiteral(
    "INSERT INTO Fuels ([Fuel No], [Name], [CO2max], [HV], [A], [B], [Alpha], [O2ref], [Vss], "
    "[Vair], [Eta bonus], [Gaseous]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kUpdate = QStringLiteral(
    "UPDATE Fuels SET [Name] = ?, [CO2max] = ?, [HV] = ?, [A] = ?, [B] = ?, [Alpha] = ?, "
    "[O2ref] = ?, [Vss] = ?, [Vair] = ?, [Eta bonus] = ?, [Gaseous] = ? WHERE [Fuel No] = ?");

QVariantList values(const FuelRecord& f) {
    // Names are cut to the slot's 20 characters here too, and the Gaseous column gets 1 for Kind 0
    // and 0 for anything else.
    return {f.name.left(kFuelNameLength),
            f.CO2max,
            f.HV,
            f.A1,
            f.B,
            f.Alpha,
            f.O2ref,
            f.Vss,
            f.Vair,
            f.DewPoint,
            f.gaseous() ? 1 : 0};
}

bool insert(ReportsDb& db, const FuelRecord& f) {
    return ExecuteStatement(db, kInsert, QVariantList{f.number} + values(f));
}

FuelTable selectAll(ReportsDb& db) {
    QSqlError failure;
    FuelTable out =
        SelectRows(db.db(), QStringLiteral("SELECT * FROM Fuels ORDER BY [Fuel No]"), {}, &failure);
    if (!out.ok) {
        // The failure is recorded on db first so that db.error() already describes it.
        db.noteFailure(failure);
        out.error = db.error();
    }
    return out;
}

// -1 when the table cannot be read.
int freeNumber(ReportsDb& db) {
    SqlQuery q(db.db());
    // All numbers are read with one query and looked up in a set.
    if (!RunStatement(q, QStringLiteral("SELECT [Fuel No] FROM Fuels"), {})) {
        db.noteFailure(q.lastError());
        return -1;
    }
    std::set<int> used;
    while (q.next()) {
        used.insert(q.value(0).toInt());
    }
    // From 6 upward the first gap wins: with 6, 7 and 9 taken, the result is 8.
    for (int n = kFirstFreeFuel; n < kUnusedFuel; ++n) {
        if (!used.contains(n)) {
            return n;
        }
    }
    return kUnusedFuel;
}

FuelChange failure(ReportsDb& db) {
    // The fallback text keeps the error non-empty, so the caller still sees a failure when the
    // database gave no message.
    return {db.error().isEmpty() ? QStringLiteral("database error") : db.error()};
}

// The row of one fuel number; nothing when absent, and *failed on an error.
std::optional<FuelRecord> findFuel(ReportsDb& db, int number, bool* failed) {
    SqlQuery q(db.db());
    if (!RunStatement(q, QStringLiteral("SELECT * FROM Fuels WHERE [Fuel No] = ?"), {number})) {
        db.noteFailure(q.lastError());
        *failed = true;
        return std::nullopt;
    }
    // An absent row is not a failure: *failed stays as the caller set it.
    if (!q.next()) {
        return std::nullopt;
    }
    QStringList columns;
    QVariantList row;
    // Columns are passed by name, so FuelFromRow works whatever order SELECT * returns them in.
    for (int i = 0; i < q.record().count(); ++i) {
        columns.append(q.record().fieldName(i));
        row.append(q.value(i));
    }
    return FuelFromRow(columns, row);
}

bool sameValues(const FuelRecord& slot, const FuelRecord& row) {
    // Names are trimmed because slot names come space-padded. Kind is reduced to 0 or 1 because a
    // slot may hold any non-zero byte for not gaseous, while a row gives only 1.
    FuelRecord a = slot;
    FuelRecord b = row;
    a.name = a.name.trimmed();
    b.name = b.name.trimmed();
    a.Kind = a.gaseous() ? 0 : 1;
    b.Kind = b.gaseous() ? 0 : 1;
    return a == b;
}

}  // namespace

const QStringList& FuelColumns() {
    static const QStringList columns{"Fuel No", "Name",  "CO2max", "HV",   "A",         "B",
                                     "Alpha",   "O2ref", "Vss",    "Vair", "Eta bonus", "Gaseous"};
    return columns;
}

FuelRecord FuelFromRow(const QStringList& columns, const QVariantList& row) {
    const auto at = [&](int i) {
        // Lookup is by exact column name; a missing column gives a null QVariant, which reads as
        // 0, an empty name or not gaseous.
        const qsizetype c = columns.indexOf(FuelColumns()[i], 0);
        return c >= 0 ? row.value(c) : QVariant();
    };
    FuelRecord f;
    f.number = at(0).toInt();
    f.name = at(1).toString();
    // The order matches FuelColumns from index 2 through 10.
    double* numbers[] = {&f.CO2max, &f.HV,  &f.A1,   &f.B,       &f.Alpha,
                         &f.O2ref,  &f.Vss, &f.Vair, &f.DewPoint};
    for (int i = 0; i < 9; ++i) {
        *numbers[i] = at(2 + i).toDouble();
    }
    f.Kind = at(11).toBool() ? 0 : 1;
    return f;
}

FuelTable SelectFuels(Session& session) {
    ReportsDb db(session);
    if (!db.isOpen()) {
        FuelTable out;
        out.error = db.error();
        return out;
    }
    return selectAll(db);
}

// A database that cannot be opened reads as -1, the same as an unreadable table.
int SzukajWolnyNrPaliwa(Session& session) {
    ReportsDb db(session);
    return db.isOpen() ? freeNumber(db) : -1;
}

FuelChange AddNewFuel(Session& session) {
    ReportsDb db(session);
    if (!db.isOpen()) {
        return failure(db);
    }
    FuelRecord f;
    // Kind 1 stores the new row as not gaseous; every other value keeps its FuelRecord default.
    f.Kind = 1;
    f.number = freeNumber(db);
    if (f.number < 0) {
        return failure(db);
    }
    // 255 would add a second row for the unused slot: refuse instead.
    if (f.number == kUnusedFuel) {
        return {session.Texts["TxtFuelApp_003"]};
    }
    if (!insert(db, f)) {
        return failure(db);
    }
    return {{}, f.number};
}

FuelChange SaveFuel(Session& session, const FuelRecord& fuel) {
    // The check runs before the database is opened, so a protected number never reaches the
    // UPDATE.
    if (IsProtectedFuel(fuel.number)) {
        return {session.Texts["TxtMsg_031"]};
    }
    ReportsDb db(session);
    if (!db.isOpen() || !ExecuteStatement(db, kUpdate, values(fuel) + QVariantList{fuel.number})) {
        return failure(db);
    }
    return {{}, fuel.number};
}

FuelDeletion DeleteFuels(Session& session, QList<int> numbers) {
    // Sorting ascending means a protected number from 0-5 stops the run before anything is
    // deleted, while one from 200 up is reached last. {210, 7, 9} deletes 7 and 9, then stops with
    // refusedNumber 210 and deleted 2.
    std::sort(numbers.begin(), numbers.end());
    FuelDeletion out;
    ReportsDb db(session);
    if (!db.isOpen()) {
        out.error = db.error();
        return out;
    }
    for (const int n : numbers) {
        if (IsProtectedFuel(n)) {
            out.refusedNumber = n;
            return out;
        }
        if (!ExecuteStatement(db, QStringLiteral("DELETE FROM Fuels WHERE [Fuel No] = ?"), {n})) {
            out.error = db.error();
            return out;
        }
        ++out.deleted;
    }
    return out;
}

FuelChange ImportFuels(Session& session, const QList<FuelRecord>& entries) {
    // An empty import skips the backup but still opens and commits an empty transaction, returning
    // 0 as a successful count.
    if (!entries.isEmpty() && !BackupBeforeChange(session)) {
        return {session.Texts["TxtSafe_018"]};
    }
    ReportsDb db(session);
    if (!db.isOpen() || !db.db().transaction()) {
        return failure(db);
    }
    for (FuelRecord f : entries) {
        // Inside the open transaction each freeNumber sees the rows inserted before it, so entries
        // get successive free numbers.
        f.number = freeNumber(db);
        if (f.number < 0 || f.number == kUnusedFuel || !insert(db, f)) {
            FuelChange out =
                f.number == kUnusedFuel ? FuelChange{session.Texts["TxtFuelApp_003"]} : failure(db);
            db.db().rollback();
            return out;
        }
    }
    if (!db.db().commit()) {
        db.noteFailure(db.db().lastError());
        // After a failed commit the transaction is rolled back, so nothing from the import
        // remains.
        db.db().rollback();
        return failure(db);
    }
    return {{}, int(entries.size())};
}

bool CompareUserFuelsToBase(Session& session) {
    ReportsDb db(session);
    const auto fail = [&] {
        ReportError(session, QStringLiteral("CompareUserFuelsToBase"),
                    {1, QStringLiteral("Fuels"), db.error()});
        return false;
    };
    if (!db.isOpen()) {
        return fail();
    }
    bool differs = false;
    for (FuelRecord& slot : session.UserFuels) {
        // Protected fuels keep the values the instrument holds. 255 is still looked up, so an
        // empty slot can gain or match a row of its own.
        if (IsProtectedFuel(slot.number) && slot.number != kUnusedFuel) {
            continue;
        }
        bool failed = false;
        const std::optional<FuelRecord> row = findFuel(db, slot.number, &failed);
        if (failed) {
            // Returning here leaves the slots already merged and the rows already inserted in
            // place.
            return fail();
        }
        if (!row) {
            // A slot whose fuel has no row adds one with the slot's values and keeps them.
            if (!insert(db, slot)) {
                return fail();
            }
            continue;
        }
        // A 255 slot never counts as differing, though it still takes its row's values.
        if (!sameValues(slot, *row) && slot.number != kUnusedFuel) {
            differs = true;
        }
        // The slot takes the table's values, so after the merge the session holds the rows, not
        // what was read from the instrument.
        slot = *row;
    }
    return differs;
}

void MergeUserFuelsAndWarn(Session& session) {
    // Unless the slots were read from the instrument, nothing is compared and no message is shown.
    if (session.UserFuelsRead && CompareUserFuelsToBase(session)) {
        session.frontend.showMessage(
            session.Texts["TxtMsg_036"] + '\n' + session.Texts["TxtMsg_037"],
            session.Texts["TxtMsg_032"], MessageIcon::Exclamation);
    }
}

bool CanPutIntoSlot(int number, int slotNumber) {
    if (number == kUnusedFuel) {
        return true;
    }
    // 7 may go into a slot holding 8 but not into one holding 7; 3 and 210 never may, and 255
    // always may.
    return !IsProtectedFuel(number) && number != slotNumber;
}

namespace {

constexpr int kNotADatabase = 26;  // SQLITE_NOTADB

// The shipped template over the damaged file. Copied whole, not through the
// start-up deployment, which keeps a data file newer than its template.
bool restoreShippedDatabase(Session& session) {
    QFile shipped(session.InstallFolder + "/" + session.DatabaseFileName);
    if (!shipped.open(QIODevice::ReadOnly)) {
        return false;
    }
    // An empty text from WriteFileAtomically counts as success.
    return WriteFileAtomically(session.ConnectionString, shipped.readAll()).isEmpty();
}

}  // namespace

bool CheckFuelsDatabase(Session& session) {
    FuelTable table = SelectFuels(session);
    // Only a file that is not a database is offered the shipped copy; other failures go straight
    // to the no-database message.
    if (!table.ok && session.ReportsDbFault.code == kNotADatabase) {
        const QString question = session.Texts["TxtFuel_029"] + '\n' + session.Texts["TxtFuel_030"];
        // No is the default answer, and any answer but Yes leaves the file untouched.
        if (session.frontend.ask(question, session.TitleText, MessageButtons::YesNo,
                                 MessageIcon::Critical, MessageAnswer::No) != MessageAnswer::Yes ||
            !restoreShippedDatabase(session)) {
            return false;
        }
        session.frontend.showMessage(session.Texts["TxtFuel_031"], session.TitleText,
                                     MessageIcon::Information);
        table = SelectFuels(session);
    }
    // Column names match without regard to case, and extra columns are allowed.
    const bool complete = std::all_of(
        FuelColumns().begin(), FuelColumns().end(),
        [&](const QString& c) { return table.columns.contains(c, Qt::CaseInsensitive); });
    if (!table.ok || !complete) {
        ShowNoDatabase(session);
        return false;
    }
    return true;
}
