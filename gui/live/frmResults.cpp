/*
 * Runs the live results dialog. It shows kTileCount tiles, each with one channel's value, icon and
 * caption, above a quantity list, a logging switch, size and close buttons, and a trend chart.
 * Every 2 s the tick polls the instrument. When a frame is received, the tiles are refreshed and
 * the tile values are added to the trend; while logging is on they are also appended to
 * Results.csv. Clicking a tile selects it and enables the list; a choice from the list replaces
 * that tile's channel, saves it to the session and passes it to the trend. The layout flag is a
 * reference, so toggling it writes back to the caller's variable.
 */
#include "live/frmResults.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "live/TrendChart.h"
#include "session/Connection.h"
#include "session/Session.h"

namespace {

constexpr int kTickMs = 2000;
constexpr int kIconSize = 32;
// Tiles hidden in the small layout, and the rest's places in its two columns.
constexpr int kSmallHidden[] = {3, 7};

// The selected tile takes the palette's highlight colours, and the others keep the light yellow
// background.
const char* const kNormalTile = "QFrame { background: #ffffe1; color: palette(window-text); }";
const char* const kSelectedTile =
    "QFrame { background: palette(highlight); color: palette(highlighted-text); }";

}  // namespace

frmResults::frmResults(Session& session, bool& largeLayout, QWidget* parent)
    : QDialog(parent), session_(session), largeLayout_(largeLayout), Timer1_(new QTimer(this)) {
    setObjectName("frmResults");
    // The icon strip is a row of square cells, each as wide as the picture is high. A missing file
    // leaves a null pixmap, which gives blank icons.
    iconStrip_ = QPixmap(QCoreApplication::applicationDirPath() + "/icons/live_icons.svg");
    tiles_ = ReadTileSelection(session_);
    list_ = LiveChannels(LiveInstrumentOf(session_));
    buildTiles();
    buildControls();
    applyTexts();
    applyLayout();
    // This runs after buildControls because it needs trend_ and the tile labels. It also fills the
    // tiles once before the first poll.
    updateTrendChannels();
    Timer1_->setObjectName("Timer1");
    Timer1_->setInterval(kTickMs);
    connect(Timer1_, &QTimer::timeout, this, &frmResults::tick);
    Timer1_->start();
}

frmResults::~frmResults() = default;

QString frmResults::text(const char* key, const char* fallback) const {
    const QString t = session_.Texts[key];
    return t.isEmpty() ? QString::fromUtf8(fallback) : t;
}

void frmResults::buildTiles() {
    tileArea_ = new QWidget(this);
    for (int i = 0; i < kTileCount; ++i) {
        auto* frame = new QFrame(tileArea_);
        frame->setObjectName(QStringLiteral("Picture1_%1").arg(i));
        frame->setFrameShape(QFrame::Panel);
        frame->setStyleSheet(kNormalTile);
        frame->setMinimumSize(200, 80);
        auto* icon = new QLabel(frame);
        icon->setObjectName(QStringLiteral("imgIcon_%1").arg(i));
        icon->setFixedSize(kIconSize, kIconSize);
        auto* value = new QLabel("- - -", frame);
        value->setObjectName(QStringLiteral("LblResult_%1").arg(i));
        QFont big = value->font();
        big.setPointSize(20);
        big.setBold(true);
        value->setFont(big);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* caption = new QLabel(frame);
        caption->setObjectName(QStringLiteral("lblQuantity_%1").arg(i));
        auto* layout = new QGridLayout(frame);
        layout->addWidget(icon, 0, 0);
        layout->addWidget(value, 0, 1);
        layout->addWidget(caption, 1, 0, 1, 2);
        for (QObject* o : std::initializer_list<QObject*>{frame, icon, value, caption}) {
            // The filter is installed on the frame and on all three of its labels, because a click
            // lands on whichever widget is under the pointer.
            o->installEventFilter(this);
        }
        frames_.insert(i, frame);
        icons_.insert(i, icon);
        values_.insert(i, value);
        captions_.insert(i, caption);
    }
}

