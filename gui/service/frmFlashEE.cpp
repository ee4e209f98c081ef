/*
 * A dialog for the instrument's Flash-EEPROM image, which is held in session_.FlashImage. The
 * image can be read from the instrument, loaded from a .bin file, saved to one, and sent back.
 * Each capture pads the image with zero bytes to two more than the memory size, while saving and
 * sending pass only the first RozmiarPamieci_ bytes. holdsImage_ turns true after a successful
 * read or load, and sending stays disabled until then and outside service mode.
 */
#include "service/frmFlashEE.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "controls/NamedWidgets.h"
#include "service/FlashImage.h"
#include "service/FlashUpload.h"
#include "session/Session.h"

namespace {

struct Caption {
    const char* name;
    const char* text;
    const char* key;
};
// Each caption pairs a widget name with an English text that is used when the dictionary key gives
// an empty string.
const Caption kLabels[] = {{"Label1", "Analyzer Flash-EEPROM contents  read .", "TxtFEE_003"},
                           {"Label2", "Memory contents  read .", "TxtFEE_002"}};
const Caption kButtons[] = {{"Command4", "Send to analyzer", "TxtCal_013"},
                            {"Command3", "Read from file", "TxtFEE_004"},
                            {"Command2", "Save to file", "TxtFEE_005"},
                            {"Command5", "Close", "Txt_Close"}};

}  // namespace

frmFlashEE::frmFlashEE(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), RozmiarPamieci_(FlashMemorySize(session.instrument)) {
    setObjectName("frmFlashEE");
    // The file choosers are kept in members rather than called directly, so whatever is assigned
    // there decides where paths come from; these defaults open the standard Qt dialogs.
    chooseSaveFile = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(this, QString(), suggested, " (*.bin)");
    };
    chooseOpenFile = [this](const QString& suggested) {
        return QFileDialog::getOpenFileName(this, QString(), suggested, "Flash EE Files (*.bin)");
    };
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 2; ++i) {
        QLabel* label = MakeNamed(labels_, kLabels[i].name, kLabels[i].text, this);
        label->setWordWrap(true);
        grid->addWidget(label, i, 0, 1, 4);
    }
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(MakeNamed(buttons_, kButtons[i].name, kButtons[i].text, this), 2, i);
    }
    buttons_["Command5"]->setDefault(true);
    connect(buttons_["Command4"], &QPushButton::clicked, this, &frmFlashEE::SendToAnalyzer);
    connect(buttons_["Command3"], &QPushButton::clicked, this, &frmFlashEE::ReadFromFile);
    connect(buttons_["Command2"], &QPushButton::clicked, this, &frmFlashEE::SaveToFile);
    connect(buttons_["Command5"], &QPushButton::clicked, this, &QDialog::reject);
    applyTexts();
    enableSend();
}

// An image neither read nor loaded is all zeros: sending it would wipe the
// instrument's settings and calibration.
void frmFlashEE::enableSend() {
    buttons_["Command4"]->setEnabled(session_.ServiceMode && holdsImage_);
}

void frmFlashEE::applyTexts() {
    TextDictionary& t = session_.Texts;
    const auto text = [&t](const Caption& c) {
        const QString value = t[c.key];
        return value.isEmpty() ? QString::fromUtf8(c.text) : value;
    };
    // The title has no widget, so its caption uses an empty name and only the text lookup matters.
    setWindowTitle(text({"", "Flash EEPROM data memory", "TxtFEE_001"}));
    for (const Caption& c : kLabels) {
        labels_[c.name]->setText(text(c));
    }
    for (const Caption& c : kButtons) {
        buttons_[c.name]->setText(text(c));
    }
}

void frmFlashEE::CzytajFlashEE() {
    labels_["Label1"]->clear();
    labels_["Label2"]->clear();
    session_.frontend.setBusy(true);
    // Qualified with :: to call the free reading function rather than this member of the same
    // name; the busy flag is set only around that call.
    const auto image = ::CzytajFlashEE(session_);
    session_.frontend.setBusy(false);
    // A failed read leaves FlashImage and holdsImage_ as they were.
    if (!image) {
        labels_["Label1"]->setText(session_.Texts["TxtMemApp_003"]);
        return;
    }
    // leftJustified pads but never cuts: with a memory size of 4096, a 100-byte read becomes 4098
    // bytes, and a longer one is kept whole.
    session_.FlashImage = image->leftJustified(RozmiarPamieci_ + 2, '\0');
    holdsImage_ = true;
    enableSend();
    labels_["Label1"]->setText(session_.Texts["TxtMemApp_004"]);
}

void frmFlashEE::SaveToFile() {
    labels_["Label2"]->clear();
    const QString path =
        chooseSaveFile(session_.DataFolder + "/" + session_.instrument.serialPrefix +
                       session_.instrument.serialNumber + "_FlashEE.bin");
    if (path.isEmpty()) {
        return;
    }
    // Only the first RozmiarPamieci_ bytes are written, and the label shows the path only when the
    // save reports success.
    if (SaveFlashFile(session_, path, session_.FlashImage.left(RozmiarPamieci_))) {
        labels_["Label2"]->setText(path);
    }
}

void frmFlashEE::ReadFromFile() {
    const QString path = chooseOpenFile(session_.DataFolder + "/FlashEE.bin");
    if (path.isEmpty()) {
        return;
    }
    // LoadFlashFile gets the memory size. A cancelled dialog or a failed load leaves the current
    // image and the send button unchanged.
    if (const auto image = LoadFlashFile(session_, path, RozmiarPamieci_)) {
        session_.FlashImage = image->leftJustified(RozmiarPamieci_ + 2, '\0');
        labels_["Label1"]->setText(path + " ");
        labels_["Label2"]->clear();
        holdsImage_ = true;
        enableSend();
    }
}

void frmFlashEE::SendToAnalyzer() {
    // Nothing is sent unless the user confirms.
    if (ConfirmFlashUpload(session_)) {
        SendFlashImage(session_, session_.FlashImage.left(RozmiarPamieci_));
    }
}
