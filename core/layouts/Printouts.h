#pragma once

#include <QString>

#include "layouts/PrintoutCodecs.h"

struct Session;

constexpr quint8 kPrintoutArea = 8;
constexpr quint8 kUserTextArea = 9;

// Reads the printout block into the session's PrintoutTable as the
// instrument stores it. False when the read got no reply (reported as a link
// failure); the table keeps what it held.
bool ReadPrintouts(Session& session);
// The pressure meter's result lines as the editor and its files hold them.
void ConvertPrintoutsForEditor(Session& session);
// Reads the sixteen user texts and the operator name. On a failed read the
// texts are empty.
bool ReadUserTexts(Session& session);

// The whole send of the printout editor: user texts, operator name,
// printouts, then the two printer options. Stops at the first part the
// instrument does not take and tells the user what was not written; success
// is told only when everything was written.
bool SendPrintouts(Session& session, bool printPartialResults, bool fastPrinter);

// Printout files: the 120 codes as the editor holds them and the 16 texts.
bool SavePrintoutFile(Session& session, const QString& path);
// A file that cannot be read whole leaves the tables unchanged.
bool LoadPrintoutFile(Session& session, const QString& path);
QString DefaultPrintoutFile(const Session& session);
bool LoadDefaultPrintouts(Session& session);
QString PrintoutFileSuggestedName(const Session& session);

PrintLineContext PrintLineContextOf(const Session& session);
