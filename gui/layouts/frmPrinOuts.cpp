/*
 * Edits the session's printout tables: a tab picks the page, a click on a preview line selects the
 * entry session_.PrintoutTable[page_][line_], and the lists or the two free options write a new
 * code into it. After each change the page is redrawn and the controls are re-synced to the
 * selected code through UstawOknaWgLabel2. Setting a list from code emits currentIndexChanged too,
 * so showing_ is raised around every such change and onListChosen then stores nothing. User texts
 * and the operator name go into the session while they are typed. The file choosers are
 * std::function members the constructor fills with Qt file dialogs.
 */
#include "layouts/frmPrinOuts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "app/FileUtil.h"
#include "layouts/PrintoutCodecs.h"
#include "layouts/Printouts.h"
#include "session/Session.h"
#include "settings/AnalyzerSettings.h"

namespace {

struct ButtonDef {
    const char* name;
    const char* textKey;
};
// Each entry becomes a button in buildButtons and gets its caption by object name in applyTexts.
const ButtonDef kButtons[] = {
    {"cmdRemove", "TxtPrin_005"},  {"cmdInsert", "TxtPrin_006"},  {"cmdFromFile", "TxtPrin_008"},
    {"cmdToFile", "TxtPrin_009"},  {"cmdDefault", "Txt_Default"}, {"OKButton", "TxtCal_013"},
    {"CancelButton", "Txt_Close"},
};
const char* const kListHeadings[kPrintListCount] = {"TxtMDIG_033", "TxtPrin_013", "TxtPrin_012",
                                                    "TxtPrin_011"};
// Code passed to PrintLinePreview for the page header text, of which WypelnijStrone1 keeps the
// first 22 characters.
constexpr int kHeaderPreviewCode = 32;
constexpr int kScrollStep = 8;  // pixels per step of the preview's scroll bars
// Grey italic marks lines holding kCodeNoLine; kSelectedStyle is appended for whichever line is
// selected.
const char* const kNoLineStyle = "color: rgb(160, 128, 160); font-style: italic;";
const char* const kSelectedStyle = "background-color: rgb(207, 207, 207);";

}  // namespace

frmPrinOuts::frmPrinOuts(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName("frmPrinOuts");
    chooseSaveFile = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(this, QString(), suggested, " (*.bin)");
    };
    chooseOpenFile = [this](const QString& folder) {
        return QFileDialog::getOpenFileName(this, QString(), folder, " (*.bin)");
    };
    buildControls();
    applyTexts();
    applyFonts();
    showHeader();
    // showUserTexts comes after these calls so the boxes show the user texts and operator name
    // they leave in the session.
    ConvertPrintoutsForEditor(session_);
    ReadUserTexts(session_);
    showUserTexts();
    // The lists are filled before the first page is shown because UstawOknaWgLabel2 selects items
    // in them.
    fillLists();
    // These two FunctionFlags bits only set the starting state; onSend passes the box states to
    // SendPrintouts and nothing here writes them back.
    partial_->setChecked(session_.Settings.FunctionFlags & 0x08);
    fast_->setChecked(session_.Settings.FunctionFlags & 0x02);
    WypelnijStrone(0);
    selectLine(0);
}

QPushButton* frmPrinOuts::button(const char* name) const {
    return findChild<QPushButton*>(name);
}

QLabel* frmPrinOuts::label(const char* name) const {
    return findChild<QLabel*>(name);
}

