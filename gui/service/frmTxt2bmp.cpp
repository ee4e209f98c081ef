/*
 * Builds the text-to-bitmap dialog: it shows the English texts and an opened translation side by
 * side, renders the text being edited into a glyph bitmap, draws that bitmap enlarged on an
 * LCD-like label, and hands each row's text and bitmap to the Txt2bmpDocument to be saved. Button
 * and list signals wired in buildControls drive the flow. OpenFile loads a translation and enables
 * saving, SelectRow copies a row into the editor, every edit re-renders, and GenerateAll repeats
 * select-and-add over all rows. renderFont_ and bitmap_ are shared state: render overwrites
 * bitmap_, and AddToFile depends on having just rendered. The constructor's order matters because
 * layout, texts and font all need the controls to exist, and applying a font already renders.
 */
#include "service/frmTxt2bmp.h"

#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "controls/ctlListBox.h"
#include "link/Commands.h"
#include "service/ShippedFonts.h"
#include "service/TextBitmap.h"
#include "session/Session.h"

namespace {

// One control's object name, its built-in caption and the session text key that may replace that
// caption; an empty key keeps the built-in caption (see textOf).
struct Caption {
    const char* name;
    const char* text;
    const char* key;
};
// These object names are also the keys of buttons_, and other code looks buttons up by these
// literal names, so a renamed entry must be renamed at every buttons_.value call too.
const Caption kButtons[] = {
    {"cmdOpen", "Open", "Txt2bmp_003"},
    {"cmdAdd", "Add to file", "Txt2bmp_004"},
    {"cmdGenerateAll", "Generate all strings", "TxtFontApp_003"},
    {"cmdFont", "Font", "Txt2bmp_007"},
    {"cmdPlus", "+", ""},
    {"cmdMinus", "-", ""},
    {"cmdClose", "Cl&ose", "Txt_Close"},
};
// The instrument's language slots, by the names its service staff use.
const Caption kSlots[] = {
    {"cmdLadowalna", "Loadable", "TxtFontApp_005"},     // replaceable slot
    {"cmdWbudowana1", "Built-in 1", "TxtFontApp_006"},  // built-in language 1
    {"cmdWbudowana2", "Built-in 2", "TxtFontApp_007"},  // built-in language 2
    {"cmdWbudowana3", "Built-in 3", "TxtFontApp_008"},  // built-in language 3
    {"cmdAzjatycka", "Asian", "TxtFontApp_009"},        // Asian character set
};
const Caption kLabels[] = {{"lblTranslated", "Translated text", "Txt2bmp_001"},
                           {"lblOriginal", "Original text", "Txt2bmp_002"}};
const Caption kFrames[] = {{"fraTranslation", "Translation", "Txt2bmp_005"},
                           {"fraLcd", "LCD test", "Txt2bmp_006"},
                           {"fraLanguage", "Change language", "TxtFontApp_004"}};

// The display image is kDisplayColumns by kGlyphRows pixels, and each pixel is shown kCellPixels
// square, so the LCD label is 128 * 4 = 512 pixels wide.
constexpr int kDisplayColumns = 128;
constexpr int kCellPixels = 4;
// Set on renderFont_ before applyTargetFont, which copies renderFont_ and changes only the family,
// so the target font keeps this size.
constexpr int kRenderPoints = 11;
constexpr int kListHeight = 160;
// Converts the window sizes in layoutControls from twips to pixels, e.g. 7605 / 15 = 507 pixels
// high.
constexpr double kTwipsPerPixel = 15.0;

// Falls back to the built-in caption both when the key is empty and when the lookup gives an empty
// string, so a missing translation never leaves a control blank.
QString textOf(Session& session, const Caption& c) {
    const QString value = *c.key ? session.Texts[c.key] : QString();
    return value.isEmpty() ? QString::fromUtf8(c.text) : value;
}

}  // namespace

frmTxt2bmp::frmTxt2bmp(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), document_(session) {
    setObjectName("frmTxt2bmp");
    // The choosers are replaceable members so that callers can supply answers without dialogs;
    // this default starts in the qb70plus subfolder of the language folder and lists only .INC
    // files.
    chooseTranslation = [this] {
        return QFileDialog::getOpenFileName(this, {}, session_.LanguageFolder() + "/qb70plus",
                                            " (*.INC)");
    };
    // onFont applies the chosen font only when this returns true, that is, when the dialog was
    // confirmed.
    chooseFont = [this](QFont& font) {
        bool ok = false;
        font = QFontDialog::getFont(&ok, font, this, "Font");
        return ok;
    };
    // Starts white so the LCD is blank until the first text is rendered.
    display_ = QImage(kDisplayColumns, kGlyphRows, QImage::Format_RGB32);
    display_.fill(Qt::white);
    buildControls();
    layoutControls();
    applyTexts();
    renderFont_.setPointSize(kRenderPoints);
    applyTargetFont();
    // Both lists are filled only when the English texts load; otherwise the dialog opens with
    // empty lists.
    if (document_.LoadEnglish()) {
        fillLists();
    }
}

