/*
 * Edits the session's screen layouts: kScreenCount screens of kScreenLines rows, each row a type
 * list, two check boxes and a Y spin box. Screens are numbered from 1 while tabs count from 0.
 * UzupTablice encodes the rows into session_.ScreenTable, and loadPage first saves the rows into
 * the screen in NrOstatniEkran_, then decodes the new screen into them. Setting NrOstatniEkran_ to
 * 0 marks rows that must not be saved, which showFirstPage uses after defaults, a read or a file
 * replace the table. kind_ is read once at construction and drives both encoding and decoding.
 */
#include "layouts/frmScreenEd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

#include "app/FileUtil.h"
#include "controls/Pictures.h"
#include "layouts/ScreenCodecs.h"
#include "layouts/Screens.h"
#include "session/Session.h"

namespace {

// Buttons: object name, caption key, tooltip key.
struct ButtonDef {
    const char* name;
    const char* textKey;
    const char* tipKey;
};
// A tipKey of "" means no tooltip; applyTexts tests its first character.
const ButtonDef kButtons[] = {
    {"Command5", "TxtCal_011", "TxtScr_002"},
    {"Command2", "TxtCal_002", ""},
    {"Command1", "TxtScr_003", "TxtScr_004"},
    {"cmdFromFile", "TxtPrin_008", "TxtScr_005"},
    {"cmdToFile", "TxtPrin_009", "TxtScr_006"},
    {"Command3", "TxtCal_013", ""},
    {"Command4", "Txt_Close", ""},
};

}  // namespace

frmScreenEd::frmScreenEd(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), kind_(session.instrument.kind()) {
    setObjectName("frmScreenEd");
    chooseSaveFile = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(this, QString(), suggested, " (*.bin)");
    };
    chooseOpenFile = [this](const QString& folder) {
        return QFileDialog::getOpenFileName(this, QString(), folder, " (*.bin)");
    };
    buildControls();
    applyTexts();
    // fillLists has to precede showFirstPage, since loadPage picks items by index and an empty
    // list would get -1.
    fillLists();
    showFirstPage();
}

QPushButton* frmScreenEd::button(const char* name) const {
    return findChild<QPushButton*>(name);
}

void frmScreenEd::buildControls() {
    tabs_ = new QTabBar(this);
    tabs_->setObjectName("TabStrip1");
    // Tab index is page - 1, so screen 1 is tab 0.
    for (int page = 1; page <= kScreenCount; ++page) {
        tabs_->addTab(QString());
    }
    connect(tabs_, &QTabBar::currentChanged, this, &frmScreenEd::onTabClicked);
    auto* picture = new QLabel(this);
    picture->setPixmap(ProgramPicture("screens").pixmap(32, 32));
    auto* top = new QHBoxLayout;
    top->addWidget(tabs_, 1);
    top->addWidget(picture);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buildLines());
    layout->addWidget(buildButtons());
}

QWidget* frmScreenEd::buildLines() {
    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    auto* grid = new QGridLayout(frame);
    const char* const headings[] = {"lblType", "lblSize", "lblColumn", "lblY"};
    for (int column = 0; column < 4; ++column) {
        auto* heading = new QLabel(frame);
        heading->setObjectName(headings[column]);
        grid->addWidget(heading, 0, column);
    }
    for (int line = 0; line < kScreenLines; ++line) {
        Row& row = rows_[line];
        row.type = new QComboBox(frame);
        row.big = new QCheckBox(frame);
        row.left = new QCheckBox(frame);
        row.y = new QSpinBox(frame);
        row.type->setObjectName(QString("Combo%1").arg(line));
        row.big->setObjectName(QString("chkBig%1").arg(line));
        row.left->setObjectName(QString("chkLeft%1").arg(line));
        row.y->setObjectName(QString("txtY%1").arg(line));
        row.y->setRange(0, kScreenMaxY);
        row.y->setSingleStep(1);
        grid->addWidget(row.type, line + 1, 0);
        grid->addWidget(row.big, line + 1, 1);
        grid->addWidget(row.left, line + 1, 2);
        grid->addWidget(row.y, line + 1, 3);
        // Changing a row's type shows or hides that row's detail controls.
        connect(row.type, &QComboBox::currentIndexChanged, this,
                [this, line] { showLineDetails(line); });
    }
    return frame;
}

QWidget* frmScreenEd::buildButtons() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    for (const ButtonDef& def : kButtons) {
        auto* b = new QPushButton(row);
        b->setObjectName(def.name);
        b->setAutoDefault(false);
        layout->addWidget(b);
    }
    connect(button("Command5"), &QPushButton::clicked, this, &frmScreenEd::onDefault);
    connect(button("Command2"), &QPushButton::clicked, this, &frmScreenEd::onRead);
    connect(button("Command1"), &QPushButton::clicked, this, &frmScreenEd::onClear);
    connect(button("cmdFromFile"), &QPushButton::clicked, this, &frmScreenEd::onOpenFile);
    connect(button("cmdToFile"), &QPushButton::clicked, this, &frmScreenEd::onSaveFile);
    connect(button("Command3"), &QPushButton::clicked, this, &frmScreenEd::onSend);
    connect(button("Command4"), &QPushButton::clicked, this, &QDialog::reject);
    return row;
}

