#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

#include "records/FuelCodecs.h"

struct Session;

// A fuel update file ("*.upd"): an INI-style file whose section
// "FuelsUpdate" holds the keys "1", "2", ... without gaps, each one fuel as
// "name, CO2max, HV, A1, B, Alpha, O2ref, Vss, Vair, dew point, gaseous".
// Reading stops at the first missing or empty key.

struct FuelUpdate {
    QList<FuelRecord> entries;  // numbers are given when they are imported
    // Empty when the file was read; else why, and the line (1-based, 0 when
    // the file has none to blame) where reading stopped.
    QString error;
    int errorLine = 0;
    bool ok() const { return error.isEmpty(); }
};

// A file without a single entry is no update file: an error, not nothing to import.
FuelUpdate ParseFuelUpdate(const QByteArray& contents);
// A few hundred fuels at most; anything far larger is no update file.
constexpr qint64 kMaxFuelUpdateFileSize = 1 << 20;
FuelUpdate ReadFuelUpdateFile(Session& session, const QString& path);
// A number as the file gives it: point decimals, read up to the first
// character that does not belong to a number; nothing when none starts it.
std::optional<double> LeadingNumber(const QString& text);
