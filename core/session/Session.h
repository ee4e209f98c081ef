#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>

#include "app/Frontend.h"
#include "database/DatabaseUrl.h"
#include "instrument/Instrument.h"
#include "lang/Lang.h"
#include "lang/TextDictionary.h"
#include "layouts/LayoutTables.h"
#include "link/Link.h"
#include "records/FuelTables.h"
#include "reports/ReportTable.h"

struct AnalyzerSettings;
struct CalibrationRecord;
struct DatabaseFault;
struct UserInfoRecord;

// The program-wide state. One object is made at start-up and handed by
// reference to whatever needs it; tests make as many as they like.
//
// The subsystems' records are held out of line and reached through reference
// members: this header needs only their declarations, so a change to one
// record's header rebuilds the files that use that record, not every file
// that uses the session.
struct Session {
    // Subscribes to the link: a lost instrument takes the session off-line.
    explicit Session(Frontend& ui);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

  private:
    struct Records;
    std::unique_ptr<Records> records_;  // first: the references below point into it

  public:
    Frontend& frontend;

    // Command line and modes.
    QStringList CommandLineWords;  // the raw program arguments, joined for ParseCommandLine
    bool ServiceMode = false;
    bool FactoryMode = false;
    QString TypedAccessCode;

    // Folders and files.
    QString InstallFolder;  // folder of the executable
    QString ExecutableName;
    QString DataFolder;
    QString SettingsFileName = QStringLiteral("PortableSettings.ini");
    QString DatabaseFileName = QStringLiteral("qb70.db");
    QString ConnectionString;       // full path of the reports database
    DatabaseUrl Database;           // a company server instead of that file; empty: the file
    DatabaseFault& ReportsDbFault;  // why the reports database last failed; empty after it worked
    QString HelpFileName = QStringLiteral("QB70help_GB.chm");
    QString ApplicationHelpFile;

    // Edition.
    QString EditionKey;
    QString BrandKey;
    QString TitleText;

    // Serial port; the chosen one is link.CommPort.
    QString PortOption;  // --port: used for this run only, never saved
    QStringList PortNames;
    Link link{frontend, Texts};  // the chosen port, the open channel, the command exchange

    // The connected instrument; kept after the link is lost.
    bool IsOnline = false;
    Instrument instrument;

    // The instrument's settings image as last read, and the names of the gas
    // sensors in slots 1 to 3 that label the toxic channels.
    AnalyzerSettings& Settings;
    QString Tox1Name;
    QString Tox2Name;
    QString Tox3Name;

    // The calibration of the analogue channels as last read or sent.
    CalibrationRecord& CalibrationData;

    // Set by the main window: called when a connection attempt ends, so the
    // menus follow the instrument.
    std::function<void()> onConnectionChanged;

    // Reports of the last download (slots, then series averages) and the
    // operator name read with them.
    ReportTableType& ReportTable;  // kReportTableSize entries
    QString OperatorName;

    // The instrument's result screens as last read, loaded or edited.
    ScreenTableType& ScreenTable;

    // Printouts (the pressure meter's result lines in the editor's codes
    // once the editor converted them), their user texts, and the charts.
    PrintoutTableType& PrintoutTable;
    UserTextsType& UserTexts;
    ChartLimitsType& ChartLimits;
    ActiveChartsType& ActiveCharts;

    // The instrument's user-fuel slots as last read or merged, and whether
    // that read succeeded (it decides whether the fuels window may send).
    UserFuelsType& UserFuels;
    bool UserFuelsRead = false;
    // The raw memory image the service memory windows show; each clears it
    // when it opens.
    QByteArray FlashImage;

    // Language.
    clsLang Lang{*this};
    TextDictionary Texts;

    // User's company data and the colours of the keypad screen image.
    UserInfoRecord& UserInfo;
    quint32 BackgroundColour = 182 + 256 * 204 + 65536 * 255;
    quint32 ForegroundColour = 0;

    QString SettingsFilePath() const { return DataFolder + "/" + SettingsFileName; }
    QString LanguageFolder() const { return DataFolder + "/language"; }
};
