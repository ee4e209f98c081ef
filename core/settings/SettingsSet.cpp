/*
 * Applies "FIELD=VALUE" assignments to a copy of the session's settings, then checks and writes
 * them with the settings window's own rules. settableFields builds the table of field names,
 * editing controls and parsers. applyAll checks each assignment against the layout, or against the
 * pressure-meter flag, and parses its value into the copy. SetSettings then fills and validates
 * the form, composes the battery and main write steps, writes them, and reads the settings again.
 */
#include "settings/SettingsSet.h"

#include <functional>
#include <limits>

#include "instrument/Capabilities.h"
#include "session/Session.h"
#include "settings/AnalyzerSettings.h"
#include "settings/LanguageVersions.h"
#include "settings/MainSettings.h"
#include "settings/PressureMeterSettings.h"
#include "settings/ReadSettings.h"
#include "settings/SettingsCodecs.h"

namespace {

// How a field's text becomes its value.
using Apply = std::function<bool(AnalyzerSettings&, const QString&)>;

// onPressureMeter marks the fields that can be set on a pressure meter, where the window layout is
// not consulted.
struct SettableField {
    QString name;
    QString control;  // the window's control that edits it
    Apply apply;
    bool onPressureMeter = false;
};

// The text is trimmed and parsed as a decimal integer. Empty or non-numeric text, or a value
// outside [min, max], gives nullopt; for example, " 300 " with max 255 is refused.
std::optional<qint64> integer(const QString& text, qint64 min, qint64 max) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok && n >= min && n <= max ? std::optional(n) : std::nullopt;
}

template <typename T>
Apply unsignedField(T AnalyzerSettings::*member) {
    return [member](AnalyzerSettings& s, const QString& text) {
        const auto n = integer(text, 0, std::numeric_limits<T>::max());
        if (n) {
            s.*member = T(*n);
        }
        return n.has_value();
    };
}

template <typename T>
Apply unsignedAt(std::function<T&(AnalyzerSettings&)> at) {
    return [at](AnalyzerSettings& s, const QString& text) {
        const auto n = integer(text, 0, std::numeric_limits<T>::max());
        if (n) {
            at(s) = T(*n);
        }
        return n.has_value();
    };
}

Apply boolField(bool AnalyzerSettings::*member) {
    // Accepts true, false, 1 or 0, in any case and with surrounding spaces. Anything else, such as
    // "yes", is refused and leaves the member unchanged.
    return [member](AnalyzerSettings& s, const QString& text) {
        const QString t = text.trimmed().toLower();
        if (t != "true" && t != "false" && t != "1" && t != "0") {
            return false;
        }
        s.*member = t == "true" || t == "1";
        return true;
    };
}

