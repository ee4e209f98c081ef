/*
 * Browses the stored reports: a table over ReportBrowserModel, shaded through a proxy, with a side
 * panel showing the selected report and its customer. WypelnijSiatke is the single refill path,
 * run at start, on every filter change, after a report view or download closes and after
 * deletions. It saves the dragged widths before reloading, reapplies them after, then reselects
 * the remembered report. Selection changes feed the side panel, and closing stores the widths and
 * filter settings.
 */
#include "reports/frmRaportBaza.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "database/DatabaseBackup.h"
#include "database/DatabaseJson.h"
#include "database/ReportQueries.h"
#include "database/ReportsDatabase.h"
#include "reports/CheckDisplay.h"
#include "reports/ReadReports.h"
#include "reports/ReportBrowserSettings.h"
#include "reports/ReportExport.h"
#include "reports/ReportRecord.h"
#include "reports/ReportStore.h"
#include "reports/ReportViewData.h"
#include "reports/frmRaport.h"
#include "reports/frmRaport16.h"
#include "reports/frmRaportBaroxa.h"
#include "session/Connection.h"
#include "session/Session.h"

namespace {

// Shades the rows by their kind: the grid's only colours.
class ShadedReports : public QIdentityProxyModel {
  public:
    // The flag is held by reference and read at each paint, so the owner's flag must outlive this
    // proxy, and a change shows on the next repaint.
    ShadedReports(const bool& partial, QObject* parent)
        : QIdentityProxyModel(parent), partial_(partial) {}
    QVariant data(const QModelIndex& index, int role) const override {
        const QVariant verdict = QIdentityProxyModel::data(index, ReportBrowserModel::VerdictRole);
        // A cell that has a verdict is drawn in white on the verdict's colour, whatever the row
        // kind.
        if (verdict.isValid() && (role == Qt::BackgroundRole || role == Qt::ForegroundRole)) {
            return role == Qt::ForegroundRole
                       ? QColor(Qt::white)
                       : VerdictColour(static_cast<Verdict>(verdict.toInt()));
        }
        if (role != Qt::BackgroundRole) {
            return QIdentityProxyModel::data(index, role);
        }
        const auto kind = static_cast<ReportRowKind>(
            QIdentityProxyModel::data(index, ReportBrowserModel::KindRole).toInt());
        // Other cells are shaded by row kind. Rows of any other kind are plain light in the normal
        // mode; in partial mode their first column keeps the view's default background and the
        // rest turn grey.
        switch (kind) {
            case ReportRowKind::Incomplete:
                return QColor(210, 210, 210);
            case ReportRowKind::Member:
                return QColor(249, 249, 249);
            default:
                if (partial_) {
                    return index.column() == 0 ? QVariant() : QColor(235, 235, 235);
                }
                return QColor(249, 249, 249);
        }
    }

  private:
    const bool& partial_;
};

// Object names of the panel's value labels, taken in order by buildPanel: five for the report
// group and six for the customer group.
const char* const kPanelNames[] = {"lblDate",         "lblTime",           "lblAnalyzer",
                                   "lblAvrTime",      "lblComment",        "lblCustomerNo",
                                   "lblOrganization", "lblFirstName",      "lblLastName",
                                   "lblBoilerType",   "lblCustomerComment"};

constexpr int kDefaultColumnWidth = 1500;  // twips, what a column has until the user sizes it

// The verdict filter's entries.
const std::pair<const char*, Verdict> kVerdictChoices[] = {{"TxtCheck_037", Verdict::NotApplicable},
                                                           {"TxtCheck_039", Verdict::Advise},
                                                           {"TxtCheck_038", Verdict::Fail}};

}  // namespace

// Connections come after the boxes take their stored state, so restoring them triggers no refill;
// the one explicit fill follows.
frmRaportBaza::frmRaportBaza(Session& session, QWidget* parent)
    : QWidget(parent),
      session_(session),
      ReportColumns_(BuildReportColumns()),
      model_(new ReportBrowserModel(session, this)),
      grid_(new QTableView(this)),
      captions_(session.Texts),
      widths_(kDefaultColumnWidth) {
    setObjectName("frmRaportBaza");
    // Closing deletes the widget, after closeEvent has saved the widths and settings.
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    const ReportListMode mode = ReadBrowserSettings(session_, ReportColumns_);
    Check1_->setChecked(mode.partial);
    Check2_->setChecked(mode.incomplete);
    connect(Check1_, &QCheckBox::toggled, this, &frmRaportBaza::WypelnijSiatke);
    connect(Check2_, &QCheckBox::toggled, this, &frmRaportBaza::WypelnijSiatke);
    connect(cboVerdict_, &QComboBox::currentIndexChanged, this, &frmRaportBaza::WypelnijSiatke);
    WypelnijSiatke();
}