void frmTxt2bmp::buildControls() {
    // Every captioned control is stored under its object name; layoutControls and applyTexts find
    // it again through the same name.
    for (const Caption& c : kButtons) {
        buttons_.insert(c.name, new QPushButton(this));
        buttons_.value(c.name)->setObjectName(c.name);
    }
    for (const Caption& c : kSlots) {
        buttons_.insert(c.name, new QPushButton(this));
        buttons_.value(c.name)->setObjectName(c.name);
    }
    for (const Caption& c : kLabels) {
        labels_.insert(c.name, new QLabel(this));
        labels_.value(c.name)->setObjectName(c.name);
    }
    for (const Caption& c : kFrames) {
        frames_.insert(c.name, new QGroupBox(this));
        frames_.value(c.name)->setObjectName(c.name);
    }
    list2_ = new ctlListBox(this);
    list2_->setObjectName("list2");
    List1_ = new ctlListBox(this);
    List1_->setObjectName("List1");
    // The lists show the instrument's texts; Arial when the system has it.
    QFont listFont("Arial");
    listFont.setPointSizeF(13.5);
    // Column 0 is one unit long in both lists; list2_ also gets columns 1 and 2 for the translated
    // and the English text that fillLists puts there.
    for (ctlListBox* list : {list2_, List1_}) {
        list->setListFont(listFont);
        list->setLenColumn(0, 1);
        list->setMinimumHeight(kListHeight);
    }
    list2_->setLenColumn(1, 60);
    list2_->setLenColumn(2, 200);
    txtUnicode_ = new QLineEdit(this);
    txtUnicode_->setObjectName("txtUnicode");
    txtPreview_ = new QLineEdit(this);
    txtPreview_->setObjectName("txtPreview");
    txtPreview_->setReadOnly(true);
    txtPath_ = new QLineEdit(this);
    txtPath_->setObjectName("txtPath");
    txtPath_->setReadOnly(true);
    lcd_ = new QLabel(this);
    lcd_->setObjectName("picLcd");
    // The label is fixed to the display image scaled by kCellPixels, so the scaled() call in
    // render turns each image pixel into a 4 x 4 block.
    lcd_->setFixedSize(kDisplayColumns * kCellPixels, kGlyphRows * kCellPixels);
    lblSize_ = new QLabel(this);
    lblSize_->setObjectName("lblSize");

    // The path box and "Generate all" appear only in service or factory mode; "Add" and "Generate
    // all" stay disabled until OpenFile loads a translation.
    const bool service = session_.ServiceMode || session_.FactoryMode;
    txtPath_->setVisible(service);
    buttons_.value("cmdGenerateAll")->setVisible(service);
    buttons_.value("cmdAdd")->setEnabled(false);
    buttons_.value("cmdGenerateAll")->setEnabled(false);

    connect(buttons_.value("cmdOpen"), &QPushButton::clicked, this, &frmTxt2bmp::OpenFile);
    connect(buttons_.value("cmdAdd"), &QPushButton::clicked, this, &frmTxt2bmp::AddToFile);
    connect(buttons_.value("cmdGenerateAll"), &QPushButton::clicked, this,
            &frmTxt2bmp::GenerateAll);
    connect(buttons_.value("cmdFont"), &QPushButton::clicked, this, &frmTxt2bmp::onFont);
    connect(buttons_.value("cmdPlus"), &QPushButton::clicked, this, [this] { ChangeFontSize(1); });
    connect(buttons_.value("cmdMinus"), &QPushButton::clicked, this,
            [this] { ChangeFontSize(-1); });
    connect(buttons_.value("cmdClose"), &QPushButton::clicked, this, &QDialog::reject);
    // slot is captured by value, so each button passes its own index 0 to 4 in kSlots order.
    for (int slot = 0; slot < 5; ++slot) {
        connect(buttons_.value(kSlots[slot].name), &QPushButton::clicked, this,
                [this, slot] { SelectLanguageSlot(slot); });
    }
    for (ctlListBox* list : {list2_, List1_}) {
        // A click in either list selects the same row in both lists through SelectRow.
        const auto follow = [this, list] { SelectRow(list->listIndex()); };
        connect(list, &ctlListBox::OnClick, this, follow);
        // Only a mouse-down with the pre flag false selects the row.
        connect(list, &ctlListBox::OnMouseDown, this,
                [follow](auto, auto, int, int, bool pre, int, int) {
                    if (!pre) {
                        follow();
                    }
                });
    }
    // Every edit is mirrored into the read-only preview and re-rendered, so the LCD and the size
    // label follow the editor's text.
    connect(txtUnicode_, &QLineEdit::textChanged, this, [this](const QString& text) {
        txtPreview_->setText(text);
        render();
    });
}

