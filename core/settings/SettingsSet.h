#pragma once

#include <QString>
#include <QStringList>

struct Session;

// Changing named fields of the settings record from outside the windows (the
// command-line tool): the values are checked with the settings window's
// rules and written with its write sequence.
enum class SettingsSetStatus { Done, Invalid, NotWritten };
struct SettingsSetResult {
    SettingsSetStatus status = SettingsSetStatus::Done;
    QString field;    // the field that was refused or not written
    QString message;  // plain description
};

// Each assignment is "FIELD=VALUE" with the field's name in the record
// ("Contrast", "AveragingTime[3]", "PpmToMgFactor.CO") and the value in the
// record's own units. Reads the settings again after writing.
SettingsSetResult SetSettings(Session& session, const QStringList& assignments);
