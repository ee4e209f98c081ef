#pragma once

#include <QDialog>
#include <QHash>
#include <QList>

#include "records/Boilers.h"

class BoilerHistoryView;
class QLineEdit;
class QSqlDatabase;
class QPushButton;
class QWidget;
struct Session;

// The customer a report names, by number.
struct ReportCustomer {
    qint16 number = 0;
};

// The customer card (frmKlient: "customer form"): edits one row of Boilers,
// adds a new one, or looks up the customer a report view asks for.
class frmKlient : public QDialog {
    Q_OBJECT

  public:
    // Edits the row; an empty row makes a new customer.
    frmKlient(Session& session, const CustomerRow& row, QWidget* parent = nullptr);
    // The report's customer; one that is missing is offered for creation.
    frmKlient(Session& session, ReportCustomer customer, QWidget* parent = nullptr);

    // False when there is nothing to edit (the user declined to create a
    // report's missing customer): the card is not shown.
    bool opened() const { return opened_; }
    // The key of the row OK stored; 0 before.
    qint64 savedKey() const { return row_.rowId; }
    QLineEdit* box(const QString& name) const { return boxes_.value(name); }
    QLineEdit* lineBox(int i) const { return txtUserLine_.value(i); }
    QPushButton* button(const QString& name) const { return buttons_.value(name); }
    // The stored customer's reports over the years; null for a new row.
    BoilerHistoryView* history() const { return history_; }

  public Q_SLOTS:
    void accept() override;
    void cmdPrint_Click();

  private:
    void buildControls();
    QWidget* buildCustomerFrame();
    QWidget* buildBoilerFrame();
    QWidget* buildLinesFrame();
    QWidget* buildButtons();
    QLineEdit* addBox(QWidget* frame, const QString& name, int column, const QString& unit = {});
    void lookUp(qint16 customerNo);
    void reloadChanged(QSqlDatabase& db);
    void showRow();
    void fill();

    Session& session_;
    CustomerRow row_;
    QHash<QString, QLineEdit*> boxes_;
    QHash<QString, int> columnOf_;
    QList<QLineEdit*> txtUserLine_;
    QHash<QString, QPushButton*> buttons_;
    bool opened_ = true;
    BoilerHistoryView* history_ = nullptr;
};
