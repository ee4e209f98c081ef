/*
 * End-to-end checks of the tool's customers and slots commands, run against a simulator on a
 * pseudo-terminal with a temporary data folder. Customers are inserted straight into the deployed
 * qb70.db with RunSqlOnFile, then listed, put into a slot and cleared again. Each step is read
 * back through the slots command as JSON. The second test gives the tool simulators started with
 * --read-only or --hang-up-after and expects exit 3, empty standard output and the expected
 * message exactly once on standard error.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "TestSupport.h"
#include "e2e/CliHarness.h"

namespace {

// Asserts a zero exit without ending the test, then parses standard output; output that is not a
// JSON array gives an empty array.
QJsonArray slotsOf(const SimulatorProcess& sim, const QString& data) {
    const CliRun run = RunCli(sim.pty(), data, {"slots"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return QJsonDocument::fromJson(run.out).array();
}

// Slot lines come back padded, so each is trimmed before comparing; an element that is not a
// string becomes an empty string.
QStringList trimmed(const QJsonArray& lines) {
    QStringList list;
    for (const QJsonValue& line : lines) {
        list << line.toString().trimmed();
    }
    return list;
}

}  // namespace

TEST(CliCustomers, ACustomerIsPutIntoASlotAndClearedAgain) {
    SimulatorProcess sim;
    ASSERT_TRUE(sim.start({"--type", "40"}));
    QTemporaryDir data;
    // The first listing on a fresh data folder also deploys qb70.db, which the insert below writes
    // into.
    const CliRun empty = RunCli(sim.pty(), data.path(), {"customers"});
    ASSERT_EQ(empty.exitCode, 0) << empty.err.toStdString();
    EXPECT_EQ(empty.out.trimmed(), "[]");  // the template ships no customers
    // An empty string from RunSqlOnFile means success; ClientTable_01 and ClientTable_02 are the
    // values checked below as the slot's first two lines.
    ASSERT_EQ(RunSqlOnFile(data.path() + "/qb70.db",
                           {"INSERT INTO Boilers ([Customer No], [Organization], "
                            "[ClientTable_01], [ClientTable_02]) "
                            "VALUES (4321, 'Zakład Cieplny', 'Zakład Cieplny', 'Kocioł 2')"}),
              "");
    const QJsonArray customers =
        QJsonDocument::fromJson(RunCli(sim.pty(), data.path(), {"customers"}).out).array();
    ASSERT_EQ(customers.size(), 1);
    EXPECT_EQ(customers[0].toObject()["Customer No"].toInt(), 4321);
    EXPECT_EQ(customers[0].toObject()["Organization"].toString(), "Zakład Cieplny");

    // The slot given on the command line is read back at the same index of the slots array.
    const CliRun set = RunCli(sim.pty(), data.path(), {"slots", "set", "3", "4321"});
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    QJsonObject slot = slotsOf(sim, data.path())[3].toObject();
    EXPECT_EQ(slot["Number"].toInt(), 4321);
    EXPECT_EQ(trimmed(slot["Lines"].toArray()),
              (QStringList{"Zakład Cieplny", "Kocioł 2", "", ""}));

    const CliRun clear = RunCli(sim.pty(), data.path(), {"slots", "clear", "3", "--yes"});
    ASSERT_EQ(clear.exitCode, 0) << clear.err.toStdString();
    slot = slotsOf(sim, data.path())[3].toObject();
    // A cleared slot reads back number 9999 and four empty lines, while slot 0 keeps its number
    // 12, so clear touched only the slot it named.
    EXPECT_EQ(slot["Number"].toInt(), 9999);
    EXPECT_EQ(trimmed(slot["Lines"].toArray()), QStringList(4, ""));
    EXPECT_EQ(slotsOf(sim, data.path())[0].toObject()["Number"].toInt(), 12);  // untouched

    // Customer 55 is not in the database, so set exits 4; clear without --yes is refused with exit
    // 2.
    EXPECT_EQ(RunCli(sim.pty(), data.path(), {"slots", "set", "3", "55"}).exitCode, 4);
    EXPECT_EQ(RunCli(sim.pty(), data.path(), {"slots", "clear", "3"}).exitCode, 2);
}

// A slot write that fails names the slot and the block; one whose read-back
// is cut off (the adapter pulled after the restart) is no success either, and
// no table is printed from the reads that did not come.
TEST(CliCustomers, AFailedOrUncheckedSlotWriteFailsAndSaysWhy) {
    QTemporaryDir data;
    ASSERT_EQ(RunCli({}, data.path(), {"customers"}).exitCode, 0);  // deploys the database
    ASSERT_EQ(RunSqlOnFile(data.path() + "/qb70.db",
                           {"INSERT INTO Boilers ([Customer No], [ClientTable_01]) "
                            "VALUES (4321, 'Bakery')"}),
              "");
    // Each case pairs simulator options with the tool's words and the one message expected on
    // standard error.
    const struct {
        QStringList simulator;
        QStringList words;
        const char* told;
    } cases[] = {
        {{"--read-only", "6:12560-12575"},
         {"slots", "set", "0", "4321"},
         "Slot A: the block at address 12560 was not accepted"},
        {{"--read-only", "6:12960-12975"},
         {"slots", "clear", "--all", "--yes"},
         "Slot D: the block at address 12960 was not accepted"},
        {{"--hang-up-after", "38"},  // up to the restart after the nine writes
         {"slots", "set", "0", "4321"},
         "Slot A was written, but the slots could not be read back"},
    };
    // A new simulator for each case, so one case's refused writes or hang-up cannot carry into the
    // next; the data folder and its customer row are shared.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.join(' ').toStdString());
        SimulatorProcess sim;
        ASSERT_TRUE(sim.start(c.simulator));
        const CliRun run = RunCli(sim.pty(), data.path(), c.words);
        EXPECT_EQ(run.exitCode, 3);
        // Empty standard output means no slot table was printed, and counting the message catches
        // one that is missing or printed twice.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.count(c.told), 1) << run.err.toStdString();
    }
}
