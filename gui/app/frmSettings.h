/*
 * Declares the settings dialog. It keeps the session and the main window by reference, so both
 * must outlive it. It exposes its port combo box, language list and database page, plus the
 * language and port actions that callers can invoke directly. Filling the lists, relabelling,
 * saving the link log and applying the database stay private.
 */
#pragma once

#include <QDialog>

class DatabasePage;
class MDIGlowne;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
struct Session;

// Chooses the serial port, the language and the reports database; a language
// applies at once.
class frmSettings : public QDialog {
    Q_OBJECT

  public:
    frmSettings(Session& session, MDIGlowne& mainWindow, QWidget* parent = nullptr);

    QComboBox* portList() const { return cboCOMM_; }
    QListWidget* languageList() const { return lstLanguage_; }
    DatabasePage* databasePage() const { return database_; }

    void chooseLanguage(int row);
    void confirmPort();

  private:
    void fillPorts();
    void fillLanguages();
    void applyTexts();
    void saveLinkLog();
    bool applyDatabase();

    Session& session_;
    MDIGlowne& main_;
    QTabWidget* tabs_;
    QGroupBox* portFrame_;
    QGroupBox* languageFrame_;
    QLabel* portLabel_;
    QLabel* languageLabel_;
    QComboBox* cboCOMM_;
    QListWidget* lstLanguage_;
    QPushButton* ok_;
    QPushButton* close_;
    QCheckBox* chkLinkLog_;
    DatabasePage* database_;
    bool refilling_ = false;
};
