#pragma once

#include "records/CustomerSlots.h"

struct Session;

// The customer slots on the instrument. Each operation shows its progress in
// status panel 2 and the hourglass while it runs.

// Reads the ten slots; a slot whose read got no reply stays empty. False when
// any read went unanswered (the link failure is already reported).
bool ReadClientInfo(Session& session, ClientSlotsType& slots);
// How a write of slots ended: where it stopped when a block or the restart
// was refused or unanswered.
struct SlotWrite {
    bool ok = true;
    int slot = -1;        // the slot of the block not taken; -1 for the restart
    quint16 address = 0;  // that block's address
};
// The user's text naming the block or the restart a failed write stopped at.
QString SlotWriteFailureText(Session& session, const SlotWrite& write);

// Writes slot k and restarts the instrument; the text must fit Windows-1250
// (see EncodeSlotLines).
SlotWrite SaveClientInfo(Session& session, const ClientSlotsType& slots, int k);
// Empties all ten slots and writes them; stops at the first failed write.
SlotWrite ClearClientAllInfo(Session& session, ClientSlotsType& slots);

// The customers part of clearing the instrument's user data.
class clsCustomer {
  public:
    explicit clsCustomer(Session& session) : session_(session) {}
    // Empties every slot; nothing is written off-line (false).
    bool ClearUserData(bool restart);

  private:
    Session& session_;
    ClientSlotsType ClientSlots;
};