// plusHardware picks the control that stands for NOxOrPress2Sensor, chkPress2 on Plus and
// CheckJestNOx otherwise, so the visibility check looks at the control that model actually shows.
void addBooleans(QList<SettableField>& fields, bool plusHardware) {
    struct Flag {
        const char* name;
        const char* control;
        bool AnalyzerSettings::*member;
        bool onPressureMeter;
    };
    const Flag flags[] = {
        {"FixedO2Reference", "ChkFixedO2ref", &AnalyzerSettings::FixedO2Reference, false},
        {"Onorm", "ChkOENORM", &AnalyzerSettings::Onorm, false},
        {"CalibrationLock", "ChkCalLock", &AnalyzerSettings::CalibrationLock, true},
        {"HiResTemperature", "ChkHiResTemp", &AnalyzerSettings::HiResTemperature, true},
        {"HiResCO", "ChkHiResCO", &AnalyzerSettings::HiResCO, false},
        {"HiResNOx", "ChkHiResNox", &AnalyzerSettings::HiResNOx, false},
        {"HiResO2", "ChkHiResO2", &AnalyzerSettings::HiResO2, false},
        {"HiResPressure", "ChkHiResPress", &AnalyzerSettings::HiResPressure, true},
        {"HiResHumidity", "ChkHiResHum", &AnalyzerSettings::HiResHumidity, true},
        {"HiResTox4", "ChkHiResTox4", &AnalyzerSettings::HiResTox4, false},
        {"FastPrinter", "ChkFastPrinter", &AnalyzerSettings::FastPrinter, true},
        {"O2ZeroingByCOCal", "ChkO2ZeroByCOCal", &AnalyzerSettings::O2ZeroingByCOCal, false},
        {"COTest", "ChkCOTest", &AnalyzerSettings::COTest, false},
        {"RechargeableBatteries", "ChkRechargeable", &AnalyzerSettings::RechargeableBatteries,
         false},
        {"StopPumpOnHold", "ChkPumpStop", &AnalyzerSettings::StopPumpOnHold, false},
        {"O2Range25", "CheckO2_25", &AnalyzerSettings::O2Range25, false},
        {"ToxZeroingByO2Cal", "CheckManualZero", &AnalyzerSettings::ToxZeroingByO2Cal, false},
        {"PumpOff", "CheckPumpOff", &AnalyzerSettings::PumpOff, false},
        {"PumpHigh", "CheckPumpHigh", &AnalyzerSettings::PumpHigh, false},
        {"NOxOrPress2Sensor", plusHardware ? "chkPress2" : "CheckJestNOx",
         &AnalyzerSettings::NOxOrPress2Sensor, false},
        {"USDateFormat", "CheckUSDate", &AnalyzerSettings::USDateFormat, true},
        {"PressureRangeHigh", "chkPressRangeHi", &AnalyzerSettings::PressureRangeHigh, false},
    };
    for (const Flag& f : flags) {
        fields.append({f.name, f.control, boolField(f.member), f.onPressureMeter});
    }
}

void addArrays(QList<SettableField>& fields) {
    // Averaging rows 0 to 10 map to ComboAvrTime0 to ComboAvrTime10, and only rows 0 to 7 can be
    // set on a pressure meter.
    for (int i = 0; i < 11; ++i) {
        fields.append(
            {QStringLiteral("AveragingTime[%1]").arg(i), AveragingControl(i),
             unsignedAt<quint8>([i](AnalyzerSettings& s) -> quint8& { return s.AveragingTime[i]; }),
             i < 8});
    }
    // Only elements 1 and 2 of PrintoutFormat are settable; element 0 has no entry.
    for (int i = 1; i <= 2; ++i) {
        fields.append({QStringLiteral("PrintoutFormat[%1]").arg(i),
                       QStringLiteral("Combo2_%1").arg(i),
                       unsignedAt<quint8>(
                           [i](AnalyzerSettings& s) -> quint8& { return s.PrintoutFormat[i]; }),
                       true});
    }
    struct Factor {
        const char* name;
        quint16 PpmToMgFactors::*member;
    };
    const Factor factors[] = {{"CO", &PpmToMgFactors::CO},   {"NO", &PpmToMgFactors::NO},
                              {"NO2", &PpmToMgFactors::NO2}, {"SO2", &PpmToMgFactors::SO2},
                              {"H2S", &PpmToMgFactors::H2S}, {"NOx", &PpmToMgFactors::NOx}};
    for (const Factor& f : factors) {
        // The pointer-to-member is copied into a local so that the lambda captures it by value.
        const auto member = f.member;
        fields.append({QStringLiteral("PpmToMgFactor.%1").arg(f.name),
                       QStringLiteral("txtppm2mg%1").arg(f.name),
                       unsignedAt<quint16>([member](AnalyzerSettings& s) -> quint16& {
                           return s.PpmToMgFactor.*member;
                       })});
    }
}