void frmTxt2bmp::layoutControls() {
    auto* grid = new QGridLayout(this);
    auto* translation = new QGridLayout(frames_.value("fraTranslation"));
    translation->addWidget(labels_.value("lblTranslated"), 0, 0);
    translation->addWidget(labels_.value("lblOriginal"), 0, 1);
    translation->addWidget(list2_, 1, 0);
    translation->addWidget(List1_, 1, 1);
    translation->addWidget(txtUnicode_, 2, 0, 1, 2);
    auto* lcd = new QGridLayout(frames_.value("fraLcd"));
    lcd->addWidget(txtPreview_, 0, 0, 1, 4);
    lcd->addWidget(lcd_, 1, 0, 1, 4);
    lcd->addWidget(lblSize_, 2, 0);
    lcd->addWidget(buttons_.value("cmdFont"), 2, 1);
    lcd->addWidget(buttons_.value("cmdMinus"), 2, 2);
    lcd->addWidget(buttons_.value("cmdPlus"), 2, 3);
    auto* slots = new QHBoxLayout(frames_.value("fraLanguage"));
    for (const Caption& c : kSlots) {
        slots->addWidget(buttons_.value(c.name));
    }
    auto* commands = new QHBoxLayout;
    for (const char* name : {"cmdOpen", "cmdAdd", "cmdGenerateAll", "cmdClose"}) {
        commands->addWidget(buttons_.value(name));
    }
    grid->addWidget(frames_.value("fraTranslation"), 0, 0);
    grid->addWidget(txtPath_, 1, 0);
    grid->addWidget(frames_.value("fraLcd"), 2, 0);
    grid->addWidget(frames_.value("fraLanguage"), 3, 0);
    grid->addLayout(commands, 4, 0);
    const bool service = session_.ServiceMode || session_.FactoryMode;
    // Service mode is wider, 10215 / 15 = 681 pixels against 8025 / 15 = 535; both modes are 7605
    // / 15 = 507 pixels high.
    resize(qRound((service ? 10215 : 8025) / kTwipsPerPixel), qRound(7605 / kTwipsPerPixel));
    if (parentWidget()) {
        // Centres the dialog horizontally over its parent and keeps the current y.
        move(parentWidget()->geometry().center().x() - width() / 2, y());
    }
}

void frmTxt2bmp::applyTexts() {
    setWindowTitle(textOf(session_, {"", "Text to bitmap", "Txt2bmp_009"}));
    for (const Caption& c : kButtons) {
        buttons_.value(c.name)->setText(textOf(session_, c));
    }
    for (const Caption& c : kSlots) {
        buttons_.value(c.name)->setText(textOf(session_, c));
    }
    for (const Caption& c : kLabels) {
        labels_.value(c.name)->setText(textOf(session_, c));
    }
    for (const Caption& c : kFrames) {
        // frames_ holds QWidget pointers, but buildControls creates each of them as a QGroupBox,
        // which makes the cast valid.
        static_cast<QGroupBox*>(frames_.value(c.name))->setTitle(textOf(session_, c));
    }
}

void frmTxt2bmp::fillLists() {
    // The selected row is remembered before the lists are cleared and restored in both lists
    // afterwards; -1, meaning no selection, is not restored.
    const int keep = list2_->listIndex();
    list2_->Clear();
    List1_->Clear();
    // Row i of list2_ shows "Tx" plus the translated entry's number, its text, and the English
    // text read back from List1_ row i; for Number 12 the first column reads Tx12.
    for (const clsNationalText& e : document_.English()) {
        List1_->addItem(e.Value, false);
    }
    const NationalTexts& translated = document_.Translated();
    for (int i = 0; i < translated.size(); ++i) {
        list2_->addItem("Tx" + QString::number(translated[i].Number), false);
        list2_->insertSubItem(translated[i].Value, 1, i, false);
        list2_->insertSubItem(List1_->list(i, 0), 2, i, false);
    }
    list2_->Refresh();
    List1_->Refresh();
    if (keep >= 0) {
        list2_->setListIndex(keep);
        List1_->setListIndex(keep);
    }
}