QLabel* frmRaportBaza::panelLabel(const QString& name) const {
    return findChild<QLabel*>(name);
}

void frmRaportBaza::buildControls() {
    grid_->setObjectName("grid");
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows scroll one at a time, which the wheel filter below relies on to move exactly one report
    // per step.
    grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->viewport()->installEventFilter(this);
    shaded_ = new ShadedReports(shadePartial_, this);
    shaded_->setSourceModel(model_);
    grid_->setModel(shaded_);
    // This is connected after setModel, because setModel gives the view a new selection model.
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmRaportBaza::onSelectionChanged);
    Check1_ = new QCheckBox(this);
    Check2_ = new QCheckBox(this);
    cboVerdict_ = new QComboBox(this);
    cboVerdict_->setObjectName("cboVerdict");
    Command1_ = new QPushButton(this);
    Command2_ = new QPushButton(this);
    btnExport_ = new QPushButton(this);
    btnExportJson_ = new QPushButton(this);
    Command4_ = new QPushButton(this);
    total_ = new QLabel(this);
    total_->setObjectName("lblTotal");

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(grid_, 1);
    auto* options = new QHBoxLayout;
    options->addWidget(Check1_);
    options->addWidget(Check2_);
    options->addWidget(lblVerdict_ = new QLabel(this));
    options->addWidget(cboVerdict_);
    options->addStretch(1);
    for (QPushButton* b : {Command1_, Command2_, btnExport_, btnExportJson_, Command4_}) {
        options->addWidget(b);
    }
    left->addLayout(options);
    layout->addLayout(left, 1);
    layout->addWidget(buildPanel());
    applyTexts();

    connect(Command1_, &QPushButton::clicked, this, &frmRaportBaza::ReadFromAnalyzer);
    connect(Command2_, &QPushButton::clicked, this, &frmRaportBaza::DeleteRecords);
    connect(btnExport_, &QPushButton::clicked, this, &frmRaportBaza::ExportTable);
    connect(btnExportJson_, &QPushButton::clicked, this, [this] { ExportWholeDatabase(session_); });
    connect(Command4_, &QPushButton::clicked, this, &QWidget::close);
    connect(grid_, &QTableView::doubleClicked, this, &frmRaportBaza::OpenSelectedReport);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &frmRaportBaza::WypelnijSiatke);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &frmRaportBaza::sortByVerdict);
    // A click in the first column of any row but the first remembers that report, and each refill
    // selects it again.
    connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == 0 && index.row() > 0) {
            remembered_ = model_->keyAt(index.row());
        }
    });
}

QWidget* frmRaportBaza::buildPanel() {
    auto* panel = new QWidget(this);
    panel->setMaximumWidth(280);
    auto* column = new QVBoxLayout(panel);
    // Row captions by key; an empty key is a row without a caption.
    const struct {
        const char* title;
        QList<const char*> rows;
    } groups[] = {
        {"TxtPar_052", {"TxtRap_001", "", "TxtPrev_009", "TxtRap_002", "TxtKlient_006"}},
        {"TxtKlient_003", {"TxtKlient_003", "", "", "", "TxtKlient_018", "TxtKlient_006"}},
    };
    int line = 0;
    // captions_ keeps each widget with its text key, so apply can set the texts again after a
    // language change; a row with an empty key gets a blank caption.
    for (const auto& group : groups) {
        auto* box = captions_.add(new QGroupBox(panel), group.title);
        auto* form = new QFormLayout(box);
        for (const char* key : group.rows) {
            auto* value = new QLabel("----", panel);
            value->setObjectName(kPanelNames[line++]);
            value->setWordWrap(true);
            auto* caption = new QLabel(panel);
            if (*key) {
                captions_.add(caption, key, ":");
            }
            form->addRow(caption, value);
            panel_.append(value);
        }
        column->addWidget(box);
        // After the loop this holds the customer group, which showCustomer hides when the customer
        // is not found.
        customerPanel_ = box;  // the last group
    }
    auto* database = captions_.add(new QGroupBox(panel), "TxtRap_024");
    auto* databaseForm = new QFormLayout(database);
    databaseForm->addRow(captions_.add(new QLabel(panel), "TxtRap_023", ":"), total_);
    column->addWidget(database);
    column->addStretch(1);
    return panel;
}

