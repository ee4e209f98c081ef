/*
 * Settings dialog with three tabs: the serial port with a link-log switch, the language list, and
 * the database page. A language choice takes effect at once: it loads the language, picks the help
 * file, retranslates this dialog, the main window and the open windows, and saves the choice. OK
 * applies the database first, then the port and log choice, connects and saves the port; the
 * dialog closes only once on-line. Close just rejects, so a language already chosen stays in
 * effect.
 */
#include "app/frmSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/AppSettings.h"
#include "app/DatabasePage.h"
#include "app/FileUtil.h"
#include "app/HelpFile.h"
#include "app/MDIGlowne.h"
#include "lang/Lang.h"
#include "link/ComPorts.h"
#include "session/Connection.h"
#include "session/PortChoice.h"
#include "session/Session.h"
#include "session/Startup.h"

namespace {

// An empty translation falls back to the built-in English text, so a missing key still leaves a
// readable label.
QString textOr(Session& session, const char* key, const char* fallback) {
    const QString text = session.Texts[key];
    return text.isEmpty() ? QString(fallback) : text;
}

QWidget* page(QGroupBox* frame, QLabel* label, QWidget* field) {
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(label);
    inner->addWidget(field);
    auto* widget = new QWidget;
    auto* outer = new QVBoxLayout(widget);
    outer->addWidget(frame);
    return widget;
}

}  // namespace

frmSettings::frmSettings(Session& session, MDIGlowne& mainWindow, QWidget* parent)
    : QDialog(parent),
      session_(session),
      main_(mainWindow),
      tabs_(new QTabWidget(this)),
      portFrame_(new QGroupBox(this)),
      languageFrame_(new QGroupBox(this)),
      portLabel_(new QLabel(this)),
      languageLabel_(new QLabel(this)),
      cboCOMM_(new QComboBox(this)),
      lstLanguage_(new QListWidget(this)),
      ok_(new QPushButton(this)),
      close_(new QPushButton(this)),
      chkLinkLog_(new QCheckBox(this)),
      database_(new DatabasePage(session, this)) {
    setObjectName("frmSettings");
    cboCOMM_->setObjectName("cboCOMM");
    lstLanguage_->setObjectName("lstLanguage");
    chkLinkLog_->setObjectName("chkLinkLog");
    tabs_->addTab(page(portFrame_, portLabel_, cboCOMM_), QString());
    // layout() is the frame layout page just created, so this call must follow page; the checkbox
    // lands under the port list.
    portFrame_->layout()->addWidget(chkLinkLog_);
    chkLinkLog_->setChecked(!session_.link.linkLogFile.isEmpty());
    tabs_->addTab(page(languageFrame_, languageLabel_, lstLanguage_), QString());
    tabs_->addTab(database_, QString());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);
    ok_->setDefault(true);
    resize(313, 280);  // 4695 x 4200 twips

    connect(ok_, &QPushButton::clicked, this, &frmSettings::confirmPort);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstLanguage_, &QListWidget::currentRowChanged, this, &frmSettings::chooseLanguage);

    fillPorts();
    fillLanguages();
    applyTexts();
}

void frmSettings::fillPorts() {
    // The port given for this run is offered even where the list lacks it.
    ListComPorts(session_, {session_.PortOption});
    cboCOMM_->addItems(session_.PortNames);
    // indexOf gives -1 when the current port is not listed, leaving nothing selected; OK then
    // rejects.
    cboCOMM_->setCurrentIndex(static_cast<int>(session_.PortNames.indexOf(session_.link.CommPort)));
}

void frmSettings::fillLanguages() {
    // clear and setCurrentRow both emit currentRowChanged; the flag stops those signals from
    // re-entering chooseLanguage.
    refilling_ = true;
    const LanguageList list = session_.Lang.FillLanguageList();
    lstLanguage_->clear();
    lstLanguage_->addItems(list.entries);
    lstLanguage_->setCurrentRow(list.entries.isEmpty() ? -1 : list.currentIndex);
    refilling_ = false;
}

