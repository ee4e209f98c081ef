/*
 * Reads a block of instrument memory, chosen by a memory number and a start address, and shows it
 * as a grid of 16 bytes per row. ReadMemory passes the two box texts, copyPath and a callback that
 * writes to lblInfo to InspectMemory, then fills the grid with the result. SwitchHexDec flips
 * HexMode_ and rewrites the boxes and every cell in the other base.
 */
#include "service/frmRaportROM.h"

#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "controls/NamedWidgets.h"
#include "service/MemoryExplorer.h"
#include "service/MemoryGridCopy.h"
#include "service/MemoryViews.h"
#include "session/Session.h"

namespace {

// Row 0 and column 0 are headings, which leaves 8 rows of 16 cells: 128 bytes.
constexpr int kRows = 9;
constexpr int kColumns = 17;
const char* const kEmpty = "---";

QTableWidgetItem* centred(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

}  // namespace

// copyPath starts as the file "ooo" in the data folder and goes to InspectMemory with each read.
// The title falls back to "Memory inspector" when the dictionary has no text.
frmRaportROM::frmRaportROM(Session& session, QWidget* parent)
    : QDialog(parent), copyPath(QDir(session.DataFolder).filePath("ooo")), session_(session) {
    setObjectName("frmRaportROM");
    const QString caption = session_.Texts["TxtMemApp_012"];
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Memory inspector") : caption);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Memory No:", this), 0, 0);
    layout->addWidget(MakeNamed(boxes_, "txtMemoryNo", "&H00", this), 0, 1);
    layout->addWidget(new QLabel("Start address:", this), 0, 2);
    layout->addWidget(MakeNamed(boxes_, "txtMemoryAddress", "&H00", this), 0, 3);
    buildGrid();
    layout->addWidget(MSFlexGrid1_, 1, 0, 1, 6);
    const std::pair<const char*, const char*> buttons[] = {{"cmdRead", "Read memory"},
                                                           {"btnHexDec", "Hex/Dec"},
                                                           {"Command4", "Copy to clipboard"},
                                                           {"Command3", "Close"}};
    int column = 0;
    for (const auto& [name, text] : buttons) {
        QPushButton* button = MakeNamed(buttons_, name, text, this);
        button->setAutoDefault(false);
        layout->addWidget(button, 2, column++);
    }
    lblInfo_ = new QLabel(kEmpty, this);
    lblInfo_->setObjectName("lblInfo");
    layout->addWidget(lblInfo_, 2, column, 1, 2);
    connect(buttons_["cmdRead"], &QPushButton::clicked, this, &frmRaportROM::ReadMemory);
    connect(buttons_["btnHexDec"], &QPushButton::clicked, this, &frmRaportROM::SwitchHexDec);
    connect(buttons_["Command4"], &QPushButton::clicked, this, &frmRaportROM::CopyToClipboard);
    connect(buttons_["Command3"], &QPushButton::clicked, this, &QDialog::reject);
}

// Each column is 510 / 15 = 34 pixels wide. Column headings are "B+" and then 0 to 15, and row
// headings run B0, B16 up to B112, so a cell's offset is its row label plus its column label.
void frmRaportROM::buildGrid() {
    MSFlexGrid1_ = new QTableWidget(kRows, kColumns, this);
    MSFlexGrid1_->setObjectName("MSFlexGrid1");
    MSFlexGrid1_->horizontalHeader()->hide();
    MSFlexGrid1_->verticalHeader()->hide();
    for (int c = 0; c < kColumns; ++c) {
        MSFlexGrid1_->setColumnWidth(c, 510 / 15);
        MSFlexGrid1_->setItem(0, c, centred(c == 0 ? QString("B+") : QString::number(c - 1)));
    }
    for (int r = 1; r < kRows; ++r) {
        MSFlexGrid1_->setItem(r, 0, centred("B" + QString::number(16 * (r - 1))));
    }
    clearCells();
    MSFlexGrid1_->setMinimumSize(kColumns * 36, kRows * 32);
}

void frmRaportROM::clearCells() {
    for (int r = 1; r < kRows; ++r) {
        for (int c = 1; c < kColumns; ++c) {
            MSFlexGrid1_->setItem(r, c, centred(kEmpty));
        }
    }
}

// Clears the cells first, so a failed read leaves "---" everywhere. Byte k goes to row k / 16 + 1,
// column k % 16 + 1, so byte 37 lands in row B32 under heading 5.
void frmRaportROM::ReadMemory() {
    clearCells();
    const InspectorRequest request{boxes_["txtMemoryNo"]->text(),
                                   boxes_["txtMemoryAddress"]->text(), copyPath,
                                   [this](const QString& text) { lblInfo_->setText(text); }};
    const auto bytes = InspectMemory(session_, request);
    if (!bytes) {
        return;
    }
    for (int k = 0; k < bytes->size(); ++k) {
        MSFlexGrid1_->item(k / 16 + 1, k % 16 + 1)
            ->setText(InspectorCellText(quint8(bytes->at(k)), HexMode_));
    }
}

// A box whose text does not parse keeps it unchanged. Every cell goes through
// ConvertInspectorCell, including those still showing "---".
void frmRaportROM::SwitchHexDec() {
    HexMode_ = !HexMode_;
    for (QLineEdit* box : {boxes_["txtMemoryNo"], boxes_["txtMemoryAddress"]}) {
        if (const auto value = ParseBasicNumber(box->text())) {
            box->setText(InspectorBoxText(*value, HexMode_));
        }
    }
    for (int r = 1; r < kRows; ++r) {
        for (int c = 1; c < kColumns; ++c) {
            QTableWidgetItem* item = MSFlexGrid1_->item(r, c);
            item->setText(ConvertInspectorCell(item->text(), HexMode_));
        }
    }
}

void frmRaportROM::CopyToClipboard() {
    CopyGridSelection(*MSFlexGrid1_);
}