void frmRaportBaza::applyTexts() {
    captions_.add(this, "TxtMDIG_039");
    captions_.add(Command1_, "TxtRap_022");
    captions_.add(Command2_, "TxtKlientBaz_003");
    btnExport_->setText("&Export (*.csv)");
    captions_.add(btnExportJson_, "TxtSafe_013");
    captions_.add(Command4_, "Txt_Close");
    captions_.add(Check1_, "TxtRap_025");
    captions_.add(Check2_, "TxtRap_026");
    captions_.add(lblVerdict_, "TxtCheck_036");
    captions_.apply();
    for (const auto& [key, verdict] : kVerdictChoices) {
        // Each entry carries its verdict as item data, which the refill reads back as the filter's
        // threshold.
        cboVerdict_->addItem(session_.Texts[key], int(verdict));
    }
}

void frmRaportBaza::retranslate() {
    captions_.apply();
    for (int i = 0; i < cboVerdict_->count(); ++i) {
        // Items are renamed by index, which relies on their order matching kVerdictChoices.
        cboVerdict_->setItemText(i, session_.Texts[kVerdictChoices[i].first]);
    }
    model_->retranslate();
    widths_.refit(grid_);
}

void frmRaportBaza::sortByVerdict(int section) {
    if (section != model_->verdictColumn()) {
        return;
    }
    // Each click on the verdict header flips the order; since a refill resets it to ascending, the
    // first click after a refill sorts descending. The selected report is then found again in the
    // new order.
    verdictOrder_ = verdictOrder_ == Qt::DescendingOrder ? Qt::AscendingOrder : Qt::DescendingOrder;
    model_->sort(section, verdictOrder_);
    grid_->horizontalHeader()->setSortIndicatorShown(true);
    grid_->horizontalHeader()->setSortIndicator(section, verdictOrder_);
    reselect(SelectedReportKey_);
}

void frmRaportBaza::WypelnijSiatke() {
    const ReportListMode mode{Check1_->isChecked(), Check2_->isChecked(),
                              static_cast<Verdict>(cboVerdict_->currentData().toInt())};
    // Painting is paused for the whole refill and resumed on every way out.
    grid_->setUpdatesEnabled(false);
    grid_->horizontalHeader()->setSortIndicatorShown(false);
    verdictOrder_ = Qt::AscendingOrder;
    storeWidths();  // a refill must not undo what the user dragged
    shadePartial_ = mode.partial;
    if (!model_->reload(ReportColumns_, mode)) {
        ShowNoDatabase(session_);
        grid_->setUpdatesEnabled(true);
        return;
    }
    applyWidths();
    // Empty means nothing stored, not nothing listed in this mode.
    if (CountReports(session_) == 0) {
        session_.frontend.showMessage(session_.Texts["TxtMsg_074"], session_.Texts["TxtMDIG_039"],
                                      MessageIcon::Information);
    }
    // With a verdict filter, rows are dropped after the query, so every row is fetched and
    // counted. Without one, the count comes from the database, and a negative result is shown as
    // 0.
    if (mode.atLeast != Verdict::NotApplicable) {
        model_->fetchAll();  // the filter is no query: count what was kept
    }
    total_->setText(QString::number(mode.atLeast != Verdict::NotApplicable
                                        ? model_->rowCount()
                                        : qMax<qint64>(0, CountListedReports(session_, mode))));
    // The remembered report is selected again, or the first row when it is gone.
    reselect(remembered_);
    grid_->setUpdatesEnabled(true);
}

