/*
 * Sends a chosen language source to the instrument, and loads or removes an Asian character set,
 * on two tabs. The constructor builds the widgets from the caption tables and lets applyTexts
 * replace each fallback caption with the dictionary's text. It then calls ReadLanguageState, which
 * reads the instrument's state into state_, finds the sources into rows_ and fills the list.
 * sending_ marks a send in progress; while it is set, SendLanguage and closing the window return
 * at once.
 */
#include "service/frmLanguage.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/NamedWidgets.h"
#include "service/AsianSet.h"
#include "session/Session.h"

namespace {

// Object name, UTF-8 fallback caption and dictionary key of one widget; applyTexts uses the
// fallback only when the key's text is empty.
struct Caption {
    const char* name;
    const char* text;
    const char* key;
};

const Caption kLabels[] = {
    {"Label1", "Wybierz plik językowy:", "TxtLan_002"},
    {"Label2", " ! - język modyfikowany (nadpisywany)", "TxtLan_004"},
    {"Label3", " * - języki wpisane na stałe do urządzenia", "TxtLan_005"},
    {"lblAsianInfo", "Load a character set from a glyph file (*.src):", "TxtLan_030"}};
const Caption kButtons[] = {{"cmdSend", "Wyślij do analizatora", "TxtCal_013"},
                            {"cmdClose", "Zamknij", "Txt_Close"},
                            {"cmdLoadAsian", "Load Asian language", "TxtLan_032"},
                            {"cmdDelete", "Usuń", "TxtLan_031"},
                            {"cmdEdit", "Edit", "TxtLan_033"}};
const Caption kFrames[] = {{"Frame1", "Opis", "TxtLan_003"},
                           {"Frame2", "Currently loaded Asian language", "TxtLan_029"}};

}  // namespace

frmLanguage::frmLanguage(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName("frmLanguage");
    for (const Caption& c : kLabels) {
        MakeNamed(labels_, c.name, QString::fromUtf8(c.text), this)->setWordWrap(true);
    }
    MakeNamed(labels_, "lblAsianName", QString(), this);
    for (const Caption& c : kButtons) {
        MakeNamed(buttons_, c.name, QString::fromUtf8(c.text), this);
    }
    for (const Caption& c : kFrames) {
        MakeNamed(frames_, c.name, QString::fromUtf8(c.text), this);
    }
    chooseGlyphFile = [this](const QString& folder) {
        return QFileDialog::getOpenFileName(this, QString(), folder, " (*.src)");
    };
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTab1");
    tabs_->addTab(languagePage(), QString());
    tabs_->addTab(asianPage(), QString());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    connect(buttons_.value("cmdSend"), &QPushButton::clicked, this, &frmLanguage::SendLanguage);
    connect(buttons_.value("cmdClose"), &QPushButton::clicked, this, &frmLanguage::reject);
    connect(buttons_.value("cmdLoadAsian"), &QPushButton::clicked, this,
            &frmLanguage::LoadAsianSet);
    connect(buttons_.value("cmdDelete"), &QPushButton::clicked, this, &frmLanguage::DeleteAsianSet);
    // Edit only emits the signal with the source folder; the window does nothing else.
    connect(buttons_.value("cmdEdit"), &QPushButton::clicked, this,
            [this] { Q_EMIT editRequested(LanguageSourceFolder(session_)); });
    applyTexts();
    ReadLanguageState();
}

