/*
 * Shows the instrument's EEPROM image as a grid of four-byte pages, decodes the page under the
 * cursor in side panels and lets a page writer change one page. The image lives in
 * session_.FlashImage. ReadFromAnalyzer and ReadFromFile fill it, showImage copies it into the
 * byte columns, and refreshSelection decodes the cursor's page into the views and byte boxes. The
 * flags EEFromAnalyzer_, EEFromFile_ and boxesFromRead_ record where the image came from and
 * whether the boxes hold its bytes. recomputeEnabling turns those flags into the enabled buttons,
 * the grid's visibility and the status text, so each action calls it after changing them.
 */
#include "service/frmFlashEE1.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/Cp1250.h"
#include "app/FileUtil.h"
#include "controls/NamedWidgets.h"
#include "controls/ScreenFit.h"
#include "service/FlashImage.h"
#include "service/FlashUpload.h"
#include "service/MemoryGridCopy.h"
#include "service/MemoryViews.h"
#include "session/Session.h"

namespace {

// Columns 0 to 2 hold the page number, byte range and page name, and columns 3 to 6 hold the
// page's four bytes, so byte k of the image sits in row k / 4 + 1, column 3 + k % 4.
constexpr int kFirstByteColumn = 3;
constexpr int kNarrowColumn = 56;  // pixels: "Pg#", "DTA1", "FF"
const char* const kNoByte = "---";

// Object name and caption of each button; buildSide lays them out in its own order, not this one.
struct Caption {
    const char* name;
    const char* text;
};
const Caption kButtons[] = {
    {"Command1", "Read from analyser"}, {"Command3", "Read from file"},
    {"Command2", "Save to file"},       {"btnToClipboard", "Copy to clipboard"},
    {"Command4", "Save to analyser"},   {"btnSaveEE", "Save in EE"},
    {"Command6", "Go to cell:"},        {"Command5", "Cancel"}};

// Reads past the end of the image as 0, so a short image shows zeros in its missing cells.
quint8 byteAt(const QByteArray& image, int index) {
    return index < image.size() ? quint8(image.at(index)) : 0;
}

// Grid cells are read-only, so bytes change only through the page writer.
QTableWidgetItem* centred(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

}  // namespace

// buildControls must run first, since it creates the grid that fillFixedColumns fills.
// recomputeEnabling runs last to hide the grid and show the txtFlashEE_004 status until a read
// succeeds.
frmFlashEE1::frmFlashEE1(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName("frmFlashEE1");
    setWindowTitle("Flash memory contents");
    // Both dialogs are replaceable members; an empty result means the user cancelled.
    chooseSaveFile = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(this, QString(), suggested, " (*.bin)");
    };
    chooseOpenFile = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(), "Flash EE Files (*.bin)");
    };
    buildControls();
    fillFixedColumns();
    session_.FlashImage = QByteArray(kEepromImageSize + 1, '\0');
    recomputeEnabling();
}

frmFlashEE1::~frmFlashEE1() {
    session_.FlashImage = QByteArray(kEepromImageSize + 1, '\0');
}

// Each button is registered under its name in buttons_, and the other methods find it by that
// name.
void frmFlashEE1::buildControls() {
    for (const Caption& c : kButtons) {
        MakeNamed(buttons_, c.name, c.text, this);
    }
    auto* layout = new QGridLayout(this);
    layout->addWidget(buildGrid(), 0, 0);
    layout->addWidget(buildSide(), 0, 1);
    StatusBar2_ = new QStatusBar(this);
    StatusBar2_->setObjectName("StatusBar2");
    StatusBar2_->setSizeGripEnabled(false);
    layout->addWidget(StatusBar2_, 1, 0, 1, 2);
    connect(buttons_["Command1"], &QPushButton::clicked, this, &frmFlashEE1::ReadFromAnalyzer);
    connect(buttons_["Command3"], &QPushButton::clicked, this, &frmFlashEE1::ReadFromFile);
    connect(buttons_["Command2"], &QPushButton::clicked, this, &frmFlashEE1::SaveToFile);
    connect(buttons_["btnToClipboard"], &QPushButton::clicked, this, &frmFlashEE1::CopyToClipboard);
    connect(buttons_["Command4"], &QPushButton::clicked, this, &frmFlashEE1::SaveToAnalyzer);
    connect(buttons_["btnSaveEE"], &QPushButton::clicked, this, &frmFlashEE1::SaveInEE);
    connect(buttons_["Command6"], &QPushButton::clicked, this, &frmFlashEE1::GoToCell);
    connect(boxes_["Text1"], &QLineEdit::returnPressed, this, &frmFlashEE1::GoToCell);
    connect(boxes_["txtEEAddr"], &QLineEdit::returnPressed, this, &frmFlashEE1::GoToPage);
    connect(cbHexFormat_, &QCheckBox::clicked, this, &frmFlashEE1::onHexFormat);
    connect(buttons_["Command5"], &QPushButton::clicked, this, &QDialog::reject);
    // With autoDefault off, Enter in the cell box or the page box does not also press a dialog
    // button.
    for (QPushButton* b : std::as_const(buttons_)) {
        b->setAutoDefault(false);
    }
}