void frmRaportBaza::applyWidths() {
    const QStringList& names = model_->columnNames();
    // The key and the verdict have no stored width: they always fit.
    widths_.fit(grid_, 0);
    // Other columns take the width stored for their name, or 1500 twips for a name with no
    // definition.
    for (int c = 1; c < names.size(); ++c) {
        const int at = ReportColumnIndex(names[c]);
        widths_.apply(grid_, c, at >= 0 ? ReportColumns_[at].Width : kDefaultColumnWidth);
    }
    widths_.fit(grid_, model_->verdictColumn());
}

// Key 0 means none and selects the first row. Otherwise the rows are searched, fetching more
// whenever the search reaches the loaded end; if the key is not found before fetching stops, the
// first row is selected. Nothing is selected in an empty grid.
void frmRaportBaza::reselect(qint64 key) {
    int row = 0;
    if (key != 0) {
        for (int r = 0;; ++r) {
            if (r >= model_->rowCount()) {
                if (!model_->canFetchMore()) {
                    r = 0;
                    row = 0;
                    break;
                }
                model_->fetchMore();
            }
            if (r < model_->rowCount() && model_->keyAt(r) == key) {
                row = r;
                break;
            }
        }
    }
    if (model_->rowCount() > 0) {
        selectRows(row, row);
    }
}

void frmRaportBaza::selectRows(int from, int to) {
    const QModelIndex first = shaded_->index(from, 0);
    const QModelIndex last = shaded_->index(to, shaded_->columnCount() - 1);
    // The current index is moved without touching the selection, then the whole span is selected,
    // so onSelectionChanged reads row 'to' as current.
    grid_->selectionModel()->setCurrentIndex(shaded_->index(to, 0), QItemSelectionModel::NoUpdate);
    grid_->selectionModel()->select(QItemSelection(first, last),
                                    QItemSelectionModel::ClearAndSelect);
}

void frmRaportBaza::onSelectionChanged() {
    const QModelIndex current = grid_->selectionModel()->currentIndex();
    // With no valid current row the key is 0 and the panel keeps what it showed.
    SelectedReportKey_ = current.isValid() ? model_->keyAt(current.row()) : 0;
    if (SelectedReportKey_ == 0) {
        return;
    }
    // Every panel label is reset first, so fields the report or customer lacks read as
    // placeholders.
    for (QLabel* label : panel_) {
        label->setText("----");
    }
    const ShownReport report = ShownReportFrom(SelectReportByKey(session_, SelectedReportKey_));
    if (report.found) {
        panelLabel("lblDate")->setText(report.text("Date"));
        panelLabel("lblTime")->setText(report.text("Time"));
        panelLabel("lblAnalyzer")->setText(report.text("Analyzer"));
        panelLabel("lblAvrTime")->setText(report.text("Avr Time"));
        panelLabel("lblComment")->setText(report.text("Comment"));
    }
    // The customer is looked up even when the report is not found.
    showCustomer(report.customer);
}

void frmRaportBaza::showCustomer(int customerNo) {
    const CustomerBrief customer = ReadCustomerBrief(session_, customerNo);
    customerPanel_->setVisible(customer.found);
    if (!customer.found) {
        return;
    }
    // Empty values are skipped, leaving the placeholder that the selection reset wrote.
    auto put = [this](const char* name, const QString& value) {
        if (!value.isEmpty()) {
            panelLabel(name)->setText(value);
        }
    };
    put("lblCustomerNo", QString::number(customerNo));
    put("lblOrganization", customer.organization);
    put("lblFirstName", customer.firstName);
    put("lblLastName", customer.lastName);
    put("lblBoilerType", customer.boilerType);
    put("lblCustomerComment", customer.comment);
}

void frmRaportBaza::OpenSelectedReport() {
    if (SelectedReportKey_ != 0) {
        const qint64 key = SelectedReportKey_;
        // A device name containing Baroxa opens the pressure meter view; anything else opens the
        // gas analyzer's.
        if (SelectReportDevice(session_, key).contains("Baroxa")) {
            frmRaportBaroxa view(session_, key, this);
            view.exec();
        } else {
            frmRaport view(session_, key, this);
            view.exec();
        }
    }
    // Refills after every call, with or without a report opened.
    WypelnijSiatke();
}

