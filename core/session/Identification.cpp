/*
 * Turns an identification reply into the session's instrument. When IdentifiedInstrument gives
 * nothing, the instrument is left as it was and false is returned.
 */
#include "session/Identification.h"

#include "instrument/Instrument.h"
#include "link/Commands.h"
#include "session/Session.h"

bool ApplyIdentification(Session& session, const QByteArray& reply) {
    const std::optional<Instrument> instrument = IdentifiedInstrument(reply, session.instrument);
    if (!instrument) {
        return false;
    }
    session.instrument = *instrument;
    return true;
}

bool DecodeIdentification(Session& session) {
    return ApplyIdentification(session, Identify(session.link));
}
