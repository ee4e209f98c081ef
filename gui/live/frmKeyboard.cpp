/*
 * Builds the remote-control dialog from the panel layout for the session's instrument type. It is
 * a picture label with a child label for the display, plus a transparent tool button over each key
 * area. A 100 ms timer drives RunKeypadTick with the shared KeypadState. Key clicks only record a
 * press in that state, and the close button only sets closeRequested there, leaving the tick to
 * act on both. Each display read is drawn with the session's stored foreground and background
 * colours; the display's context menu changes these colours, and finish writes them to the
 * settings.
 */
#include "live/frmKeyboard.h"

#include <QBuffer>
#include <QColorDialog>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/AppSettings.h"
#include "app/FileUtil.h"
#include "live/Capture.h"
#include "live/DisplayImage.h"
#include "live/FrontPanels.h"
#include "session/Connection.h"
#include "session/Session.h"

namespace {

constexpr int kTickMs = 100;
constexpr int kPitch = 2;  // pixels a dot on the panel picture
constexpr int kDotPixels = 2;

}  // namespace

frmKeyboard::frmKeyboard(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), Timer1_(new QTimer(this)) {
    setObjectName("frmKeyboard");
    setEnabled(false);
    buildPanel();
    applyTexts();
    Timer1_->setObjectName("Timer1");
    Timer1_->setInterval(kTickMs);
    connect(Timer1_, &QTimer::timeout, this, &frmKeyboard::tick);
    setEnabled(true);
    // Draws the state's current display right away instead of waiting for the first tick, which
    // comes 100 ms later.
    DrawInstrumentDisplay();
    Timer1_->start();
}

frmKeyboard::~frmKeyboard() = default;

QString frmKeyboard::text(const char* key, const char* fallback) const {
    const QString t = session_.Texts[key];
    return t.isEmpty() ? QString::fromUtf8(fallback) : t;
}

void frmKeyboard::buildPanel() {
    const FrontPanel panel = FrontPanelFor(session_.instrument.type);
    panel_ = new QLabel(this);
    panel_->setObjectName("picPanel");
    // Pictures are read from the panels folder beside the executable. If loading fails, the pixmap
    // is null and the panel falls back to a fixed 340 × 580 size.
    const QPixmap picture(QCoreApplication::applicationDirPath() + "/panels/" + panel.picture);
    panel_->setPixmap(picture);
    panel_->setFixedSize(picture.isNull() ? QSize(340, 580) : picture.size());
    picDisplay_ = new QLabel(panel_);
    picDisplay_->setObjectName("picDisplay");
    // The display label is a child of the panel label, so panel.display's rectangle is in the
    // picture's own pixels.
    picDisplay_->setGeometry(panel.display);
    picDisplay_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(picDisplay_, &QLabel::customContextMenuRequested, this, &frmKeyboard::showColourMenu);
    for (const KeyArea& area : panel.keys) {
        auto* key = new QToolButton(panel_);
        // Each button is named command4_ followed by its key code, for example command4_32 for
        // code 32. The keyAreas_ hash uses the same code as its key.
        key->setObjectName(QStringLiteral("command4_%1").arg(area.code));
        key->setGeometry(area.rect);
        key->setAutoRaise(true);
        key->setCursor(Qt::PointingHandCursor);
        key->setStyleSheet(
            "QToolButton { background: transparent; border: none; }"
            "QToolButton:pressed { background: rgba(255,255,255,80); }");
        // An empty tooltipKey means no tooltip. Only its first character is checked, so the
        // pointer itself must not be null.
        if (*area.tooltipKey) {
            key->setToolTip(text(area.tooltipKey, area.tooltip));
        }
        // The code is captured by value, so each button presses its own key.
        const quint8 code = area.code;
        connect(key, &QToolButton::clicked, this, [this, code] { pressKey(code); });
        keyAreas_.insert(code, key);
    }
    auto* capture = new QPushButton(this);
    capture->setObjectName("cmdCapture");
    auto* close = new QPushButton(this);
    close->setObjectName("Command2");
    buttons_.insert("cmdCapture", capture);
    buttons_.insert("Command2", close);
    connect(capture, &QPushButton::clicked, this, [this] { Capture(); });
    // Close does not end the dialog itself; it only sets closeRequested for the next tick to
    // handle.
    connect(close, &QPushButton::clicked, this, [this] { state_.closeRequested = true; });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(capture);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel_);
    layout->addLayout(buttons);
    // With SetFixedSize the dialog is exactly the size of the panel plus the button row, and the
    // user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmKeyboard::applyTexts() {
    setWindowTitle(text("TxtMDIG_031", "Remote control"));
    buttons_.value("cmdCapture")->setText(text("TxtKbrd_001", "Capture display"));
    buttons_.value("cmdCapture")->setToolTip(text("TxtKbrd_002", "Capture display"));
    buttons_.value("Command2")->setText(text("Txt_Close", "Cl&ose"));
}

