#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include "settings/AnalyzerSettings.h"
#include "settings/SensorTable.h"
#include "settings/SettingsLayout.h"
#include "settings/SettingsWrite.h"

struct Session;

bool ExtractBit(int number, int bit);

// Rounds a resistance in ohm to the E24 series; "???" for anything that is
// not a positive number.
QString RzSzereguE24(double ohm);
// The load resistor for a sensor range; "---" when the unit has no formula.
QString RezystorDlaSensora(const QString& sensitivityMax, const QString& unit,
                           const QString& range);
// The resolution a toxic range is shown with; empty when it keeps the last one.
QString RangeResolution(double range);

// What the sensor table says of the type fitted in each slot.
struct SlotSensorData {
    QString listName;        // field 3
    QStringList rangeTexts;  // fields 11..15
};
using SlotSensorTable = std::array<SlotSensorData, 4>;
SlotSensorTable LoadSlotSensorData(const SensorTable& table, const AnalyzerSettings& settings);
SlotSensorTable LoadSlotSensorData(Session& session);
// A list name cut at its first "-", as the main settings window shows it.
QString SlotDisplayName(const QString& listName);

// The entries of a slot's type list: types whose slot mask has the slot's bit.
struct TypeEntry {
    int typeCode;
    QString name;
};
QList<TypeEntry> TypeListEntries(const SensorTable& table, int slot);

// Which of the five CO range options a CO sensor variant (0..3) allows.
std::array<bool, 5> CORangeOptionsEnabled(int variant);
// The labels of a slot from the sensor table.
struct SlotLabels {
    QString frameCaption, fullName, sensitivityMin, sensitivityMax, sensitivityUnit;
    QString nominalRange, maxOvergas, rangeUnit;
};
SlotLabels SlotLabelsFor(const SensorTable& table, int slot, int typeCode,
                         const Instrument& instrument);

// Frames of the gas sensor window by instrument.
struct GasSensorLayout {
    bool coGroupVisible = false;  // the "CO sensor" range group of older firmware
    bool coSlotVisible = true;
    bool slot3Visible = true;
    bool slot3Enabled = true;
    int writtenSlots = 3;  // slots whose records are validated and written
};
GasSensorLayout BuildGasSensorLayout(const SettingsInstrument& instrument);

// One slot as the window shows it and as it is sent.
struct SensorSlotForm {
    QString serial;
    int typeCode = 0;
    int month = 1;
    int year = 2013;
    // The stored date code and the date shown for it: an unchanged date is
    // written back as it was, so a slot without a date keeps none.
    quint8 storedDateCode = 255;
    int storedMonth = 0;
    int storedYear = 0;
    QStringList rangeCaptions;  // five, empty when not offered
    int selectedRange = -1;
};
struct GasSensorForm {
    std::array<SensorSlotForm, 4> slots;
    int coRange = -1;  // the "CO sensor" group
    std::array<bool, 5> coRangeEnabled{};
    // The O2 slot's range is slots[0].selectedRange: 0 "21%", 1 "25%".
};

// Fills the slot data of the window from the record (serials, dates, types,
// CO variant, selected ranges).
GasSensorForm UstawDaneSensorow(const AnalyzerSettings& settings, const SlotSensorTable& slots,
                                const SettingsInstrument& instrument);

// Production dates the instrument's date code can hold.
constexpr int kFirstProductionYear = 2003;
constexpr int kLastProductionYear = 2024;
constexpr int kLastProductionMonth = 4;
bool ProductionDateStorable(int month, int year);
// The largest serial number a sensor slot holds (eight digits).
constexpr double kMaxSensorSerial = 99999999;

// Why a send stops before it is complete.
enum class SensorSendStop {
    None,
    NoCORange,  // "CO sensor" group without a selection
    BadSerial,  // a serial number outside 0..kMaxSensorSerial
    BadDate,    // a production date the date code cannot hold
    NoO2Range,  // neither "21%" nor "25%"
    BadRange,   // a toxic range the instrument cannot hold
    WriteFailed,
};
struct SensorSendResult {
    SensorSendStop stop = SensorSendStop::None;
    int slot = -1;  // the slot concerned
    WriteOutcome write;
};

// The send sequence of the gas sensor window, up to the first stop. The
// caller reads the settings again afterwards.
SensorSendResult SendGasSensors(Session& session, const GasSensorForm& form,
                                const GasSensorLayout& layout);
