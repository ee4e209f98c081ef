#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QtGlobal>

#include <optional>

#include "instrument/Instrument.h"
#include "settings/AnalyzerSettings.h"

// Encoders and decoders of the fields of the settings image. Each encoder gives
// back exactly what its decoder read.

// Sensor production date codes: 10..129 are month*10 + year digit (2003-2012),
// the rest counts months from January 2013 and wraps at 256; 255 means none.
struct MonthYear {
    int month = 0;
    int year = 0;
};
constexpr quint8 kNoDateCode = 255;
// Code 255 gives the month and year of `today`.
MonthYear DecodeDateCode(quint8 code, const QDate& today);
quint8 EncodeDateCode(int month, int year);

// The ten-character serial field: older firmware keeps a two-digit prefix in
// front of an eight-character serial number.
QString SerialNumberFromField(const QByteArray& field, const Instrument& instrument);
QString SerialPrefixFromField(const QByteArray& field);
struct SerialNumberWrite {
    quint16 address = 0;
    QByteArray bytes;
};
SerialNumberWrite EncodeSerialNumber(const QString& text, const Instrument& instrument);

// CO sensor limit in the unit its CO range gives it.
double COSensorLimitValue(int stored, int rangeIndex);
QString FormatCOSensorLimit(int stored, int rangeIndex, const QString& decimalSeparator = ".");
int EncodeCOSensorLimit(double value, int rangeIndex);
// The stored 16-bit word: the plus family adds 0x8000.
int COSensorLimitFromWord(quint16 word, const Instrument& instrument);
quint16 COSensorLimitWord(int limit, const Instrument& instrument);

// ppm-to-mg factors are stored as factor x 1000.
double PpmToMgFactorValue(quint16 stored);
quint16 EncodePpmToMgFactor(double factor);

// Flag bytes. Decoding fills the booleans of the record from its raw bytes;
// the encoders rebuild each byte the way the editors write it.
void DecodeFlagBits(AnalyzerSettings& settings, const Instrument& instrument);
quint8 EncodeModeFlags(const AnalyzerSettings& settings);
quint8 EncodeResolutionFlags(const AnalyzerSettings& settings, const Instrument& instrument);
quint8 EncodeFunctionFlags(const AnalyzerSettings& settings);
quint8 EncodeHardwareFlags(const AnalyzerSettings& settings);

// Sensor records: serial (u32), date code, type code.
constexpr int kSensorRecordSize = 6;
SensorRecord DecodeSensorRecord(const QByteArray& bytes, const QDate& today);
QByteArray EncodeSensorRecord(const SensorRecord& record);

// Toxic slot ranges: code and range, the range stored with 0x8000 added.
constexpr int kSlotRangeSize = 3;
SlotRangeRecord DecodeSlotRange(const QByteArray& bytes);
QByteArray EncodeSlotRange(const SlotRangeRecord& record);
// Range value shown for a slot range (code 0 in tenths, codes 2 and 3 in tens).
double SlotRangeValue(const SlotRangeRecord& record);
// The record for a range chosen in the sensor window; nothing for a range
// the instrument cannot hold.
std::optional<SlotRangeRecord> SlotRangeForValue(int range);

// The little-endian word at an offset; 0 past the end.
quint16 WordAt(const QByteArray& bytes, int offset);