void frmPrinOuts::buildControls() {
    tabs_ = new QTabBar(this);
    tabs_->setObjectName("TabStrip1");
    for (int page = 0; page < kPrintoutCount; ++page) {
        tabs_->addTab(QString());
    }
    // Tab clicks go straight to WypelnijStrone; when that method moves the tab itself it blocks
    // signals, so this connection never re-enters it.
    connect(tabs_, &QTabBar::currentChanged, this, &frmPrinOuts::WypelnijStrone);
    auto* options = new QHBoxLayout;
    partial_ = new QCheckBox(this);
    partial_->setObjectName("chkPartial");
    fast_ = new QCheckBox(this);
    fast_->setObjectName("chkFast");
    options->addWidget(partial_);
    options->addWidget(fast_);
    auto* middle = new QHBoxLayout;
    middle->addWidget(buildPreview(), 1);
    middle->addWidget(buildLists(), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(middle);
    layout->addWidget(buildUserTexts());
    layout->addLayout(options);
    layout->addWidget(buildButtons());
    // Filtering the dialog's own events lets entering or moving over the dialog clear any hover
    // frame on a preview line.
    installEventFilter(this);
}

QWidget* frmPrinOuts::buildPreview() {
    auto* frame = new QGroupBox(this);
    frame->setObjectName("framePreview");
    auto* paper = new QWidget(frame);
    auto* column = new QVBoxLayout(paper);
    column->setSpacing(0);
    for (const char* name : {"Label9", "Label10", "lblPageHeader"}) {
        auto* header = new QLabel(paper);
        header->setObjectName(name);
        column->addWidget(header);
        // The labels are created in order, so pageHeader_ ends on lblPageHeader.
        pageHeader_ = header;  // the last one heads the page
    }
    for (int line = 0; line < kPrintoutLines; ++line) {
        auto* l = new QLabel(paper);
        l->setObjectName(QString("Label2_%1").arg(line));
        // Line labels are filtered so a click selects the line and entering it draws a frame.
        l->installEventFilter(this);
        l->setMouseTracking(true);
        column->addWidget(l);
        lines_[line] = l;
    }
    auto* scroll = new QScrollArea(frame);
    scroll->setWidget(paper);
    scroll->setWidgetResizable(true);
    scroll->verticalScrollBar()->setSingleStep(kScrollStep);
    scroll->horizontalScrollBar()->setSingleStep(kScrollStep);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(scroll);
    return frame;
}

QWidget* frmPrinOuts::buildLists() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    for (int n = 0; n < 6; ++n) {
        options_[n] = new QRadioButton(box);
        options_[n]->setObjectName(QString("optPrint%1").arg(n));
    }
    for (int n = 0; n < kPrintListCount; ++n) {
        // The option beside a list only tells where the code came from.
        options_[n]->setAttribute(Qt::WA_TransparentForMouseEvents);
        options_[n]->setFocusPolicy(Qt::NoFocus);
        auto* heading = new QLabel(box);
        heading->setObjectName(QString("lblList%1").arg(n));
        lists_[n] = new QComboBox(box);
        lists_[n]->setObjectName(QString("cboPrintLine%1").arg(n));
        // List n takes grid rows 2n and 2n+1, so list 3 uses rows 6 and 7, leaving rows 8 and 9
        // for the two free options.
        grid->addWidget(heading, 2 * n, 1);
        grid->addWidget(options_[n], 2 * n + 1, 0);
        grid->addWidget(lists_[n], 2 * n + 1, 1);
        // Every index change, including ones made by code, reaches onListChosen, which drops it
        // while showing_ is set.
        connect(lists_[n], &QComboBox::currentIndexChanged, this,
                [this, n](int item) { onListChosen(n, item); });
    }
    grid->addWidget(options_[kOptionNoLine], 8, 0, 1, 2);
    grid->addWidget(options_[kOptionEmptyLine], 9, 0, 1, 2);
    // The free options write their fixed code straight into the selected entry.
    connect(options_[kOptionNoLine], &QRadioButton::clicked, this,
            [this] { storeCode(kCodeNoLine); });
    connect(options_[kOptionEmptyLine], &QRadioButton::clicked, this,
            [this] { storeCode(kCodeEmptyLine); });
    auto* place = new QHBoxLayout;
    for (const char* name : {"lblLineCaption", "lblLine", "lblCodeCaption", "lblCode"}) {
        auto* l = new QLabel(box);
        l->setObjectName(name);
        place->addWidget(l);
    }
    grid->addLayout(place, 10, 0, 1, 2);
    return box;
}

