#pragma once

#include <QDialog>
#include <QHash>
#include <QPixmap>
#include <QVector>

#include "live/LiveFrame.h"
#include "live/LivePolling.h"
#include "live/ResultsLog.h"
#include "live/TrendBuffer.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class TrendChart;
struct Session;

// "Measurement results": up to twelve live values in large tiles, refreshed
// every two seconds, an optional log in Results.csv, and a trend chart of the
// tiles over the last minutes.
class frmResults : public QDialog {
    Q_OBJECT

  public:
    // largeLayout: the layout chosen last, kept by the caller while the program runs.
    frmResults(Session& session, bool& largeLayout, QWidget* parent = nullptr);
    ~frmResults() override;

    // One timer tick; public so tests run it without waiting.
    void tick();
    void selectTile(int tile);
    void chooseQuantity(int listPosition);
    void toggleSize();
    void setLogging(bool on);

    const TileSelection& tiles() const { return tiles_; }
    int selectedTile() const { return selected_; }
    QLabel* tileValue(int tile) const { return values_.value(tile); }
    QLabel* tileIcon(int tile) const { return icons_.value(tile); }
    QFrame* tile(int tile) const { return frames_.value(tile); }
    QComboBox* quantityList() const { return Combo1_; }
    QPushButton* button(const QString& name) const { return buttons_.value(name); }
    QTimer* timer() const { return Timer1_; }
    TrendChart* trend() const { return trend_; }

    void done(int result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildTiles();
    void buildControls();
    void applyTexts();
    void applyLayout();
    void showValues();
    void writeLog();
    void updateTrendChannels();
    QPixmap iconFor(int cell) const;
    QString text(const char* key, const char* fallback) const;

    Session& session_;
    bool& largeLayout_;
    QVector<LiveChannel> list_;
    TileSelection tiles_{};
    LiveResultsPoller poller_;
    ResultsLog log_;
    int selected_ = -1;
    bool logging_ = false;
    bool inTick_ = false;
    bool finished_ = false;
    QPixmap iconStrip_;
    QTimer* Timer1_ = nullptr;
    QComboBox* Combo1_ = nullptr;
    QCheckBox* chkZapis_ = nullptr;
    TrendChart* trend_ = nullptr;
    QWidget* tileArea_ = nullptr;
    QHash<int, QFrame*> frames_;
    QHash<int, QLabel*> values_;
    QHash<int, QLabel*> icons_;
    QHash<int, QLabel*> captions_;
    QHash<QString, QPushButton*> buttons_;
};
