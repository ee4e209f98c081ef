#include "app/AppSettings.h"

#include "app/IniFile.h"
#include "app/UserInfo.h"
#include "session/Session.h"

QString ReadIni(Session& session, const QString& section, const QString& key,
                const QString& defaultValue) {
    try {
        return IniFile(session.SettingsFilePath()).read(section, key, defaultValue);
    } catch (const IniError& e) {
        session.frontend.showMessage(
            "Error: ReadIni\r\n" + QString::number(e.number) + ": " + e.description,
            "VereroDEV Class", MessageIcon::Critical);
        return QStringLiteral("???");
    }
}

bool SaveIniAlpha(Session& session, const QString& section, const QString& key,
                  const QString& value) {
    try {
        IniFile(session.SettingsFilePath()).write(section, key, value);
        return true;
    } catch (const IniError& e) {
        session.frontend.showMessage(
            "Error: SaveIniAlpha\r\n" + QString::number(e.number) + ": " + e.description,
            "Report Ini Class", MessageIcon::Critical);
        return false;
    }
}

qint16 ReadColumnWidth(Session& session, const QString& section, int column) {
    bool ok = false;
    const int width = ReadIni(session, section, QString::number(column), "1000").toInt(&ok);
    return ok ? static_cast<qint16>(qBound(-32768, width, 32767)) : 1000;
}

void SaveColumnWidth(Session& session, const QString& section, int column, int width) {
    // The magnitude is taken so that an already hidden column, stored negative, still offers its
    // last visible width.
    const int old = qAbs(static_cast<int>(ReadColumnWidth(session, section, column)));
    int stored = width;
    // A width under 50 in magnitude hides the column. With old 1200 and width 0 the stored value
    // is -1200; with old 30 it is -1000. A width of exactly 50 is stored as given.
    if (qAbs(width) < 50) {
        stored = old > 50 ? -old : -1000;
    }
    SaveIniAlpha(session, section, QString::number(column), QString::number(stored));
}

namespace {

quint32 readColour(Session& session, const QString& key, quint32 defaultValue) {
    bool ok = false;
    const quint32 value =
        ReadIni(session, "Settings", key, QString::number(defaultValue)).toUInt(&ok);
    return ok ? value : defaultValue;
}

}  // namespace

void LoadSettings(Session& session) {
    session.link.CommPort = ReadIni(session, "Settings", "comm", "1");
    session.BackgroundColour = readColour(session, "BackGroundColor", kDefaultBackgroundColour);
    session.ForegroundColour = readColour(session, "ForeGroundColor", 0);
    // A stored port "0" is corrected to "1", both in the file and in the session.
    if (session.link.CommPort.trimmed() == "0") {
        SaveIniAlpha(session, "Settings", "comm", "1");
        session.link.CommPort = "1";
    }
    // The command-line port overrides only the session, after the correction, and is not written
    // here.
    if (!session.PortOption.isEmpty()) {
        session.link.CommPort = session.PortOption;
    }
    // A key missing from the file gives "---".
    for (const auto& field : UserInfoRecord::kFields) {
        session.UserInfo.set(field, ReadIni(session, "UserInfo", field.key, "---"));
    }
}

bool SaveUserInfo(Session& session, const QStringList& texts) {
    int i = 0;
    for (const auto& field : UserInfoRecord::kFields) {
        // Missing texts come out as empty strings from QStringList::value.
        session.UserInfo.set(field, texts.value(i++));
    }
    i = 0;
    // The first key that cannot be written tells why; the others would only repeat it.
    for (const auto& field : UserInfoRecord::kFields) {
        if (!SaveIniAlpha(session, "UserInfo", field.key, texts.value(i++))) {
            return false;
        }
    }
    return true;
}

void SaveSettingsOnClose(Session& session) {
    QList<std::pair<QString, QString>> keys = {
        {"BackGroundColor", QString::number(session.BackgroundColour)},
        {"ForeGroundColor", QString::number(session.ForegroundColour)},
        {"Language", session.Lang.strMarker}};
    // A port given for one run on the command line does not replace the saved one.
    if (session.link.CommPort != session.PortOption) {
        // Prepended so the port is written first and its failure stops the other writes.
        keys.prepend({"comm", session.link.CommPort});
    }
    // The first key that cannot be written tells why; the others would only repeat it.
    for (const auto& [key, value] : keys) {
        if (!SaveIniAlpha(session, "Settings", key, value)) {
            return;
        }
    }
}
