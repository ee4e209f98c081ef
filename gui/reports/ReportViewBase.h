#pragma once

#include <QDialog>
#include <QHash>
#include <QList>

#include "app/Frontend.h"
#include "reports/ReportViewData.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
struct Session;

// What the gas and the pressure-meter report views share: the report shown,
// the series buttons, the comment box and the customer panel.
class ReportViewBase : public QDialog {
    Q_OBJECT

  public:
    const ShownReport& shown() const { return shown_; }
    QLabel* valueLabel(const QString& column) const { return values_.value(column); }
    QLabel* captionLabel(const QString& column) const { return captions_.value(column); }
    QPushButton* seriesButton(int k) const { return Command5_[k - 1]; }
    QPushButton* averageButton() const { return Command6_; }
    QPushButton* editButton() const { return Command4_; }
    QPushButton* closeButton() const { return Command1_; }
    QPushButton* moreButton() const { return Command2_; }
    QPushButton* printButton() const { return Command3_; }
    QLineEdit* commentBox() const { return comment_; }
    QLabel* singleBox() const { return single_; }
    QLabel* organizationBox() const { return organization_; }
    QLabel* boilerTypeBox() const { return boilerType_; }
    QLabel* customerBox() const { return customerNo_; }

    // Shows member k (1-3) or, for 4, the average of the shown report's series.
    void showSeries(int k);
    // First press unlocks the comment, the second stores it.
    void editComment();
    // The print preview of the report on show.
    void openPreview();

  protected:
    ReportViewBase(Session& session, qint64 key, MessageIcon commentFailureIcon, QWidget* parent);

    struct Field {
        QString column;
        QString caption;
    };
    // A framed group of caption, value and unit lines.
    QGroupBox* addFrame(QGridLayout* into, int row, int column, const QString& title,
                        const QList<Field>& fields);
    QGridLayout* body() const { return body_; }
    // Builds the frames, then loads the report and its customer.
    void finishLoading();
    virtual void showExtras(const ShownReport&) {}
    // The customer number box follows every shown report unless overridden.
    virtual bool customerFollowsSeries() const { return true; }
    QString T(const char* key) const;
    Session& session_;

  private:
    void buildHeader();
    void buildButtons();
    void showReport(const ShownReport& report);
    // "More...": the card of the shown customer, offering to create a missing one.
    void openCustomer();
    void showCustomer(int customerNo);
    void lockComment(bool makeCloseDefault);

    qint64 key_;
    MessageIcon failureIcon_;
    ShownReport shown_;
    QHash<QString, QLabel*> values_;
    QHash<QString, QLabel*> captions_;
    QVBoxLayout* outer_;
    QGridLayout* body_;
    QLabel* single_;
    QLineEdit* comment_;
    QLabel* organization_;
    QLabel* boilerType_;
    QLabel* customerNo_;
    QPushButton* Command5_[3];
    QPushButton* Command6_;
    QPushButton* Command4_;
    QPushButton* Command2_;
    QPushButton* Command3_;
    QPushButton* Command1_;
    bool editing_ = false;
};