// One header row plus one row per page, in seven columns. Column 1 gets 1500 / 15 = 100 pixels and
// column 2 gets 6800 / 15 = 453. The loop narrows columns 0 and 3 to 6 to 56, so the columns total
// 56 + 100 + 453 + 4 × 56 = 833 pixels.
QWidget* frmFlashEE1::buildGrid() {
    MSFlexGrid1_ = new QTableWidget(kEepromPages + 1, 7, this);
    MSFlexGrid1_->setObjectName("MSFlexGrid1");
    MSFlexGrid1_->horizontalHeader()->hide();
    MSFlexGrid1_->verticalHeader()->hide();
    MSFlexGrid1_->setColumnWidth(1, 1500 / 15);
    MSFlexGrid1_->setColumnWidth(2, 6800 / 15);
    // Page numbers and bytes need a few digits: all four bytes stay in sight.
    int width = 0;
    for (int c = 0; c < MSFlexGrid1_->columnCount(); ++c) {
        if (c == 0 || c >= kFirstByteColumn) {
            MSFlexGrid1_->setColumnWidth(c, kNarrowColumn);
        }
        width += MSFlexGrid1_->columnWidth(c);
    }
    // The scroll bar and both frame edges are added to that total, so every column fits without
    // horizontal scrolling.
    MSFlexGrid1_->setMinimumWidth(width + MSFlexGrid1_->verticalScrollBar()->sizeHint().width() +
                                  2 * MSFlexGrid1_->frameWidth());
    connect(MSFlexGrid1_, &QTableWidget::currentCellChanged, this, &frmFlashEE1::refreshSelection);
    return MSFlexGrid1_;
}

QWidget* frmFlashEE1::buildSide() {
    auto* side = new QWidget(this);
    auto* column = new QVBoxLayout(side);
    for (const char* name : {"Command1", "Command3", "Command2", "btnToClipboard", "Command4"}) {
        column->addWidget(buttons_[name]);
    }
    column->addWidget(buildViews());
    column->addWidget(buildPageWriter());
    auto* goTo = new QHBoxLayout;
    goTo->addWidget(buttons_["Command6"]);
    goTo->addWidget(MakeNamed(boxes_, "Text1", "2047", this));
    column->addLayout(goTo);
    column->addStretch();
    column->addWidget(buttons_["Command5"]);
    return side;
}

QWidget* frmFlashEE1::buildViews() {
    auto* frame = new QWidget(this);
    auto* layout = new QVBoxLayout(frame);
    auto* single = new QGroupBox("Single Byte", frame);
    auto* singleGrid = new QGridLayout(single);
    const Caption singles[] = {{"Lbl100", "DEC"}, {"Lbl200", "BINARY"}, {"Lbl500", "ASC"}};
    for (int i = 0; i < 3; ++i) {
        singleGrid->addWidget(new QLabel(singles[i].text, single), i, 0);
        singleGrid->addWidget(MakeNamed(views_, singles[i].name, QString(), single), i, 1);
    }
    auto* multiple = new QGroupBox("Multiple Bytes", frame);
    auto* multiGrid = new QGridLayout(multiple);
    multiGrid->addWidget(new QLabel("Unsigned", multiple), 0, 1);
    multiGrid->addWidget(new QLabel("Signed", multiple), 0, 2);
    multiGrid->addWidget(new QLabel("2-1:\n4-3:\n3-2-1:\n4-3-2-1:", multiple), 1, 0);
    multiGrid->addWidget(MakeNamed(views_, "Lbl300", QString(), multiple), 1, 1);
    multiGrid->addWidget(MakeNamed(views_, "Lbl400", QString(), multiple), 1, 2);
    views_["Lbl300"]->setAlignment(Qt::AlignRight);
    views_["Lbl400"]->setAlignment(Qt::AlignRight);
    layout->addWidget(single);
    layout->addWidget(multiple);
    return frame;
}