void frmScreenEd::applyTexts() {
    auto& texts = session_.Texts;
    setWindowTitle(texts["TxtScr_001"]);
    for (const ButtonDef& def : kButtons) {
        button(def.name)->setText(texts[def.textKey]);
        if (*def.tipKey) {
            button(def.name)->setToolTip(texts[def.tipKey]);
        }
    }
    findChild<QGroupBox*>("Frame1")->setTitle(texts["TxtScr_007"]);
    findChild<QLabel*>("lblType")->setText(texts["TxtScr_012"] + ":");
    findChild<QLabel*>("lblSize")->setText(texts["TxtScr_011"]);
    findChild<QLabel*>("lblColumn")->setText(texts["TxtPMar_003"]);
    findChild<QLabel*>("lblY")->setText(texts["TxtScr_010"]);
    for (Row& row : rows_) {
        row.big->setText(texts["TxtScr_009"]);
        row.left->setText(texts["TxtScr_008"]);
    }
    for (int page = 1; page <= kScreenCount; ++page) {
        // Each caption ends in " &n", making the screen number a keyboard mnemonic.
        tabs_->setTabText(page - 1, texts["TxtScr_007"] + QString(" &%1").arg(page));
    }
}

void frmScreenEd::fillLists() {
    const QStringList items = ScreenItemTexts(QuantityCatalogue(session_));
    for (Row& row : rows_) {
        row.type->clear();
        row.type->addItems(items);
    }
}

void frmScreenEd::UzupTablice(int Nrekranu) {
    // Out-of-range screens, including the 0 set by showFirstPage, and an unknown instrument kind
    // store nothing.
    if (Nrekranu < 1 || Nrekranu > kScreenCount || kind_ == InstrumentKind::Unknown) {
        return;
    }
    // Screen 3 maps to ScreenTable[2].
    auto& screen = session_.ScreenTable[std::size_t(Nrekranu - 1)];
    for (int line = 0; line < kScreenLines; ++line) {
        const Row& row = rows_[line];
        const ScreenLineView view{row.type->currentIndex(), row.big->isChecked(),
                                  row.left->isChecked(), row.y->value()};
        screen[std::size_t(line)] = EncodeScreenLine(kind_, view);
    }
}

void frmScreenEd::loadPage(int page) {
    // Saves the rows into the previous screen before they are overwritten with the new one.
    UzupTablice(NrOstatniEkran_);
    NrOstatniEkran_ = page;
    const auto& screen = session_.ScreenTable[std::size_t(page - 1)];
    for (int line = 0; line < kScreenLines; ++line) {
        Row& row = rows_[line];
        const ScreenLineView view =
            DecodeScreenLine(kind_, screen[std::size_t(line)], row.left->isChecked());
        row.left->setChecked(view.left);
        row.y->setValue(view.y);
        row.big->setChecked(view.big);
        row.type->setCurrentIndex(row.type->count() > 0 ? view.item : -1);
        // Called directly too because setCurrentIndex emits nothing when the index does not
        // change.
        showLineDetails(line);
    }
}

void frmScreenEd::showFirstPage() {
    // 0 stops loadPage from encoding the rows, which still show old contents, over the freshly
    // loaded table.
    NrOstatniEkran_ = 0;
    // Blocking the tab bar stops setCurrentIndex from running onTabClicked and loading screen 1
    // twice.
    const QSignalBlocker quiet(tabs_);
    tabs_->setCurrentIndex(0);
    loadPage(1);
}

void frmScreenEd::showLineDetails(int line) {
    const Row& row = rows_[line];
    const bool details = ScreenItemHasDetails(row.type->currentIndex());
    row.big->setVisible(details);
    row.left->setVisible(details);
    row.y->setVisible(details);
}

void frmScreenEd::onTabClicked(int index) {
    loadPage(index + 1);
}

void frmScreenEd::onDefault() {
    // Unsaved row edits give way to the defaults only when LoadDefaultScreens succeeds.
    if (LoadDefaultScreens(session_)) {
        showFirstPage();
    }
}

void frmScreenEd::onRead() {
    ReadScreens(session_);
    showFirstPage();
}

void frmScreenEd::onClear() {
    for (Row& row : rows_) {
        // Only the rows change; the table receives the empty items when the page is next saved by
        // a tab change or onSend.
        row.type->setCurrentIndex(row.type->count() > 0 ? kScreenItemEmpty : -1);
    }
}

void frmScreenEd::onOpenFile() {
    const QString path = chooseOpenFile(session_.DataFolder);
    if (path.isEmpty()) {
        return;
    }
    if (LoadScreenFile(session_, path)) {
        showFirstPage();
    }
}

void frmScreenEd::onSaveFile() {
    const QString path =
        chooseSaveFile(session_.DataFolder + "/" + ScreenFileSuggestedName(session_));
    if (!path.isEmpty()) {
        // The suggestion is DataFolder, a slash and ScreenFileSuggestedName; WithDefaultSuffix
        // gets the chosen path and "bin".
        SaveScreenFile(session_, WithDefaultSuffix(path, "bin"));
    }
}

void frmScreenEd::onSend() {
    const int page = tabs_->currentIndex() + 1;
    // Stores the shown screen, then reloads it, which stores it again because it is
    // NrOstatniEkran_, so the rows show the decoded table before WriteScreens runs.
    UzupTablice(page);
    loadPage(page);
    tabs_->setFocus();
    WriteScreens(session_);
}
