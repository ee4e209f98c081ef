#pragma once

#include <QDialog>

#include <array>
#include <functional>

#include "layouts/PrintoutCodecs.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
struct Session;

// The printouts editor: four printouts of thirty lines with a preview of
// what the instrument prints, the lists a line's code is chosen from, the
// user texts and the printer options. Edits go straight into the session's
// PrintoutTable and UserTexts.
class frmPrinOuts : public QDialog {
    Q_OBJECT

  public:
    explicit frmPrinOuts(Session& session, QWidget* parent = nullptr);

    // Shows page NrStrony (0-3) and re-shows the selected line.
    void WypelnijStrone(int NrStrony);
    // Redraws the preview of the shown page only.
    void WypelnijStrone1();
    void selectLine(int line);
    int selectedLine() const { return line_; }
    int shownPage() const { return page_; }

    QTabBar* tabs() const { return tabs_; }
    QLabel* lineLabel(int line) const { return lines_[line]; }
    QLabel* pageHeader() const { return pageHeader_; }
    QComboBox* list(int n) const { return lists_[n]; }
    QRadioButton* option(int n) const { return options_[n]; }
    QLineEdit* userText(int n) const { return userTexts_[n]; }
    QLineEdit* operatorBox() const { return operator_; }
    QCheckBox* partialBox() const { return partial_; }
    QCheckBox* fastBox() const { return fast_; }
    QPushButton* button(const char* name) const;
    QLabel* label(const char* name) const;

    // The file dialogs; tests answer them instead. An empty name cancels.
    std::function<QString(const QString& suggestedPath)> chooseSaveFile;
    std::function<QString(const QString& folder)> chooseOpenFile;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    QWidget* buildPreview();
    QWidget* buildLists();
    QWidget* buildUserTexts();
    QWidget* buildButtons();
    void applyTexts();
    void applyFonts();
    void showHeader();
    void fillLists();
    void showUserTexts();
    void UstawOknaWgLabel2();
    void WylaczInne(int keep);
    void WygaszajRamke();
    void storeCode(quint8 code);
    void onListChosen(int list, int item);
    void onUserTextEdited(int n, const QString& text);
    void onOperatorEdited(const QString& text);
    void onInsert();
    void onRemove();
    void onOpenFile();
    void onSaveFile();
    void onDefault();
    void onSend();

    Session& session_;
    QTabBar* tabs_ = nullptr;
    QLabel* pageHeader_ = nullptr;
    std::array<QLabel*, kPrintoutLines> lines_{};
    std::array<QComboBox*, kPrintListCount> lists_{};
    std::array<QRadioButton*, 6> options_{};
    std::array<QLineEdit*, kUserTextCount> userTexts_{};
    QLineEdit* operator_ = nullptr;
    QCheckBox* partial_ = nullptr;
    QCheckBox* fast_ = nullptr;
    int page_ = 0;
    int line_ = 0;
    bool showing_ = false;  // the window sets the lists itself: store nothing
};