QWidget* frmLanguage::languagePage() {
    auto* page = new QWidget(this);
    List1_ = new QListWidget(page);
    List1_->setObjectName("List1");
    List1_->setFont(QFont("Courier New"));
    auto* legend = new QVBoxLayout(frames_.value("Frame1"));
    legend->addWidget(labels_.value("Label2"));
    legend->addWidget(labels_.value("Label3"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(labels_.value("Label1"));
    layout->addWidget(List1_);
    layout->addWidget(frames_.value("Frame1"));
    layout->addWidget(buttons_.value("cmdSend"));
    layout->addWidget(buttons_.value("cmdClose"));
    return page;
}

QWidget* frmLanguage::asianPage() {
    auto* page = new QWidget(this);
    auto* loaded = new QVBoxLayout(frames_.value("Frame2"));
    loaded->addWidget(labels_.value("lblAsianName"));
    loaded->addWidget(buttons_.value("cmdDelete"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(frames_.value("Frame2"));
    layout->addWidget(labels_.value("lblAsianInfo"));
    layout->addWidget(buttons_.value("cmdLoadAsian"));
    layout->addWidget(buttons_.value("cmdEdit"));
    layout->addStretch();
    return page;
}

void frmLanguage::applyTexts() {
    TextDictionary& t = session_.Texts;
    const auto text = [&t](const char* key, const char* fallback) {
        const QString value = t[key];
        return value.isEmpty() ? QString::fromUtf8(fallback) : value;
    };
    setWindowTitle(text("TxtLan_001", "Język urządzenia"));
    tabs_->setTabText(0, text("TxtLan_027", "Language"));
    tabs_->setTabText(1, text("TxtLan_028", "Asian languages"));
    for (const Caption& c : kLabels) {
        labels_.value(c.name)->setText(text(c.key, c.text));
    }
    for (const Caption& c : kButtons) {
        buttons_.value(c.name)->setText(text(c.key, c.text));
    }
    for (const Caption& c : kFrames) {
        frames_.value(c.name)->setTitle(text(c.key, c.text));
    }
}

// The window is enabled again first, which undoes LoadAsianSet's disabling even when the read
// fails. On failure, state_, the list and the Asian controls keep what they showed before.
void frmLanguage::ReadLanguageState() {
    setEnabled(true);
    const auto state = ::ReadLanguageState(session_);
    if (!state) {
        return;
    }
    state_ = *state;
    QPushButton* load = buttons_.value("cmdLoadAsian");
    QPushButton* remove = buttons_.value("cmdDelete");
    load->setEnabled(state_.canHoldAsian);
    remove->setEnabled(state_.canHoldAsian);
    labels_.value("lblAsianName")
        ->setText(state_.canHoldAsian ? AsianSetName(session_, state_.asianSet)
                                      : session_.Texts["TxtLangApp_002"]);
    // Shown only when the instrument can hold an Asian set and the set number is 34 to 39; for
    // other numbers the button is hidden, even though it may still be enabled.
    remove->setVisible(state_.canHoldAsian && state_.asianSet >= 34 && state_.asianSet <= 39);
    rows_ = FindLanguageSources(session_);
    fillList();
}

// LanguageListEntries builds the entry texts and the row to select from rows_, the installed list
// and the replaceable slot number.
void frmLanguage::fillList() {
    const LanguageListing listing =
        LanguageListEntries(rows_, state_.installed, state_.replaceableNumber);
    List1_->clear();
    List1_->addItems(listing.entries);
    List1_->setCurrentRow(listing.selected);
}

// Maps the current entry's text back to its source row. With no selection, an unmatched text or a
// send already running, nothing happens.
void frmLanguage::SendLanguage() {
    const QListWidgetItem* item = List1_->currentItem();
    const int row = item ? RowForEntry(rows_, item->text()) : -1;
    if (row < 0 || sending_) {
        return;
    }
    sending_ = true;
    const bool sent = ::SendLanguage(session_, rows_.at(row), reconnect);
    sending_ = false;
    if (sent) {
        // The sent source's number becomes the replaceable slot, so the list is redrawn without
        // reading the instrument again.
        state_.replaceableNumber = quint8(rows_.at(row).number);
        fillList();
    }
}

void frmLanguage::LoadAsianSet() {
    // The dialog opens in the qb70plus subfolder of the language folder.
    const QString path = chooseGlyphFile(session_.LanguageFolder() + "/qb70plus");
    if (path.isEmpty()) {
        return;
    }
    setEnabled(false);
    ::LoadAsianSet(session_, path);
    // Enabled again whatever happened: a failed load must not leave a dead window.
    ReadLanguageState();
    setEnabled(true);
}

void frmLanguage::DeleteAsianSet() {
    if (::DeleteAsianSet(session_)) {
        ReadLanguageState();
    }
}

// Closing, by button or by Escape, is ignored while a send is running.
void frmLanguage::reject() {
    if (!sending_) {
        QDialog::reject();
    }
}
