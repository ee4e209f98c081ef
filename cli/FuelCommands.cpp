// fuels / fuels import / user-fuels / user-fuels write: the fuel database and
// the instrument's four user-fuel slots.
#include <QJsonArray>
#include <QJsonDocument>

#include "CliCommand.h"
#include "instrument/Capabilities.h"
#include "records/FuelCodecs.h"
#include "records/FuelStore.h"
#include "records/FuelUpdateFile.h"
#include "records/UserFuels.h"
#include "session/Session.h"

namespace {

QJsonValue jsonValue(const QVariant& value) {
    if (value.isNull()) {
        return {};
    }
    return value.typeId() == QMetaType::QString ? QJsonValue(value.toString())
                                                : QJsonValue(value.toDouble());
}

void printArray(CliContext& c, const QJsonArray& array) {
    c.out << QJsonDocument(array).toJson(QJsonDocument::Compact) << Qt::endl;
}

int fuelsCommand(CliContext& c, const QStringList&) {
    const FuelTable table = SelectFuels(c.session);
    if (!table.ok) {
        c.err << "reports database: " << table.error << Qt::endl;
        return ExitDatabase;
    }
    QJsonArray array;
    for (const QVariantList& row : table.rows) {
        QJsonObject object;
        for (int i = 0; i < table.columns.size(); ++i) {
            // Keys are the query's own column names; row.value(i) gives a null variant past the
            // end of a short row, printed as null.
            object.insert(table.columns[i], jsonValue(row.value(i)));
        }
        // Inserted after the columns, so it replaces a column of the same name.
        object.insert("Gaseous", FuelFromRow(table.columns, row).gaseous());
        array.append(object);
    }
    printArray(c, array);
    return ExitDone;
}

int importCommand(CliContext& c, const QStringList& arguments) {
    // arguments.first() is FILE; the table entry guarantees one argument.
    const FuelUpdate update = ReadFuelUpdateFile(c.session, arguments.first());
    if (!update.ok()) {
        c.err << arguments.first();
        // The line number is printed only when positive, for example "fuels.txt:14: <error>;
        // nothing was imported".
        if (update.errorLine > 0) {
            c.err << ":" << update.errorLine;
        }
        c.err << ": " << update.error << "; nothing was imported" << Qt::endl;
        return ExitFile;
    }
    // The whole file is parsed before the import starts, so a bad file changes nothing.
    const FuelChange done = ImportFuels(c.session, update.entries);
    if (!done.ok()) {
        c.err << "reports database: " << done.error << "; nothing was imported" << Qt::endl;
        return ExitDatabase;
    }
    c.printJson({{"imported", done.number}});
    return ExitDone;
}

// The pressure meter keeps other data where an analyzer keeps its fuels.
bool connectAnalyzer(CliContext& c) {
    if (!c.connectInstrument()) {
        return false;
    }
    // Checked after connecting, because the capability comes from the identified instrument.
    if (Has(c.session.instrument, Capability::PressureMeter)) {
        c.err << "the pressure meter has no user fuels" << Qt::endl;
        return false;
    }
    // userFuelsCommand reads c.session.UserFuels once this returns true.
    return ReadUserFuels(c.session);
}

QJsonObject slotJson(int slot, const FuelRecord& f) {
    return {{"Slot", slot},     {"number", f.number}, {"name", f.name}, {"CO2max", f.CO2max},
            {"HV", f.HV},       {"A1", f.A1},         {"B", f.B},       {"Alpha", f.Alpha},
            {"O2ref", f.O2ref}, {"Vss", f.Vss},       {"Vair", f.Vair}, {"DewPoint", f.DewPoint},
            {"Kind", f.Kind}};
}

int userFuelsCommand(CliContext& c, const QStringList&) {
    if (!connectAnalyzer(c)) {
        return ExitNoReply;
    }
    QJsonArray array;
    // Slots are numbered from 0 in the output.
    for (int i = 0; i < kUserFuelSlots; ++i) {
        array.append(slotJson(i, c.session.UserFuels[i]));
    }
    printArray(c, array);
    return ExitDone;
}

int writeCommand(CliContext& c, const QStringList& arguments) {
    // "--yes" is optional in the table (0 required, 1 optional), so FindCommand accepts its
    // absence and this message and ExitUsage handle it.
    if (arguments.value(0) != QLatin1String("--yes")) {
        c.err << "this overwrites the instrument's user fuels; add --yes to write them" << Qt::endl;
        return ExitUsage;
    }
    if (!connectAnalyzer(c)) {
        return ExitNoReply;
    }
    // As the window does before sending: each slot takes its fuel's row.
    const bool differed = CompareUserFuelsToBase(c.session);
    // differed is taken before the write and reported after it; a failed write prints nothing.
    if (!WriteUserFuels(c.session)) {
        return ExitNoReply;
    }
    c.printJson({{"written", true}, {"differed", differed}});
    return ExitDone;
}

}  // namespace

std::vector<CliCommand> FuelCommands() {
    return {
        DatabaseOnly({{"fuels", "import"}, "FILE", 1, importCommand}),
        DatabaseOnly({{"fuels"}, "", 0, fuelsCommand}),
        {{"user-fuels", "write"}, "--yes", 0, writeCommand, 1},
        {{"user-fuels"}, "", 0, userFuelsCommand},
    };
}
