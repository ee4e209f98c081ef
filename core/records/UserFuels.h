#pragma once

#include <QString>

struct Session;

// The instrument's four user-fuel slots (area 18 from 414) and the option
// byte with "Fixed O2 ref" (area 21, byte 4) that the fuels window sends
// with them.

// Reads the slots into session.UserFuels and the option block into the
// settings. False when the instrument did not answer (already reported).
bool ReadUserFuels(Session& session);

struct UserFuelWriteOutcome {
    bool ok = true;
    int failedBlock = -1;  // 0-9: the block refused or unanswered
    QString problem;       // a slot value the instrument cannot hold, or what went wrong
};

// Writes session.UserFuels in ten enabled 16-byte blocks, reads them back,
// then writes ModeFlags verified. Stops at the first failure.
UserFuelWriteOutcome WriteUserFuelsBlocks(Session& session);
// The same, telling the user of a failure ("TxtMsg_043" and where it stopped).
bool WriteUserFuels(Session& session);

// Empties all four slots (the service command's clear of user data); false
// when off-line or a block was not accepted.
bool ClearUserFuels(Session& session);
