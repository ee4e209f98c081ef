#include "records/SlotButtons.h"

#include "records/Boilers.h"
#include "records/ClientSlots.h"
#include "session/Session.h"

namespace {

void tell(Session& s, const QString& text) {
    s.frontend.showMessage(text, s.TitleText, MessageIcon::Critical);
}

SlotSetResult refusal(Session& s, int number, const QStringList& lines) {
    if (number == kEmptySlotNumber) {
        tell(s, s.Texts["TxtCustApp_001"]);
        return SlotSetResult::EmptyNumber;
    }
    if (number < 0 || number > kLargestCustomerNo) {
        tell(s, s.Texts["TxtCustApp_002"].arg(number).arg(kLargestCustomerNo));
        return SlotSetResult::NumberOutOfRange;
    }
    for (int i = 0; i < kSlotLineCount; ++i) {
        const QChar c = CharacterOutsideCp1250(SlotLine(lines.value(i)));
        if (!c.isNull()) {
            tell(s, s.Texts["TxtCustApp_003"].arg(i + 1).arg(c));
            return SlotSetResult::TextNotSendable;
        }
    }
    return SlotSetResult::Written;
}

}  // namespace

SlotSetResult SetSlotFromCustomer(Session& s, ClientSlotsType& slots, int k,
                                  const CustomerRow& customer) {
    const auto colours = SlotColours(slots);
    const int number = customer.customerNo();
    const auto rowColour = CustomerRowColour(number, customer.lines(), slots);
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
    slots[k].Number = quint16(number);
    for (int i = 0; i < kSlotLineCount; ++i) {
        slots[k].Lines[i] = SlotLine(customer.lines().value(i));
    }
    if (!SaveClientInfo(s, slots, k)) {
        tell(s, s.Texts["TxtMsg_011"]);
        return SlotSetResult::Failed;
    }
    ReadClientInfo(s, slots);
    return SlotSetResult::Written;
}

bool DeleteSlot(Session& s, ClientSlotsType& slots, int k) {
    slots[k] = CustomerSlot{};
    if (!SaveClientInfo(s, slots, k)) {
        tell(s, s.Texts["TxtMsg_011"]);
        return false;
    }
    ReadClientInfo(s, slots);
    return true;
}

bool DeleteAllSlots(Session& s, ClientSlotsType& slots) {
    const bool cleared = ClearClientAllInfo(s, slots);
    ReadClientInfo(s, slots);
    return cleared;
}

SlotButtonState UpdateSlotButtons(const Session& s, int customerCount,
                                  const ClientSlotsType& slots) {
    SlotButtonState state;
    state.setEnabled = customerCount > 0;
    for (int k = 0; k < kSlotCount; ++k) {
        state.delEnabled[k] = !slots[k].isEmpty();
    }
    state.deleteAllVisible = s.ServiceMode;
    return state;
}