void frmRaportBaza::ReadFromAnalyzer() {
    // The button stays disabled while reading and is enabled again on every way out.
    Command1_->setEnabled(false);
    // Every time: another instrument may be on the cable since the last read.
    Connect(session_);
    if (session_.IsOnline && ReadReports(session_)) {
        // Only a successful read with no reports present brings the nothing-found message; a
        // failed connection or read ends without one here.
        if (CountPresentReports(session_.ReportTable) > 0) {
            frmRaport16 download(session_, this);
            download.exec();
            Command1_->setEnabled(true);
            WypelnijSiatke();
            return;
        }
        session_.frontend.showMessage(session_.Texts["TxtMsg_075"], session_.Texts["TxtMsg_076"],
                                      MessageIcon::Information);
    }
    Command1_->setEnabled(true);
}

void frmRaportBaza::DeleteRecords() {
    const QModelIndexList rows = grid_->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        return;
    }
    QList<int> picked;
    for (const QModelIndex& index : rows) {
        picked.append(index.row());
    }
    // Member and Incomplete rows cannot be deleted one by one: any such row in the selection stops
    // the whole deletion before the question is asked.
    for (int row : picked) {
        const ReportRowKind kind = model_->kindAt(row);
        if (kind == ReportRowKind::Member || kind == ReportRowKind::Incomplete) {
            session_.frontend.showMessage(
                session_.Texts["TxtMsg_072"] + "\r\n" + session_.Texts["TxtMsg_079"],
                session_.Texts["TxtMsg_073"], MessageIcon::Exclamation);
            return;
        }
    }
    // The question defaults to No, and Cancel counts as No.
    if (session_.frontend.ask(session_.Texts["TxtMsg_038"], session_.Texts["TxtMsg_039"],
                              MessageButtons::YesNoCancel, MessageIcon::Exclamation,
                              MessageAnswer::No) != MessageAnswer::Yes) {
        return;
    }
    // A series average takes its members with it.
    const bool several =
        picked.size() > 1 || model_->kindAt(picked.first()) == ReportRowKind::Average;
    // A failed backup cancels the deletion before anything is removed.
    if (several && !BackupBeforeChange(session_)) {
        return;
    }
    // A Single row deletes one report and any other kind deletes its whole series; the first
    // failure shows the no-database message and skips the remaining rows.
    for (int row : picked) {
        const qint64 key = model_->keyAt(row);
        const bool ok = model_->kindAt(row) == ReportRowKind::Single
                            ? DeleteReport(session_, key)
                            : DeleteSeriesOfReport(session_, key);
        if (!ok) {
            ShowNoDatabase(session_);
            break;
        }
    }
    WypelnijSiatke();
}

void frmRaportBaza::ExportTable() {
    ExportReports(session_);
}

void frmRaportBaza::storeWidths() {
    // Columns are matched to their definitions by caption, not by position, and column 0 has no
    // stored width. Widths are capped at 32767 to fit the qint16 field.
    for (int c = 1; c < model_->columnCount(); ++c) {
        const QString caption =
            model_->headerData(c, Qt::Horizontal, ReportBrowserModel::CaptionRole).toString();
        for (ReportColumnDef& column : ReportColumns_) {
            if (ReportColumnCaption(session_, column) == caption) {
                column.Width = static_cast<qint16>(qMin(32767, widths_.stored(grid_, c)));
            }
        }
    }
}

void frmRaportBaza::closeEvent(QCloseEvent* event) {
    // Set first, so the wheel filter stops acting while the widget goes away.
    closing_ = true;
    storeWidths();
    SaveBrowserSettings(session_, ReportColumns_, {Check1_->isChecked(), Check2_->isChecked()});
    event->accept();
}

// One row per wheel step, whatever the system's setting.
bool frmRaportBaza::eventFilter(QObject* watched, QEvent* event) {
    // Only the wheel's direction counts: -120 scrolls one row down and +120 one row up. The event
    // is consumed, so the default scrolling never runs.
    if (!closing_ && watched == grid_->viewport() && event->type() == QEvent::Wheel) {
        const int steps = static_cast<QWheelEvent*>(event)->angleDelta().y();
        QScrollBar* bar = grid_->verticalScrollBar();
        bar->setValue(bar->value() + (steps < 0 ? 1 : steps > 0 ? -1 : 0));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
