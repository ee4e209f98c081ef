#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
struct Session;

// The reports found in the instrument, stored in the database on request.
class frmRaport16 : public QDialog {
    Q_OBJECT

  public:
    explicit frmRaport16(Session& session, QWidget* parent = nullptr);

    QTableWidget* grid() const { return grid_; }
    QLabel* foundLabel() const { return found_; }
    QPushButton* addButton() const { return Command2_; }

    // Stores every downloaded report, tells how many were new, and closes.
    void addToDatabase();

  private:
    void fill();
    Session& session_;
    QLabel* found_;
    QTableWidget* grid_;
    QPushButton* Command2_;
    QPushButton* Command1_;
};
