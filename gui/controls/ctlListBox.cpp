/*
 * Draws a multi-column list on a child surface with a vertical and a horizontal scroll bar, while
 * all items, selection, marks, scrolling and column layout stay in the ListBoxLogic member logic_.
 * Each public call goes to logic_, and this class repaints only when logic_ reports a change and
 * the caller asks for it. Refresh passes the font metrics and the surface height to logic_, then
 * lines the vertical bar up with it. syncing_ keeps bar changes made by code from causing a second
 * repaint. Mouse and key events on the surface pass through eventFilter into logic_, and each one
 * is reported by a pair of signals, one before and one after the repaint.
 */
#include "controls/ctlListBox.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

const QColor kSelectedFill(88, 145, 255);
const QColor kMarkedSelectedFill(192, 192, 255);
const QColor kMargin(240, 240, 240);
const QColor kEdge(128, 128, 128);
// The smallest width and height the whole list may take.
constexpr int kMinimumSide = 70;

}  // namespace

// The drawing surface; everything it shows is painted by the list.
class ListSurface : public QWidget {
  public:
    // Strong focus lets the surface, which is the focus proxy, take keys. Mouse tracking delivers
    // moves with no button held, and the opaque flag holds because paintSurface first fills every
    // pixel with white.
    ListSurface(ctlListBox* owner) : QWidget(owner), owner_(owner) {
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        owner_->paintSurface(painter);
    }

  private:
    ctlListBox* owner_;
};

ctlListBox::ctlListBox(QWidget* parent)
    : QWidget(parent),
      pic_(new ListSurface(this)),
      VScroll_(new QScrollBar(Qt::Vertical, this)),
      HScroll_(new QScrollBar(Qt::Horizontal, this)) {
    setMinimumSize(kMinimumSide, kMinimumSide);
    pic_->setObjectName("pic");
    VScroll_->setObjectName("VScroll");
    HScroll_->setObjectName("HScroll");
    // The horizontal bar stays hidden until setHScroller is given a positive maximum.
    HScroll_->setMaximum(0);
    HScroll_->hide();
    // Surface events reach eventFilter through this filter.
    pic_->installEventFilter(this);
    setFocusProxy(pic_);
    connect(VScroll_, &QScrollBar::valueChanged, this, [this](int value) {
        logic_.setScrollVal(value);
        // While setScrollVal or syncVerticalBar move the bar, they repaint themselves or need no
        // repaint, so only a drag by the user repaints here.
        if (!syncing_) {
            repaintList();
        }
    });
    connect(HScroll_, &QScrollBar::valueChanged, this, [this](int value) {
        logic_.hScroll = value;
        repaintList();
    });
    // Gives logic_ its metrics before any item is added.
    Refresh();
}

bool ctlListBox::addItem(const QString& Wartosc, bool Refresh) {
    logic_.addItem(Wartosc);
    if (Refresh) {
        this->Refresh();
    }
    // Always reports success.
    return true;
}

void ctlListBox::InsertItem(int Index, const QString& Wartosc, bool Refresh) {
    // Refreshes only when logic_ accepted the insert.
    if (logic_.InsertItem(Index, Wartosc) && Refresh) {
        this->Refresh();
    }
}

bool ctlListBox::insertSubItem(const QString& Wartosc, int nColumn, int indexItem, bool Refresh) {
    // A subitem changes text, not the row count, so a repaint is enough and the metrics are not
    // renewed.
    const bool done = logic_.insertSubItem(Wartosc, nColumn, indexItem);
    if (done && Refresh) {
        repaintList();
    }
    return done;
}

void ctlListBox::RemoveItem(int Index, bool Refresh) {
    if (logic_.RemoveItem(Index) && Refresh) {
        this->Refresh();
    }
}

void ctlListBox::Clear() {
    logic_.Clear();
    Refresh();
}

void ctlListBox::setList(int Index, int numColum, const QString& sElement, bool Refresh) {
    if (logic_.setList(Index, numColum, sElement) && Refresh) {
        repaintList();
    }
}

void ctlListBox::setListIndex(int Index) {
    if (logic_.setListIndex(Index)) {
        gotoLine(Index);
    }
}

void ctlListBox::gotoLine(int Index) {
    const int before = logic_.ScrollVal();
    // Nothing happens when logic_ rejects the index. A move that scrolls goes through
    // setScrollVal, which also moves the bar; otherwise only the rows are redrawn.
    if (!logic_.gotoLine(Index)) {
        return;
    }
    if (logic_.ScrollVal() != before) {
        setScrollVal(logic_.ScrollVal());
    } else {
        repaintList();
    }
}

void ctlListBox::setScrollVal(int val) {
    logic_.setScrollVal(val);
    syncing_ = true;
    // QScrollBar clamps setValue to its range, so the maximum is first raised to the value logic_
    // settled on.
    VScroll_->setMaximum(qMax(VScroll_->maximum(), logic_.ScrollVal()));
    VScroll_->setValue(logic_.ScrollVal());
    syncing_ = false;
    repaintList();
}

