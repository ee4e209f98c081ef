/*
 * Checks that the CLI fails without side effects. A download cut off at several points exits 3 and
 * leaves the database's SHA-256 unchanged. A FIFO or /dev/zero given to any sending command is
 * refused with exit 5. The --link-log file records every frame of a memory read, each with a
 * millisecond timestamp.
 */
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <sys/stat.h>

#include "TestSupport.h"
#include "e2e/CliHarness.h"

namespace {

QByteArray fileHash(const QString& path) {
    return QCryptographicHash::hash(ReadFile(path), QCryptographicHash::Sha256);
}

}  // namespace

// The adapter pulled out after a number of frames: during identification,
// at the start of the report memory and in its middle.
TEST(PulledAdapter, ADownloadCutOffExitsThreeAndLeavesTheDatabaseAsItWas) {
    QTemporaryDir dataDir;
    {
        // The first full download creates the database. This block ends that simulator before the
        // cut-off runs start.
        SimulatorProcess simulator;
        ASSERT_TRUE(simulator.start({}));
        const CliRun first = RunCli(simulator.pty(), dataDir.path(), {"download"});
        ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    }
    const QString database = dataDir.path() + "/qb70.db";
    const QByteArray before = fileHash(database);
    for (int frames : {2, 12, 40}) {
        SCOPED_TRACE(frames);
        SimulatorProcess simulator;
        ASSERT_TRUE(simulator.start({"--hang-up-after", QString::number(frames)}));
        const CliRun cut = RunCli(simulator.pty(), dataDir.path(), {"download"});
        EXPECT_EQ(cut.exitCode, 3) << cut.out.toStdString() << cut.err.toStdString();
        // No "stored" count may be printed, and the database hash must equal the one taken before
        // the loop.
        EXPECT_FALSE(cut.out.contains("stored"));
        EXPECT_EQ(fileHash(database), before);
    }
}

// Files to send that never open (a pipe nobody writes to) or never end (a
// device) are refused at once instead of holding the tool or its memory.
TEST(UserFiles, APipeOrAnEndlessDeviceToSendIsRefusedAtOnce) {
    QTemporaryDir dataDir;
    const QString pipe = dataDir.path() + "/pipe.bin";
    // A named pipe that nobody opens for writing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe), 0644), 0);
    SimulatorProcess simulator;
    ASSERT_TRUE(simulator.start({}));
    const QStringList commands[] = {{"screens", "write", "FILE"},
                                    {"printouts", "write", "FILE"},
                                    {"memory", "load", "FILE", "--yes"}};
    for (const QString& file : {pipe, QStringLiteral("/dev/zero")}) {
        // words is a copy, so replacing FILE leaves commands intact for the next file.
        for (QStringList words : commands) {
            words.replace(words.indexOf("FILE"), file);
            SCOPED_TRACE(words.join(' ').toStdString());
            // Every command must exit 5 with a message, on both files, while run with
            // BoundedMemory().
            const CliRun run = RunCli(simulator.pty(), dataDir.path(), words, BoundedMemory());
            EXPECT_EQ(run.exitCode, 5) << run.err.toStdString();
            EXPECT_FALSE(run.err.isEmpty());
        }
    }
}

TEST(LinkLog, HoldsTheExactFramesOfAMemoryReadWithTimeStamps) {
    QTemporaryDir dataDir;
    SimulatorProcess simulator;
    ASSERT_TRUE(simulator.start({}));
    const QString log = dataDir.path() + "/link.log";
    const CliRun read = RunCli(simulator.pty(), dataDir.path(),
                               {"--link-log", log, "--json", "memory", "read", "18", "404", "1"});
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    const QString bytes = QJsonDocument::fromJson(read.out).object()["bytes"].toString();

    const QStringList lines = QString::fromUtf8(ReadFile(log)).split('\n', Qt::SkipEmptyParts);
    // Each line holds a date, a time to the millisecond, one of the listed events and its details.
    const QRegularExpression line(
        R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} (open|close|tx|rx|failed|tx-failed) .*$)");
    for (const QString& l : lines) {
        EXPECT_TRUE(line.match(l).hasMatch()) << l.toStdString();
    }
    // Finds the log line of the frame sent for the read; the test fails if it is absent.
    const qsizetype sent = lines.indexOf(QRegularExpression(".* tx 03 12 01 94 01$"));
    ASSERT_GE(sent, 0) << ReadFile(log).toStdString();
    // The reply may come in pieces: together they are the block the tool printed.
    QString received;
    // Gathers the rx lines directly after the request, stopping at the first other line. Their
    // spaces are removed so the hex compares with the JSON bytes.
    for (qsizetype i = sent + 1; i < lines.size() && lines[i].contains(" rx "); ++i) {
        received += lines[i].section(" rx ", 1).remove(' ');
    }
    EXPECT_EQ(received, bytes);
}
