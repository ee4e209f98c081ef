#pragma once

#include "records/CustomerSlots.h"

struct Session;

// The customer slots on the instrument. Each operation shows its progress in
// status panel 2 and the hourglass while it runs.

// Reads the ten slots; a slot whose read got no reply stays empty. False when
// any read went unanswered (the link failure is already reported).
bool ReadClientInfo(Session& session, ClientSlotsType& slots);
// Writes slot k and restarts the instrument. False when a write was refused
// or unanswered; the text must fit Windows-1250 (see EncodeSlotLines).
bool SaveClientInfo(Session& session, const ClientSlotsType& slots, int k);
// Empties all ten slots and writes them; stops at the first failed write.
bool ClearClientAllInfo(Session& session, ClientSlotsType& slots);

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
