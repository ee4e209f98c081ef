#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
struct Session;

// "Send to the company database...": brings the laptop's own reports,
// customers and fuels together with the company server, with the progress of
// the reports sent and what was overwritten shown at the end.
class frmSync : public QDialog {
    Q_OBJECT

  public:
    explicit frmSync(Session& session, QWidget* parent = nullptr);

    QLineEdit* urlField() const { return url_; }
    QLabel* resultLabel() const { return result_; }
    // Runs the sync with the typed URL; true when it went through.
    bool start();

  private:
    Session& session_;
    QLineEdit* url_;
    QProgressBar* progress_;
    QPushButton* start_;
    QLabel* result_;
};
