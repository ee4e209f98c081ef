/*
 * Checks reading, writing and clearing the user fuel slots of a simulated instrument of type 40.
 * Slots records the write frames the simulator receives so that a test can compare area, address
 * and order. forgetWrites sets a mark, so that a later call of writes() lists only what was sent
 * after it. Messages and status texts come from the Texts table, which is filled with bracketed
 * keys so that a test can see which text was used.
 */
#include <gtest/gtest.h>

#include "records/FuelCodecs.h"
#include "records/UserFuels.h"
#include "settings/AnalyzerSettings.h"
#include "support/SimInstrument.h"

namespace {

// An instrument on line, with texts that show their keys.
struct Slots : SimInstrument {
    Slots() : SimInstrument(40, "5.9.7") {
        s().IsOnline = true;
        s().instrument.type = 40;
        for (const char* key : {"TxtMDIG_042", "TxtMsg_043"}) {
            s().Texts.set(key, QStringLiteral("<%1>").arg(key));
        }
        s().Texts.set("TxtFuelApp_001", "<block %1 of %2>");
        s().Texts.set("TxtFuelApp_002", "<value %1>");
    }
    // The slots take 160 bytes from kUserFuelAddress, which is ten blocks of 16 bytes.
    QByteArray memory() { return sim->memory(kUserFuelArea).read(kUserFuelAddress, 160); }
    // Write commands as "code:area@address".
    QStringList writes() const {
        QStringList list;
        int seen = 0;
        // Only frames with code 5 or 4 count as writes; the first `skipped` of them are passed
        // over.
        for (const QByteArray& f : sim->frames()) {
            const int code = quint8(f.at(0));
            if ((code == 5 || code == 4) && seen++ >= skipped) {
                list << QStringLiteral("%1:%2@%3")
                            .arg(code)
                            .arg(quint8(f.at(1)))
                            .arg(quint8(f.at(2)) | quint8(f.at(3)) << 8);
            }
        }
        return list;
    }
    // Later calls of writes() leave out what was written so far.
    void forgetWrites() { skipped += int(writes().size()); }
    int skipped = 0;
};

}  // namespace

TEST(UserFuels, ReadDecodesTheSlotsAndTheOptionByte) {
    Slots in;
    // Byte 4 of area 21 holds the option byte, which the read puts into Settings.ModeFlags.
    in.sim->memory(21).writeByte(4, 0x05);
    ASSERT_TRUE(ReadUserFuels(in.s()));
    // A read takes the slots from area 18 at 414 and the option byte from area 21 at 0.
    EXPECT_EQ(in.reads(), (QStringList{"18@414", "21@0"}));
    const UserFuelsType& f = in.s().UserFuels;
    EXPECT_EQ(f[0].name, "Propane");
    EXPECT_EQ(f[0].number, 7);
    EXPECT_TRUE(f[0].gaseous());
    EXPECT_EQ(f[1].HV, 18.0);
    EXPECT_EQ(f[2].number, 40);
    EXPECT_EQ(f[2].DewPoint, 46.5);
    EXPECT_EQ(f[3].number, 255);
    EXPECT_EQ(in.s().Settings.ModeFlags, 0x05);
}

TEST(UserFuels, WritesTenBlocksThenTheOptionByteTheSameEachTime) {
    Slots in;
    ASSERT_TRUE(ReadUserFuels(in.s()));
    in.s().UserFuels[1].HV = 17.5;
    in.s().Settings.ModeFlags = 0x01;
    in.forgetWrites();
    ASSERT_TRUE(WriteUserFuels(in.s()));
    QStringList expected;
    for (int b = 0; b < 10; ++b) {
        // Block b starts at 414 + 16 * b, which gives 414, 430 and so on up to 558.
        expected << QStringLiteral("5:18@%1").arg(414 + 16 * b);
    }
    expected << "4:21@4";
    EXPECT_EQ(in.writes(), expected);
    const QByteArray first = in.memory();
    EXPECT_EQ(first, EncodeUserFuels(in.s().UserFuels));
    EXPECT_EQ(quint8(in.sim->memory(21).at(4)), 0x01);
    // After the slot memory is cleared, a second write has to put back the same image, so the
    // encoding depends only on UserFuels.
    in.sim->memory(kUserFuelArea).write(kUserFuelAddress, QByteArray(160, '\0'));
    ASSERT_TRUE(WriteUserFuels(in.s()));
    EXPECT_EQ(in.memory(), first);
    EXPECT_TRUE(in.ui().messages.isEmpty());
}

TEST(UserFuels, AWriteThatStopsPartWaySaysWhereAndIsNoSuccess) {
    Slots in;
    ASSERT_TRUE(ReadUserFuels(in.s()));
    // 414 + 48 is the start of the fourth block, so blocks 0 to 2 are accepted and the write of
    // block 3 is refused.
    in.sim->markReadOnly(kUserFuelArea, 414 + 48, 414 + 48);
    in.forgetWrites();
    EXPECT_FALSE(WriteUserFuels(in.s()));
    EXPECT_EQ(in.writes().size(), 4);  // blocks 0-3, no option byte
    ASSERT_EQ(in.ui().messages.size(), 1);
    // The message counts blocks from 1, so the refused block 3 is named as block 4 of 10.
    EXPECT_EQ(in.ui().messages[0].text, "<TxtMsg_043>\n<block 4 of 10>");
    EXPECT_EQ(in.ui().messages[0].icon, MessageIcon::Critical);
}

TEST(UserFuels, AValueTheSlotCannotHoldWritesNothing) {
    Slots in;
    ASSERT_TRUE(ReadUserFuels(in.s()));
    in.s().UserFuels[2].Vair = 700;  // 70000 hundredths
    in.forgetWrites();
    // The value is checked before anything is sent, so no block and no option byte are written.
    EXPECT_FALSE(WriteUserFuels(in.s()));
    EXPECT_TRUE(in.writes().isEmpty());
    ASSERT_EQ(in.ui().messages.size(), 1);
    EXPECT_EQ(in.ui().messages[0].text, "<TxtMsg_043>\n<value #8 Rapeseed oil: Vair>");
}

TEST(UserFuels, ClearEmptiesEverySlotOnlyOnLine) {
    Slots in;
    in.s().IsOnline = false;
    // While off-line, the clear fails without sending a frame.
    EXPECT_FALSE(ClearUserFuels(in.s()));
    EXPECT_TRUE(in.writes().isEmpty());
    in.s().IsOnline = true;
    ASSERT_TRUE(ClearUserFuels(in.s()));
    // On-line, all ten blocks are written with the image of an empty slot table.
    EXPECT_EQ(in.memory(), EmptyUserFuelsImage());
    EXPECT_EQ(in.writes().size(), 10);
    EXPECT_EQ(in.ui().status.value(PanelStatus), "<TxtMDIG_043>");
}
