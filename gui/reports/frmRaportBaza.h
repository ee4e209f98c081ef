#pragma once

#include <QList>
#include <QWidget>

#include "controls/Captions.h"
#include "controls/ColumnWidths.h"
#include "controls/Retranslatable.h"
#include "reports/ReportBrowserModel.h"
#include "reports/ReportColumns.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QIdentityProxyModel;
struct Session;

// The reports database browser: the grid of stored reports with the selected
// report and its customer beside it, download, delete and export.
class frmRaportBaza : public QWidget, public Retranslatable {
    Q_OBJECT

  public:
    explicit frmRaportBaza(Session& session, QWidget* parent = nullptr);

    QTableView* grid() const { return grid_; }
    ReportBrowserModel* model() const { return model_; }
    QCheckBox* partialBox() const { return Check1_; }
    QCheckBox* incompleteBox() const { return Check2_; }
    // All reports, those failed or advised, or those failed.
    QComboBox* verdictBox() const { return cboVerdict_; }
    QPushButton* readButton() const { return Command1_; }
    QLabel* totalLabel() const { return total_; }
    QLabel* panelLabel(const QString& name) const;
    QList<ReportColumnDef>& columns() { return ReportColumns_; }
    qint64 selectedKey() const { return SelectedReportKey_; }

    // Refills the grid from the database.
    void WypelnijSiatke();
    void ReadFromAnalyzer();
    void DeleteRecords();
    void ExportTable();
    // Opens the view of the selected report, then refills.
    void OpenSelectedReport();
    // Selects the grid rows first..last (in either order), as a mouse drag does.
    void selectRows(int from, int to);
    void retranslate() override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    QWidget* buildPanel();
    void applyTexts();
    void applyWidths();
    void onSelectionChanged();
    void showCustomer(int customerNo);
    void reselect(qint64 key);
    void storeWidths();
    // A click on the verdict header sorts by it, worst first, then the other way.
    void sortByVerdict(int section);

    Session& session_;
    QList<ReportColumnDef> ReportColumns_;
    ReportBrowserModel* model_;
    QIdentityProxyModel* shaded_;
    QTableView* grid_;
    QCheckBox* Check1_;
    QCheckBox* Check2_;
    QLabel* lblVerdict_;
    QComboBox* cboVerdict_;
    Qt::SortOrder verdictOrder_ = Qt::AscendingOrder;
    QPushButton* Command1_;
    QPushButton* Command2_;
    QPushButton* btnExport_;
    QPushButton* btnExportJson_;  // the whole database, beside the reports CSV
    QPushButton* Command4_;
    QLabel* total_;
    QWidget* customerPanel_;
    QList<QLabel*> panel_;
    Captions captions_;
    ColumnWidths widths_;
    qint64 SelectedReportKey_ = 0;
    qint64 remembered_ = 0;
    bool closing_ = false;
    bool shadePartial_ = false;
};
