/*
 * End-to-end checks of the language commands against a type 40 simulator on firmware 6.0.1,
 * started in SetUp and stopped in TearDown. The fixture's memory helper reads instrument memory
 * through the tool's own memory read command and decodes the hex string of its JSON reply. An
 * uploaded language file can so be compared byte for byte with what the instrument holds.
 */
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "TestSupport.h"
#include "e2e/CliHarness.h"

namespace {

struct CliLanguage : ::testing::Test {
    SimulatorProcess simulator;
    QTemporaryDir dataDir;

    void SetUp() override { ASSERT_TRUE(simulator.start({"--type", "40", "--firmware", "6.0.1"})); }
    void TearDown() override { simulator.stop(); }
    CliRun cli(const QStringList& words) { return RunCli(simulator.pty(), dataDir.path(), words); }
    // Reads whole blocks of 16 bytes, e.g. 64 blocks give 1024 bytes; a failed read yields an
    // empty array, which the callers' comparisons catch.
    QByteArray memory(int address, int blocks) {
        const CliRun read = cli(
            {"--json", "memory", "read", "6", QString::number(address), QString::number(blocks)});
        EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
        return QByteArray::fromHex(
            QJsonDocument::fromJson(read.out).object()["bytes"].toString().toLatin1());
    }
};

}  // namespace

TEST_F(CliLanguage, ListsTheInstalledLanguagesAndTheShippedSources) {
    const CliRun list = cli({"language", "list"});
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(list.out).object();
    // Installed languages are compared in the instrument's order, not sorted.
    EXPECT_EQ(json["installed"].toArray(), QJsonArray({0, 1, 7, 3}));
    EXPECT_EQ(json["replaceable"].toInt(), 2);
    EXPECT_TRUE(json["canHoldAsian"].toBool());
    QStringList codes;
    for (const QJsonValue& source : json["sources"].toArray()) {
        codes << source.toObject()["code"].toString();
    }
    EXPECT_EQ(codes, QStringList({"D", "GB", "PL"}));
}

TEST_F(CliLanguage, UploadLeavesTheBinaryFileInTheSlot) {
    EXPECT_EQ(cli({"language", "upload", "pl"}).exitCode, 2);  // no --yes: nothing sent
    const CliRun upload = cli({"language", "upload", "pl", "--yes"});
    ASSERT_EQ(upload.exitCode, 0) << upload.err.toStdString();
    // The upload leaves the binary it sent in the data folder, which is then compared with the
    // instrument memory from address 8192.
    const QByteArray binary = ReadFile(dataDir.path() + "/language/qb70plus/EKRX_PL.BIN");
    ASSERT_GT(binary.size(), 100);
    EXPECT_EQ(quint8(binary.at(0)), 5);
    // Rounds up to whole 16-byte blocks, e.g. 1000 bytes need 63 blocks or 1008 bytes, and left()
    // drops the bytes read past the file.
    const int blocks = int((binary.size() + 15) / 16);
    EXPECT_EQ(memory(8192, blocks).left(binary.size()), binary);

    const CliRun unknown = cli({"language", "upload", "XX", "--yes"});
    // An unknown language code exits 5.
    EXPECT_EQ(unknown.exitCode, 5);
}