void ctlListBox::setBookmark(int Index, bool isSelect, bool Refresh) {
    if (logic_.setBookmark(Index, isSelect) && Refresh) {
        repaintList();
    }
}

void ctlListBox::setShowNumberLine(bool isShow) {
    showNumberLine_ = isShow;
    repaintList();
}

void ctlListBox::setHexNumberLine(bool isHex) {
    hexNumberLine_ = isHex;
    repaintList();
}

void ctlListBox::setHScroller(int maximum) {
    // A negative maximum counts as 0, and the bar shows only for a maximum above 0.
    HScroll_->setMaximum(qMax(0, maximum));
    HScroll_->setVisible(maximum > 0);
}

void ctlListBox::setListFont(const QFont& fnt) {
    pic_->setFont(fnt);
    Refresh();
}

void ctlListBox::Refresh() {
    renewMetrics();
    repaintList();
}

void ctlListBox::renewMetrics() {
    const QFontMetrics metrics(pic_->font());
    // The width of a 'W' serves as the character width.
    logic_.setMetrics(metrics.horizontalAdvance('W'), metrics.height(), pic_->height());
    syncVerticalBar();
}

void ctlListBox::syncVerticalBar() {
    syncing_ = true;
    // A smaller maximum may clamp the bar value, so the value is read back into logic_. For
    // example, a value of 50 with a new maximum of 30 leaves both at 30.
    VScroll_->setMaximum(logic_.scrollMaximum());
    // A page step of 0 or less is not given to the bar.
    if (logic_.largeStep() > 0) {
        VScroll_->setPageStep(logic_.largeStep());
    }
    logic_.setScrollVal(VScroll_->value());
    syncing_ = false;
}

void ctlListBox::repaintList() {
    // Counts requests, not paints, since update may merge several into one.
    ++repaints_;
    pic_->update();
}

void ctlListBox::resizeEvent(QResizeEvent*) {
    const int w = width();
    const int h = height();
    const int barWidth = VScroll_->sizeHint().width();
    const int barHeight = HScroll_->sizeHint().height();
    // With a width of 300, a height of 200 and 16-pixel bars, the vertical bar starts at x 283 and
    // the surface is 283 by 183. The horizontal bar keeps its strip even while hidden.
    const int vLeft = w - barWidth - 1;
    const int vHeight = h - barHeight - 1;
    VScroll_->setGeometry(vLeft, 0, barWidth, vHeight);
    HScroll_->setGeometry(0, h - barHeight - 1, vLeft, barHeight);
    pic_->setGeometry(0, 0, vLeft, vHeight);
    // A new surface height changes the number of visible rows, so metrics are renewed before
    // OnResize is sent.
    Refresh();
    Q_EMIT OnResize();
}

void ctlListBox::paintSurface(QPainter& painter) {
    const QRect all = pic_->rect();
    painter.fillRect(all, Qt::white);
    // An empty list shows no margin or column edges.
    if (logic_.count() == 0) {
        return;
    }
    painter.setFont(pic_->font());
    for (int i = 0; i < logic_.visibleRows(); ++i) {
        paintRow(painter, i, logic_.ScrollVal() + i);
    }
    const int margin = logic_.lenColumn(0);
    if (margin <= 0) {
        return;
    }
    const int rowsBottom = logic_.visibleRows() * logic_.rowHeight();
    // The rows paint their own margin, so only the space below the last visible row is filled
    // here.
    painter.fillRect(0, rowsBottom, margin, all.height() - rowsBottom, kMargin);
    // Each edge is 2 pixels wide and centred on its x: the margin edge first, then every column
    // edge that is not inside the margin.
    painter.fillRect(margin - 1, 0, 2, all.height(), kEdge);
    for (int k = 1; k <= ListBoxLogic::maxColumn; ++k) {
        const int c = logic_.edgeX(k);
        if (c >= margin) {
            painter.fillRect(c - 1, 0, 2, all.height(), kEdge);
        }
    }
}

