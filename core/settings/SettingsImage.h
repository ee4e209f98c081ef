#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QtGlobal>

#include <span>

#include "instrument/Instrument.h"
#include "settings/AnalyzerSettings.h"

// Memory areas that hold the settings.
constexpr quint8 kAreaEeprom = 18;
constexpr quint8 kAreaHardwareFlags = 20;
constexpr quint8 kAreaConfigBlock = 21;

// One memory read of the settings image.
struct SettingsRead {
    quint8 area;
    quint16 address;
    quint8 blocks;
    bool qb70pOnly;
};
// The reads in the order the instrument is asked for them.
std::span<const SettingsRead> SettingsReads();

// The bytes read from the instrument, kept at their own area and address.
// Bytes never read are 0.
class SettingsImage {
  public:
    void put(quint8 area, quint16 address, const QByteArray& bytes);
    quint8 byte(quint8 area, quint16 address) const;
    quint16 word(quint8 area, quint16 address) const;
    QByteArray bytes(quint8 area, quint16 address, int count) const;

  private:
    QHash<quint8, QByteArray> areas_;
};

// Decodes a settings image the way the given instrument lays it out.
// `today` stands in for sensor records without a production date.
AnalyzerSettings DecodeSettings(const SettingsImage& image, const Instrument& instrument,
                                const QDate& today);
