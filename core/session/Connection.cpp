/*
 * Opens the session's port, identifies the instrument, reads its settings and offers the clock,
 * keeping the status-bar panels and IsOnline in step at each stage. The loss of the instrument is
 * handled two ways: an unanswered command tells the user, while a broken line goes off-line
 * quietly and notifies onConnectionChanged. Live-reading windows count their failures through
 * CountLiveFailure until LiveReadingLost takes the program off-line. Connect fires
 * onConnectionChanged after an open attempt, whether it succeeded or failed.
 */
#include "session/Connection.h"

#include "instrument/Capabilities.h"
#include "instrument/Instrument.h"
#include "link/Clock.h"
#include "link/Commands.h"
#include "link/Ports.h"
#include "link/Transport.h"
#include "session/Identification.h"
#include "session/Session.h"
#include "settings/ReadSettings.h"

namespace {

// Within this file it is only shown in the port panel.
const QString kPortSettings = QStringLiteral("19200,N,8,1");

// Why the port did not open, in words that say what to do about it.
QString portFailureText(Session& session) {
    const Link& link = session.link;
    const QString port = session.link.CommPort.trimmed();
    switch (link.lastPortFailure) {
        case PortFailure::InUse:
            return session.Texts["TxtMsg_087"];
        case PortFailure::NotFound:
            return session.Texts["TxtApp_001"].arg(port);
        case PortFailure::NameTooLong:
            return session.Texts["TxtApp_002"].arg(port.left(60) + "...");
        case PortFailure::NoPermission:
            return session.Texts["TxtApp_003"].arg(port);
        default:
            return session.Texts["TxtMsg_090"] +
                   (link.lastPortError.isEmpty() ? QString() : "\n" + link.lastPortError);
    }
}

void portFailed(Session& session) {
    session.frontend.setStatus(PanelStatus, session.Texts["TxtMDIG_045"]);
    session.frontend.showMessage(portFailureText(session),
                                 "Port COM" + session.link.CommPort.left(80),
                                 MessageIcon::Critical);
}

// Identification, settings and clock once the port is open.
void identifyInstrument(Session& session, ClockCheck clock) {
    if (Identify(session.link).isEmpty()) {
        return;  // already reported as a link failure
    }
    session.IsOnline = true;
    if (!DecodeIdentification(session)) {
        return;
    }
    ReadSettings(session);
    ShowIdentity(session);
    if (session.IsOnline && clock == ClockCheck::Offer) {
        CheckClock(session.link);
    }
}

// The message text is always TxtMsg_086; only the title depends on the family, with
// RSeriesFailureTitle checked first.
void noAnswer(Session& session) {
    session.frontend.setStatus(PanelStatus, session.Texts["TxtMDIG_048"]);
    QString titleKey = QStringLiteral("TxtMsg_019");
    if (Has(session.instrument, Capability::RSeriesFailureTitle)) {
        titleKey = QStringLiteral("TxtMsg_086");
    } else if (Has(session.instrument, Capability::ClassicFailureTitle)) {
        titleKey = QStringLiteral("TxtMsg_091");
    }
    session.frontend.showMessage(session.Texts["TxtMsg_086"], session.Texts[titleKey],
                                 MessageIcon::Critical);
    session.IsOnline = false;
}

// IsOnline is cleared before listeners are notified, so they see the off-line state.
void lineBroke(Session& session) {
    session.IsOnline = false;
    if (session.onConnectionChanged) {
        session.onConnectionChanged();
    }
    session.frontend.setConnectionPicture(QStringLiteral("offline"));
    session.frontend.setStatus(PanelStatus, session.Texts[QStringLiteral("TxtMDIG_048")]);
}

}  // namespace

void InstrumentLost(Session& session, LinkLoss how) {
    if (how == LinkLoss::NoAnswer) {
        noAnswer(session);
    } else {
        lineBroke(session);
    }
}

void ShowIdentity(Session& session) {
    Frontend& ui = session.frontend;
    // Off-line, the serial panel is emptied, where ShowOffline shows "---".
    if (!session.IsOnline) {
        ui.setStatus(PanelModel, "---");
        ui.setStatus(PanelSerial, QString());
        return;
    }
    ui.setStatus(PanelModel, IdentityModelText(session.instrument));
    ui.setStatus(PanelSerial, IdentitySerialText(session.instrument));
    ui.setConnectionPicture("online");
    ui.setStatus(PanelStatus, session.Texts["TxtMDIG_043"]);
}

void LiveReadingLost(Session& session) {
    session.frontend.showMessage(session.Texts["TxtMsg_012"], session.TitleText,
                                 MessageIcon::Critical);
    session.IsOnline = false;
    ShowOffline(session);
}

void CountLiveFailure(Session& session, int& failures, int limit,
                      const std::function<void()>& giveUp) {
    session.frontend.beep();
    // Only the failure that makes the count exactly equal to the limit gives up: with a limit of
    // 3, the third. The caller resets the count.
    if (++failures != limit) {
        return;
    }
    if (giveUp) {
        giveUp();
    }
    LiveReadingLost(session);
}

void ShowOffline(Session& session) {
    Frontend& ui = session.frontend;
    ui.setStatus(PanelModel, "---");
    ui.setStatus(PanelSerial, "---");
    ui.setConnectionPicture("offline");
    ui.setStatus(PanelStatus, session.Texts["TxtMDIG_049"]);
}

void Connect(Session& session, ClockCheck clock) {
    Frontend& ui = session.frontend;
    ui.setBusy(true);
    // The status bar is put into its off-line look before the port is tried, so a failed attempt
    // leaves no old identity showing.
    ShowOffline(session);
    ui.setStatus(PanelStatus, session.Texts["TxtMDIG_046"]);
    ui.setStatus(PanelPort, "COM: " + session.link.CommPort + "  @ " + kPortSettings);
    // An unusable port setting opens the settings dialog and returns without touching IsOnline or
    // notifying onConnectionChanged.
    if (ParsePortSetting(session.link.CommPort.trimmed()).kind == PortSpec::Kind::None) {
        ui.setBusy(false);
        if (session.link.showSettingsDialog) {
            session.link.showSettingsDialog();
        }
        return;
    }
    session.IsOnline = false;
    if (OpenPort(session.link, true)) {
        identifyInstrument(session, clock);
    } else {
        portFailed(session);
    }
    if (session.onConnectionChanged) {
        session.onConnectionChanged();
    }
    ui.setBusy(false);
}
