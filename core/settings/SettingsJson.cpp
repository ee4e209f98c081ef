/*
 * Turns the settings record, the sensor slots and the instrument identity into JSON.
 * SettingsToJson builds one flat object from the record's scalar fields, using small helpers for
 * arrays, conversion factors, sensor records and slot ranges, then merges the boolean flags into
 * that same object. SensorsToJson works from the session instead, adding display names and decoded
 * ranges that need the session's lookups. IdentityToJson assembles its text by hand so that its
 * keys keep a fixed order, escaping each string through jsonString.
 */
#include "settings/SettingsJson.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "instrument/Capabilities.h"
#include "session/Session.h"
#include "settings/AnalyzerSettings.h"
#include "settings/GasSensors.h"
#include "settings/SettingsCodecs.h"

namespace {

// Each element is converted to int before appending, so byte or word arrays all land as plain JSON
// numbers.
template <typename Container>
QJsonArray numbers(const Container& values) {
    QJsonArray array;
    for (auto v : values) {
        array.append(int(v));
    }
    return array;
}

QJsonObject factorsToJson(const PpmToMgFactors& f) {
    return {{"CO", f.CO},   {"NO", f.NO},   {"NO2", f.NO2},
            {"SO2", f.SO2}, {"H2S", f.H2S}, {"NOx", f.NOx}};
}

// One object per record in slot order 0 to 3, with the same keys that SensorsToJson uses for the
// record part.
QJsonArray sensorsToJson(const std::array<SensorRecord, 4>& records) {
    QJsonArray array;
    for (const SensorRecord& r : records) {
        array.append(QJsonObject{{"Serial", qint64(r.Serial)},
                                 {"DateCode", r.DateCode},
                                 {"TypeCode", r.TypeCode},
                                 {"Month", r.Month},
                                 {"Year", r.Year}});
    }
    return array;
}

// The loop starts at slot 1, so entry 0 is never emitted and the array holds three objects, for
// slots 1 to 3. This matches SensorsToJson, which gives ranges only to slots above 0.
QJsonArray slotRangesToJson(const std::array<SlotRangeRecord, 4>& ranges) {
    QJsonArray array;
    for (int slot = 1; slot < int(ranges.size()); ++slot) {
        array.append(QJsonObject{{"Code", ranges[slot].Code}, {"Range", ranges[slot].Range}});
    }
    return array;
}

// Kept apart from SettingsToJson's initializer and merged into it afterwards, so the result is
// still one flat object.
QJsonObject flagsToJson(const AnalyzerSettings& s) {
    return {{"FixedO2Reference", s.FixedO2Reference},
            {"Onorm", s.Onorm},
            {"CalibrationLock", s.CalibrationLock},
            {"HiResTemperature", s.HiResTemperature},
            {"HiResCO", s.HiResCO},
            {"HiResNOx", s.HiResNOx},
            {"HiResO2", s.HiResO2},
            {"HiResPressure", s.HiResPressure},
            {"HiResHumidity", s.HiResHumidity},
            {"HiResTox4", s.HiResTox4},
            {"FastPrinter", s.FastPrinter},
            {"O2ZeroingByCOCal", s.O2ZeroingByCOCal},
            {"PrintPartialResults", s.PrintPartialResults},
            {"COTest", s.COTest},
            {"RechargeableBatteries", s.RechargeableBatteries},
            {"StopPumpOnHold", s.StopPumpOnHold},
            {"O2Range25", s.O2Range25},
            {"ToxZeroingByO2Cal", s.ToxZeroingByO2Cal},
            {"PumpOff", s.PumpOff},
            {"PumpHigh", s.PumpHigh},
            {"HumiditySensor", s.HumiditySensor},
            {"NOxOrPress2Sensor", s.NOxOrPress2Sensor},
            {"USDateFormat", s.USDateFormat}};
}

// Gets a string's escaped, quoted JSON form by serializing a one-element array and cutting off the
// brackets. For example, the text a"b becomes ["a\"b"], and mid(1, size - 2) leaves "a\"b" with
// its quotes.
QByteArray jsonString(const QString& text) {
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

}  // namespace

QJsonObject SettingsToJson(const AnalyzerSettings& s) {
    // ConfigBlock is written as upper-case hex text, two characters per byte.
    QJsonObject json{
        {"ConfigBlock", QString::fromLatin1(s.ConfigBlock.toHex().toUpper())},
        {"Contrast", s.Contrast},
        {"ModeFlags", s.ModeFlags},
        {"ResolutionFlags", s.ResolutionFlags},
        {"FunctionFlags", s.FunctionFlags},
        {"PrintoutFormat", numbers(s.PrintoutFormat)},
        {"BacklightOffDelay", s.BacklightOffDelay},
        {"HardwareFlags", s.HardwareFlags},
        {"AveragingTime", numbers(s.AveragingTime)},
        {"PpmToMgFactor", factorsToJson(s.PpmToMgFactor)},
        {"SerialNumber", s.SerialNumber},
        {"SerialPrefix", s.SerialPrefix},
        {"NOinNOx", s.NOinNOx},
        {"MenuLanguage", s.MenuLanguage},
        {"CORangeIndex", s.CORangeIndex},
        {"COSensorLimit", s.COSensorLimit},
        {"ReportCounter", s.ReportCounter},
        {"CalibrationStatus", s.CalibrationStatus},
        {"SensorRecord", sensorsToJson(s.SensorRecords)},
        {"Backlight", s.Backlight},
        {"NewDisplay", s.NewDisplay},
        {"BatteryType", s.BatteryType},
        {"SlotRange", slotRangesToJson(s.SlotRange)},
        {"PressureRangeHigh", s.PressureRangeHigh},
    };
    // QJsonObject keeps its keys sorted, so the merged flags end up among the other fields in the
    // output. A flag whose key matched an earlier field would overwrite it.
    const QJsonObject flags = flagsToJson(s);
    for (auto it = flags.begin(); it != flags.end(); ++it) {
        json.insert(it.key(), it.value());
    }
    return json;
}

QJsonArray SensorsToJson(Session& session) {
    // The slot table is loaded once, before the loop, and indexed by the same slot numbers 0 to 3.
    const SlotSensorTable slots = LoadSlotSensorData(session);
    QJsonArray array;
    for (int slot = 0; slot < 4; ++slot) {
        const SensorRecord& r = session.Settings.SensorRecords[slot];
        QJsonObject json{{"Slot", slot},
                         {"Serial", qint64(r.Serial)},
                         {"DateCode", r.DateCode},
                         {"TypeCode", r.TypeCode},
                         {"Month", r.Month},
                         {"Year", r.Year},
                         {"TypeName", SensorTypeName(session, r.TypeCode)},
                         {"ListName", slots[slot].listName}};
        // Slot 0 has no range entry, so only slots 1 to 3 get RangeCode and the decoded Range
        // value.
        if (slot > 0) {
            json.insert("RangeCode", session.Settings.SlotRange[slot].Code);
            json.insert("Range", SlotRangeValue(session.Settings.SlotRange[slot]));
        }
        array.append(json);
    }
    return array;
}

QByteArray IdentityToJson(const Session& session) {
    const Instrument& in = session.instrument;
    // Built as text because a QJsonObject would sort the keys. The serial is an empty string while
    // offline, and online is a bare JSON literal.
    return "{\"type\":" + QByteArray::number(in.type) + ",\"model\":" + jsonString(in.modelName()) +
           ",\"family\":" + jsonString(in.family) + ",\"firmware\":" + jsonString(in.firmware) +
           ",\"serial\":" +
           jsonString(session.IsOnline ? IdentitySerialText(session.instrument) : QString()) +
           ",\"online\":" + (session.IsOnline ? "true" : "false") + "}";
}