QWidget* frmPrinOuts::buildUserTexts() {
    auto* frame = new QGroupBox(this);
    frame->setObjectName("frameUserTexts");
    frame->installEventFilter(this);
    auto* grid = new QGridLayout(frame);
    for (int n = 0; n < kUserTextCount; ++n) {
        auto* number = new QLabel(QString::number(n), frame);
        userTexts_[n] = new QLineEdit(frame);
        userTexts_[n]->setObjectName(QString("txtUser%1").arg(n));
        userTexts_[n]->setMaxLength(kUserTextWidth);
        userTexts_[n]->installEventFilter(this);
        // Four texts per row: text 6 sits in row 1, column 5, with its number label in column 4.
        grid->addWidget(number, n / 4, 2 * (n % 4));
        grid->addWidget(userTexts_[n], n / 4, 2 * (n % 4) + 1);
        // textEdited fires only when the user types, not on setText, so showUserTexts never writes
        // back into the session.
        connect(userTexts_[n], &QLineEdit::textEdited, this,
                [this, n](const QString& text) { onUserTextEdited(n, text); });
    }
    auto* caption = new QLabel(frame);
    caption->setObjectName("lblOperator");
    operator_ = new QLineEdit(frame);
    operator_->setObjectName("txtOperator");
    operator_->setMaxLength(14);
    grid->addWidget(caption, 4, 0, 1, 2);
    grid->addWidget(operator_, 4, 2, 1, 3);
    connect(operator_, &QLineEdit::textEdited, this, &frmPrinOuts::onOperatorEdited);
    return frame;
}

QWidget* frmPrinOuts::buildButtons() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    for (const ButtonDef& def : kButtons) {
        auto* b = new QPushButton(row);
        b->setObjectName(def.name);
        b->setAutoDefault(false);
        layout->addWidget(b);
    }
    connect(button("cmdRemove"), &QPushButton::clicked, this, &frmPrinOuts::onRemove);
    connect(button("cmdInsert"), &QPushButton::clicked, this, &frmPrinOuts::onInsert);
    connect(button("cmdFromFile"), &QPushButton::clicked, this, &frmPrinOuts::onOpenFile);
    connect(button("cmdToFile"), &QPushButton::clicked, this, &frmPrinOuts::onSaveFile);
    connect(button("cmdDefault"), &QPushButton::clicked, this, &frmPrinOuts::onDefault);
    connect(button("OKButton"), &QPushButton::clicked, this, &frmPrinOuts::onSend);
    connect(button("CancelButton"), &QPushButton::clicked, this, &QDialog::reject);
    return row;
}

void frmPrinOuts::applyTexts() {
    auto& texts = session_.Texts;
    setWindowTitle(texts["TxtMDIG_035"]);
    for (const ButtonDef& def : kButtons) {
        button(def.name)->setText(texts[def.textKey]);
    }
    partial_->setText(texts["TxtPrin_001"]);
    partial_->setToolTip(texts["TxtPrin_002"]);
    fast_->setText(texts["TxtPar_009"]);
    fast_->setToolTip(texts["TxtPar_011"]);
    label("lblCodeCaption")->setText(texts["TxtPrin_003"] + ": ");
    label("lblLineCaption")->setText(texts["TxtPrin_004"] + ": ");
    options_[kOptionEmptyLine]->setText(texts["TxtPrin_007"]);
    options_[kOptionNoLine]->setText(texts["TxtPrin_010"]);
    label("lblOperator")->setText(texts["TxtPrev_010"]);
    for (int n = 0; n < kPrintListCount; ++n) {
        // Builds lblList0 and the following names as a Latin-1 byte string; the temporary lives
        // until the statement ends.
        label(QString("lblList%1").arg(n).toLatin1().constData())->setText(texts[kListHeadings[n]]);
    }
    findChild<QGroupBox*>("frameUserTexts")->setTitle(texts["TxtPrin_012"]);
    findChild<QGroupBox*>("framePreview")->setTitle(texts["TxtPrev_003"]);
    for (int page = 0; page < kPrintoutCount; ++page) {
        // The ampersand makes the page digit a keyboard mnemonic: page 0 becomes "&1".
        tabs_->setTabText(page, texts["TxtPrin_014"] + QString(" &%1").arg(page + 1));
    }
}