QList<SettableField> settableFields(bool plusHardware) {
    // Entries without a fourth value default to false, so they cannot be set on a pressure meter.
    QList<SettableField> fields = {
        {"Contrast", "TxtContrast", unsignedField(&AnalyzerSettings::Contrast), true},
        {"BacklightOffDelay", "TxtBlOffDelay", unsignedField(&AnalyzerSettings::BacklightOffDelay),
         true},
        {"Backlight", "TxtBackLight", unsignedField(&AnalyzerSettings::Backlight), true},
        {"NOinNOx", "TxtNOinNOx", unsignedField(&AnalyzerSettings::NOinNOx)},
        {"ReportCounter", "TxtProtNo", unsignedField(&AnalyzerSettings::ReportCounter), true},
        {"CalibrationStatus", "Option1", unsignedField(&AnalyzerSettings::CalibrationStatus), true},
        {"CORangeIndex", "fraCORange", unsignedField(&AnalyzerSettings::CORangeIndex)},
        {"MenuLanguage", "ComboVers", unsignedField(&AnalyzerSettings::MenuLanguage), true},
        {"BatteryType", "fraSupply", unsignedField(&AnalyzerSettings::BatteryType), true},
        {"NewDisplay", "chkNewDisplay", unsignedField(&AnalyzerSettings::NewDisplay)},
        {"COSensorLimit", "TxtCOSensorLimit",
         [](AnalyzerSettings& s, const QString& text) {
             // The range covers both signed and unsigned 16-bit readings of the limit, from -32768
             // to 65535, and the value is stored as int.
             const auto n = integer(text, -32768, 65535);
             if (n) {
                 s.COSensorLimit = int(*n);
             }
             return n.has_value();
         }},
        {"SerialNumber", "txtSerial",
         [](AnalyzerSettings& s, const QString& text) {
             // Any text is accepted here, including an empty one.
             s.SerialNumber = text;
             return true;
         },
         true},
    };
    // The array fields and then the flags are appended after the fixed entries. findField returns
    // the first entry with a matching name.
    addArrays(fields);
    addBooleans(fields, plusHardware);
    return fields;
}

// One SetSettings call's context. The instrument copy carries the service and factory modes that
// the layout checks use.
struct Request {
    Session& session;
    SettingsInstrument instrument;
    QList<SettableField> fields;
    bool meter = false;
};

const SettableField* findField(const Request& r, const QString& name) {
    for (const SettableField& f : r.fields) {
        if (f.name == name) {
            return &f;
        }
    }
    // No field has that name.
    return nullptr;
}

QString fieldOfControl(const Request& r, const QString& control) {
    // Option2_1 has no entry of its own but edits CORangeIndex. An unknown control name is
    // returned as it is.
    if (control == QLatin1String("Option2_1")) {
        return QStringLiteral("CORangeIndex");
    }
    for (const SettableField& f : r.fields) {
        if (f.control == control) {
            return f.name;
        }
    }
    return control;
}

SettingsSetResult refused(const QString& field, const QString& message) {
    return {SettingsSetStatus::Invalid, field, message};
}

// Applies the assignments to `settings`; the names of the fields it changed.
std::optional<SettingsSetResult> applyAll(const Request& r, const QStringList& assignments,
                                          AnalyzerSettings& settings, QStringList& changed) {
    // The slot names are left empty because only visibility and enabling are read from this
    // layout.
    const MainSettingsLayout layout = BuildMainSettingsLayout(r.instrument, {});
    for (const QString& assignment : assignments) {
        // The name is the text before the first '=', and the value passed to apply is everything
        // after it, so "SerialNumber=a=b" sets "a=b". Text without '=' is refused even when it
        // matches a field name.
        const QString name = assignment.section('=', 0, 0).trimmed();
        const SettableField* field = findField(r, name);
        if (!assignment.contains('=') || !field) {
            return refused(name, QStringLiteral("no settable field \"%1\"").arg(name));
        }
        // On a pressure meter a field must be marked onPressureMeter; otherwise its control must
        // be both visible and enabled in the layout.
        const bool shown = r.meter ? field->onPressureMeter : layout.usable(field->control);
        if (!shown || field->control == QLatin1String("CheckHum")) {
            return refused(name, QStringLiteral("%1 is not edited on this instrument").arg(name));
        }
        // The first bad assignment stops the loop. Earlier ones have changed only the caller's
        // copy, and nothing has been written yet.
        if (!field->apply(settings, assignment.section('=', 1))) {
            return refused(name, QStringLiteral("bad value for %1").arg(name));
        }
        // A field assigned twice is listed twice, and its last value wins.
        changed << name;
    }
    // The battery list has four entries. A stored value outside it (an erased
    // byte) only means that none is selected, which the send handles itself.
    if (changed.contains("BatteryType") && settings.BatteryType > 3) {
        return refused("BatteryType", QStringLiteral("BatteryType must be 0 to 3"));
    }
    return std::nullopt;
}

