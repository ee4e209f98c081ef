/*
 * Handles the Set and Delete buttons of the instrument's customer slots and decides which buttons
 * are enabled. Each action changes the caller's copy of the slots and writes it with
 * SaveClientInfo or ClearClientAllInfo. On success it reads all slots back through ReadClientInfo.
 * Every refusal or failure is told to the user in a critical message.
 */
#include "records/SlotButtons.h"

#include "records/Boilers.h"
#include "records/ClientSlots.h"
#include "session/Session.h"

namespace {

void tell(Session& s, const QString& text) {
    s.frontend.showMessage(text, s.TitleText, MessageIcon::Critical);
}

SlotSetResult refusal(Session& s, int number, const QStringList& lines) {
    // Checks run in this order and the first refusal is the one shown; Written here means only
    // that nothing was refused.
    if (number == kEmptySlotNumber) {
        tell(s, s.Texts["TxtCustApp_001"]);
        return SlotSetResult::EmptyNumber;
    }
    if (number < 0 || number > kLargestCustomerNo) {
        tell(s, s.Texts["TxtCustApp_002"].arg(number).arg(kLargestCustomerNo));
        return SlotSetResult::NumberOutOfRange;
    }
    for (int i = 0; i < kSlotLineCount; ++i) {
        // Each line is checked as SlotLine will store it, and the message gives the 1-based line
        // and the first character that cannot be sent.
        const QChar c = CharacterOutsideCp1250(SlotLine(lines.value(i)));
        if (!c.isNull()) {
            tell(s, s.Texts["TxtCustApp_003"].arg(i + 1).arg(c));
            return SlotSetResult::TextNotSendable;
        }
    }
    return SlotSetResult::Written;
}

bool written(Session& s, const SlotWrite& write) {
    if (!write.ok) {
        tell(s, s.Texts["TxtMsg_011"] + "\n" + SlotWriteFailureText(s, write));
    }
    return write.ok;
}

// The slots as the instrument now holds them; when they cannot be read they
// stay as they are rather than be shown from missing data.
bool readBack(Session& s, ClientSlotsType& slots) {
    // Reading into a temporary keeps the caller's slots unchanged when the read fails.
    ClientSlotsType read;
    if (!ReadClientInfo(s, read)) {
        return false;
    }
    slots = read;
    return true;
}

// A write that cannot be read back is no success.
bool checked(Session& s, ClientSlotsType& slots, const QString& unchecked) {
    if (!readBack(s, slots)) {
        tell(s, unchecked);
        return false;
    }
    return true;
}

QString uncheckedSlot(Session& s, int k) {
    // Slot 0 is named A, slot 2 is named C.
    return s.Texts["TxtCustApp_007"].arg(QChar('A' + k));
}

}  // namespace

SlotSetResult SetSlotFromCustomer(Session& s, ClientSlotsType& slots, int k,
                                  const CustomerRow& customer) {
    const auto colours = SlotColours(slots);
    const int number = customer.customerNo();
    const auto rowColour = CustomerRowColour(number, customer.lines(), slots);
    // Both duplicate checks run before refusal, so they only beep and show no message.
    if (rowColour == colours[k]) {
        s.frontend.beep();
        return SlotSetResult::AlreadyInSlot;
    }
    for (int i = 0; i < kSlotCount; ++i) {
        if (slots[i].Number == number && rowColour == colours[i]) {
            s.frontend.beep();
            return SlotSetResult::InOtherSlot;
        }
    }
    const SlotSetResult refused = refusal(s, number, customer.lines());
    if (refused != SlotSetResult::Written) {
        return refused;
    }
    // slots[k] holds the new values from here on, also when the write then fails.
    slots[k].Number = quint16(number);
    for (int i = 0; i < kSlotLineCount; ++i) {
        slots[k].Lines[i] = SlotLine(customer.lines().value(i));
    }
    if (!written(s, SaveClientInfo(s, slots, k))) {
        return SlotSetResult::Failed;
    }
    return checked(s, slots, uncheckedSlot(s, k)) ? SlotSetResult::Written
                                                  : SlotSetResult::NotChecked;
}

bool DeleteSlot(Session& s, ClientSlotsType& slots, int k) {
    slots[k] = CustomerSlot{};
    // The read-back runs only after a successful write.
    return written(s, SaveClientInfo(s, slots, k)) && checked(s, slots, uncheckedSlot(s, k));
}

bool DeleteAllSlots(Session& s, ClientSlotsType& slots) {
    if (!written(s, ClearClientAllInfo(s, slots))) {
        // After a failed clear the slots are read back anyway, so they show what the instrument
        // kept; the result of that read is not used.
        readBack(s, slots);
        return false;
    }
    return checked(s, slots, s.Texts["TxtCustApp_008"]);
}

SlotButtonState UpdateSlotButtons(const Session& s, int customerCount,
                                  const ClientSlotsType& slots) {
    SlotButtonState state;
    // Set needs at least one customer, each Delete needs a non-empty slot, and Delete all appears
    // only in service mode.
    state.setEnabled = customerCount > 0;
    for (int k = 0; k < kSlotCount; ++k) {
        state.delEnabled[k] = !slots[k].isEmpty();
    }
    state.deleteAllVisible = s.ServiceMode;
    return state;
}
