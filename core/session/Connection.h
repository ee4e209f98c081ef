#pragma once

#include <QString>

#include <functional>

#include "link/Link.h"

struct Session;

enum class ClockCheck { Offer, Skip };

// Connects to the instrument on the session's port: identifies it, reads its
// settings image and, unless skipped, offers to set its clock.
void Connect(Session& session, ClockCheck clock = ClockCheck::Offer);
// The link lost the instrument. A command left unanswered says so and goes
// off-line; a line that broke while nobody waited on it goes off-line quietly,
// and the next command that needs the instrument connects again.
void InstrumentLost(Session& session, LinkLoss how);
// Fills the identity panels of the status bar from the session.
void ShowIdentity(Session& session);
// Puts the status bar into its off-line look.
void ShowOffline(Session& session);
// A window's live reading failed too often: says so (TxtMsg_012) and takes the
// program off-line.
void LiveReadingLost(Session& session);
// One more failed live read of a window that gives up after `limit` of them in
// a row: beeps, and at the limit lets the window stop (`giveUp`, before the
// message so no read runs under it) and calls LiveReadingLost.
void CountLiveFailure(Session& session, int& failures, int limit,
                      const std::function<void()>& giveUp = {});
