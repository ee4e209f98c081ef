/*
 * Tests the operator-name helpers. It builds the 16-byte block at area 18, address 736 from a
 * name, keeping the block's last two bytes as read. It also parses a name back, flags names the
 * instrument can't hold, and writes and reads through a simulated instrument. The Operator fixture
 * connects on firmware 6.0.1 without the clock check, then clears the simulator's counters, so
 * later reads and writes reflect only the test's own calls.
 */
#include <gtest/gtest.h>

#include "session/Connection.h"
#include "settings/OperatorName.h"
#include "support/SimInstrument.h"

namespace {

struct Operator : SimInstrument {
    Operator() : SimInstrument(40, "6.0.1") {
        Connect(s(), ClockCheck::Skip);
        EXPECT_TRUE(s().IsOnline);
        sim->clearCounters();
    }
    // Reads addresses 736 to 751: fourteen name bytes, then the two bytes at 750 and 751 that the
    // name doesn't own.
    QByteArray block() { return sim->memory(18).read(736, 16); }
    // The 16-byte writes as "area@address:payload".
    QStringList blockWrites() const {
        QStringList list;
        for (const QByteArray& f : sim->frames()) {
            // Frames of type 5 are decoded as byte 1 = area, bytes 2 and 3 = little-endian
            // address, then a 16-byte payload.
            if (quint8(f.at(0)) == 5) {
                list << QStringLiteral("%1@%2:%3")
                            .arg(quint8(f.at(1)))
                            .arg(quint8(f.at(2)) | quint8(f.at(3)) << 8)
                            .arg(QString::fromLatin1(f.mid(4, 16)));
            }
        }
        return list;
    }
};

}  // namespace

TEST(OperatorName, BlockKeepsTheTwoBytesItDoesNotOwn) {
    // Fourteen name bytes, then 0xAA 0x07, which every built block must carry over unchanged.
    const QByteArray read = QByteArray("OLD NAME      ") + char(0xAA) + char(0x07);
    const struct {
        QString name;
        QByteArray expected;
    } cases[] = {
        {"SERVICE 7", QByteArray("SERVICE 7     ") + char(0xAA) + char(0x07)},
        {"ABCDEFGHIJKLMNOPQRST", QByteArray("ABCDEFGHIJKLMN") + char(0xAA) + char(0x07)},
        {QString::fromUtf8("Łódź"), QByteArray("\xA3\xF3"
                                               "d\x9F          ") +
                                        char(0xAA) + char(0x07)},
    };
    // Short names are space-padded to 14 bytes and long ones cut to 14. Each letter of "Łódź"
    // becomes one byte.
    for (const auto& c : cases) {
        EXPECT_EQ(OperatorBlock(c.name, read).toHex(), c.expected.toHex());
    }
    // Parsing drops the two trailing bytes and the padding spaces.
    EXPECT_EQ(OperatorNameFromBlock(read), "OLD NAME");
}

TEST(OperatorName, ProblemsNameWhatTheInstrumentCannotHold) {
    EXPECT_FALSE(OperatorNameProblem("SERVICE 7"));
    EXPECT_FALSE(OperatorNameProblem(QString::fromUtf8("Łódź")));
    // Fifteen characters is one more than the 14 bytes available. The other two failures are
    // characters with no single-byte form and a control character.
    EXPECT_TRUE(OperatorNameProblem("ABCDEFGHIJKLMNO"));
    EXPECT_TRUE(OperatorNameProblem(QString::fromUtf8("日本")));
    EXPECT_TRUE(OperatorNameProblem("A\tB"));
}

TEST(OperatorName, WriteReadsEnablesThenWritesTheBlock) {
    Operator o;
    // Seeds the two trailing bytes, so the write must keep 0x55 0x09; the 0x09 shows as "\t" in
    // the expected write.
    o.sim->memory(18).write(750, QByteArray("\x55\x09", 2));
    ASSERT_TRUE(WriteOperatorName(o.s(), "SERVICE 7"));
    // Exactly one block read and one 16-byte write, with a single type-7 frame between them.
    EXPECT_EQ(o.reads(), QStringList{"18@736"});
    EXPECT_EQ(o.blockWrites(), QStringList{"18@736:SERVICE 7     \x55\t"});
    EXPECT_EQ(o.sim->framesReceived(7), 1);
    EXPECT_EQ(o.block(), QByteArray("SERVICE 7     \x55\x09", 16));
    // The session keeps the padded 14-character form, while ReadOperatorName returns it trimmed
    // and refreshes the stored copy.
    EXPECT_EQ(o.s().OperatorName, "SERVICE 7     ");
    o.s().OperatorName.clear();
    EXPECT_EQ(ReadOperatorName(o.s()), "SERVICE 7");
    EXPECT_EQ(o.s().OperatorName, "SERVICE 7     ");
}

TEST(OperatorName, ARefusedWriteIsAFailureAndKeepsTheOldName) {
    Operator o;
    o.s().OperatorName = "SERVICE       ";
    // Makes the whole block read-only, so the write is refused and the session's name must stay as
    // it was.
    o.sim->markReadOnly(18, 736, 751);
    EXPECT_FALSE(WriteOperatorName(o.s(), "OTHER"));
    EXPECT_EQ(o.s().OperatorName, "SERVICE       ");
    EXPECT_EQ(ReadOperatorName(o.s()), "SERVICE");
}
