#pragma once

#include <QDialog>
#include <QList>

#include "database/DatabaseBackup.h"

class QPushButton;
class QTableWidget;
struct Session;

// "Restore from backup...": the database's backups, newest first, with their
// dates and report counts; the chosen one replaces the database after the
// current database has been backed up in its turn.
class frmBackups : public QDialog {
    Q_OBJECT

  public:
    explicit frmBackups(Session& session, QWidget* parent = nullptr);

    QTableWidget* list() const { return list_; }
    QPushButton* restoreButton() const { return restore_; }
    // Restores the backup of the selected row after asking; true when done.
    bool RestoreSelected();

  private:
    void fill();

    Session& session_;
    QList<BackupInfo> backups_;
    QTableWidget* list_ = nullptr;
    QPushButton* restore_ = nullptr;
};
