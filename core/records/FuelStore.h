#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "database/ReportQueries.h"
#include "records/FuelCodecs.h"

struct Session;

// The Fuels table of the reports database: the shipped fuels and the user's.

// The twelve columns every Fuels table starts with, in table order.
const QStringList& FuelColumns();

// Rows of Fuels, ordered by Fuel No.
using FuelTable = ReportRows;

// Every row, by Fuel No.
FuelTable SelectFuels(Session& session);
FuelRecord FuelFromRow(const QStringList& columns, const QVariantList& row);

// The lowest number from 6 to 254 not in Fuels; 255 when all are taken and
// -1 when the table cannot be read (SzukajWolnyNrPaliwa).
int SzukajWolnyNrPaliwa(Session& session);

// Why a change to the table was not made; empty when it was.
struct FuelChange {
    QString error;
    int number = -1;  // the fuel added or saved, or how many were imported
    bool ok() const { return number >= 0; }
};

// A new fuel with the next free number, empty name, zeros, not gaseous.
FuelChange AddNewFuel(Session& session);
// Stores the edited values into the row of fuel.number; protected fuels are refused.
FuelChange SaveFuel(Session& session, const FuelRecord& fuel);
// Deletes the fuels in ascending order; stops at the first protected one.
// deleted counts the rows removed before it stopped.
struct FuelDeletion {
    int deleted = 0;
    int refusedNumber = -1;  // the protected fuel that stopped it
    QString error;
};
FuelDeletion DeleteFuels(Session& session, QList<int> numbers);

// Adds every entry with the next free number, all or nothing.
FuelChange ImportFuels(Session& session, const QList<FuelRecord>& entries);

// Merges session.UserFuels with Fuels (CompareUserFuelsToBase): a slot whose
// fuel is in the table takes its values, one whose fuel is not adds a row.
// True when a slot's fuel (other than 255) differed from its row.
bool CompareUserFuelsToBase(Session& session);

// The fuels window's refresh of the slots: when they were read, merges them
// and warns ("TxtMsg_036", "TxtMsg_037") when one differed from its row.
void MergeUserFuelsAndWarn(Session& session);
// Whether the fuel may go into a slot now holding slotNumber: not a
// protected fuel (255 excepted) and not the one already there.
bool CanPutIntoSlot(int number, int slotNumber);

// Opening the fuels window: the table must be readable. A file that is not a
// database at all may be replaced by the shipped one when the user agrees
// ("TxtFuel_029", "TxtFuel_030", then "TxtFuel_031"). False when the window
// cannot open.
bool CheckFuelsDatabase(Session& session);