void frmPrinOuts::applyFonts() {
    setFont(QFont("Arial Unicode MS"));
    // Preview lines, headers, lists and text boxes all share the fixed-pitch font, so every
    // character takes the same width.
    const QFont fixed("Courier New");
    for (QLabel* l : lines_) {
        l->setFont(fixed);
    }
    for (const char* name : {"Label9", "Label10", "lblPageHeader"}) {
        label(name)->setFont(fixed);
    }
    for (QComboBox* l : lists_) {
        l->setFont(fixed);
    }
    for (QLineEdit* box : userTexts_) {
        box->setFont(fixed);
    }
    operator_->setFont(fixed);
}

void frmPrinOuts::showHeader() {
    const PrintoutHeader header =
        PrintoutHeaderPreview(session_.instrument.type, session_.instrument.serialNumber);
    label("Label9")->setText(header.brand);
    label("Label10")->setText(header.model);
}

void frmPrinOuts::fillLists() {
    const PrintLineContext context = PrintLineContextOf(session_);
    // std::exchange keeps the previous showing_ value, so an outer guard is restored rather than
    // cleared on return.
    const bool wasShowing = std::exchange(showing_, true);
    for (int n = 0; n < kPrintListCount; ++n) {
        lists_[n]->clear();
        for (const PrintListItem& item : PrintListItems(context, n)) {
            // Each item carries its code as int user data, read back in onListChosen.
            lists_[n]->addItem(item.text, int(item.code));
        }
        lists_[n]->setCurrentIndex(-1);
    }
    showing_ = wasShowing;
}

void frmPrinOuts::showUserTexts() {
    for (int n = 0; n < kUserTextCount; ++n) {
        userTexts_[n]->setText(session_.UserTexts[n]);
    }
    operator_->setText(session_.OperatorName);
}

void frmPrinOuts::WypelnijStrone(int NrStrony) {
    // page_ is set first because the redraw and re-sync below read it; line_ is kept, so the same
    // line number stays selected on the new page.
    page_ = NrStrony;
    if (tabs_->currentIndex() != NrStrony) {
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(NrStrony);
    }
    WypelnijStrone1();
    UstawOknaWgLabel2();
}

void frmPrinOuts::WypelnijStrone1() {
    const PrintLineContext context = PrintLineContextOf(session_);
    pageHeader_->setText(QString::number(page_ + 1) + " " +
                         PrintLinePreview(context, kHeaderPreviewCode).left(22));
    const auto& page = session_.PrintoutTable[page_];
    for (int line = 0; line < kPrintoutLines; ++line) {
        const quint8 code = page[line];
        QString style = code == kCodeNoLine ? kNoLineStyle : "color: black;";
        // Every line is restyled from scratch, so the previously selected line loses its
        // background.
        if (line == line_) {
            style += kSelectedStyle;
        }
        lines_[line]->setStyleSheet(style);
        lines_[line]->setText(PrintLinePreview(context, code));
    }
}

void frmPrinOuts::selectLine(int line) {
    // Clears every list first so an item chosen for the previous line does not stay showing.
    WylaczInne(-1);
    line_ = line;
    WypelnijStrone1();
    UstawOknaWgLabel2();
}

void frmPrinOuts::UstawOknaWgLabel2() {
    const quint8 code = session_.PrintoutTable[page_][line_];
    // Shown 1-based: line_ 4 appears as 5.
    label("lblLine")->setText(QString::number(line_ + 1));
    label("lblCode")->setText(QString::number(code));
    const PrintLinePlace place = LocatePrintLine(PrintLineContextOf(session_), code);
    const bool wasShowing = std::exchange(showing_, true);
    options_[place.option]->setChecked(true);
    if (place.option < kPrintListCount) {
        QComboBox* chosen = lists_[place.option];
        // An item index past the list's length leaves the list with no selection instead of an
        // out-of-range item.
        chosen->setCurrentIndex(place.item < chosen->count() ? place.item : -1);
    }
    // Clears the other lists; keep is the option just checked, so a list option keeps its item.
    WylaczInne(place.option);
    showing_ = wasShowing;
    // Focus follows the code's place: its list, the operator box with its text selected, or the
    // matching user text box.
    switch (place.focus) {
        case PrintFocus::List:
            lists_[place.option]->setFocus();
            break;
        case PrintFocus::OperatorBox:
            operator_->setFocus();
            operator_->selectAll();
            break;
        case PrintFocus::UserTextBox:
            userTexts_[place.userText]->setFocus();
            break;
        case PrintFocus::None:
            break;
    }
}