SettingsSetResult validationFailure(Request& r, const FieldFailure& failure) {
    Session& s = r.session;
    // The same message box as the window's validation is shown before the refusal is returned.
    s.frontend.showMessage(s.Texts["TxtMsg_013"], s.Texts["TxtMsg_042"], MessageIcon::Critical);
    const QString field = fieldOfControl(r, failure.control);
    return refused(field, field + ": " + failure.reason);
}

SettingsSetResult writeAndReread(Request& r, const SettingsWriteSteps& steps) {
    // A write failure is reported to the user and named after the first setting that failed. Both
    // steps succeeding gives the default Done result.
    const WriteOutcome outcome = RunWriteSteps(r.session, steps);
    if (!outcome.ok) {
        ReportWriteFailure(r.session, outcome);
        return {SettingsSetStatus::NotWritten, outcome.failedSetting,
                outcome.failedSetting + " was not written"};
    }
    if (!ReadSettings(r.session)) {
        return {SettingsSetStatus::NotWritten, {}, "the settings could not be read back"};
    }
    return {};
}

}  // namespace

SettingsSetResult SetSettings(Session& session, const QStringList& assignments) {
    // Service and factory are both set, so fields gated by those modes can be set through this
    // path.
    Request r{session,
              {session.instrument, true, true},
              {},
              Has(session.instrument, Capability::PressureMeter)};
    r.fields = settableFields(ModelOf(r.instrument) == SettingsModel::Plus);
    // All assignments go into this copy; the session's record is not touched by applyAll.
    AnalyzerSettings changed = session.Settings;
    QStringList names;
    if (auto failure = applyAll(r, assignments, changed, names)) {
        return *failure;
    }
    const auto languages =
        r.meter ? PressureMeterLanguageEntries(session) : MenuLanguageEntries(session);
    if (!languages) {
        return {SettingsSetStatus::NotWritten, "MenuLanguage", "the language list was not read"};
    }
    // Pressure meters take their own form, validation and write steps, and they get no battery
    // steps.
    if (r.meter) {
        const MainSettingsForm form = FillPressureMeterForm(changed, int(languages->size()));
        if (auto failure = ValidatePressureMeterSettings(form)) {
            return validationFailure(r, *failure);
        }
        return writeAndReread(r, PressureMeterWriteSteps(form, changed));
    }
    const MainSettingsLayout layout = BuildMainSettingsLayout(r.instrument, {});
    const MainSettingsForm form =
        FillMainSettingsForm(changed, r.instrument, int(languages->size()));
    if (auto failure = ValidateMainSettings(form, layout, r.instrument)) {
        return validationFailure(r, *failure);
    }
    // The order is the battery steps first, then on Plus the battery save only when BatteryType
    // was assigned, then the main steps. RunWriteSteps keeps this order.
    SettingsWriteSteps steps = BatteryWriteSteps(form, r.instrument);
    if (ModelOf(r.instrument) == SettingsModel::Plus && names.contains("BatteryType")) {
        steps += BatterySaveSteps(form.battery);
    }
    return writeAndReread(r, steps + MainSettingsWriteSteps(form, changed, layout, r.instrument));
}
