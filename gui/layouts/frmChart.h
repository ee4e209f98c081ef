#pragma once

#include <QDialog>

#include <array>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;
struct Session;

// The chart options: a range per quantity, page by page, and which charts
// the instrument offers. Edits live in the session's ChartLimits and
// ActiveCharts until sent.
class frmChart : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kFrames = 8;
    static constexpr int kBoxes = 48;

    explicit frmChart(Session& session, QWidget* parent = nullptr);

    // Fills the frames of page `page` (0-based) from ChartLimits.
    void WypelnijFrmChart(int page);
    // Sets the check boxes from ActiveCharts.
    void WypelnijActiveCharts();
    int shownPage() const { return page_; }

    QTabBar* tabs() const { return tabs_; }
    QGroupBox* frame(int i) const { return frames_[i].box; }
    QLineEdit* minBox(int i) const { return frames_[i].min; }
    QLineEdit* maxBox(int i) const { return frames_[i].max; }
    QCheckBox* checkBox(int n) const { return checks_[n]; }
    QPushButton* button(const char* name) const;

  private:
    struct Frame {
        QGroupBox* box = nullptr;
        QLineEdit* min = nullptr;
        QLineEdit* max = nullptr;
    };

    void buildControls();
    QWidget* buildFrames();
    QWidget* buildSwitches();
    QWidget* buildButtons();
    void applyTexts();
    void applyCaptions();
    int quantityAt(int index) const;
    // False when a box of the shown page does not hold a number.
    bool storePage();
    void showFrameVisibility();
    void setAllCharts(const std::array<quint8, 5>& bytes);
    void onTabClicked(int index);
    void onRead();
    void onDefaultLimits();
    void onSend();

    Session& session_;
    std::vector<int> quantities_;
    QTabBar* tabs_ = nullptr;
    std::array<Frame, kFrames> frames_{};
    std::array<QCheckBox*, kBoxes> checks_{};
    int page_ = 0;
};