QWidget* frmFlashEE1::buildPageWriter() {
    auto* frame = new QGroupBox("Saving data", this);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel("Page #:", frame), 0, 0);
    grid->addWidget(MakeNamed(boxes_, "txtEEAddr", QString(), frame), 0, 1, 1, 3);
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(QString("Bt%1").arg(i + 1), frame), 1, i);
        txtEEData_[i] = MakeNamed(boxes_, QString("txtEEData%1").arg(i), "FF", frame);
        grid->addWidget(txtEEData_[i], 2, i);
    }
    cbHexFormat_ = new QCheckBox("Hex format", frame);
    cbHexFormat_->setObjectName("cbHexFormat");
    cbHexFormat_->setChecked(true);
    grid->addWidget(cbHexFormat_, 3, 0, 1, 2);
    grid->addWidget(buttons_["btnSaveEE"], 3, 2, 1, 2);
    return frame;
}

// LoadPageNames must return at least kEepromPages names, since names[p] is read for each page.
// Page p shows its range as 4p to 4p+3, so page 2 shows "8 to 11".
void frmFlashEE1::fillFixedColumns() {
    const QStringList headings = {
        "Pg#", "Cell No", session_.Texts["txtFlashEE_018"], "DTA1", "DTA2", "DTA3", "DTA4"};
    for (int c = 0; c < headings.size(); ++c) {
        MSFlexGrid1_->setItem(0, c, centred(headings[c]));
    }
    const QStringList names = LoadPageNames(session_.InstallFolder, session_.instrument);
    const QFont courier("Courier New");
    for (int p = 0; p < kEepromPages; ++p) {
        MSFlexGrid1_->setItem(p + 1, 0, centred(QString::number(p)));
        MSFlexGrid1_->setItem(p + 1, 1, centred(QString("%1 to %2").arg(4 * p).arg(4 * p + 3)));
        MSFlexGrid1_->setItem(p + 1, 2, centred(names[p]));
        MSFlexGrid1_->item(p + 1, 1)->setFont(courier);
        MSFlexGrid1_->item(p + 1, 2)->setFont(courier);
    }
    clearBytes();
}

// Each byte cell gets a fresh item, which also drops any red mark, so markedCell_ is reset to mean
// that no cell is marked.
void frmFlashEE1::clearBytes() {
    for (int r = 1; r <= kEepromPages; ++r) {
        for (int c = kFirstByteColumn; c < kFirstByteColumn + 4; ++c) {
            MSFlexGrid1_->setItem(r, c, centred(kNoByte));
        }
    }
    markedCell_ = -1;
}

// Bytes are always shown in hex here. Byte 10, for example, lands in row 3 (page 2), column 5
// (DTA3).
void frmFlashEE1::showImage() {
    for (int k = 0; k < kEepromImageSize; ++k) {
        MSFlexGrid1_->item(k / 4 + 1, kFirstByteColumn + k % 4)
            ->setText(ByteBoxText(byteAt(session_.FlashImage, k), true));
    }
}

void frmFlashEE1::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The grid and the values shown with it widen the window after a read:
    // all of it stays on the screen.
    if (event->size().width() > event->oldSize().width()) {
        KeepOnScreen(this);
    }
}

// The grid and the save and copy buttons need an image from either source. Uploading needs service
// mode and a file image. The page writer works only on an image read from the instrument, and its
// save button also waits for boxesFromRead_.
void frmFlashEE1::recomputeEnabling() {
    const bool shown = EEFromAnalyzer_ || EEFromFile_;
    buttons_["Command2"]->setEnabled(shown);
    buttons_["btnToClipboard"]->setEnabled(shown);
    MSFlexGrid1_->setVisible(shown);
    buttons_["Command4"]->setEnabled(session_.ServiceMode && EEFromFile_);
    // Until the boxes hold the bytes read, "Save in EE" would write their old text.
    buttons_["btnSaveEE"]->setEnabled(EEFromAnalyzer_ && boxesFromRead_);
    boxes_["txtEEAddr"]->setEnabled(EEFromAnalyzer_);
    cbHexFormat_->setEnabled(EEFromAnalyzer_);
    for (QLineEdit* box : txtEEData_) {
        box->setEnabled(EEFromAnalyzer_);
    }
    if (EEFromAnalyzer_) {
        StatusBar2_->showMessage("  " + session_.Texts["txtFlashEE_002"] + ": #" +
                                 session_.instrument.serialNumber);
    } else {
        StatusBar2_->showMessage(EEFromFile_ ? QString() : session_.Texts["txtFlashEE_004"]);
    }
}

