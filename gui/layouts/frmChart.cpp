/*
 * Edits the instrument's chart settings: a min/max range per quantity, shown eight at a time on
 * tab pages, and up to 48 check boxes that switch charts on. The constructor builds the widgets,
 * applies texts and captions, then loads the boxes from session_.ActiveCharts and page 0 from
 * session_.ChartLimits. quantities_ maps a box or frame index to a quantity code, and indices past
 * its end have no quantity. page_ names the page whose frames are on screen, so storePage has to
 * run before WypelnijFrmChart moves page_. Only ReadCharts and SendCharts, called from onRead and
 * onSend, talk to the instrument.
 */
#include "layouts/frmChart.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include "layouts/ChartCodecs.h"
#include "layouts/Charts.h"
#include "session/Session.h"

namespace {

struct ButtonDef {
    const char* name;
    const char* textKey;
};
// The first three buttons go into the switches frame and the other four into the bottom row;
// applyTexts finds all seven by these object names.
const ButtonDef kButtons[] = {
    {"cmdAllOn", "TxtChart_005"},  {"cmdAllOff", "TxtChart_004"}, {"cmdDefault", "TxtCal_011"},
    {"Command5", "TxtChart_002"},  {"Command2", "TxtCal_002"},    {"OKButton", "TxtCal_013"},
    {"CancelButton", "Txt_Close"},
};
// Tab captions, indexed by page: page 2 covers box indices 16 to 23 (8 per page) and gets " 16-23"
// after the translated word.
const char* const kPageRanges[] = {" 0-7", " 8-15", " 16-23", " 24-31", " 32-39"};
// Analyzer boxes whose captions are translated.
const std::pair<int, const char*> kTranslatedBoxes[] = {
    {17, "TxtChart_011"}, {18, "TxtChart_010"}, {19, "TxtChart_009"},
    {23, "TxtChart_008"}, {24, "TxtChart_007"}, {25, "TxtChart_006"},
};

}  // namespace

frmChart::frmChart(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), quantities_(ChartQuantities(session.instrument.kind())) {
    setObjectName("frmChart");
    // applyTexts and applyCaptions reach widgets by object name or through checks_, so the widgets
    // have to be built first.
    buildControls();
    applyTexts();
    applyCaptions();
    WypelnijActiveCharts();
    WypelnijFrmChart(0);
}

QPushButton* frmChart::button(const char* name) const {
    return findChild<QPushButton*>(name);
}

void frmChart::buildControls() {
    setFont(QFont("Arial Unicode MS"));
    tabs_ = new QTabBar(this);
    tabs_->setObjectName("TabStrip1");
    const InstrumentKind kind = session_.instrument.kind();
    for (int page = 0; page < ChartPageCount(kind); ++page) {
        tabs_->addTab(QString());
    }
    connect(tabs_, &QTabBar::currentChanged, this, &frmChart::onTabClicked);
    auto* middle = new QHBoxLayout;
    middle->addWidget(buildFrames());
    middle->addWidget(buildSwitches());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(middle);
    layout->addWidget(buildButtons());
}

QWidget* frmChart::buildFrames() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    for (int i = 0; i < kFrames; ++i) {
        Frame& f = frames_[i];
        f.box = new QGroupBox(page);
        f.box->setObjectName(QString("Frame2_%1").arg(i));
        f.min = new QLineEdit(f.box);
        f.min->setObjectName(QString("Text1_%1").arg(i));
        f.max = new QLineEdit(f.box);
        f.max->setObjectName(QString("Text2_%1").arg(i));
        auto* row = new QHBoxLayout(f.box);
        row->addWidget(f.min);
        row->addWidget(f.max);
        column->addWidget(f.box);
    }
    column->addStretch();
    return page;
}

