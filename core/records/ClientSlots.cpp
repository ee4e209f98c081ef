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
    SlotExchange(const SlotExchange&) = delete;
    SlotExchange& operator=(const SlotExchange&) = delete;

  private:
    Session& s_;
};

bool accepted(const QByteArray& reply) {
    return WriteAccepted(reply);
}

bool writeBlock(Session& s, quint16 address, QByteArray block) {
    return accepted(WriteBlock16(s, kCustomerArea, address, block));
}

// Number block, then the eight text blocks; stops at the first failure.
bool writeSlot(Session& s, const CustomerSlot& slot, int k) {
    const std::optional<QByteArray> text = EncodeSlotLines(slot.Lines);
    if (!text) {
        return false;
    }
    if (!writeBlock(s, SlotNumberAddress(k), EncodeSlotNumber(slot.Number))) {
        return false;
    }
    for (int j = 0; j < 8; ++j) {
        if (!writeBlock(s, quint16(SlotTextAddress(k) + 16 * j), text->mid(16 * j, 16))) {
            return false;
        }
    }
    return true;
}

bool writeAllEmpty(Session& s, ClientSlotsType& slots) {
    slots.fill(CustomerSlot{});
    for (int k = 0; k < kSlotCount; ++k) {
        if (!writeSlot(s, slots[k], k)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool ReadClientInfo(Session& s, ClientSlotsType& slots) {
    SlotExchange exchange(s, "TxtMDIG_041");
    slots.fill(CustomerSlot{});
    const QByteArray table = ReadMemory(s, kCustomerArea, 10, kSlotNumberTable);
    if (table.isEmpty()) {
        return false;
    }
    const auto numbers = DecodeSlotNumbers(table);
    for (int k = 0; k < kSlotCount; ++k) {
        slots[k].Number = numbers[k];
    }
    for (int k = 0; k < kSlotCount; ++k) {
        const QByteArray text = ReadMemory(s, kCustomerArea, 8, SlotTextAddress(k));
        if (text.isEmpty()) {
            return false;
        }
        slots[k].Lines = DecodeSlotLines(text);
    }
    return true;
}

bool SaveClientInfo(Session& s, const ClientSlotsType& slots, int k) {
    SlotExchange exchange(s, "TxtMDIG_042");
    if (!writeSlot(s, slots[k], k)) {
        return false;
    }
    // The instrument takes the new slots only after the restart.
    if (!WriteAccepted(RestartAnalyzer(s))) {
        return false;
    }
    WaitTenths(s, 10);
    return true;
}

bool ClearClientAllInfo(Session& s, ClientSlotsType& slots) {
    SlotExchange exchange(s, "TxtMDIG_042");
    if (!writeAllEmpty(s, slots)) {
        return false;
    }
    // The instrument takes the new slots only after the restart.
    if (!WriteAccepted(RestartAnalyzer(s))) {
        return false;
    }
    WaitTenths(s, 10);
    return true;
}

bool clsCustomer::ClearUserData(bool restart) {
    Session& s = session_;
    if (!s.IsOnline) {
        s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_043"]);
        return false;
    }
    SlotExchange exchange(s, "TxtMDIG_042");
    if (!writeAllEmpty(s, ClientSlots)) {
        return false;
    }
    if (restart) {
        RestartAnalyzer(s);
    }
    WaitTenths(s, 10);
    return true;
}
