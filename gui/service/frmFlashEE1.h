#pragma once

#include <QDialog>
#include <QHash>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;
struct Session;

// The EEPROM window: area 18 as 512 pages of four bytes with their names,
// with a page writer, image files and the upload of a file's image.
class frmFlashEE1 : public QDialog {
    Q_OBJECT

  public:
    explicit frmFlashEE1(Session& session, QWidget* parent = nullptr);
    ~frmFlashEE1() override;

    QTableWidget* grid() const { return MSFlexGrid1_; }
    QPushButton* button(const QString& name) const { return buttons_.value(name); }
    QLineEdit* box(const QString& name) const { return boxes_.value(name); }
    QLabel* view(const QString& name) const { return views_.value(name); }
    QCheckBox* hexFormat() const { return cbHexFormat_; }
    QStatusBar* statusBar() const { return StatusBar2_; }
    bool EEFromAnalyzer() const { return EEFromAnalyzer_; }
    bool EEFromFile() const { return EEFromFile_; }

    void ReadFromAnalyzer();
    void ReadFromFile();
    void SaveToFile();
    void CopyToClipboard();
    void SaveToAnalyzer();
    void SaveInEE();
    void GoToPage();
    void GoToCell();

    // The file dialogs; tests answer them instead. An empty name cancels.
    std::function<QString(const QString& suggestedPath)> chooseSaveFile;
    std::function<QString()> chooseOpenFile;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildControls();
    QWidget* buildGrid();
    QWidget* buildSide();
    QWidget* buildViews();
    QWidget* buildPageWriter();
    void fillFixedColumns();
    void showImage();
    void clearBytes();
    void recomputeEnabling();
    void refreshSelection();
    void onHexFormat();
    void unmarkCell();

    Session& session_;
    bool EEFromAnalyzer_ = false;
    bool EEFromFile_ = false;
    bool boxesFromRead_ = false;  // the byte boxes show a page of the image read
    int markedCell_ = -1;
    QTableWidget* MSFlexGrid1_ = nullptr;
    QCheckBox* cbHexFormat_ = nullptr;
    QStatusBar* StatusBar2_ = nullptr;
    std::array<QLineEdit*, 4> txtEEData_{};
    QHash<QString, QPushButton*> buttons_;
    QHash<QString, QLineEdit*> boxes_;
    QHash<QString, QLabel*> views_;
};
