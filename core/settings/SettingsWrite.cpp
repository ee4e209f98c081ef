/*
 * Builds and runs a settings write as a list of single-byte steps. AddWord splits a value into a
 * low-byte step and a high-byte step. RunWriteSteps performs each step as a verified write in list
 * order, first selecting the menu language where a step asks for it, and stops at the first write
 * that fails.
 */
#include "settings/SettingsWrite.h"

#include "link/Commands.h"
#include "link/Transport.h"
#include "session/Session.h"

void AddByte(SettingsWriteSteps& steps, const QString& setting, quint8 area, quint16 address,
             int value) {
    // Only the low byte is kept, so 0x1234 is stored as 0x34.
    steps.append({setting, area, address, quint8(value & 0xFF), std::nullopt});
}

void AddWord(SettingsWriteSteps& steps, const QString& setting, quint8 area, quint16 address,
             int value) {
    AddByte(steps, setting, area, address, value & 0xFF);
    AddByte(steps, setting, area, quint16(address + 1), (value >> 8) & 0xFF);
}

WriteOutcome RunWriteSteps(Session& session, const SettingsWriteSteps& steps) {
    for (const SettingsWriteStep& step : steps) {
        if (step.selectLanguage) {
            // The instrument switches at once; its answer changes nothing here.
            SendQuiet(session.link, cmd::SelectMenuLanguage(*step.selectLanguage));
        }
        if (!WriteVerifiedByte(session.link, step.value, step.area, step.address)) {
            return {false, step.setting};
        }
    }
    return {};
}

void ReportWriteFailure(Session& session, const WriteOutcome& outcome) {
    session.frontend.showMessage(session.Texts["TxtSet_001"].arg(outcome.failedSetting),
                                 session.Texts["TxtMsg_042"], MessageIcon::Critical);
}
