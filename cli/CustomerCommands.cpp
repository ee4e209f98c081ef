// customers / slots / slots set / slots clear: the customers' table and the
// instrument's customer slots.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "CliCommand.h"
#include "database/ReportsDatabase.h"
#include "records/Boilers.h"
#include "records/ClientSlots.h"
#include "records/SlotButtons.h"
#include "session/Session.h"

namespace {

// "0".."9" or "A".."J".
bool parseSlot(const QString& text, int& k) {
    // A single letter A–J in either case maps to 0–9, for example "c" gives 2; anything else must
    // be a number from 0 to kSlotCount - 1.
    if (text.size() == 1 && text.at(0).toUpper() >= 'A' && text.at(0).toUpper() <= 'J') {
        k = text.at(0).toUpper().unicode() - 'A';
        return true;
    }
    return ParseNumber(text, kSlotCount - 1, k);
}

QJsonObject customerJson(const CustomerRow& row) {
    QJsonObject object;
    for (int i = 0; i < kBoilersColumnCount; ++i) {
        const QString& name = BoilersColumns()[i].name;
        // Column 0 is filled from customerNo() instead of values[0]; the other columns take
        // values[i] under their name from BoilersColumns().
        object.insert(name, i == 0 ? QJsonValue(row.customerNo()) : QJsonValue(row.values[i]));
    }
    return object;
}

int customersCommand(CliContext& c, const QStringList&) {
    ReportsDb db(c.session);
    if (!db.isOpen()) {
        ShowNoDatabase(c.session);
        return ExitDatabase;
    }
    // Runs on the open connection before reading, as setCommand does before its lookup.
    BringBoilersUpToDate(c.session, db.db());
    QList<CustomerRow> rows;
    QString error;
    if (!ReadCustomers(db.db(), rows, &error)) {
        c.err << "customers: " << error << Qt::endl;
        return ExitDatabase;
    }
    QJsonArray array;
    for (const CustomerRow& row : rows) {
        array.append(customerJson(row));
    }
    c.out << QJsonDocument(array).toJson(QJsonDocument::Compact) << Qt::endl;
    return ExitDone;
}

int printSlots(CliContext& c, const ClientSlotsType& slots) {
    QJsonArray array;
    for (int k = 0; k < kSlotCount; ++k) {
        // Slots always print as letters, slot 0 as "A", whichever form the argument used.
        array.append(QJsonObject{{"slot", QString(QChar('A' + k))},
                                 {"Number", slots[k].Number},
                                 {"Lines", QJsonArray::fromStringList(slots[k].Lines)}});
    }
    c.out << QJsonDocument(array).toJson(QJsonDocument::Compact) << Qt::endl;
    return ExitDone;
}

int slotsCommand(CliContext& c, const QStringList&) {
    ClientSlotsType slots;
    // connectInstrument reports its own failure; a failed read after connecting also gives
    // ExitNoReply.
    if (!c.connectInstrument() || !ReadClientInfo(c.session, slots)) {
        return ExitNoReply;
    }
    return printSlots(c, slots);
}

int setCommand(CliContext& c, const QStringList& args) {
    int k = 0;
    int number = 0;
    // Customer numbers here are limited to 0..65535; either bad argument gives the usage line.
    if (!parseSlot(args[0], k) || !ParseNumber(args[1], 65535, number)) {
        return c.usage("slots set K CUSTOMER_NO");
    }
    ReportsDb db(c.session);
    if (!db.isOpen()) {
        ShowNoDatabase(c.session);
        return ExitDatabase;
    }
    BringBoilersUpToDate(c.session, db.db());
    // The customer is looked up before the instrument is contacted, so an unknown number fails
    // with ExitDatabase without connecting.
    const auto customer = FindCustomer(db.db(), number);
    if (!customer) {
        c.err << "no customer " << number << " in the database" << Qt::endl;
        return ExitDatabase;
    }
    ClientSlotsType slots;
    if (!c.connectInstrument() || !ReadClientInfo(c.session, slots)) {
        return ExitNoReply;
    }
    // Written and AlreadyInSlot both print the slots as they stand after the call; a result not
    // listed gives ExitUsage.
    switch (SetSlotFromCustomer(c.session, slots, k, *customer)) {
        case SlotSetResult::Written:
        case SlotSetResult::AlreadyInSlot:
            return printSlots(c, slots);
        case SlotSetResult::Failed:
        case SlotSetResult::NotChecked:
            return ExitNoReply;
        default:
            return ExitUsage;
    }
}

int clearCommand(CliContext& c, const QStringList& args) {
    int k = 0;
    const bool all = args[0] == QLatin1String("--all");
    // The second argument must be exactly "--yes". "--all" skips slot parsing and uses
    // DeleteAllSlots, so "slots clear B --yes" clears slot 1 and "slots clear --all --yes" takes
    // the all-slots path.
    if (args.value(1) != QLatin1String("--yes") || (!all && !parseSlot(args[0], k))) {
        return c.usage("slots clear K|--all --yes");
    }
    ClientSlotsType slots;
    if (!c.connectInstrument() || !ReadClientInfo(c.session, slots)) {
        return ExitNoReply;
    }
    const bool cleared = all ? DeleteAllSlots(c.session, slots) : DeleteSlot(c.session, slots, k);
    if (!cleared) {
        return ExitNoReply;
    }
    return printSlots(c, slots);
}

}  // namespace

// The two-word "slots" entries come before "slots" because FindCommand takes the first entry whose
// words prefix the command line; only "customers" is DatabaseOnly.
std::vector<CliCommand> CustomerCommands() {
    return {
        DatabaseOnly({{"customers"}, "", 0, customersCommand}),
        {{"slots", "set"}, "K CUSTOMER_NO", 2, setCommand},
        {{"slots", "clear"}, "K|--all --yes", 2, clearCommand},
        {{"slots"}, "", 0, slotsCommand},
    };
}
