/*
 * Lays out the gas analyzer's report frames inside the shared report view and fills what plain
 * value labels cannot: soot lines, check results and the gas captions that depend on the report.
 * buildFrames must run before finishLoading, because showReport fills only the labels already
 * registered and calls showExtras, which uses checks_ and soot_.
 */
#include "reports/frmRaport.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "reports/CheckDisplay.h"
#include "session/Session.h"

frmRaport::frmRaport(Session& session, qint64 key, QWidget* parent)
    : ReportViewBase(session, key, MessageIcon::None, parent) {
    setObjectName("frmRaport");
    buildFrames();
    // Because it is called from this constructor, the virtual showExtras already reaches the
    // override here.
    finishLoading();
}

void frmRaport::buildFrames() {
    addFrame(body(), 0, 0, T("TxtRap_017"),
             {{"O2", "O2"},
              {"CO2", "CO2"},
              {"CO", "CO"},
              {"COu", "COu"},
              {"COmg", "CO in mg"},
              {"V_NO", "NO"},
              {"NOu", "NOu"},
              {"NOm", "NOm"},
              {"NOx", "NOx"},
              {"NOxu", "NOxu"},
              {"NOxmg", "NOxm"},
              {"XXX", "---"},
              {"XXXu", "---"},
              {"XXXm", "---"},
              {"CO in Air", "CO in Air"}});
    addFrame(body(), 0, 1, T("TxtRap_007"),
             {{"COrel", "COrel"}, {"NOrel", "NOrel"}, {"NOxrel", "NOxrel"}, {"XXXrel", "---"}});
    QGroupBox* combustion = addFrame(body(), 0, 2, T("TxtRap_010"),
                                     {{"Tgas", "Tgas"},
                                      {"Tamb", T("TxtRap_012")},
                                      {"SL", T("TxtRap_013")},
                                      {"ETA", T("TxtRap_014")},
                                      {"ETA1", "ETA1"},
                                      {"SCO", T("TxtRap_015")},
                                      {"Lambda", T("TxtRap_016")},
                                      {"TD", T("TxtFuel_019")}});
    auto* grid = static_cast<QGridLayout*>(combustion->layout());
    // Three soot rows are added under the combustion fields. Only the first carries a caption, and
    // each value goes in the row its caption has just opened.
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(i == 0 ? QStringLiteral("Soot") : QString(), combustion),
                        grid->rowCount(), 0);
        soot_.append(new QLabel("---", combustion));
        soot_.last()->setObjectName(QStringLiteral("soot%1").arg(i + 1));
        grid->addWidget(soot_.last(), grid->rowCount() - 1, 1);
    }
    addFrame(body(), 1, 0, T("TxtChart_011"),
             {{"Press", T("TxtCal_014")},
              {"Draft", T("TxtRap_003")},
              {"Flow", T("TxtChart_006")},
              {"LastP0", "LastP0"},
              {"LastP1", "LastP1"},
              {"LastDeltaP", "LastDeltaP"}});
    addFrame(body(), 1, 1, T("TxtRap_006"), {{"V_RH", "%RH"}});
    checks_ = new ChecksPanel(session_, this);
    body()->addWidget(checks_, 1, 2);
}

void frmRaport::showExtras(const ShownReport& report) {
    checks_->showReport(report);
    const QStringList lines = SootLines(report);
    for (int i = 0; i < soot_.size(); ++i) {
        // With two soot lines, rows 1 and 2 show them and row 3 is hidden with its placeholder.
        soot_[i]->setText(lines.value(i, "---"));
        soot_[i]->setVisible(i < lines.size());
    }
    const GasCaptions g = ReportGasCaptions(session_, report);
    const QList<QPair<const char*, QString>> captions = {
        {"CO", g.co},     {"COmg", g.coMg}, {"COrel", g.coRel},  {"V_NO", g.no},
        {"NOu", g.noU},   {"NOm", g.noM},   {"NOrel", g.noRel},  {"XXX", g.xxx},
        {"XXXu", g.xxxU}, {"XXXm", g.xxxM}, {"XXXrel", g.xxxRel}};
    // Captions are renamed for each report shown, so moving through a series keeps them in step.
    for (const auto& [column, text] : captions) {
        captionLabel(column)->setText(text);
    }
    // The CO in Air unit copies whatever the CO unit label shows.
    if (QLabel* unit = findChild<QLabel*>("unit_CO in Air")) {
        unit->setText(findChild<QLabel*>("unit_CO")->text());
    }
}
