/*
 * Drives customer slots on a simulated instrument. ReadClientInfo fills ClientSlotsType from
 * instrument memory. The set, delete and delete-all calls write 16-byte blocks, restart the
 * instrument and read the slots back into the caller's array. Each slot's two-byte number sits in
 * a 16-byte block at 12384 + 16k, and its 128 text bytes are eight blocks at 12544 + 128k, as the
 * expected addresses show. Failures are shown through placeholder texts, so the tests see which
 * slot letter and address a message names. read() clears the simulator's counters, so each count
 * covers only the action under test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "link/Transport.h"
#include "records/Boilers.h"
#include "records/ClientSlots.h"
#include "records/SlotButtons.h"
#include "support/SimInstrument.h"

namespace {

// An identified instrument on line with the simulator's customer slots.
struct Slots : SimInstrument {
    Slots() : SimInstrument(40, "6.0.1") {
        s().IsOnline = true;
        s().instrument.firmware = "6.0.1";
        for (const char* key : {"TxtMDIG_042", "TxtMsg_011", "TxtCustApp_001"}) {
            s().Texts.set(key, QStringLiteral("<%1>").arg(key));
        }
        s().Texts.set("TxtCustApp_002", "<number %1 above %2>");
        s().Texts.set("TxtCustApp_003", "<line %1: %2>");
        s().Texts.set("TxtCustApp_006", "<slot %1 at %2>");
        s().Texts.set("TxtCustApp_007", "<slot %1 unchecked>");
        s().Texts.set("TxtCustApp_008", "<slots unchecked>");
    }
    MemoryArea& area() { return sim->memory(kCustomerArea); }
    // The 16-byte writes as "address:payload", in the order sent.
    QStringList writes() const {
        QStringList list;
        for (const QByteArray& f : sim->frames()) {
            // A frame whose first byte is 5 is taken as a block write: bytes 2 and 3 are its
            // little-endian address and the next 16 are its payload, so 12432 is sent as 0x90,
            // 0x30.
            if (quint8(f.at(0)) == 5) {
                list << QStringLiteral("%1:%2")
                            .arg(quint8(f.at(2)) | quint8(f.at(3)) << 8)
                            .arg(QString::fromLatin1(f.mid(4, 16)));
            }
        }
        return list;
    }
    QStringList messages() const {
        QStringList texts;
        for (const auto& m : t.ui.messages) {
            texts << m.text;
        }
        return texts;
    }
    ClientSlotsType read() {
        ClientSlotsType slots;
        EXPECT_TRUE(ReadClientInfo(s(), slots));
        sim->clearCounters();
        return slots;
    }
};

// Builds a customer with rowId 1 and puts the given lines at kFirstLineColumn onward; lines not
// given stay as CustomerRow leaves them.
CustomerRow customer(int number, QStringList lines) {
    CustomerRow row;
    row.rowId = 1;
    row.values[0] = QString::number(number);
    for (int i = 0; i < lines.size(); ++i) {
        row.values[kFirstLineColumn + i] = lines[i];
    }
    return row;
}

}  // namespace

TEST(ReadClientInfo, DecodesTheInstrumentsSlots) {
    Slots in;
    const ClientSlotsType slots = in.read();
    EXPECT_EQ(slots[0].Number, 12);
    EXPECT_EQ(slots[0].Lines[0], SlotLine("Ciepłownia Miejska"));
    EXPECT_EQ(slots[0].Lines[3], SlotLine("Kocioł K2"));
    EXPECT_TRUE(slots[1].isEmpty());
    EXPECT_EQ(slots[2].Number, 300);
    EXPECT_TRUE(slots[5].isEmpty());  // erased memory
}

TEST(ReadClientInfo, NoInstrumentLeavesEverySlotEmpty) {
    Slots in;
    // With silentAfterFrames 0 nothing answers, and the 4 put into slot 0 beforehand shows that a
    // failed read resets every slot.
    in.sim->faults().silentAfterFrames = 0;
    ClientSlotsType slots;
    slots[0].Number = 4;
    EXPECT_FALSE(ReadClientInfo(in.s(), slots));
    EXPECT_EQ(slots, ClientSlotsType{});
}

TEST(SetSlot, WritesNumberThenEightTextBlocksAndRestarts) {
    Slots in;
    ClientSlotsType slots = in.read();
    // Slot 3's number block is at 12384 + 3 * 16 = 12432 and carries 300 as low byte 44 and high
    // byte 1. Its text starts at 12544 + 3 * 128 = 12928: twenty 'a' fill the first block, four
    // spill into the second, and the last block, 13040, is all blanks.
    const auto result = SetSlotFromCustomer(in.s(), slots, 3, customer(300, {QString(20, 'a')}));
    ASSERT_EQ(result, SlotSetResult::Written);
    const QStringList w = in.writes();
    // Nine writes: one number block and eight text blocks covering four 32-byte lines.
    ASSERT_EQ(w.size(), 9);
    EXPECT_EQ(w[0], "12432:" + QString(QChar(44)) + QChar(1) + QString(14, ' '));
    EXPECT_EQ(w[1], "12928:" + QString(16, 'a'));
    EXPECT_EQ(w[2], "12944:aaaa" + QString(12, ' '));
    EXPECT_EQ(w[8], "13040:" + QString(16, ' '));
    EXPECT_EQ(in.sim->framesReceived(7), 0);  // no enable-write before slot writes
    EXPECT_EQ(in.sim->framesReceived(0), 1);
    EXPECT_EQ(slots[3].Number, 300);  // read back
}

TEST(SetSlot, ACustomerAlreadyStoredWithTheSameLinesOnlyBeeps) {
    Slots in;
    ClientSlotsType slots = in.read();
    const CustomerRow hotel =
        customer(300, {"Hotel Astoria", "Main Street 12", "Boiler room B", ""});
    // The hotel's number and lines already match slot 2, so writing it to slot 2 or to any other
    // slot is refused with one beep each and no frame.
    EXPECT_EQ(SetSlotFromCustomer(in.s(), slots, 2, hotel), SlotSetResult::AlreadyInSlot);
    EXPECT_EQ(SetSlotFromCustomer(in.s(), slots, 5, hotel), SlotSetResult::InOtherSlot);
    EXPECT_EQ(in.t.ui.beeps, 2);
    EXPECT_TRUE(in.writes().isEmpty());
}

TEST(SetSlot, RefusalsWriteNothingAndSayWhy) {
    // 9999 marks an empty slot, so it cannot be stored, and 40000 exceeds 32767. The euro sign has
    // a Windows-1250 byte and goes through, while the first character without one is named
    // together with its line.
    struct Case {
        int number;
        QString line;
        SlotSetResult result;
        QString message;
    } cases[] = {
        {9999, "x", SlotSetResult::EmptyNumber, "<TxtCustApp_001>"},
        {40000, "x", SlotSetResult::NumberOutOfRange, "<number 40000 above 32767>"},
        {77, "Boiler €", SlotSetResult::Written, ""},  // the euro sign has a byte
        {78, "日本", SlotSetResult::TextNotSendable, "<line 1: 日>"},
    };
    for (const Case& c : cases) {
        Slots in;
        ClientSlotsType slots = in.read();
        EXPECT_EQ(SetSlotFromCustomer(in.s(), slots, 4, customer(c.number, {c.line})), c.result)
            << c.number;
        EXPECT_EQ(in.messages(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        // Every refusal comes before any write, so writes appear exactly when no message was
        // shown.
        EXPECT_EQ(in.writes().isEmpty(), !c.message.isEmpty()) << c.number;
    }
}

TEST(SetSlot, ARefusedWriteIsReportedWithItsSlotAndBlockAndNotTakenAsSuccess) {
    // Refused at the number block, then at the second text block.
    const struct {
        // refuseBlocks 1 refuses the very first block, slot E's number at 12384 + 4 * 16 = 12448.
        // The read-only range makes the third write fail, the second text block at 12544 + 4 * 128
        // + 16 = 13072.
        int refusedWrite;
        const char* named;
    } cases[] = {{1, "<slot E at 12448>"}, {3, "<slot E at 13072>"}};
    for (const auto& c : cases) {
        Slots in;
        ClientSlotsType slots = in.read();
        if (c.refusedWrite == 1) {
            in.sim->faults().refuseBlocks = 1;
        } else {
            in.sim->markReadOnly(kCustomerArea, SlotTextAddress(4) + 16, SlotTextAddress(4) + 31);
        }
        EXPECT_EQ(SetSlotFromCustomer(in.s(), slots, 4, customer(51, {"Bakery"})),
                  SlotSetResult::Failed);
        EXPECT_EQ(in.messages(), QStringList{QStringLiteral("<TxtMsg_011>\n") + c.named});
        EXPECT_EQ(in.writes().size(), c.refusedWrite);  // stops at the refusal
        EXPECT_EQ(in.sim->framesReceived(0), 0);        // no restart
    }
}

TEST(DeleteSlot, EmptiesTheSlotOrReportsTheRefusal) {
    Slots in;
    ClientSlotsType slots = in.read();
    ASSERT_TRUE(DeleteSlot(in.s(), slots, 0));
    EXPECT_TRUE(slots[0].isEmpty());
    // An emptied slot holds 9999 as low byte 0x0F and high byte 0x27, followed by 128 blank text
    // bytes.
    EXPECT_EQ(in.area().read(12384, 2), QByteArray("\x0F\x27"));
    EXPECT_EQ(in.area().read(12544, 128), QByteArray(128, ' '));

    in.sim->faults().refuseBlocks = 1;
    // Slot C, index 2, is refused at its number block, 12384 + 2 * 16 = 12416.
    EXPECT_FALSE(DeleteSlot(in.s(), slots, 2));
    EXPECT_EQ(in.messages(), QStringList{"<TxtMsg_011>\n<slot C at 12416>"});
}

TEST(DeleteAllSlots, NamesTheSlotAndBlockARefusalStoppedAt) {
    Slots in;
    ClientSlotsType slots = in.read();
    // Slot 3's third text block, at 12928 + 32 = 12960, is read-only. Slots are cleared in order,
    // each number block before its text, so slot 3 already reads 9999 when the refusal stops the
    // run.
    in.sim->markReadOnly(kCustomerArea, SlotTextAddress(3) + 32, SlotTextAddress(3) + 47);
    EXPECT_FALSE(DeleteAllSlots(in.s(), slots));
    EXPECT_EQ(in.messages(), QStringList{"<TxtMsg_011>\n<slot D at 12960>"});
    EXPECT_EQ(in.sim->framesReceived(0), 0);  // no restart
    EXPECT_TRUE(slots[0].isEmpty());          // read back: the first three were emptied
    EXPECT_EQ(slots[3].Number, 9999);
}

// The link lost just after the restart: the write went out but could not be
// read back. That is no success, and the slots are not made from the reads
// that did not come: they stay as written.
TEST(SlotWrites, AWriteThatCannotBeReadBackIsNoSuccess) {
    // frames is the number of sends before the simulator falls silent: 9 block writes plus the
    // restart for one slot, and 10 slots times 9 plus the restart, 91, for delete all. Only the
    // read-back is lost.
    const struct {
        const char* what;
        int frames;  // the block writes and the restart
        std::function<bool(Session&, ClientSlotsType&)> write;
        std::function<void(ClientSlotsType&)> intended;
        const char* told;
    } cases[] = {
        {"set", 10,
         [](Session& s, ClientSlotsType& slots) {
             return SetSlotFromCustomer(s, slots, 4, customer(51, {"Bakery"})) ==
                    SlotSetResult::Written;
         },
         [](ClientSlotsType& slots) {
             slots[4] = {51, {SlotLine("Bakery"), SlotLine(""), SlotLine(""), SlotLine("")}};
         },
         "<slot E unchecked>"},
        {"delete", 10, [](Session& s, ClientSlotsType& slots) { return DeleteSlot(s, slots, 0); },
         [](ClientSlotsType& slots) { slots[0] = {}; }, "<slot A unchecked>"},
        {"delete all", 91, DeleteAllSlots,
         [](ClientSlotsType& slots) { slots.fill(CustomerSlot{}); }, "<slots unchecked>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Slots in;
        ClientSlotsType slots = in.read();
        ClientSlotsType intended = slots;
        c.intended(intended);
        in.sim->faults().silentAfterFrames = c.frames;
        EXPECT_FALSE(c.write(in.s(), slots));
        EXPECT_EQ(in.sim->framesReceived(0), 1);  // restarted: the write went out
        ASSERT_FALSE(in.messages().isEmpty());
        EXPECT_EQ(in.messages().last(), c.told);
        // Exactly one unchecked message is shown, whichever write lost its read-back.
        EXPECT_EQ(in.messages().filter("unchecked").size(), 1);
        EXPECT_TRUE(slots == intended);
    }
}

TEST(SlotButtonStates, FollowTheTableTheSlotsAndServiceMode) {
    Slots in;
    const ClientSlotsType slots = in.read();
    // With 0 as the second argument outside service mode, set stays disabled. Delete is enabled
    // for slot 0's stored number but not for the empty 9999 or erased memory, and delete-all
    // appears only in service mode.
    SlotButtonState state = UpdateSlotButtons(in.s(), 0, slots);
    EXPECT_FALSE(state.setEnabled);
    EXPECT_TRUE(state.delEnabled[0]);
    EXPECT_FALSE(state.delEnabled[1]);  // 9999
    EXPECT_FALSE(state.delEnabled[5]);  // 255, 255
    EXPECT_FALSE(state.deleteAllVisible);
    in.s().ServiceMode = true;
    state = UpdateSlotButtons(in.s(), 3, slots);
    EXPECT_TRUE(state.setEnabled);
    EXPECT_TRUE(state.deleteAllVisible);
}

TEST(ClearUserData, EmptiesEverySlotOnLineOnlyAndRestartsOnRequest) {
    Slots in;
    in.s().IsOnline = false;
    // Offline, ClearUserData fails before sending any frame.
    EXPECT_FALSE(clsCustomer(in.s()).ClearUserData(true));
    EXPECT_EQ(in.sim->framesReceived(), 0);

    in.s().IsOnline = true;
    EXPECT_TRUE(clsCustomer(in.s()).ClearUserData(false));
    // Online, all 10 slots are cleared with 9 writes each, 90 in all, and passing false skips the
    // restart.
    EXPECT_EQ(in.writes().size(), 90);
    EXPECT_EQ(in.sim->framesReceived(0), 0);
    EXPECT_EQ(in.read(), ClientSlotsType{});

    in.sim->faults().refuseBlocks = 1;
    EXPECT_FALSE(clsCustomer(in.s()).ClearUserData(true));
    // The first refused block stops the clear, so only one write is sent.
    EXPECT_EQ(in.writes().size(), 1);
}
