/*
 * Reads and writes the ten customer slots over the link. Each public call holds a SlotExchange,
 * whose constructor sets the hourglass and a status text and whose destructor restores both on
 * every return path. Writes go slot by slot, the number block and then eight 16-byte text blocks,
 * and stop at the first refused block, returning its slot and address; a fully written set is
 * followed by a restart.
 */
#include "records/ClientSlots.h"

#include "link/Commands.h"
#include "link/Transport.h"
#include "session/Session.h"

namespace {

// Hourglass and the status texts around one exchange with the slots.
class SlotExchange {
  public:
    SlotExchange(Session& s, const char* key) : s_(s) {
        s_.frontend.setBusy(true);
        s_.frontend.setStatus(PanelStatus, s_.Texts[key]);
    }
    ~SlotExchange() {
        s_.frontend.setStatus(PanelStatus, s_.Texts["TxtMDIG_043"]);
        s_.frontend.setBusy(false);
    }
    // Copying is deleted so the destructor's reset runs exactly once per exchange.
    SlotExchange(const SlotExchange&) = delete;
    SlotExchange& operator=(const SlotExchange&) = delete;

  private:
    Session& s_;
};

SlotWrite stoppedAt(int k, quint16 address) {
    return {false, k, address};
}

bool writeBlock(Session& s, quint16 address, QByteArray block) {
    return WriteAccepted(WriteBlock16(s.link, kCustomerArea, address, block));
}

// Number block, then the eight text blocks; stops at the first failure.
SlotWrite writeSlot(Session& s, const CustomerSlot& slot, int k) {
    // Encoding comes first, so a character without a Windows-1250 byte stops the write before
    // anything is sent; the failure is reported at the number block's address.
    const std::optional<QByteArray> text = EncodeSlotLines(slot.Lines);
    if (!text) {
        return stoppedAt(k, SlotNumberAddress(k));
    }
    if (!writeBlock(s, SlotNumberAddress(k), EncodeSlotNumber(slot.Number))) {
        return stoppedAt(k, SlotNumberAddress(k));
    }
    for (int j = 0; j < 8; ++j) {
        // Block j of slot k starts 16*j bytes into that slot's text; for example, slot 1 with j =
        // 2 is at kSlotTextTable + 128 + 32.
        const auto address = quint16(SlotTextAddress(k) + 16 * j);
        if (!writeBlock(s, address, text->mid(16 * j, 16))) {
            return stoppedAt(k, address);
        }
    }
    return {};
}

SlotWrite writeAllEmpty(Session& s, ClientSlotsType& slots) {
    // The caller's array is emptied before writing, so after a failure part-way through it shows
    // every slot empty, even where the instrument was not written.
    slots.fill(CustomerSlot{});
    for (int k = 0; k < kSlotCount; ++k) {
        if (const SlotWrite write = writeSlot(s, slots[k], k); !write.ok) {
            return write;
        }
    }
    return {};
}

// The instrument takes the new slots only after the restart.
SlotWrite restartInstrument(Session& s) {
    if (!WriteAccepted(RestartAnalyzer(s.link))) {
        // Slot -1 marks the restart as the failure, which SlotWriteFailureText answers with its
        // own text.
        return {false, -1, 0};
    }
    WaitTenths(s.link, 10);
    return {};
}

}  // namespace

bool ReadClientInfo(Session& s, ClientSlotsType& slots) {
    SlotExchange exchange(s, "TxtMDIG_041");
    slots.fill(CustomerSlot{});
    const QByteArray table = ReadMemory(s.link, kCustomerArea, 10, kSlotNumberTable);
    if (table.isEmpty()) {
        return false;
    }
    const auto numbers = DecodeSlotNumbers(table);
    for (int k = 0; k < kSlotCount; ++k) {
        slots[k].Number = numbers[k];
    }
    for (int k = 0; k < kSlotCount; ++k) {
        const QByteArray text = ReadMemory(s.link, kCustomerArea, 8, SlotTextAddress(k));
        if (text.isEmpty()) {
            return false;
        }
        slots[k].Lines = DecodeSlotLines(text);
    }
    return true;
}

QString SlotWriteFailureText(Session& s, const SlotWrite& write) {
    if (write.slot < 0) {
        return s.Texts["TxtMemApp_009"];
    }
    // The slot index becomes its letter, with 0 giving 'A' and 3 giving 'D'.
    return s.Texts["TxtCustApp_006"].arg(QChar('A' + write.slot)).arg(write.address);
}

SlotWrite SaveClientInfo(Session& s, const ClientSlotsType& slots, int k) {
    SlotExchange exchange(s, "TxtMDIG_042");
    const SlotWrite write = writeSlot(s, slots[k], k);
    return write.ok ? restartInstrument(s) : write;
}

SlotWrite ClearClientAllInfo(Session& s, ClientSlotsType& slots) {
    SlotExchange exchange(s, "TxtMDIG_042");
    const SlotWrite write = writeAllEmpty(s, slots);
    return write.ok ? restartInstrument(s) : write;
}

bool clsCustomer::ClearUserData(bool restart) {
    Session& s = session_;
    if (!s.IsOnline) {
        s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_043"]);
        return false;
    }
    SlotExchange exchange(s, "TxtMDIG_042");
    if (!writeAllEmpty(s, ClientSlots).ok) {
        return false;
    }
    if (restart) {
        RestartAnalyzer(s.link);
    }
    WaitTenths(s.link, 10);
    return true;
}
