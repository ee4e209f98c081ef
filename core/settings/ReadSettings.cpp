#include "settings/ReadSettings.h"

#include "link/Commands.h"
#include "session/Session.h"
#include "settings/AnalyzerSettings.h"
#include "settings/SensorTable.h"
#include "settings/SettingsImage.h"

bool ReadSettingsImage(Session& session, SettingsImage& image) {
    const bool qb70p = session.ModelFamily == QLatin1String("QB70p");
    for (const SettingsRead& read : SettingsReads()) {
        if (read.qb70pOnly && !qb70p) {
            continue;
        }
        const QByteArray reply = ReadMemory(session.link, read.area, read.blocks, read.address);
        if (reply.isEmpty()) {
            return false;
        }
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
    session.Settings =
        DecodeSettings(image, session.ModelFamily, session.FirmwareVersion, QDate::currentDate());
    session.SerialNumber = session.Settings.SerialNumber;
    session.SerialPrefix = session.Settings.SerialPrefix;
    UpdateSensorSlotNames(session);
    session.frontend.setStatus(PanelStatus, session.Texts["TxtMDIG_043"]);
    return true;
}