void frmResults::buildControls() {
    Combo1_ = new QComboBox(this);
    Combo1_->setObjectName("Combo1");
    for (const LiveChannel& entry : list_) {
        Combo1_->addItem(entry.text);
    }
    Combo1_->setFont(QFont("DejaVu Sans Mono"));
    // No entry is selected and the list stays disabled until a tile is chosen.
    Combo1_->setCurrentIndex(-1);
    Combo1_->setEnabled(false);
    // activated fires only on a user choice, not on setCurrentIndex, so selectTile showing a
    // tile's channel does not write it back.
    connect(Combo1_, &QComboBox::activated, this, &frmResults::chooseQuantity);
    chkZapis_ = new QCheckBox(this);
    chkZapis_->setObjectName("chkZapis");
    // setLogging's own setChecked call is skipped when the state already matches, so the toggle
    // does not loop.
    connect(chkZapis_, &QCheckBox::toggled, this, &frmResults::setLogging);
    for (const char* name : {"Command2", "Command1"}) {
        auto* button = new QPushButton(this);
        button->setObjectName(name);
        buttons_.insert(name, button);
    }
    connect(buttons_.value("Command2"), &QPushButton::clicked, this, &frmResults::toggleSize);
    connect(buttons_.value("Command1"), &QPushButton::clicked, this, &QDialog::accept);
    trend_ = new TrendChart(session_, this);

    auto* controls = new QHBoxLayout;
    controls->addWidget(Combo1_, 1);
    controls->addWidget(chkZapis_);
    controls->addWidget(buttons_.value("Command2"));
    controls->addWidget(buttons_.value("Command1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tileArea_);
    layout->addLayout(controls);
    layout->addWidget(trend_, 1);
}

void frmResults::applyTexts() {
    setWindowTitle(text("TxtRes_001", "Measurement results"));
    buttons_.value("Command1")->setText(text("Txt_Close", "Cl&ose"));
    chkZapis_->setText(text("TxtRes_004", "Log"));
    chkZapis_->setToolTip(text("TxtRes_003", "Logging results to Results.csv"));
}

void frmResults::applyLayout() {
    const bool large = largeLayout_;
    // Deleting the old grid lets a new one be set on tileArea_. The frames remain its children and
    // are added to the new grid again.
    delete tileArea_->layout();
    auto* grid = new QGridLayout(tileArea_);
    const int columns = large ? 3 : 2;
    int place = 0;
    for (int i = 0; i < kTileCount; ++i) {
        // In the small layout, tiles 3 and 7 are hidden and the rest fill two columns in order;
        // for example, tile 4 takes place 3, which is row 1, column 1. In the large layout, tile i
        // goes to row i / 3, column i % 3.
        const bool hidden = !large && std::find(std::begin(kSmallHidden), std::end(kSmallHidden),
                                                i) != std::end(kSmallHidden);
        frames_.value(i)->setVisible(!hidden);
        if (!hidden) {
            grid->addWidget(frames_.value(i), place / columns, place % columns);
            ++place;
        }
    }
    buttons_.value("Command2")
        ->setText(large ? text("TxtRes_002", "Small") : text("TxtRes_005", "Large"));
    // Resizes the dialog to fit the new grid, since tiles may have been shown or hidden.
    adjustSize();
}

void frmResults::toggleSize() {
    largeLayout_ = !largeLayout_;
    applyLayout();
}

bool frmResults::eventFilter(QObject* watched, QEvent* event) {
    // A release on a frame or on one of its direct children selects that tile and is consumed. All
    // other events pass on.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < kTileCount; ++i) {
            const QFrame* frame = frames_.value(i);
            if (watched == frame || watched->parent() == frame) {
                selectTile(i);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmResults::selectTile(int tile) {
    if (tile < 0 || tile >= kTileCount) {
        return;
    }
    selected_ = tile;
    for (int i = 0; i < kTileCount; ++i) {
        frames_.value(i)->setStyleSheet(i == tile ? kSelectedTile : kNormalTile);
    }
    // The list shows the tile's current channel, at the row LiveListPosition returns.
    Combo1_->setCurrentIndex(LiveListPosition(list_, tiles_[tile]));
    Combo1_->setEnabled(true);
}

void frmResults::chooseQuantity(int listPosition) {
    // Nothing happens before a tile is selected, or for a row outside the list.
    if (selected_ < 0 || listPosition < 0 || listPosition >= list_.size()) {
        return;
    }
    // The choice is saved at once. Then the trend gets the new channel list and the tiles are
    // redrawn from the last frame.
    tiles_[selected_] = list_[listPosition].channel;
    SaveTileSelection(session_, tiles_);
    updateTrendChannels();
    showValues();
}

void frmResults::setLogging(bool on) {
    logging_ = on;
    if (chkZapis_->isChecked() != on) {
        chkZapis_->setChecked(on);
    }
}

QPixmap frmResults::iconFor(int cell) const {
    // kBlankIcon and a missing strip both give an empty pixmap. Cell n is the square at x = n ×
    // height; with a 48-pixel-high strip, cell 2 spans x 96–143 and is scaled to 32 × 32.
    if (cell == kBlankIcon || iconStrip_.isNull()) {
        return {};
    }
    const int size = iconStrip_.height();
    return iconStrip_.copy(cell * size, 0, size, size)
        .scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void frmResults::showValues() {
    // Uses the poller's last frame, so the tiles are redrawn without a new poll.
    const QByteArray& frame = poller_.frame();
    const LiveInstrument instrument = LiveInstrumentOf(session_);
    for (int i = 0; i < kTileCount; ++i) {
        const int channel = tiles_[i];
        values_.value(i)->setText(LiveTileText(frame, channel));
        icons_.value(i)->setPixmap(iconFor(LiveIconCell(instrument, frame, channel)));
        // simplified collapses the list text's runs of whitespace for the caption.
        captions_.value(i)->setText(LiveChannelText(list_, channel).simplified());
    }
}

void frmResults::updateTrendChannels() {
    QVector<int> channels;
    QStringList texts;
    for (int channel : tiles_) {
        // Channels and texts are passed in tile order, so value c in each trend sample belongs to
        // tile c.
        channels << channel;
        texts << LiveChannelText(list_, channel);
    }
    trend_->setChannels(channels, texts);
    showValues();
}

void frmResults::writeLog() {
    QVector<LoggedTile> tiles;
    for (int channel : tiles_) {
        // Each tile contributes its list text and its value from the last frame.
        tiles.append({LiveChannelText(list_, channel), LiveValue(poller_.frame(), channel)});
    }
    const QString error =
        log_.append(session_.DataFolder + "/Results.csv", tiles, QTime::currentTime());
    if (!error.isEmpty()) {
        session_.frontend.showMessage(
            text("TxtMsg_084", "Error writing the results log:") + " " + error, session_.TitleText,
            MessageIcon::Critical);
    }
}

void frmResults::tick() {
    // A tick waiting for the instrument pumps events; the timer must not start another.
    if (inTick_ || finished_) {
        return;
    }
    inTick_ = true;
    const LivePoll result = poller_.poll(session_);
    inTick_ = false;
    // Only a received frame updates the tiles, trend, status and log. Lost ends the dialog after
    // the offline notice, and any other result simply waits for the next tick.
    if (result == LivePoll::Received) {
        showValues();
        QVector<QString> values;
        for (int channel : tiles_) {
            values << LiveValue(poller_.frame(), channel);
        }
        // The values are in tile order, matching the channels given to the trend in
        // updateTrendChannels.
        trend_->addFrame(QDateTime::currentDateTime(), values);
        session_.frontend.setStatus(PanelStatus, logging_ ? text("TxtRes_003", "Logging")
                                                          : text("TxtLiveApp_001", "Logging off"));
        if (logging_) {
            writeLog();
        }
    } else if (result == LivePoll::Lost) {
        ShowOffline(session_);
        accept();
    }
}

void frmResults::done(int result) {
    // finished_ makes this cleanup run only once. The identity is shown again only while the
    // session is still online.
    if (!finished_) {
        finished_ = true;
        Timer1_->stop();
        if (session_.IsOnline) {
            ShowIdentity(session_);
        }
    }
    QDialog::done(result);
}
