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
      file_(new QRadioButton(QStringLiteral("qb70.db in the data folder"), this)),
      server_(new QRadioButton(QStringLiteral("A company server (PostgreSQL):"), this)),
      url_(new QLineEdit(this)),
      test_(new QPushButton(QStringLiteral("Test connection"), this)),
      result_(new QLabel(this)) {
    setObjectName(QStringLiteral("databasePage"));
    url_->setObjectName(QStringLiteral("txtDatabaseUrl"));
    url_->setPlaceholderText(QStringLiteral("postgresql://USER@HOST/DBNAME"));
    url_->setText(session.Database.display());
    result_->setObjectName(QStringLiteral("lblDatabaseTest"));
    result_->setWordWrap(true);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* note = new QLabel(
        QStringLiteral("A password is never stored: it comes from the PostgreSQL password file "
                       "or PGPASSWORD."),
        this);
    note->setWordWrap(true);
    (session.Database.embedded() ? file_ : server_)->setChecked(true);
    url_->setEnabled(server_->isChecked());
    test_->setEnabled(server_->isChecked());

    auto* layout = new QVBoxLayout(this);
    for (QWidget* widget : {static_cast<QWidget*>(file_), static_cast<QWidget*>(server_),
                            static_cast<QWidget*>(url_), static_cast<QWidget*>(test_),
                            static_cast<QWidget*>(result_), static_cast<QWidget*>(note)}) {
        layout->addWidget(widget);
    }
    layout->addStretch();
    connect(server_, &QRadioButton::toggled, url_, &QWidget::setEnabled);
    connect(server_, &QRadioButton::toggled, test_, &QWidget::setEnabled);
    connect(test_, &QPushButton::clicked, this, &DatabasePage::testConnection);
}

QString DatabasePage::chosenUrl() const {
    return server_->isChecked() ? url_->text().trimmed() : QString();
}

void DatabasePage::testConnection() {
    const ParsedDatabaseUrl parsed = ParseDatabaseUrl(url_->text());
    if (!parsed.ok() || parsed.url.embedded()) {
        result_->setText(parsed.ok() ? QStringLiteral("Type the server's URL first.")
                                     : parsed.error);
        return;
    }
    result_->setText(QStringLiteral("Connecting..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ServerCheck check = CheckServer(parsed.url);
    QApplication::restoreOverrideCursor();
    result_->setText(check.text);
}

bool DatabasePage::changed() const {
    const ParsedDatabaseUrl parsed = ParseDatabaseUrl(chosenUrl());
    return !parsed.ok() || !(parsed.url == session_.Database);
}

bool DatabasePage::apply() {
    const ParsedDatabaseUrl parsed = ParseDatabaseUrl(chosenUrl());
    if (!parsed.ok() || (server_->isChecked() && parsed.url.embedded())) {
        result_->setText(parsed.ok() ? QStringLiteral("Type the server's URL first.")
                                     : parsed.error);
        return false;
    }
    if (!SaveDatabaseChoice(session_, chosenUrl())) {
        return false;
    }
    session_.Database = parsed.url;
    return true;
}
