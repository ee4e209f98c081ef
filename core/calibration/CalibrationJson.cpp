#include "calibration/CalibrationJson.h"

#include <QJsonArray>
#include <QLocale>

namespace {

// Stored values of the fields a window of this kind does not show.
const std::pair<const char*, qint64 (*)(const CalibrationRecord&)> kStored[] = {
    {"TambRef", [](const CalibrationRecord& d) { return d.TambRef; }},
    {"TintRef", [](const CalibrationRecord& d) { return d.TintRef; }},
    {"TgasRef", [](const CalibrationRecord& d) { return qint64(d.TgasRef); }},
    {"UbatRef", [](const CalibrationRecord& d) { return qint64(d.UbatRef); }},
    {"PressRef", [](const CalibrationRecord& d) { return qint64(d.PressRef); }},
    {"ResHiRef", [](const CalibrationRecord& d) { return qint64(d.ResHiRef); }},
    {"Rh1Ref", [](const CalibrationRecord& d) { return qint64(d.Rh1Ref); }},
    {"Rh2Ref", [](const CalibrationRecord& d) { return qint64(d.Rh2Ref); }},
    {"CORef", [](const CalibrationRecord& d) { return qint64(d.CORef); }},
    {"NOxRef", [](const CalibrationRecord& d) { return qint64(d.NOxRef); }},
    {"TambRefSig", [](const CalibrationRecord& d) { return qint64(d.TambRefSig); }},
    {"TintRefSig", [](const CalibrationRecord& d) { return qint64(d.TintRefSig); }},
    {"TgasRefSig", [](const CalibrationRecord& d) { return qint64(d.TgasRefSig); }},
    {"UbatRefSig", [](const CalibrationRecord& d) { return qint64(d.UbatRefSig); }},
    {"PressRefSig", [](const CalibrationRecord& d) { return qint64(d.PressRefSig); }},
    {"ResHiRefSig", [](const CalibrationRecord& d) { return qint64(d.ResHiRefSig); }},
    {"Rh1RefSig", [](const CalibrationRecord& d) { return qint64(d.Rh1RefSig); }},
    {"Rh2RefSig", [](const CalibrationRecord& d) { return qint64(d.Rh2RefSig); }},
    {"CORefSig", [](const CalibrationRecord& d) { return qint64(d.CORefSig); }},
    {"NOxRefSig", [](const CalibrationRecord& d) { return qint64(d.NOxRefSig); }},
    {"TcompRef", [](const CalibrationRecord& d) { return d.TcompRef; }},
    {"PressXRef", [](const CalibrationRecord& d) { return qint64(d.PressXRef); }},
    {"TcompRefSig", [](const CalibrationRecord& d) { return qint64(d.TcompRefSig); }},
    {"PressXRefSig", [](const CalibrationRecord& d) { return qint64(d.PressXRefSig); }},
    {"FlowRefSig", [](const CalibrationRecord& d) { return qint64(d.FlowRefSig); }},
    {"AbsPressRef1", [](const CalibrationRecord& d) { return qint64(d.AbsPressRef1); }},
    {"AbsPressRef2", [](const CalibrationRecord& d) { return qint64(d.AbsPressRef2); }},
    {"AbsPressRefSig1", [](const CalibrationRecord& d) { return qint64(d.AbsPressRefSig1); }},
    {"AbsPressRefSig2", [](const CalibrationRecord& d) { return qint64(d.AbsPressRefSig2); }},
};

}  // namespace

QJsonObject CalibrationToJson(const CalibrationRecord& d, const CalibrationContext& c) {
    const CalibrationForm form = FormFromData(d, c);
    QJsonObject o;
    QJsonArray zeroes;
    for (int i = 0; i < kAdcChannels; ++i) {
        zeroes.append(d.AdcZero[i]);
    }
    o["AdcZero"] = zeroes;
    for (const auto& [name, stored] : kStored) {
        const auto it = form.find(name);
        o[name] = it != form.end() ? QLocale::c().toDouble(*it) : double(stored(d));
    }
    o["Base"] = QString::fromLatin1(d.Base.toHex());
    o["ExtraZero"] = QString::fromLatin1(d.ExtraZero.toHex());
    o["ExtraRef"] = QString::fromLatin1(d.ExtraRef.toHex());
    return o;
}
