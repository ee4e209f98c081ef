#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

struct Session;

// One byte of a settings write, named after the setting it belongs to so a
// failure can say what was not written.
struct SettingsWriteStep {
    QString setting;
    quint8 area = 0;
    quint16 address = 0;
    quint8 value = 0;
    // The menu language is switched on the instrument before it is stored.
    std::optional<quint8> selectLanguage;
};
using SettingsWriteSteps = QList<SettingsWriteStep>;

void AddByte(SettingsWriteSteps& steps, const QString& setting, quint8 area, quint16 address,
             int value);
// Low byte first, as two separate writes.
void AddWord(SettingsWriteSteps& steps, const QString& setting, quint8 area, quint16 address,
             int value);

struct WriteOutcome {
    bool ok = true;
    QString failedSetting;  // the first setting that was not written
};

// Writes the steps in order with verified writes; stops at the first that
// fails.
WriteOutcome RunWriteSteps(Session& session, const SettingsWriteSteps& steps);
// Tells the user which setting was not written.
void ReportWriteFailure(Session& session, const WriteOutcome& outcome);
