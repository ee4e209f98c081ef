#pragma once

#include <QString>
#include <QtGlobal>

struct Session;

struct StartupOptions {
    QString installFolder;   // folder of the executable
    QString executableName;  // its file name, which may name the edition
    QString commandLine;     // the plain words after the program name
    QString dataDir;         // --data-dir, empty when not given
    QString port;            // --port, empty when not given
    QString linkLog;         // --link-log, empty when not given
    QString database;        // --database, empty when not given
    // False for a run that needs only the database and files: it chooses no
    // port, so nothing is listed, opened or probed.
    bool talksToInstrument = true;
};

// The file the link is logged to: --link-log, else DataFolder/link.log when
// the setting LinkLog is on, else none.
QString ChooseLinkLogFile(Session& session, const QString& linkLogOption);

// --data-dir, else PORTABLE_DATA_DIR, else the per-user data folder + "/Portables".
QString ResolveDataFolder(const QString& dataDirOption);

// The start-up steps that need no window and no instrument, before the probe:
// command line, data folders, deployment of the language files, language and
// (for a run that talks to the instrument) port setting.
void PrepareStartup(Session& session, const StartupOptions& options);
// Asks the instrument on CommPort for its type code; 0 when the port does not
// open or nothing answers within a second. Shows nothing.
quint8 ProbeTypeCode(Session& session);

// The steps after the probe: edition and title, deployment of the data files,
// language again, database path, help file.
void CompleteStartup(Session& session, quint8 probeTypeCode);
