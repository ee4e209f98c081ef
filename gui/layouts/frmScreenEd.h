#pragma once

#include <QDialog>

#include <array>
#include <functional>

#include "layouts/ScreenCodecs.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QTabBar;
struct Session;

// The result screens editor: four pages of twelve lines, each line a list of
// what it shows, its size, column and vertical position. Edits live in the
// session's ScreenTable, stored page by page.
class frmScreenEd : public QDialog {
    Q_OBJECT

  public:
    explicit frmScreenEd(Session& session, QWidget* parent = nullptr);

    // Stores the twelve lines shown into page Nrekranu (1-4); 0 stores nothing.
    void UzupTablice(int Nrekranu);
    // What a click on a page tab does: store the shown page, show `page`.
    void loadPage(int page);
    int NrOstatniEkran() const { return NrOstatniEkran_; }

    QTabBar* tabs() const { return tabs_; }
    QComboBox* typeBox(int line) const { return rows_[line].type; }
    QCheckBox* bigBox(int line) const { return rows_[line].big; }
    QCheckBox* leftBox(int line) const { return rows_[line].left; }
    QSpinBox* positionBox(int line) const { return rows_[line].y; }
    QPushButton* button(const char* name) const;

    // The file dialogs; tests answer them instead. An empty name cancels.
    std::function<QString(const QString& suggestedPath)> chooseSaveFile;
    std::function<QString(const QString& folder)> chooseOpenFile;

  private:
    struct Row {
        QComboBox* type = nullptr;
        QCheckBox* big = nullptr;
        QCheckBox* left = nullptr;
        QSpinBox* y = nullptr;
    };

    void buildControls();
    QWidget* buildLines();
    QWidget* buildButtons();
    void applyTexts();
    void fillLists();
    void showFirstPage();
    void showLineDetails(int line);
    void onTabClicked(int index);
    void onDefault();
    void onRead();
    void onClear();
    void onOpenFile();
    void onSaveFile();
    void onSend();

    Session& session_;
    InstrumentKind kind_;
    QTabBar* tabs_ = nullptr;
    std::array<Row, kScreenLines> rows_{};
    int NrOstatniEkran_ = 0;
};