void frmPrinOuts::WylaczInne(int keep) {
    const bool wasShowing = std::exchange(showing_, true);
    for (int n = 0; n < kPrintListCount; ++n) {
        if (n != keep) {
            lists_[n]->setCurrentIndex(-1);
        }
    }
    showing_ = wasShowing;
}

void frmPrinOuts::WygaszajRamke() {
    for (QLabel* l : lines_) {
        l->setFrameShape(QFrame::NoFrame);
    }
}

bool frmPrinOuts::eventFilter(QObject* watched, QEvent* event) {
    const auto at = std::find(lines_.begin(), lines_.end(), watched);
    if (at != lines_.end()) {
        if (event->type() == QEvent::MouseButtonPress) {
            selectLine(int(at - lines_.begin()));
            // The press is consumed so the label does nothing further with it.
            return true;
        }
        if (event->type() == QEvent::Enter) {
            // Clears every frame, then boxes only the entered line, so at most one line is framed.
            WygaszajRamke();
            (*at)->setFrameShape(QFrame::Box);
        }
    } else if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        // Entering or moving over the dialog, the user text frame or a user text box removes the
        // hover frame.
        WygaszajRamke();
    }
    return QDialog::eventFilter(watched, event);
}

void frmPrinOuts::storeCode(quint8 code) {
    session_.PrintoutTable[page_][line_] = code;
    // A full WypelnijStrone rather than a redraw, so lists and options re-sync to the new code.
    WypelnijStrone(page_);
}

void frmPrinOuts::onListChosen(int list, int item) {
    // Ignores changes the window makes itself and the -1 index a cleared list reports.
    if (showing_ || item < 0) {
        return;
    }
    storeCode(quint8(lists_[list]->itemData(item).toInt()));
}

void frmPrinOuts::onUserTextEdited(int n, const QString& text) {
    session_.UserTexts[n] = text;
    // Only the preview is redrawn; WypelnijStrone would run UstawOknaWgLabel2, which can move
    // focus out of the box being typed in.
    WypelnijStrone1();
}

void frmPrinOuts::onOperatorEdited(const QString& text) {
    session_.OperatorName = text;
    WypelnijStrone1();
}

void frmPrinOuts::onInsert() {
    // Insert and remove both act on the shown page at line_, then redraw and re-sync.
    InsertPrintLine(session_.PrintoutTable[page_], line_);
    WypelnijStrone(page_);
}

void frmPrinOuts::onRemove() {
    RemovePrintLine(session_.PrintoutTable[page_], line_);
    WypelnijStrone(page_);
}

void frmPrinOuts::onOpenFile() {
    const QString path = chooseOpenFile(session_.DataFolder);
    // An empty path cancels; texts and page are refreshed only when LoadPrintoutFile reports
    // success.
    if (!path.isEmpty() && LoadPrintoutFile(session_, path)) {
        showUserTexts();
        WypelnijStrone(page_);
    }
}

void frmPrinOuts::onSaveFile() {
    WypelnijStrone1();
    const QString chosen =
        chooseSaveFile(session_.DataFolder + "/" + PrintoutFileSuggestedName(session_));
    if (chosen.isEmpty()) {
        return;
    }
    const QString path = WithDefaultSuffix(chosen, "bin");
    // The button stays disabled while SavePrintoutFile runs and is enabled again once it returns.
    button("cmdToFile")->setEnabled(false);
    SavePrintoutFile(session_, path);
    button("cmdToFile")->setEnabled(true);
}

void frmPrinOuts::onDefault() {
    if (LoadDefaultPrintouts(session_)) {
        showUserTexts();
        WypelnijStrone(page_);
    }
}

void frmPrinOuts::onSend() {
    WypelnijStrone1();
    // The whole dialog is disabled until SendPrintouts returns; that call receives the states of
    // the two option boxes.
    setEnabled(false);
    SendPrintouts(session_, partial_->isChecked(), fast_->isChecked());
    setEnabled(true);
}