// Does nothing on the header row, when there is no current row, or when no image is shown. Outside
// the byte columns the page's first byte is decoded, so column 1 of a row decodes DTA1 and column
// 5 decodes DTA3.
void frmFlashEE1::refreshSelection() {
    const int row = MSFlexGrid1_->currentRow();
    if (row < 1 || !(EEFromAnalyzer_ || EEFromFile_)) {
        return;
    }
    const int page = row - 1;
    std::array<quint8, 4> b{};
    for (int i = 0; i < 4; ++i) {
        b[i] = byteAt(session_.FlashImage, 4 * page + i);
    }
    const int column = MSFlexGrid1_->currentColumn();
    const quint8 single = b[column >= kFirstByteColumn ? column - kFirstByteColumn : 0];
    views_["Lbl100"]->setText(QString::number(single));
    views_["Lbl200"]->setText(ByteToBits(single));
    views_["Lbl500"]->setText(DecodeCp1250(QByteArray(1, char(single))));
    const MultiByteViews v = ComputeMultiByteViews(b[0], b[1], b[2], b[3]);
    views_["Lbl300"]->setText(
        QStringList{v.unsigned21, v.unsigned43, v.unsigned321, v.unsigned4321}.join('\n'));
    views_["Lbl400"]->setText(
        QStringList{v.signed21, v.signed43, v.signed321, v.signed4321}.join('\n'));
    for (int i = 0; i < 4; ++i) {
        txtEEData_[i]->setText(ByteBoxText(b[i], cbHexFormat_->isChecked()));
    }
    boxes_["txtEEAddr"]->setText(QString::number(page));
    boxesFromRead_ = true;
}

// Clears the flags and empties the byte cells before reading, so a failed read leaves the page
// writer off and no old bytes in the grid.
void frmFlashEE1::ReadFromAnalyzer() {
    EEFromAnalyzer_ = false;
    boxesFromRead_ = false;
    recomputeEnabling();
    clearBytes();
    const auto image = ReadEepromImage(session_);
    if (!image) {
        recomputeEnabling();
        return;
    }
    session_.FlashImage = *image;
    showImage();
    EEFromAnalyzer_ = true;
    // The boxes show the page the cursor is on, page 0 when it is on none;
    // the cursor only moves, so no cell gets selected.
    if (MSFlexGrid1_->currentRow() < 1) {
        MSFlexGrid1_->setCurrentCell(1, 0, QItemSelectionModel::NoUpdate);
    }
    // This must come after EEFromAnalyzer_ is set, or refreshSelection would return without
    // filling the boxes.
    refreshSelection();
    recomputeEnabling();
}

void frmFlashEE1::ReadFromFile() {
    // A cancelled dialog leaves the window as if no file had been read.
    const bool fileShown = EEFromFile_;
    // SaveInEE stays off until refreshSelection, at the end, refills the boxes from whichever
    // image is then shown.
    EEFromFile_ = false;
    boxesFromRead_ = false;
    const QString path = chooseOpenFile();
    if (!path.isEmpty()) {
        if (const auto image = LoadEepromFile(session_, path)) {
            session_.FlashImage = *image;
            showImage();
            EEFromAnalyzer_ = false;
            EEFromFile_ = true;
        } else {
            // A refused file leaves the image shown as it was.
            EEFromFile_ = fileShown;
        }
    }
    refreshSelection();
    recomputeEnabling();
}

// The suggested name is the serial number followed by "_FlashEE.bin". A successful save counts the
// image as a file image, which in service mode enables the upload.
void frmFlashEE1::SaveToFile() {
    const QString path = chooseSaveFile(session_.instrument.serialNumber + "_FlashEE.bin");
    if (path.isEmpty()) {
        return;
    }
    if (SaveEepromFile(session_, path, session_.FlashImage)) {
        EEFromFile_ = true;
    }
    recomputeEnabling();
}

