/*
 * A settings page that picks either the database file or a server URL. The URL field and test
 * button follow the server radio button. typedServer parses the field and writes any refusal into
 * the result label; testConnection and apply both go through it. changed compares the page with
 * the session's current database without showing anything.
 */
#include "app/DatabasePage.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "database/DatabaseStatus.h"
#include "database/DatabaseUrl.h"
#include "session/DatabaseChoice.h"
#include "session/Session.h"

DatabasePage::DatabasePage(Session& session, QWidget* parent)
    : QWidget(parent),
      session_(session),
      file_(new QRadioButton(this)),
      server_(new QRadioButton(this)),
      url_(new QLineEdit(this)),
      test_(new QPushButton(this)),
      result_(new QLabel(this)),
      note_(new QLabel(this)) {
    setObjectName(QStringLiteral("databasePage"));
    url_->setObjectName(QStringLiteral("txtDatabaseUrl"));
    url_->setPlaceholderText(QStringLiteral("postgresql://USER@HOST/DBNAME"));
    // The field starts with the current database's display form, whichever kind it is.
    url_->setText(session.Database.display());
    result_->setObjectName(QStringLiteral("lblDatabaseTest"));
    result_->setWordWrap(true);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    note_->setWordWrap(true);
    (session.Database.embedded() ? file_ : server_)->setChecked(true);
    // These are set once here for the starting choice; the two connections below keep them in step
    // afterwards.
    url_->setEnabled(server_->isChecked());
    test_->setEnabled(server_->isChecked());

    auto* layout = new QVBoxLayout(this);
    for (QWidget* widget : {static_cast<QWidget*>(file_), static_cast<QWidget*>(server_),
                            static_cast<QWidget*>(url_), static_cast<QWidget*>(test_),
                            static_cast<QWidget*>(result_), static_cast<QWidget*>(note_)}) {
        layout->addWidget(widget);
    }
    layout->addStretch();
    connect(server_, &QRadioButton::toggled, url_, &QWidget::setEnabled);
    connect(server_, &QRadioButton::toggled, test_, &QWidget::setEnabled);
    connect(test_, &QPushButton::clicked, this, &DatabasePage::testConnection);
    applyTexts();
}

void DatabasePage::applyTexts() {
    file_->setText(session_.Texts["TxtDb_002"]);
    server_->setText(session_.Texts["TxtDb_003"]);
    test_->setText(session_.Texts["TxtDb_004"]);
    note_->setText(session_.Texts["TxtDb_005"]);
}

std::optional<DatabaseUrl> DatabasePage::typedServer() {
    const ParsedDatabaseUrl parsed = ParseDatabaseUrl(url_->text());
    // A URL that parses but names the embedded file is refused too, with TxtDb_006 instead of the
    // parser's error.
    if (parsed.ok() && !parsed.url.embedded()) {
        return parsed.url;
    }
    result_->setText(parsed.ok() ? session_.Texts["TxtDb_006"] : parsed.error);
    return std::nullopt;
}

void DatabasePage::testConnection() {
    const std::optional<DatabaseUrl> server = typedServer();
    if (!server) {
        return;
    }
    result_->setText(session_.Texts["TxtDb_007"]);
    // CheckServer is called synchronously, with the wait cursor shown for exactly its duration.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ServerCheck check = CheckServer(*server);
    QApplication::restoreOverrideCursor();
    result_->setText(check.text);
}

bool DatabasePage::changed() const {
    if (!server_->isChecked()) {
        // With the file chosen, the page counts as changed only when the session currently uses a
        // server.
        return !session_.Database.embedded();
    }
    const ParsedDatabaseUrl parsed = ParseDatabaseUrl(url_->text());
    // An unparsable URL counts as a change.
    return !parsed.ok() || !(parsed.url == session_.Database);
}

bool DatabasePage::apply() {
    // With the file chosen, the default DatabaseUrl is applied. With the server chosen, a refused
    // URL leaves nothing, and apply returns false without calling UseDatabase.
    std::optional<DatabaseUrl> chosen = DatabaseUrl();
    if (server_->isChecked()) {
        chosen = typedServer();
    }
    return chosen && UseDatabase(session_, *chosen);
}
