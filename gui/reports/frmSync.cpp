#include "reports/frmSync.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AppSettings.h"
#include "database/DatabaseUrl.h"
#include "records/CompanySync.h"
#include "session/Session.h"

namespace {

// The server last sent to, kept without its password.
const QString kSection = QStringLiteral("Database");
const QString kKey = QStringLiteral("SyncUrl");

QString summaryText(const SyncSummary& summary) {
    QString text = QStringLiteral("Reports sent: %1 (the server had %2 already).\n"
                                  "Customers sent: %3, taken from the server: %4.\n"
                                  "Fuels taken from the server: %5.")
                       .arg(summary.reportsSent)
                       .arg(summary.reportsOnServer)
                       .arg(summary.customersSent)
                       .arg(summary.customersTaken)
                       .arg(summary.fuelsTaken);
    for (const SyncOverwrite& o : summary.overwritten) {
        text += QStringLiteral("\nCustomer %1: the %2 card was replaced by the newer one.")
                    .arg(o.customerNo)
                    .arg(o.overwritten == QLatin1String("local") ? "laptop's" : "server's");
    }
    return text;
}

}  // namespace

frmSync::frmSync(Session& session, QWidget* parent)
    : QDialog(parent),
      session_(session),
      url_(new QLineEdit(this)),
      progress_(new QProgressBar(this)),
      start_(new QPushButton(QStringLiteral("&Send"), this)),
      result_(new QLabel(this)) {
    setObjectName(QStringLiteral("frmSync"));
    setWindowTitle(QStringLiteral("Send to the company database"));
    url_->setObjectName(QStringLiteral("txtSyncUrl"));
    url_->setPlaceholderText(QStringLiteral("postgresql://USER@HOST/DBNAME"));
    url_->setText(ReadIni(session, kSection, kKey, QString()));
    progress_->setRange(0, 1);
    progress_->setValue(0);
    result_->setWordWrap(true);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(start_, QDialogButtonBox::ActionRole);
    start_->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Company server:"), this));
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
    if (!parsed.ok() || parsed.url.embedded()) {
        result_->setText(parsed.ok() ? QStringLiteral("Type the server's URL first.") : parsed.error);
        return false;
    }
    start_->setEnabled(false);
    result_->setText(QStringLiteral("Sending..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SyncSummary summary = SyncToServer(session_, parsed.url, [this](int done, int total) {
        progress_->setRange(0, total);
        progress_->setValue(done);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    QApplication::restoreOverrideCursor();
    start_->setEnabled(true);
    progress_->setRange(0, 1);
    progress_->setValue(summary.ok ? 1 : 0);
    result_->setText(summary.ok ? summaryText(summary) : summary.error);
    if (summary.ok) {
        SaveIniAlpha(session_, kSection, kKey, parsed.url.display());
    }
    return summary.ok;
}
