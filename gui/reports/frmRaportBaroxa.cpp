/*
 * Lays out the pressure meter's temperature, pressure and humidity frames in the shared report
 * view, then loads the report.
 */
#include "reports/frmRaportBaroxa.h"

#include <QGridLayout>

frmRaportBaroxa::frmRaportBaroxa(Session& session, qint64 key, QWidget* parent)
    : ReportViewBase(session, key, MessageIcon::Critical, parent) {
    setObjectName("frmRaportBaroxa");
    addFrame(body(), 0, 0, T("TxtRap_027"), {{"T1", "T1"}, {"T2", "T2"}});
    addFrame(body(), 0, 1, T("TxtChart_011"),
             {{"PressAbs", "PressAbs"},
              {"PressLo", "PressLo"},
              {"PressHi", "PressHi"},
              {"PressCor", "PressCor"},
              {"LastPressLo", "LastPressLo"},
              {"LastPressHi", "LastPressHi"},
              {"LastPressCor", "LastPressCor"},
              {"Flow", T("TxtChart_006")}});
    addFrame(body(), 1, 0, T("TxtRap_006"), {{"V_RH", "%RH"}});
    // Loading comes last so that the labels of every frame get filled.
    finishLoading();
}
