#pragma once

#include <QString>

struct Session;

enum class ClockCheck { Offer, Skip };

// Connects to the instrument on the session's port: identifies it, reads its
// settings image and, unless skipped, offers to set its clock.
void Connect(Session& session, ClockCheck clock = ClockCheck::Offer);
// Fills the identity panels of the status bar from the session.
void ShowIdentity(Session& session);
// Puts the status bar into its off-line look.
void ShowOffline(Session& session);
// A window's live reading failed too often: says so (TxtMsg_012) and takes the
// program off-line.
void LiveReadingLost(Session& session);