void frmSettings::applyTexts() {
    setWindowTitle(textOr(session_, "frmSet_001", "Settings"));
    tabs_->setTabText(0, textOr(session_, "frmSet_002", "Port"));
    tabs_->setTabText(1, textOr(session_, "frmSet_003", "Language"));
    tabs_->setTabText(2, session_.Texts["TxtDb_001"]);
    database_->applyTexts();
    portFrame_->setTitle(textOr(session_, "frmSet_004", "Available COM ports:"));
    portLabel_->setText(textOr(session_, "frmSet_005", "COM port") + ":");
    languageFrame_->setTitle(textOr(session_, "frmSet_006", "Language:"));
    languageLabel_->setText(textOr(session_, "frmSet_007", "Language") + ":");
    chkLinkLog_->setText(session_.Texts["TxtSafe_017"]);
    ok_->setText("&OK");
    close_->setText(textOr(session_, "Txt_Close", "&Abort"));
}

void frmSettings::chooseLanguage(int row) {
    // A negative row arrives when the list empties; nothing is loaded then.
    if (refilling_ || row < 0) {
        return;
    }
    session_.frontend.setBusy(true);
    main_.setEnabled(false);
    // Both windows stay disabled while texts reload, so no click can reach a half-translated
    // window.
    setEnabled(false);
    const QString code = clsLang::CodeFromListEntry(lstLanguage_->item(row)->text());
    // Only a code with a language file becomes the marker, and the previous one is kept; otherwise
    // LanguageLoad reloads the current marker.
    if (!session_.Lang.LanguageFilePath(code).isEmpty()) {
        session_.Lang.strMarker_Prev = session_.Lang.strMarker;
        session_.Lang.strMarker = code;
    }
    session_.Lang.LanguageLoad();
    // Refilled so the entries show the loaded language; the refilling_ flag keeps this from
    // recursing.
    fillLanguages();
    ChooseHelpFile(session_);
    applyTexts();
    main_.ApplyMainTexts();
    // This dialog is passed as the exception because applyTexts has already retranslated it.
    main_.RetranslateOpenWindows(this);
    SaveIniAlpha(session_, "Settings", "Language", session_.Lang.strMarker);
    setEnabled(true);
    main_.setEnabled(true);
    session_.frontend.setBusy(false);
}

// The log starts when the port is next opened, so a running command is not
// cut in two.
void frmSettings::saveLinkLog() {
    const bool on = chkLinkLog_->isChecked();
    // The state is unchanged when the box matches whether a log file is set: for example, checked
    // with a file already set returns with nothing saved.
    if (on == !session_.link.linkLogFile.isEmpty()) {
        return;
    }
    SaveIniAlpha(session_, "Settings", "LinkLog", on ? "1" : "0");
    session_.link.linkLogFile = on ? ChooseLinkLogFile(session_, {}) : QString();
}

// A refused URL keeps the dialog open on its page, so nothing typed is lost.
bool frmSettings::applyDatabase() {
    if (!database_->changed()) {
        return true;
    }
    // Only a changed page is applied; a page that is unchanged returns true without calling apply.
    if (!database_->apply()) {
        tabs_->setCurrentWidget(database_);
        return false;
    }
    main_.ShowDatabaseInUse();
    return true;
}

void frmSettings::confirmPort() {
    if (!applyDatabase()) {
        return;
    }
    if (cboCOMM_->currentIndex() < 0) {
        // Rejects with no port selected, though any database change was already applied.
        reject();
        return;
    }
    session_.link.CommPort = cboCOMM_->currentText();
    saveLinkLog();
    session_.frontend.setStatus(PanelPort, PortPanelText(session_.link.CommPort));
    Connect(session_);
    // A port given on the command line is for that run only; a different
    // entry chosen here is the user's new choice.
    if (session_.link.CommPort != session_.PortOption) {
        SaveIniAlpha(session_, "Settings", "comm", session_.link.CommPort);
    }
    // When the connection fails, the dialog stays open so another port can be picked.
    if (session_.IsOnline) {
        accept();
    }
}