void frmTxt2bmp::OpenFile() {
    const QString path = chooseTranslation ? chooseTranslation() : QString();
    // A cancelled chooser gives an empty path, and a failed load returns too, leaving the lists,
    // the font and the buttons as they were.
    if (path.isEmpty() || !document_.OpenTranslation(path)) {
        return;
    }
    // The new translation may name a different target font, so it is applied before SelectRow
    // renders the first row.
    applyTargetFont();
    list2_->Clear();
    fillLists();
    buttons_.value("cmdAdd")->setEnabled(true);
    buttons_.value("cmdGenerateAll")->setEnabled(true);
    SelectRow(0);
}

void frmTxt2bmp::SelectRow(int row) {
    if (row < 0) {
        return;
    }
    list2_->setListIndex(row);
    List1_->setListIndex(row);
    // List1_ takes list2_'s scroll position so the English and the translated rows stay side by
    // side.
    List1_->setScrollVal(list2_->ScrollVal());
    // A row past the translated texts only moves the selection; the editor keeps its text.
    if (row < document_.Translated().size()) {
        txtUnicode_->setText(document_.Translated()[row].Value);
        txtPreview_->setText(txtUnicode_->text());
        render();
    }
}

void frmTxt2bmp::render() {
    const QString text = txtPreview_->text();
    // Empty text leaves bitmap_ and the LCD showing the previous rendering.
    if (text.isEmpty()) {
        return;
    }
    bitmap_ = GlyphBitmap(RenderTextColumns(text, renderFont_));
    display_.fill(Qt::white);
    // Only pixels that are set in the glyph are painted black on the freshly whitened image.
    for (int x = 0; x < GlyphWidth(bitmap_); ++x) {
        for (int y = 0; y < kGlyphRows; ++y) {
            if (GlyphPixel(bitmap_, x, y)) {
                display_.setPixel(x, y, qRgb(0, 0, 0));
            }
        }
    }
    // The image is scaled to the fixed label size, which enlarges it kCellPixels times.
    lcd_->setPixmap(QPixmap::fromImage(display_.scaled(lcd_->size())));
    lblSize_->setText(sizeText());
}

QString frmTxt2bmp::sizeText() const {
    // Height in use comes first, then width: a glyph 14 rows high and 40 columns wide reads "14 x
    // 40".
    return QString("%1 x %2").arg(GlyphHeightInUse(bitmap_)).arg(GlyphWidth(bitmap_));
}

void frmTxt2bmp::AddToFile() {
    const int row = list2_->listIndex();
    const QString text = txtUnicode_->text();
    // Re-renders from the editor so that bitmap_ matches the text being saved, not what the
    // preview last drew.
    txtPreview_->setText(text);
    render();
    // An empty text is saved with an empty glyph, because render returns early on empty text and
    // bitmap_ would still hold the previous text's bitmap.
    const QByteArray glyph = text.isEmpty() ? QByteArray() : bitmap_;
    document_.AddToFile(row, text, glyph);
    fillLists();
    txtPath_->setText(document_.GlyphPath());
}

void frmTxt2bmp::GenerateAll() {
    // Each row goes through the same select, render and save path as a manual add, in list order;
    // fillLists inside AddToFile restores the selection each time.
    for (int row = 0; row < list2_->count(); ++row) {
        SelectRow(row);
        AddToFile();
    }
}

// The target's font when the system has it, else the shipped Unicode font.
void frmTxt2bmp::applyTargetFont() {
    const QString family = document_.Target().fontName;
    // When the target names no font, the current font is left as it is.
    if (family.isEmpty()) {
        return;
    }
    QFont font = renderFont_;
    font.setFamily(QFontDatabase::hasFamily(family) ? family
                                                    : ShippedFontFamily(session_.InstallFolder));
    applyFont(font);
}

// Keeps the editor, the preview and the rendering in one font, then re-renders so the LCD shows
// the change.
void frmTxt2bmp::applyFont(const QFont& font) {
    renderFont_ = font;
    txtUnicode_->setFont(font);
    txtPreview_->setFont(font);
    render();
}

void frmTxt2bmp::onFont() {
    QFont font = renderFont_;
    if (chooseFont && chooseFont(font)) {
        applyFont(font);
    }
}

void frmTxt2bmp::ChangeFontSize(int step) {
    QFont font = renderFont_;
    // The size never drops below 1 point, so "-" at size 1 leaves it at 1.
    font.setPointSize(qMax(1, font.pointSize() + step));
    applyFont(font);
}

void frmTxt2bmp::SelectLanguageSlot(int slot) {
    // Sends the slot index 0 to 4 to the instrument as a byte; the dialog itself does not change.
    SelectMenuLanguage(session_.link, static_cast<quint8>(slot));
}
