/*
 * Keeps dialogs within the screen. An application-wide event filter catches the first show of each
 * top-level dialog, marks it with a property so that it is fitted only once, and fits it to the
 * room WindowRoom leaves for the frame, the title bar and a possible task bar. A window whose
 * minimum size exceeds that room has its layout moved into a scroll area and is sized to the room;
 * a window that is only too large is shrunk. A resized window is then centred on the available
 * area.
 */
#include "controls/ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 40;  // title bar and borders
constexpr int kTaskBar = 48;
// This dynamic property marks a window as fitted, so later shows leave its size alone.
const char* const kFitted = "screenFitted";
// FitToRoom looks for this object name to tell that a window has already been wrapped.
const char* const kAreaName = "screenFitArea";

// Asks for the whole form, so the window opens as large as the room allows
// and scrolls only what does not fit.
class FittedArea : public QScrollArea {
  public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override {
        // The hint is the form's hint plus both scroll bars and the frame on each side, so no bar
        // appears when the room allows the full size.
        const int frame = 2 * frameWidth();
        return widget()->sizeHint() + QSize(frame + verticalScrollBar()->sizeHint().width(),
                                            frame + horizontalScrollBar()->sizeHint().height());
    }
};

// As wide as the column and its scroll bar; as low as the window wants.
class ColumnArea : public QScrollArea {
  public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override { return widthOf(widget()->sizeHint()); }
    QSize minimumSizeHint() const override {
        // The minimum width is the column's full minimum width plus the bar, so the column is
        // never squeezed sideways; the height can shrink to the scroll area's own minimum.
        return {widthOf(widget()->minimumSizeHint()).width(),
                QScrollArea::minimumSizeHint().height()};
    }
    // New texts in the column may need another width.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget() && event->type() == QEvent::LayoutRequest) {
            updateGeometry();
        }
        return QScrollArea::eventFilter(watched, event);
    }

  private:
    QSize widthOf(const QSize& column) const {
        return column + QSize(verticalScrollBar()->sizeHint().width(), 0);
    }
};

QScrollArea* wrapInScrollArea(QWidget* window) {
    auto* form = new QWidget;
    form->setObjectName("screenFitForm");
    // Taking over the layout moves its widgets along with it.
    form->setLayout(window->layout());
    auto* area = new FittedArea(window);
    area->setObjectName(kAreaName);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(form);
    // The old layout pinned the window to the form's size.
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The window's new layout holds only the scroll area and has no margins; the form keeps the
    // old layout together with its margins.
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    return area;
}

// True when either dimension is over. For example, 900×500 in a room of 1000×480 exceeds on
// height.
bool exceeds(const QSize& size, const QSize& room) {
    return size.width() > room.width() || size.height() > room.height();
}

class ShowFilter : public QObject {
  public:
    ShowFilter(const QRect& screen, QObject* parent) : QObject(parent), screen_(screen) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Show events of every object pass here, but only top-level dialogs that were not fitted
        // before are handled.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            if (qobject_cast<QDialog*>(window) && window->isWindow() &&
                !window->property(kFitted).toBool()) {
                window->setProperty(kFitted, true);
                fit(window);
            }
        }
        // The event is never consumed, so the show goes ahead.
        return false;
    }

  private:
    void fit(QWidget* window) const {
        // A non-empty screen rectangle given when the filter was installed replaces both the
        // window's screen and its available area.
        const QRect screen = screen_.isEmpty() ? window->screen()->geometry() : screen_;
        const QRect available = screen_.isEmpty() ? window->screen()->availableGeometry() : screen_;
        const QSize before = window->size();
        FitToRoom(window, WindowRoom(screen, available));
        // It was placed for its old size.
        if (window->size() != before) {
            QRect placed(QPoint(), window->size());
            placed.moveCenter(available.center());
            window->move(placed.topLeft());
        }
    }
    QRect screen_;
};

}  // namespace

QSize WindowRoom(const QRect& screen, const QRect& available) {
    // When the available area is as high as the screen, nothing was taken off for a task bar, so
    // 48 pixels are reserved for one. For example, a fully available 1920×1080 screen gives a room
    // of 1904×992.
    const int taskBar = available.height() < screen.height() ? 0 : kTaskBar;
    return {available.width() - kFrameWidth, available.height() - taskBar - kFrameHeight};
}

void FitToRoom(QWidget* window, const QSize& room) {
    // Wrapping needs a layout, no existing scroll area, and a minimum size (the larger of the hint
    // and the set minimum) that is over the room.
    const bool wrap = window->layout() &&
                      !window->findChild<QScrollArea*>(kAreaName, Qt::FindDirectChildrenOnly) &&
                      exceeds(window->minimumSizeHint().expandedTo(window->minimumSize()), room);
    if (wrap) {
        // The window's own hint is not yet that of its new layout.
        const QScrollArea* area = wrapInScrollArea(window);
        // The area's hint, bounded by the room, means a small form opens whole and a large one
        // opens at the size of the room.
        window->resize(area->sizeHint().boundedTo(room));
    } else if (exceeds(window->size(), room)) {
        // A window that fits but is too large is shrunk only in the dimension that is over the
        // room.
        window->resize(window->size().boundedTo(room));
    }
}

QObject* FitWindowsOnShow(QApplication& app, const QRect& screen) {
    // The filter is parented to the application, which owns it; the pointer is returned to the
    // caller.
    auto* filter = new ShowFilter(screen, &app);
    app.installEventFilter(filter);
    return filter;
}

void KeepOnScreen(QWidget* window) {
    // Hidden windows and windows without a screen are left where they are.
    if (!window->isVisible() || !window->screen()) {
        return;
    }
    if (window->layout()) {
        window->layout()->activate();  // the size its new contents need
    }
    const QRect available = window->screen()->availableGeometry();
    QRect frame = window->frameGeometry();
    // The frame is clamped right, then left, then bottom, then top, so a frame larger than the
    // area ends up aligned to the area's left and top edges.
    frame.moveRight(qMin(frame.right(), available.right()));
    frame.moveLeft(qMax(frame.left(), available.left()));
    frame.moveBottom(qMin(frame.bottom(), available.bottom()));
    frame.moveTop(qMax(frame.top(), available.top()));
    window->move(frame.topLeft());
}

// Moves the column layout onto a new panel. The area scrolls only vertically, keeps its minimum
// width and expands in height.
QScrollArea* ScrollingColumn(QLayout* column, QWidget* parent) {
    auto* panel = new QWidget;
    panel->setLayout(column);
    auto* area = new ColumnArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    area->setWidgetResizable(true);
    area->setWidget(panel);
    return area;
}
