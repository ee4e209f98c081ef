#pragma once

#include <QByteArray>

struct Session;

// Makes the session's instrument from a 5-byte identification reply (see
// IdentifiedInstrument). A reply shorter than 5 bytes changes nothing and
// gives false.
bool ApplyIdentification(Session& session, const QByteArray& reply);
// Sends the identification command and applies its reply.
bool DecodeIdentification(Session& session);