QWidget* frmChart::buildSwitches() {
    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    auto* grid = new QGridLayout(frame);
    // Box n goes to grid row n % 16 and column n / 16, giving three columns of sixteen; box 37
    // sits in row 5 of column 2.
    for (int n = 0; n < kBoxes; ++n) {
        checks_[n] = new QCheckBox(frame);
        checks_[n]->setObjectName(QString("Check1_%1").arg(n));
        checks_[n]->setVisible(n < int(quantities_.size()));
        grid->addWidget(checks_[n], n % 16, n / 16);
        connect(checks_[n], &QCheckBox::toggled, this, &frmChart::showFrameVisibility);
    }
    auto* buttons = new QHBoxLayout;
    grid->addLayout(buttons, 16, 0, 1, 3);
    for (const ButtonDef& def : {kButtons[0], kButtons[1], kButtons[2]}) {
        auto* b = new QPushButton(frame);
        b->setObjectName(def.name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    const InstrumentKind kind = session_.instrument.kind();
    connect(button("cmdAllOn"), &QPushButton::clicked, this, [this] {
        // Sets every bit of all five ActiveCharts bytes; an empty brace list on the next line
        // zeroes them all instead.
        setAllCharts({255, 255, 255, 255, 255});
    });
    connect(button("cmdAllOff"), &QPushButton::clicked, this, [this] { setAllCharts({}); });
    connect(button("cmdDefault"), &QPushButton::clicked, this,
            [this, kind] { setAllCharts(DefaultActiveCharts(kind)); });
    return frame;
}

QWidget* frmChart::buildButtons() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    for (const ButtonDef& def : {kButtons[3], kButtons[4], kButtons[5], kButtons[6]}) {
        auto* b = new QPushButton(row);
        b->setObjectName(def.name);
        b->setAutoDefault(false);
        layout->addWidget(b);
    }
    connect(button("Command5"), &QPushButton::clicked, this, &frmChart::onDefaultLimits);
    connect(button("Command2"), &QPushButton::clicked, this, &frmChart::onRead);
    connect(button("OKButton"), &QPushButton::clicked, this, &frmChart::onSend);
    connect(button("CancelButton"), &QPushButton::clicked, this, &QDialog::reject);
    return row;
}

void frmChart::applyTexts() {
    auto& texts = session_.Texts;
    setWindowTitle(texts["TxtChart_001"]);
    for (const ButtonDef& def : kButtons) {
        button(def.name)->setText(texts[def.textKey]);
    }
    findChild<QGroupBox*>("Frame1")->setTitle(texts["TxtChart_003"]);
    for (int page = 0; page < tabs_->count(); ++page) {
        tabs_->setTabText(page, texts["TxtChart_012"] + kPageRanges[page]);
    }
}

void frmChart::applyCaptions() {
    QStringList captions = ChartBoxCaptions(QuantityContextOf(session_));
    if (session_.instrument.kind() != InstrumentKind::PressureMeter) {
        for (const auto& [box, key] : kTranslatedBoxes) {
            if (box < captions.size()) {
                captions[box] = session_.Texts[key];
            }
        }
    }
    for (int n = 0; n < kBoxes; ++n) {
        // Boxes with no caption show "---": with 20 captions, boxes 20 to 47 get it.
        checks_[n]->setText(n < captions.size() ? captions[n] : QStringLiteral("---"));
    }
}

int frmChart::quantityAt(int index) const {
    // Any index past the quantity list yields -1, which every caller reads as "no quantity here".
    return index < int(quantities_.size()) ? quantities_[std::size_t(index)] : -1;
}

void frmChart::WypelnijFrmChart(int page) {
    const QuantityCatalogue catalogue(session_);
    for (int i = 0; i < kFrames; ++i) {
        const int q = quantityAt(kFrames * page + i);
        if (q < 0) {
            continue;
        }
        const auto code = quint8(q);
        const int scale = catalogue.QuantityScale(code);
        frames_[i].box->setTitle(catalogue.QuantityName(code) + " " + catalogue.QuantityUnit(code));
        frames_[i].min->setText(FormatChartValue(session_.ChartLimits[q].min, scale));
        frames_[i].max->setText(FormatChartValue(session_.ChartLimits[q].max, scale));
    }
    for (int n = 0; n < kBoxes; ++n) {
        // Box n belongs to page n / 8, so on page 1 only boxes 8 to 15 stay enabled.
        checks_[n]->setEnabled(n / kFrames == page);
    }
    page_ = page;
    // Signals are blocked while code moves the tab; otherwise currentChanged would run
    // onTabClicked, store the page again and re-enter this method.
    if (tabs_->currentIndex() != page) {
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(page);
    }
    showFrameVisibility();
}

void frmChart::showFrameVisibility() {
    for (int i = 0; i < kFrames; ++i) {
        const int index = kFrames * page_ + i;
        // A frame shows only when its slot has a quantity and its box is ticked: on page 2, frame
        // 3 follows box 19.
        frames_[i].box->setVisible(quantityAt(index) >= 0 && checks_[index]->isChecked());
    }
}

void frmChart::WypelnijActiveCharts() {
    for (int n = 0; n < int(quantities_.size()); ++n) {
        // Blocking each box stops toggled from running showFrameVisibility once per box; it runs
        // once below instead.
        const QSignalBlocker quiet(checks_[n]);
        checks_[n]->setChecked(ChartOn(session_.ActiveCharts, quantities_[std::size_t(n)]));
    }
    showFrameVisibility();
}

bool frmChart::storePage() {
    for (int i = 0; i < kFrames; ++i) {
        // Reads the frames of page_, the page still on screen, and stops at the first pair
        // StoreChartLimitTexts rejects, so later frames stay unstored.
        const int q = quantityAt(kFrames * page_ + i);
        if (q >= 0 &&
            !StoreChartLimitTexts(session_, q, frames_[i].min->text(), frames_[i].max->text())) {
            return false;
        }
    }
    return true;
}

void frmChart::setAllCharts(const std::array<quint8, 5>& bytes) {
    session_.ActiveCharts = bytes;
    WypelnijActiveCharts();
}

void frmChart::onTabClicked(int index) {
    // Has to come before WypelnijFrmChart: afterwards the frames already hold the new page and the
    // old page's edits would be lost.
    storePage();
    WypelnijFrmChart(index);
}

void frmChart::onRead() {
    ReadCharts(session_);
    WypelnijActiveCharts();
    WypelnijFrmChart(page_);
}

void frmChart::onDefaultLimits() {
    SetDefaultChartLimits(QuantityCatalogue(session_), session_.ChartLimits);
    WypelnijFrmChart(page_);
}

void frmChart::onSend() {
    // ActiveCharts is rebuilt from zero, so only ticked boxes with a quantity set anything.
    session_.ActiveCharts = {};
    for (int n = 0; n < int(quantities_.size()); ++n) {
        SetChartOn(session_.ActiveCharts, quantities_[std::size_t(n)], checks_[n]->isChecked());
    }
    // A rejected limit stops here: nothing is sent, though ActiveCharts already reflects the
    // boxes.
    if (!storePage()) {
        return;
    }
    // Redraws the page from the stored limits, so the frames show the values as formatted before
    // they go out.
    WypelnijFrmChart(page_);
    SendCharts(session_);
    // Both refreshes after SendCharts show whatever the session holds once it returns.
    WypelnijActiveCharts();
    WypelnijFrmChart(page_);
}
