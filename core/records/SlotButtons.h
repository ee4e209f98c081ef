#pragma once

#include <array>

#include "records/CustomerSlots.h"

struct CustomerRow;
struct Session;

// What the "Set" button of a slot did.
enum class SlotSetResult {
    Written,
    AlreadyInSlot,     // this customer with these lines is in the slot: beep only
    InOtherSlot,       // ... or in another slot: beep only
    EmptyNumber,       // 9999 would read back as an empty slot
    NumberOutOfRange,  // a slot holds a signed 16-bit number
    TextNotSendable,   // a character without a Windows-1250 byte
    Failed,            // a write was refused or unanswered
    NotChecked,        // written, but the slots could not be read back
};

// Puts the customer into slot k, telling the user why not; the slots are read
// again after a successful write. Slots that cannot be read back stay as
// written, and the write counts as unchecked.
SlotSetResult SetSlotFromCustomer(Session& session, ClientSlotsType& slots, int k,
                                  const CustomerRow& customer);
// Empties slot k; false (told to the user) when the write failed or could
// not be read back.
bool DeleteSlot(Session& session, ClientSlotsType& slots, int k);
// Empties every slot, then reads them back whatever the result; false (told
// to the user) as DeleteSlot.
bool DeleteAllSlots(Session& session, ClientSlotsType& slots);

struct SlotButtonState {
    bool setEnabled = false;
    std::array<bool, kSlotCount> delEnabled{};
    bool deleteAllVisible = false;
};
SlotButtonState UpdateSlotButtons(const Session& session, int customerCount,
                                  const ClientSlotsType& slots);
