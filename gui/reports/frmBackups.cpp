/*
 * Lists the database backups in a read-only, single-selection table and restores the chosen one
 * after a confirmation. fill rebuilds backups_ and the rows together, so a row index is also an
 * index into backups_. RestoreSelected relies on that, and the dialog accepts only when it returns
 * true.
 */
#include "reports/frmBackups.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/Frontend.h"
#include "session/Session.h"

frmBackups::frmBackups(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setWindowTitle(session_.Texts["TxtSafe_004"]);
    list_ = new QTableWidget(0, 3, this);
    list_->setHorizontalHeaderLabels({session_.Texts["TxtSafe_005"], session_.Texts["TxtSafe_006"],
                                      session_.Texts["TxtSafe_007"]});
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->verticalHeader()->hide();

    auto* buttons = new QDialogButtonBox(this);
    restore_ = buttons->addButton(session_.Texts["TxtSafe_008"], QDialogButtonBox::ActionRole);
    buttons->addButton(session_.Texts["Txt_Close"], QDialogButtonBox::RejectRole);
    connect(restore_, &QPushButton::clicked, this, [this] {
        if (RestoreSelected()) {
            accept();
        }
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double-click presses the restore button, so it goes through the same confirmation.
    connect(list_, &QTableWidget::cellDoubleClicked, restore_, &QPushButton::click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(560, 360);
    fill();
}

void frmBackups::fill() {
    backups_ = ListBackups(session_);
    list_->setRowCount(static_cast<int>(backups_.size()));
    const QLocale locale;
    for (int row = 0; row < backups_.size(); ++row) {
        const BackupInfo& b = backups_[row];
        // A negative count is shown as a text instead of a number.
        const QString reports =
            b.reports < 0 ? session_.Texts["TxtSafe_012"] : QString::number(b.reports);
        list_->setItem(row, 0, new QTableWidgetItem(locale.toString(b.made, QLocale::ShortFormat)));
        list_->setItem(row, 1, new QTableWidgetItem(reports));
        list_->setItem(row, 2, new QTableWidgetItem(QFileInfo(b.path).fileName()));
    }
    // The first row starts selected, and restore stays disabled while the list is empty.
    if (!backups_.isEmpty()) {
        list_->selectRow(0);
    }
    restore_->setEnabled(!backups_.isEmpty());
}

bool frmBackups::RestoreSelected() {
    const int row = list_->currentRow();
    // No current row (-1) or a stale one gives false without asking anything.
    if (row < 0 || row >= backups_.size()) {
        return false;
    }
    const QString when = list_->item(row, 0)->text();
    // The question defaults to No; any answer but Yes leaves everything as it was.
    if (session_.frontend.ask(session_.Texts["TxtSafe_009"].arg(when), windowTitle(),
                              MessageButtons::YesNo, MessageIcon::Question,
                              MessageAnswer::No) != MessageAnswer::Yes) {
        return false;
    }
    QString error;
    if (!RestoreBackup(session_, backups_[row].path, &error)) {
        session_.frontend.showMessage(session_.Texts["TxtSafe_011"] + "\r\n" + error, windowTitle(),
                                      MessageIcon::Critical);
        // After a failed restore the list is read again, so it matches the backups as they now
        // are.
        fill();
        return false;
    }
    session_.frontend.showMessage(session_.Texts["TxtSafe_010"].arg(when), windowTitle(),
                                  MessageIcon::Information);
    return true;
}
