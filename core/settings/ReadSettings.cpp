/*
 * Fills a settings image with the memory reads listed in SettingsReads, skipping those marked for
 * the plus family only. It then decodes the image into the session and refreshes the serial number
 * and sensor names derived from it.
 */
#include "settings/ReadSettings.h"

#include "instrument/Capabilities.h"
#include "link/Commands.h"
#include "session/Session.h"
#include "settings/AnalyzerSettings.h"
#include "settings/SensorTable.h"
#include "settings/SettingsImage.h"

bool ReadSettingsImage(Session& session, SettingsImage& image) {
    const bool qb70p = Has(session.instrument, Capability::PlusFamily);
    for (const SettingsRead& read : SettingsReads()) {
        if (read.qb70pOnly && !qb70p) {
            continue;
        }
        const QByteArray reply = ReadMemory(session.link, read.area, read.blocks, read.address);
        if (reply.isEmpty()) {
            return false;
        }
        // A reply longer than the requested blocks is cut to blocks × 16 bytes so it cannot
        // overwrite the addresses that follow.
        image.put(read.area, read.address, reply.left(read.blocks * 16));
    }
    return true;
}

bool ReadSettings(Session& session) {
    session.frontend.setStatus(PanelStatus, session.Texts["TxtMDIG_041"]);
    SettingsImage image;
    if (!ReadSettingsImage(session, image)) {
        return false;
    }
    session.Settings = DecodeSettings(image, session.instrument, QDate::currentDate());
    session.instrument.serialNumber = session.Settings.SerialNumber;
    session.instrument.serialPrefix = session.Settings.SerialPrefix;
    // Must come after the assignment above, because the names come from the newly decoded sensor
    // records.
    UpdateSensorSlotNames(session);
    session.frontend.setStatus(PanelStatus, session.Texts["TxtMDIG_043"]);
    return true;
}
