/*
 * Syncs the local database with a server given by URL and shows the outcome in the dialog. start
 * parses the URL and refuses embedded databases. It then calls SyncToServer with a callback that
 * moves the progress bar and lets the window repaint. The URL is saved with SaveSyncServer only
 * after a successful run, and the field starts from LastSyncServer.
 */
#include "reports/frmSync.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "database/DatabaseUrl.h"
#include "records/CompanySync.h"
#include "session/DatabaseChoice.h"
#include "session/Session.h"

namespace {

QString summaryText(Session& session, const SyncSummary& summary) {
    QStringList lines = {
        session.Texts["TxtDb_012"].arg(summary.reportsSent).arg(summary.reportsOnServer),
        session.Texts["TxtDb_013"].arg(summary.customersSent).arg(summary.customersTaken),
        session.Texts["TxtDb_014"].arg(summary.fuelsTaken)};
    for (const SyncOverwrite& o : summary.overwritten) {
        // An entry whose overwritten side is "local" gets TxtDb_015, and any other value gets
        // TxtDb_016, each filled with the customer number.
        const bool laptops = o.overwritten == QLatin1String("local");
        lines.append(session.Texts[laptops ? "TxtDb_015" : "TxtDb_016"].arg(o.customerNo));
    }
    return lines.join('\n');
}

}  // namespace

frmSync::frmSync(Session& session, QWidget* parent)
    : QDialog(parent),
      session_(session),
      url_(new QLineEdit(this)),
      progress_(new QProgressBar(this)),
      start_(new QPushButton(session.Texts["TxtDb_010"], this)),
      result_(new QLabel(this)) {
    setObjectName(QStringLiteral("frmSync"));
    setWindowTitle(session.Texts["TxtDb_008"]);
    url_->setObjectName(QStringLiteral("txtSyncUrl"));
    url_->setPlaceholderText(QStringLiteral("postgresql://USER@HOST/DBNAME"));
    url_->setText(LastSyncServer(session));
    // A 0..1 range at value 0 shows an empty bar until the first progress callback sets the real
    // total.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    result_->setWordWrap(true);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(start_, QDialogButtonBox::ActionRole);
    start_->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(session.Texts["TxtDb_009"], this));
    layout->addWidget(url_);
    layout->addWidget(progress_);
    layout->addWidget(result_, 1);
    layout->addWidget(buttons);
    resize(480, 260);
    connect(start_, &QPushButton::clicked, this, &frmSync::start);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool frmSync::start() {
    const ParsedDatabaseUrl parsed = ParseDatabaseUrl(url_->text());
    // A parse failure shows the parser's own message; a valid URL naming an embedded database
    // shows TxtDb_006 instead.
    if (!parsed.ok() || parsed.url.embedded()) {
        result_->setText(parsed.ok() ? session_.Texts["TxtDb_006"] : parsed.error);
        return false;
    }
    // Disabled during the run. Because user input is excluded from processEvents below, only
    // repaints and other non-input events are handled while the sync works.
    start_->setEnabled(false);
    result_->setText(session_.Texts["TxtDb_011"]);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SyncSummary summary = SyncToServer(session_, parsed.url, [this](int done, int total) {
        progress_->setRange(0, total);
        progress_->setValue(done);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    QApplication::restoreOverrideCursor();
    start_->setEnabled(true);
    // After the run the bar goes back to 0..1: full on success, empty on failure.
    progress_->setRange(0, 1);
    progress_->setValue(summary.ok ? 1 : 0);
    result_->setText(summary.ok ? summaryText(session_, summary) : summary.error);
    if (summary.ok) {
        SaveSyncServer(session_, parsed.url);
    }
    return summary.ok;
}