// position is the row on screen and n is the item index, ScrollVal plus position. Rows past the
// last item get only the margin.
void ctlListBox::paintRow(QPainter& painter, int position, int n) {
    const int rowHeight = logic_.rowHeight();
    const int y = position * rowHeight;
    const int width = pic_->width();
    const QFontMetrics metrics(pic_->font());
    if (n < logic_.count()) {
        QColor text = Qt::black;
        const auto box = [&](const QColor& fill, int inset) {
            // The row is filled black and then the fill is drawn inset, which leaves a black
            // frame; the inset of 2 for a marked selected row makes it thicker.
            painter.fillRect(0, y, width, rowHeight, Qt::black);
            painter.fillRect(inset, y + inset, width - 2 * inset, rowHeight - 2 * inset, fill);
        };
        switch (logic_.look(n)) {
            case ListBoxLogic::Look::Selected:
                box(kSelectedFill, 1);
                text = Qt::white;
                break;
            case ListBoxLogic::Look::MarkedSelected:
                box(kMarkedSelectedFill, 2);
                text = Qt::yellow;
                break;
            case ListBoxLogic::Look::Marked:
                box(Qt::red, 1);
                text = Qt::white;
                break;
            case ListBoxLogic::Look::Plain:
                break;
        }
        painter.setPen(text);
        for (int k = 0; k <= ListBoxLogic::maxColumn; ++k) {
            // Text sits on the baseline at y plus the ascent, with one draw for each column from 0
            // to maxColumn.
            painter.drawText(logic_.columnX(k), y + metrics.ascent(), logic_.list(n, k));
        }
    }
    const int margin = logic_.lenColumn(0);
    if (margin > 0) {
        // The margin is filled after the row fill, so the margin keeps its grey on selected or
        // marked rows.
        painter.fillRect(0, y, margin, rowHeight, kMargin);
        if (showNumberLine_) {
            painter.setPen(n == logic_.listIndex() ? kSelectedFill : QColor(Qt::black));
            painter.drawText(5, y + metrics.ascent(),
                             QString::number(n, hexNumberLine_ ? 16 : 10).toUpper());
        }
    }
}

bool ctlListBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched != pic_) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            // Mouse events are reported but not consumed, so the surface still gets them. A double
            // click only sends OnDblClick and changes no selection.
            mouseEvent(event);
            return false;
        case QEvent::MouseButtonDblClick:
            Q_EMIT OnDblClick();
            return false;
        case QEvent::KeyPress:
            keyEvent(static_cast<QKeyEvent*>(event));
            // Key events are consumed here and do not reach the surface.
            return true;
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            Q_EMIT OnKeyUp(key->key(), key->modifiers());
            return true;
        }
        default:
            return false;
    }
}

void ctlListBox::mouseEvent(QEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    const auto raise = [&](bool preDraw, int nLine, int nCol) {
        // A move carries the held buttons, read from the button mask, while a press or release
        // carries the button that changed.
        const Qt::MouseButton button = event->type() == QEvent::MouseMove
                                           ? Qt::MouseButton(mouse->buttons().toInt())
                                           : mouse->button();
        if (event->type() == QEvent::MouseButtonPress) {
            Q_EMIT OnMouseDown(button, mouse->modifiers(), at.x(), at.y(), preDraw, nLine, nCol);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            Q_EMIT OnMouseUp(button, mouse->modifiers(), at.x(), at.y(), preDraw, nLine, nCol);
        } else {
            Q_EMIT OnMouseMove(button, mouse->modifiers(), at.x(), at.y(), preDraw, nLine, nCol);
        }
    };
    if (event->type() == QEvent::MouseMove) {
        // A move reports the item and column under the pointer without changing the selection, and
        // on an empty list it sends nothing.
        if (logic_.count() == 0) {
            return;
        }
        const int line = logic_.itemAt(at.y());
        const int column = logic_.columnAt(at.x());
        raise(true, line, column);
        repaintList();
        raise(false, line, column);
        return;
    }
    // Press and release both go to logic_.press; when it declines, no signal is sent.
    if (!logic_.press(at.x(), at.y())) {
        return;
    }
    raise(true, logic_.listIndex(), logic_.SelectNumColumn);
    repaintList();
    raise(false, logic_.listIndex(), logic_.SelectNumColumn);
    // Only a release inside the surface also counts as a click.
    if (event->type() == QEvent::MouseButtonRelease && pic_->rect().contains(at)) {
        Q_EMIT OnClick();
    }
}

void ctlListBox::keyEvent(QKeyEvent* event) {
    // The first typed character is reported for any key with text, even on an empty list or with
    // no selection.
    if (!event->text().isEmpty()) {
        Q_EMIT OnKeyPress(event->text().at(0).unicode());
    }
    if (logic_.count() == 0 || logic_.listIndex() < 0) {
        return;
    }
    Q_EMIT OnKeyDown(event->key(), event->modifiers(), true);
    const int before = logic_.ScrollVal();
    const ListBoxLogic::KeyResult result = logic_.key(event->key());
    // A key that logic_ does not finish gets only the pre-draw OnKeyDown, with no repaint,
    // after-signal or OnClick.
    if (result.flow != ListBoxLogic::KeyFlow::Complete) {
        return;
    }
    if (logic_.ScrollVal() != before) {
        setScrollVal(logic_.ScrollVal());
    } else if (result.repaint) {
        repaintList();
    }
    Q_EMIT OnKeyDown(event->key(), event->modifiers(), false);
    Q_EMIT OnClick();
}