void frmFlashEE1::CopyToClipboard() {
    CopyGridSelection(*MSFlexGrid1_);
}

// Cancel stays disabled while the upload runs and is enabled again afterwards, whatever the
// upload's outcome.
void frmFlashEE1::SaveToAnalyzer() {
    buttons_["Command5"]->setEnabled(false);
    recomputeEnabling();
    UploadEepromImage(session_, session_.FlashImage);
    buttons_["Command5"]->setEnabled(true);
    refreshSelection();
    recomputeEnabling();
}

// Each box is parsed in the base the check box selects. A failed parse stores 0 but clears valid,
// and the page must lie in 0 to kEepromPages - 1. If any input is invalid or the write fails, the
// txtFlashEE_008 error is shown and nothing changes.
void frmFlashEE1::SaveInEE() {
    std::array<quint8, 4> b{};
    bool valid = true;
    for (int i = 0; i < 4; ++i) {
        const auto value = ParseByteBox(txtEEData_[i]->text(), cbHexFormat_->isChecked());
        valid = valid && value.has_value();
        b[i] = value.value_or(0);
    }
    bool pageOk = false;
    const int page = boxes_["txtEEAddr"]->text().trimmed().toInt(&pageOk);
    valid = valid && pageOk && page >= 0 && page < kEepromPages;
    if (!valid || !WriteEepromPage(session_, page, b)) {
        session_.frontend.showMessage(session_.Texts["txtFlashEE_008"], windowTitle(),
                                      MessageIcon::Critical);
        return;
    }
    // After the write, the boxes are reformatted, and the shared image and the grid row are
    // updated to match. Page 5, for example, updates image bytes 20 to 23 and grid row 6.
    for (int i = 0; i < 4; ++i) {
        txtEEData_[i]->setText(ByteBoxText(b[i], cbHexFormat_->isChecked()));
        session_.FlashImage[4 * page + i] = char(b[i]);
        MSFlexGrid1_->item(page + 1, kFirstByteColumn + i)->setText(ByteBoxText(b[i], true));
    }
    session_.frontend.showMessage(session_.Texts["txtFlashEE_009"], windowTitle(),
                                  MessageIcon::Information);
    refreshSelection();
}

// Keeps the cursor's column, or uses column 0 when there is none, and scrolls the page's row to
// the top.
void frmFlashEE1::GoToPage() {
    const int page = PageFromText(boxes_["txtEEAddr"]->text());
    MSFlexGrid1_->setCurrentCell(page + 1, qMax(0, MSFlexGrid1_->currentColumn()));
    MSFlexGrid1_->scrollToItem(MSFlexGrid1_->item(page + 1, 0), QAbstractItemView::PositionAtTop);
    refreshSelection();
}

// markedCell_ is a byte index and maps to the grid as in showImage.
void frmFlashEE1::unmarkCell() {
    if (markedCell_ < 0) {
        return;
    }
    QTableWidgetItem* item =
        MSFlexGrid1_->item(markedCell_ / 4 + 1, kFirstByteColumn + markedCell_ % 4);
    item->setBackground(Qt::white);
    item->setForeground(Qt::black);
}

// The previous mark is cleared before the new cell is painted white on red, so at most one cell is
// marked at a time.
void frmFlashEE1::GoToCell() {
    const CellMark mark = ::GoToCell(boxes_["Text1"]->text());
    if (mark.boxReset) {
        boxes_["Text1"]->setText("0");
    }
    unmarkCell();
    MSFlexGrid1_->scrollToItem(MSFlexGrid1_->item(mark.row, 0), QAbstractItemView::PositionAtTop);
    MSFlexGrid1_->setCurrentCell(mark.row, mark.column);
    QTableWidgetItem* item = MSFlexGrid1_->item(mark.row, mark.column);
    item->setBackground(Qt::red);
    item->setForeground(Qt::white);
    markedCell_ = mark.cell;
}

// Rewrites each box in the newly chosen base, so its text matches what SaveInEE will parse.
void frmFlashEE1::onHexFormat() {
    for (QLineEdit* box : txtEEData_) {
        box->setText(ConvertByteBox(box->text(), cbHexFormat_->isChecked()));
    }
}
