/*
 * Edits the service company's details and the operator's short name. buildControls creates one
 * line edit per kBoxes entry plus the short-name edit, and keeps every widget in name-keyed
 * hashes. applyTexts sets the translated captions. fill loads the company fields from
 * session_.UserInfo and, only when online, the short name from the instrument. Ok saves the
 * company fields first, then writes the short name when online, and keeps the dialog open if that
 * write fails.
 */
#include "settings/frmUser.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AppSettings.h"
#include "app/UserInfo.h"
#include "session/Session.h"
#include "settings/OperatorName.h"

namespace {

// The company boxes in the order of UserInfoRecord::kFields.
struct Box {
    const char* name;
    const char* caption;
    const char* key;
};
// applyTexts leaves the trailing colon off only the entry whose key is TxtKlientBaz_002.
const Box kBoxes[] = {{"txtOrganization", "Organization", "TxtKlientBaz_002"},
                      {"txtFName", "First name", "TxtKlient_013"},
                      {"txtLastName", "Last name", "TxtKlient_012"},
                      {"txtPhone", "Phone", "TxtKlient_009"},
                      {"txtFax", "Fax", "TxtKlient_007"},
                      {"txtCity", "City", "TxtKlient_010"},
                      {"txtZipCode", "Zip code", "TxtKlient_008"},
                      {"txtAddress", "Address", "TxtKlient_004"}};

}  // namespace

// The order matters: applyTexts and fill look widgets up in the hashes that buildControls fills,
// and a name not yet inserted would give a null pointer.
frmUser::frmUser(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName("frmUser");
    buildControls();
    applyTexts();
    fill();
}

void frmUser::buildControls() {
    auto* company = new QGroupBox("Operator", this);
    company->setObjectName("fraOperator");
    groups_.insert("fraOperator", company);
    auto* form = new QFormLayout(company);
    // Index i pairs kBoxes[i] with UserInfoRecord::kFields[i], so both must have at least eight
    // entries in the same order. Each edit's maximum length is that field's width.
    for (int i = 0; i < 8; ++i) {
        auto* label = new QLabel(kBoxes[i].caption, company);
        auto* edit = new QLineEdit(company);
        edit->setObjectName(kBoxes[i].name);
        edit->setMaxLength(UserInfoRecord::kFields[i].width);
        labels_.insert(kBoxes[i].name, label);
        edits_.insert(kBoxes[i].name, edit);
        form->addRow(label, edit);
    }
    // The two notes get their text only from the dictionary, with no built-in fallback, so an
    // empty entry leaves them blank.
    auto* pcNote = new QLabel(company);
    pcNote->setObjectName("lblComputerNote");
    pcNote->setWordWrap(true);
    labels_.insert("lblComputerNote", pcNote);
    form->addRow(pcNote);

    auto* device = new QGroupBox("Operator Device - Dozoro", this);
    device->setObjectName("fraDevice");
    groups_.insert("fraDevice", device);
    auto* deviceForm = new QFormLayout(device);
    auto* shortLabel = new QLabel("Short name:", device);
    labels_.insert("lblShortName", shortLabel);
    auto* shortName = new QLineEdit(device);
    shortName->setObjectName("txtShortName");
    // Input is capped at kOperatorNameLength characters.
    shortName->setMaxLength(kOperatorNameLength);
    shortName->setFont(QFont("Courier New"));
    edits_.insert("txtShortName", shortName);
    deviceForm->addRow(shortLabel, shortName);
    auto* deviceNote = new QLabel(device);
    deviceNote->setObjectName("lblDeviceNote");
    deviceNote->setWordWrap(true);
    labels_.insert("lblDeviceNote", deviceNote);
    deviceForm->addRow(deviceNote);

    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, const char*> kButtons[] = {{"cmdOK", "OK"},
                                                            {"cmdCancel", "Cancel"}};
    for (const auto& [name, caption] : kButtons) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        buttons_.insert(name, button);
        buttons->addWidget(button);
    }
    // OK is the default button, so pressing Enter runs Ok.
    buttons_.value("cmdOK")->setDefault(true);
    connect(buttons_.value("cmdOK"), &QPushButton::clicked, this, &frmUser::Ok);
    connect(buttons_.value("cmdCancel"), &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(company);
    layout->addWidget(device);
    layout->addLayout(buttons);
}

void frmUser::applyTexts() {
    TextDictionary& t = session_.Texts;
    // A non-empty dictionary text wins; otherwise the given fallback is used.
    const auto text = [&t](const char* key, const QString& fallback) {
        const QString value = t[key];
        return value.isEmpty() ? fallback : value;
    };
    setWindowTitle(text("TxtPrev_010", "User Information"));
    groups_.value("fraOperator")->setTitle(text("TxtUser_001", "Operator"));
    groups_.value("fraDevice")->setTitle(text("TxtUser_002", "Operator Device - Dozoro"));
    for (const Box& b : kBoxes) {
        // Example: First name with an empty dictionary entry becomes "First name:", while
        // Organization stays without a colon.
        const bool colon = QLatin1String(b.key) != QLatin1String("TxtKlientBaz_002");
        labels_.value(b.name)->setText(text(b.key, b.caption) + (colon ? ":" : ""));
    }
    labels_.value("lblComputerNote")->setText(t["TxtUser_004"]);
    labels_.value("lblShortName")->setText(text("TxtUser_003", "Short name") + ":");
    labels_.value("lblDeviceNote")->setText(t["TxtUser_005"]);
    buttons_.value("cmdCancel")->setText(text("TxtCol_003", "Cancel"));
    buttons_.value("cmdOK")->setText(text("TxtCol_004", "OK"));
}

void frmUser::fill() {
    for (int i = 0; i < 8; ++i) {
        // Leading and trailing spaces in the stored values are not shown in the edits.
        edits_.value(kBoxes[i].name)
            ->setText((session_.UserInfo.*UserInfoRecord::kFields[i].member).trimmed());
    }
    const bool online = session_.IsOnline;
    // Offline, the edit shows "---" and the group is disabled below; online, a failed read leaves
    // it empty.
    QString shortName = QStringLiteral("---");
    if (online) {
        shortName = ReadOperatorName(session_).value_or(QString());
    }
    edits_.value("txtShortName")->setText(shortName);
    groups_.value("fraDevice")->setEnabled(session_.IsOnline);
}

void frmUser::Ok() {
    QStringList texts;
    for (const Box& b : kBoxes) {
        // Collected in kBoxes order, which is the order SaveUserInfo receives them in.
        texts << edits_.value(b.name)->text();
    }
    // The company data is saved even if the short-name write below fails. Nothing is written to
    // the instrument while offline.
    SaveUserInfo(session_, texts);
    if (session_.IsOnline && !WriteOperatorName(session_, edits_.value("txtShortName")->text())) {
        session_.frontend.showMessage(session_.Texts["TxtBar_002"], windowTitle(),
                                      MessageIcon::Critical);
        // Returning without accept keeps the dialog open, so the user can retry or cancel.
        return;
    }
    accept();
}