void frmKeyboard::tick() {
    // A tick waiting for the instrument pumps events; the timer must not start another.
    if (inTick_ || finished_) {
        return;
    }
    inTick_ = true;
    const KeypadTick result = RunKeypadTick(session_, state_);
    inTick_ = false;
    // DisplayRead redraws and keeps polling, and Continue does nothing. Every other result ends
    // the dialog, showing the offline notice first only when the display was lost.
    if (result == KeypadTick::DisplayRead) {
        DrawInstrumentDisplay();
    } else if (result != KeypadTick::Continue) {
        if (result == KeypadTick::DisplayLost) {
            ShowOffline(session_);
        }
        accept();
    }
}

void frmKeyboard::DrawInstrumentDisplay() {
    // Converts state_.display into an image using the stored colours turned into RGB. shown_ keeps
    // this image for Capture and shownImage.
    shown_ = DisplayToImage(state_.display, StoredColourToRgb(session_.ForegroundColour),
                            StoredColourToRgb(session_.BackgroundColour), kPitch, kDotPixels);
    picDisplay_->setPixmap(QPixmap::fromImage(shown_));
}

QString frmKeyboard::Capture() {
    const QString name = NextCaptureFileName(session_.DataFolder + "/printscreen", "bmp");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The image is first encoded as BMP into memory and then written in one step by
    // WriteFileAtomically. If encoding fails, the error text is just BMP.
    buffer.open(QIODevice::WriteOnly);
    const QString error =
        shown_.save(&buffer, "BMP") ? WriteFileAtomically(name, bytes) : QStringLiteral("BMP");
    if (!error.isEmpty()) {
        session_.frontend.showMessage(
            text("TxtLiveApp_002", "The picture %1 could not be saved: %2").arg(name, error),
            text("TxtMsg_045", "Capture display"), MessageIcon::Critical);
        // A failure returns an empty name after the message has been shown.
        return {};
    }
    session_.frontend.showMessage(
        text("TxtMsg_044", "The display was saved to the file:") + " " + name,
        text("TxtMsg_045", "Capture display"), MessageIcon::Information);
    return name;
}

void frmKeyboard::setForeground(const QColor& colour) {
    // Stores the colour in the session in its stored form. The next DrawInstrumentDisplay uses it,
    // and finish writes it to the settings.
    session_.ForegroundColour = RgbToStoredColour(colour.rgb());
}

void frmKeyboard::setBackground(const QColor& colour) {
    session_.BackgroundColour = RgbToStoredColour(colour.rgb());
    // Redraws at once with the new background.
    DrawInstrumentDisplay();
}

void frmKeyboard::showColourMenu(const QPoint& at) {
    QMenu menu(text("TxtFuel_004", "Edit"), this);
    QAction* foreground = menu.addAction(text("TxtKbrd_006", "Foreground color"));
    menu.addAction(text("TxtKbrd_007", "Background color"));
    // exec blocks until the user chooses, and returns null if the menu is dismissed. Any action
    // other than foreground is treated as background.
    QAction* chosen = menu.exec(picDisplay_->mapToGlobal(at));
    if (chosen == nullptr) {
        return;
    }
    const bool dots = chosen == foreground;
    const QColor current =
        StoredColourToRgb(dots ? session_.ForegroundColour : session_.BackgroundColour);
    // The colour dialog opens on the current colour and uses the chosen action's text as its
    // title.
    const QColor colour = QColorDialog::getColor(current, this, chosen->text());
    if (!colour.isValid()) {
        return;  // cancelled
    }
    if (dots) {
        setForeground(colour);
    } else {
        setBackground(colour);
    }
}

void frmKeyboard::finish() {
    // finish can be reached more than once through done; finished_ makes every later call do
    // nothing and also stops further ticks.
    if (finished_) {
        return;
    }
    finished_ = true;
    Timer1_->stop();
    state_.closeRequested = true;
    // Because of the && chain, the values are written in order and each one only if the one before
    // succeeded. The overall result is not used.
    SaveIniAlpha(session_, "settings", "BackGroundColor",
                 QString::number(session_.BackgroundColour)) &&
        SaveIniAlpha(session_, "settings", "ForeGroundColor",
                     QString::number(session_.ForegroundColour)) &&
        SaveIniAlpha(session_, "settings", "Pixel", "12");
}

void frmKeyboard::done(int result) {
    // Every close path reaches done, whether accept from tick, the close button's path or a
    // reject, so the timer stops and the colours are saved.
    finish();
    QDialog::done(result);
}
