/*
 * Builds the JSON export of a calibration record. The record is first formatted with FormFromData.
 * Each name in kStored then takes the window's text parsed as a number when that kind's form has
 * the key, and otherwise the stored value divided by the table's divisor. AdcZero always carries
 * all twelve channels in stored units, even where the form shows eight, and the three raw blocks
 * go out as hex strings.
 */
#include "calibration/CalibrationJson.h"

#include <QJsonArray>
#include <QLocale>

namespace {

// The fields a window of this kind does not show, in the unit of the window
// that shows them (stored value ÷ divisor), so that a key means the same on
// every kind.
struct StoredField {
    const char* name;
    // Returns the stored value widened to qint64, the type TambRef, TintRef and TcompRef already
    // have.
    qint64 (*stored)(const CalibrationRecord&);
    // Used only when the form lacks the key, so it must match the scale of the form that shows the
    // field. For example, TgasRef 12000 exports 12 either way.
    int divisor;
};
// Each exported scalar field appears once. FlowRefSig is in no form, so it always comes from the
// record unscaled.
const StoredField kStored[] = {
    {"TambRef", [](const CalibrationRecord& d) { return d.TambRef; }, 10},
    {"TintRef", [](const CalibrationRecord& d) { return d.TintRef; }, 10},
    {"TgasRef", [](const CalibrationRecord& d) { return qint64(d.TgasRef); }, 1000},
    {"UbatRef", [](const CalibrationRecord& d) { return qint64(d.UbatRef); }, 1000},
    {"PressRef", [](const CalibrationRecord& d) { return qint64(d.PressRef); }, 1},
    {"ResHiRef", [](const CalibrationRecord& d) { return qint64(d.ResHiRef); }, 10},
    {"Rh1Ref", [](const CalibrationRecord& d) { return qint64(d.Rh1Ref); }, 10},
    {"Rh2Ref", [](const CalibrationRecord& d) { return qint64(d.Rh2Ref); }, 10},
    {"CORef", [](const CalibrationRecord& d) { return qint64(d.CORef); }, 1},
    {"NOxRef", [](const CalibrationRecord& d) { return qint64(d.NOxRef); }, 10},
    {"TambRefSig", [](const CalibrationRecord& d) { return qint64(d.TambRefSig); }, 1},
    {"TintRefSig", [](const CalibrationRecord& d) { return qint64(d.TintRefSig); }, 1},
    {"TgasRefSig", [](const CalibrationRecord& d) { return qint64(d.TgasRefSig); }, 1},
    {"UbatRefSig", [](const CalibrationRecord& d) { return qint64(d.UbatRefSig); }, 1},
    {"PressRefSig", [](const CalibrationRecord& d) { return qint64(d.PressRefSig); }, 1},
    {"ResHiRefSig", [](const CalibrationRecord& d) { return qint64(d.ResHiRefSig); }, 1},
    {"Rh1RefSig", [](const CalibrationRecord& d) { return qint64(d.Rh1RefSig); }, 1},
    {"Rh2RefSig", [](const CalibrationRecord& d) { return qint64(d.Rh2RefSig); }, 1},
    {"CORefSig", [](const CalibrationRecord& d) { return qint64(d.CORefSig); }, 1},
    {"NOxRefSig", [](const CalibrationRecord& d) { return qint64(d.NOxRefSig); }, 1},
    {"TcompRef", [](const CalibrationRecord& d) { return d.TcompRef; }, 10},
    {"PressXRef", [](const CalibrationRecord& d) { return qint64(d.PressXRef); }, 10},
    {"TcompRefSig", [](const CalibrationRecord& d) { return qint64(d.TcompRefSig); }, 1},
    {"PressXRefSig", [](const CalibrationRecord& d) { return qint64(d.PressXRefSig); }, 1},
    {"FlowRefSig", [](const CalibrationRecord& d) { return qint64(d.FlowRefSig); }, 1},
    {"AbsPressRef1", [](const CalibrationRecord& d) { return qint64(d.AbsPressRef1); }, 1},
    {"AbsPressRef2", [](const CalibrationRecord& d) { return qint64(d.AbsPressRef2); }, 1},
    {"AbsPressRefSig1", [](const CalibrationRecord& d) { return qint64(d.AbsPressRefSig1); }, 1},
    {"AbsPressRefSig2", [](const CalibrationRecord& d) { return qint64(d.AbsPressRefSig2); }, 1},
};

}  // namespace

// Key units follow the window that shows the field, so the value under a key means the same on
// every kind of instrument.
QJsonObject CalibrationToJson(const CalibrationRecord& d, const CalibrationContext& c) {
    const CalibrationForm form = FormFromData(d, c);
    QJsonObject o;
    QJsonArray zeroes;
    for (int i = 0; i < kAdcChannels; ++i) {
        zeroes.append(d.AdcZero[i]);
    }
    o["AdcZero"] = zeroes;
    for (const StoredField& f : kStored) {
        const auto it = form.find(f.name);
        // The box text is read with the C locale, matching the '.' that FormFromData writes. CORef
        // stored 1000 on range index 3 exports 10000.
        o[f.name] = it != form.end() ? QLocale::c().toDouble(*it) : double(f.stored(d)) / f.divisor;
    }
    // toHex writes two hex digits per byte, so the 64-byte Base becomes 128 characters, and an
    // empty block gives an empty string.
    o["Base"] = QString::fromLatin1(d.Base.toHex());
    o["ExtraZero"] = QString::fromLatin1(d.ExtraZero.toHex());
    o["ExtraRef"] = QString::fromLatin1(d.ExtraRef.toHex());
    return o;
}
