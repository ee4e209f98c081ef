/*
 * Runs start-up in two phases around an instrument probe. PrepareStartup sets the install names,
 * command line, data folders, language and port. ProbeTypeCode asks the chosen port for a type
 * code. CompleteStartup chooses the edition from that code, deploys the remaining data files and
 * sets the database and help paths. The order matters: the probe needs the port from the first
 * phase, and the edition choice needs the probe's code.
 */
#include "session/Startup.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/AppSettings.h"
#include "app/CommandLine.h"
#include "app/Deploy.h"
#include "app/Edition.h"
#include "app/FileUtil.h"
#include "app/HelpFile.h"
#include "lang/Lang.h"
#include "link/ComPorts.h"
#include "link/Commands.h"
#include "link/Ports.h"
#include "link/Transport.h"
#include "session/PortChoice.h"
#include "session/Session.h"

namespace {

// Subfolders of the language folder that ensureDataFolders creates and deployDataFiles fills, both
// from this one list.
const char* const kInstrumentLanguageFolders[] = {"qb70plus", "baroxa2"};

void ensureDataFolders(Session& session) {
    QDir().mkpath(session.DataFolder);
    EnsureFolder(session.LanguageFolder());
    for (const char* sub : kInstrumentLanguageFolders) {
        EnsureFolder(session.LanguageFolder() + "/" + sub);
    }
}

// True when a language file was copied.
bool deployDataFiles(Session& session) {
    const QString install = session.InstallFolder;
    // Only the language files decide the result. The other copies are made, but their counts are
    // ignored.
    const bool languages = DeployFiles(install, "lng", session.LanguageFolder(), false) > 0;
    for (const char* extension : {"tab", "mdb", "db", "ico", "bin", "ini"}) {
        DeployFiles(install, extension, session.DataFolder, false);
    }
    for (const char* sub : kInstrumentLanguageFolders) {
        const QString from = install + "/language/" + sub;
        const QString to = session.LanguageFolder() + "/" + sub;
        for (const char* extension : {"inc", "bin", "src"}) {
            DeployFiles(from, extension, to, false);
        }
    }
    return languages;
}

}  // namespace

QString ResolveDataFolder(const QString& dataDirOption) {
    // Each source is made absolute and cleaned, so a relative --data-dir resolves against the
    // working directory. The per-user default is used as the platform returns it.
    if (!dataDirOption.isEmpty()) {
        return QDir::cleanPath(QDir(dataDirOption).absolutePath());
    }
    const QString fromEnvironment = qEnvironmentVariable("PORTABLE_DATA_DIR");
    if (!fromEnvironment.isEmpty()) {
        return QDir::cleanPath(QDir(fromEnvironment).absolutePath());
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Portables";
}

QString ChooseLinkLogFile(Session& session, const QString& linkLogOption) {
    if (!linkLogOption.isEmpty()) {
        return QFileInfo(linkLogOption).absoluteFilePath();
    }
    // Any value other than exactly "1", including the default "0", leaves link logging off.
    return ReadIni(session, "Settings", "LinkLog", "0") == QLatin1String("1")
               ? session.DataFolder + QStringLiteral("/link.log")
               : QString();
}

void PrepareStartup(Session& session, const StartupOptions& options) {
    session.InstallFolder = options.installFolder;
    session.ExecutableName = options.executableName;
    ParseCommandLine(session, options.commandLine);
    session.DataFolder = ResolveDataFolder(options.dataDir);
    ensureDataFolders(session);
    // The language files are copied before the language is read below, so a fresh data folder has
    // files to load.
    DeployFiles(session.InstallFolder + "/language", "lng", session.LanguageFolder(), false);
    ensureDataFolders(session);

    // Lower-cased so the marker is always in lower case, with "gb" when the setting is absent.
    session.Lang.strMarker = ReadIni(session, "Settings", "Language", "gb").toLower();
    session.Lang.LanguageLoad();

    session.link.linkLogFile = ChooseLinkLogFile(session, options.linkLog);
    if (!options.talksToInstrument) {
        // No port chosen: nothing this run does can reach a device.
        session.PortOption.clear();
        session.link.CommPort.clear();
        return;
    }
    session.PortOption = options.port;
    // With no --port, the saved comm setting is the starting point. ChooseCommPort then picks
    // among the machine's ports based on it.
    session.link.CommPort =
        options.port.isEmpty() ? ReadIni(session, "Settings", "comm", QString()) : options.port;
    ChooseCommPort(session);
}

quint8 ProbeTypeCode(Session& session) {
    // 0 stands for no port, a port that fails to open and an empty reply alike, so the caller
    // cannot tell these cases apart.
    if (NoPortChosen(session.link.CommPort) || !OpenPort(session.link, true)) {
        return 0;
    }
    const QByteArray reply = SendQuiet(session.link, cmd::Identify());
    // Only the first reply byte is used as the type code.
    return reply.isEmpty() ? 0 : static_cast<quint8>(reply[0]);
}

void CompleteStartup(Session& session, quint8 probeTypeCode) {
    ChooseEdition(session, probeTypeCode);
    // Without an edition the program runs as the default one, which needs
    // the same sensor table, templates and database. The language is loaded
    // again only when its files changed since it was loaded.
    if (deployDataFiles(session)) {
        session.Lang.LanguageLoad();
    }
    // The path always names the file in the data folder, even when Database names a server.
    session.ConnectionString = session.DataFolder + "/" + session.DatabaseFileName;
    session.TypedAccessCode.clear();
    ChooseHelpFile(session);
    session.ApplicationHelpFile = session.InstallFolder + "/help/" + session.HelpFileName;
}
