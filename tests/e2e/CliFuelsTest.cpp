/*
 * End-to-end checks of the fuel commands: listing the fuel table, importing update files, and
 * reading and writing an instrument's user fuels through the simulator. Each test uses a fresh
 * temporary data folder, and a fuel count taken first serves as the baseline for what an import
 * added or left alone. Imports that must fail are expected to exit 5, name the file on standard
 * error and leave the fuel count unchanged. The user-fuel tests start the simulator with a type
 * and compare the tool's JSON before and after a write.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <sys/stat.h>

#include <functional>

#include "TestSupport.h"
#include "e2e/CliHarness.h"

namespace {

// Asserts a zero exit without ending the test and parses standard output; output that is not a
// JSON array gives an empty one, which the size checks then catch.
QJsonArray jsonArray(const CliRun& run) {
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return QJsonDocument::fromJson(run.out).array();
}

// Collects each row's Name in order; a row without one gives an empty string.
QStringList names(const QJsonArray& rows) {
    QStringList list;
    for (const QJsonValue& row : rows) {
        list << row.toObject()["Name"].toString();
    }
    return list;
}

}  // namespace

// Runs with no port and no simulator, since only the data folder is read; the fuel table must
// already hold rows before the import.
TEST(CliFuels, ImportingTheShippedExampleAddsItsFuels) {
    QTemporaryDir data;
    const QJsonArray before = jsonArray(RunCli({}, data.path(), {"fuels"}));
    ASSERT_FALSE(before.isEmpty());
    const CliRun import =
        RunCli({}, data.path(), {"fuels", "import", QStringLiteral(BIN_DIR "/FuelsExample.upd")});
    ASSERT_EQ(import.exitCode, 0) << import.err.toStdString();
    const QJsonArray after = jsonArray(RunCli({}, data.path(), {"fuels"}));
    // The example file must add exactly four fuels, e.g. a table of 20 rows becomes 24.
    ASSERT_EQ(after.size(), before.size() + 4);
    EXPECT_TRUE(names(after).contains("Rapeseed oil"));
    for (const QJsonValue& row : after) {
        // The row is found by name, so only its Fuel No, Gaseous flag and Vss are checked; a
        // missing row would not fail this loop, but the count above would.
        if (row.toObject()["Name"] == "Biogas 65% CH4") {
            EXPECT_EQ(row.toObject()["Fuel No"].toInt(), 15);
            EXPECT_EQ(row.toObject()["Gaseous"].toBool(), true);
            EXPECT_EQ(row.toObject()["Vss"].toDouble(), 5.89);
        }
    }
}

TEST(CliFuels, ABrokenUpdateFileNamesItsLineAndImportsNothing) {
    QTemporaryDir data;
    const QString file = data.path() + "/broken.upd";
    WriteFile(file, "[FuelsUpdate]\n1=Good,1,2,3,4,5,6,7,8,9,0\n2=Bad,1,2\n");
    const qsizetype before = jsonArray(RunCli({}, data.path(), {"fuels"})).size();
    const CliRun import = RunCli({}, data.path(), {"fuels", "import", file});
    EXPECT_EQ(import.exitCode, 5);
    EXPECT_TRUE(import.err.contains("broken.upd:3: entry 2")) << import.err.toStdString();
    EXPECT_EQ(jsonArray(RunCli({}, data.path(), {"fuels"})).size(), before);
}

// What is no update file is refused, naming the file, and nothing imported:
// files without a single fuel, and files that are no regular file or far too
// large to be one (an endless device or a pipe would never end or open).
TEST(CliFuels, WhatIsNoUpdateFileIsRefusedAndImportsNothing) {
    QTemporaryDir data;
    const qsizetype before = jsonArray(RunCli({}, data.path(), {"fuels"})).size();
    const auto file = [&](const char* name, const QByteArray& contents) {
        WriteFile(data.path() + "/" + name, contents);
        return data.path() + "/" + name;
    };
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator random(7);
    QByteArray noise(4096, '\0');
    for (char& byte : noise) {
        byte = char(random.generate());
    }
    const QString example = QString::fromUtf8(ReadFile(BIN_DIR "/FuelsExample.upd"));
    const struct {
        const char* what;
        std::function<QString()> make;
    } cases[] = {
        {"empty", [&] { return file("empty.upd", ""); }},
        {"random bytes", [&] { return file("noise.upd", noise); }},
        {"UTF-16",
         [&] {
             // The shipped example re-encoded as UTF-16 behind a little-endian byte order mark;
             // the test expects this refused too.
             return file("wide.upd", QByteArray("\xFF\xFE") +
                                         QByteArray(reinterpret_cast<const char*>(example.utf16()),
                                                    example.size() * 2));
         }},
        {"another INI file", [&] { return file("other.upd", "[Settings]\ncomm=/dev/ttyUSB0\n"); }},
        {"far too large",
         [&] {
             // A 2 GiB file (1 << 31 bytes) made by resize rather than by writing; an empty path
             // on failure makes the assertion below stop the test.
             QFile big(data.path() + "/big.upd");
             return big.open(QIODevice::WriteOnly) && big.resize(qint64(1) << 31) ? big.fileName()
                                                                                  : QString();
         }},
        {"an endless device", [] { return QStringLiteral("/dev/zero"); }},
        {"a named pipe",
         [&] {
             const QString pipe = data.path() + "/pipe.upd";
             // An empty path when mkfifo fails, which the assertion below catches.
             return ::mkfifo(QFile::encodeName(pipe), 0644) == 0 ? pipe : QString();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = c.make();
        ASSERT_FALSE(path.isEmpty());
        // BoundedMemory caps the tool's address space, so reading /dev/zero or the 2 GiB file ends
        // the run instead of filling memory.
        const CliRun import = RunCli({}, data.path(), {"fuels", "import", path}, BoundedMemory());
        EXPECT_EQ(import.exitCode, 5);
        EXPECT_EQ(import.out, "");
        // The message must begin with the path, in its local 8-bit encoding, followed by a colon
        // and a space.
        EXPECT_TRUE(import.err.startsWith(QFile::encodeName(path) + ": ")) << import.err.data();
    }
    // One check after all seven cases: none of them may have added a fuel.
    EXPECT_EQ(jsonArray(RunCli({}, data.path(), {"fuels"})).size(), before);
}

// Type 40 has four user fuels; the second reads HV 18.0 from the instrument while the database
// holds 17.5, so a write from the database must report that they differed.
TEST(CliFuels, UserFuelsWrittenFromTheDatabaseReadBack) {
    SimulatorProcess sim;
    ASSERT_TRUE(sim.start({"--type", "40"}));
    QTemporaryDir data;
    const QJsonArray before = jsonArray(RunCli(sim.pty(), data.path(), {"user-fuels"}));
    ASSERT_EQ(before.size(), 4);
    EXPECT_EQ(before[1].toObject()["HV"].toDouble(), 18.0);  // the database has 17.5
    // Without --yes the write is refused with exit 2.
    EXPECT_EQ(RunCli(sim.pty(), data.path(), {"user-fuels", "write"}).exitCode, 2);
    const CliRun write = RunCli(sim.pty(), data.path(), {"user-fuels", "write", "--yes"});
    ASSERT_EQ(write.exitCode, 0) << write.err.toStdString();
    EXPECT_TRUE(write.out.contains("\"differed\":true")) << write.out.toStdString();
    const QJsonArray after = jsonArray(RunCli(sim.pty(), data.path(), {"user-fuels"}));
    ASSERT_EQ(after.size(), 4);
    // After the write the second fuel carries the database's values, while the first is compared
    // as a whole JSON object and must be unchanged.
    EXPECT_EQ(after[1].toObject()["HV"].toDouble(), 17.5);
    EXPECT_EQ(after[1].toObject()["name"].toString(), "Wood pellets");
    EXPECT_EQ(after[0], before[0]);
    // The slot's fuel that the database lacked became a row of it.
    EXPECT_TRUE(names(jsonArray(RunCli({}, data.path(), {"fuels"}))).contains("Rapeseed oil"));
}

// For type 21 both reading and writing user fuels exit 3 with a message containing no user fuels;
// --yes makes no difference.
TEST(CliFuels, ThePressureMeterHasNoUserFuels) {
    SimulatorProcess sim;
    ASSERT_TRUE(sim.start({"--type", "21"}));
    QTemporaryDir data;
    for (const QStringList& words : {QStringList{"user-fuels"}, {"user-fuels", "write", "--yes"}}) {
        const CliRun run = RunCli(sim.pty(), data.path(), words);
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_TRUE(run.err.contains("no user fuels")) << run.err.toStdString();
    }
}
