/*
 * Keeps the list control's items, selection, column widths and scroll position apart from any
 * drawing. Each item holds kColumns text columns, but the accessors reach only columns 0 to
 * maxColumn, and sub-items only columns 1 to maxColumn. The geometry helpers convert between
 * pixels and columns or rows from the column widths, hScroll times charWidth, rowHeight and the
 * first visible item. Until setMetrics runs, these use the one-pixel defaults. Key handling moves
 * the selection or widens or narrows the hit column by two pixels.
 */
#include "controls/ListBoxLogic.h"

#include <Qt>

bool ListBoxLogic::addItem(const QString& Wartosc) {
    Item item;
    item.columns[0] = Wartosc;
    items_.append(item);
    return true;
}

// The index must name an existing item, so this cannot append at count(); addItem does that.
bool ListBoxLogic::InsertItem(int Index, const QString& Wartosc) {
    if (!valid(Index)) {
        return false;
    }
    Item item;
    item.columns[0] = Wartosc;
    items_.insert(Index, item);
    return true;
}

bool ListBoxLogic::insertSubItem(const QString& Wartosc, int nColumn, int indexItem) {
    // Column 0 holds the item's own text, so sub-items take columns 1 to maxColumn only.
    if (!valid(indexItem) || nColumn < 1 || nColumn > maxColumn) {
        return false;
    }
    items_[indexItem].columns[nColumn] = Wartosc;
    return true;
}

bool ListBoxLogic::RemoveItem(int Index) {
    if (!valid(Index)) {
        return false;
    }
    items_.removeAt(Index);
    // Any removal clears the selection, even of another item, while the scroll position is kept.
    listIndex_ = -1;
    return true;
}

void ListBoxLogic::Clear() {
    items_.clear();
    listIndex_ = -1;
    first_ = 0;
}

QString ListBoxLogic::list(int Index, int numColumn) const {
    if (!valid(Index) || numColumn < 0 || numColumn > maxColumn) {
        return {};
    }
    return items_[Index].columns[numColumn];
}

bool ListBoxLogic::setList(int Index, int numColumn, const QString& sElement) {
    if (!valid(Index) || numColumn < 0 || numColumn > maxColumn) {
        return false;
    }
    items_[Index].columns[numColumn] = sElement;
    return true;
}

QString ListBoxLogic::Text(int numColumn) const {
    return list(listIndex_, numColumn);
}

bool ListBoxLogic::bookmark(int Index) const {
    return valid(Index) && items_[Index].bookmark;
}

bool ListBoxLogic::setBookmark(int Index, bool isSelect) {
    if (!valid(Index)) {
        return false;
    }
    items_[Index].bookmark = isSelect;
    return true;
}

bool ListBoxLogic::setListIndex(int Index) {
    if (!valid(Index)) {
        // An invalid index clears the selection as well as returning false.
        listIndex_ = -1;
        return false;
    }
    listIndex_ = Index;
    return true;
}

qint32 ListBoxLogic::lenColumn(int numColumn) const {
    return numColumn >= 0 && numColumn <= maxColumn ? lenColumn_[numColumn] : 0;
}

void ListBoxLogic::setLenColumn(int numColumn, qint32 width) {
    // Widths can be set for all kColumns columns, but lenColumn reads back only columns 0 to
    // maxColumn.
    if (numColumn >= 0 && numColumn < kColumns) {
        lenColumn_[numColumn] = width;
    }
}

void ListBoxLogic::setMetrics(int charWidth, int rowHeight, int surfaceHeight) {
    charWidth_ = qMax(1, charWidth);
    rowHeight_ = qMax(1, rowHeight);
    // For example, a 100 pixel surface with 16 pixel rows gives 6 whole rows. charWidth and
    // rowHeight are at least 1, so the divisions here and in itemAt never divide by zero.
    visibleRows_ = qMax(0, surfaceHeight) / rowHeight_;
}

int ListBoxLogic::largeStep() const {
    // The page step applies only when the list fills the surface and more than one row shows. It
    // is one row fewer than the visible rows, so 6 rows give a step of 5.
    return count() - visibleRows_ >= 0 && visibleRows_ > 1 ? visibleRows_ - 1 : 0;
}

int ListBoxLogic::widthsUpTo(int k) const {
    int x = 0;
    for (int i = 0; i <= k; ++i) {
        x += lenColumn(i);
    }
    return x;
}

int ListBoxLogic::edgeX(int k) const {
    // Column 0 is the margin and does not scroll; every other edge moves left by hScroll
    // characters.
    return k == 0 ? lenColumn(0) : widthsUpTo(k) - hScroll * charWidth_;
}

int ListBoxLogic::columnX(int k) const {
    // This is the sum of widths 0 to k plus a four-pixel inset, less the scroll. For example,
    // widths 20, 100, 80 with no scroll put k = 1 at 124.
    return 4 + widthsUpTo(k) - hScroll * charWidth_;
}

// Column k−1 covers the span of lenColumn(k). For example, widths 20, 100, 80, 60 with no scroll
// map x = 20 to −1, x = 50 to 0 and x = 150 to 1, and x = 300, past every span, to maxColumn.
int ListBoxLogic::columnAt(int x) const {
    int edge = lenColumn(0) - hScroll * charWidth_;
    if (x <= edge) {
        return -1;
    }
    for (int k = 1; k <= maxColumn; ++k) {
        if (x >= edge && x < edge + lenColumn(k)) {
            return k - 1;
        }
        edge += lenColumn(k);
    }
    return maxColumn;
}

int ListBoxLogic::itemAt(int y) const {
    const int n = y / rowHeight_ + first_;
    // For example, y = 40 with 16 pixel rows and first item 3 hits view row 2, which is item 5. A
    // negative y gives −1.
    return y >= 0 && n < count() ? n : -1;
}

ListBoxLogic::Look ListBoxLogic::look(int Index) const {
    const bool selected = Index == listIndex_;
    if (bookmark(Index)) {
        return selected ? Look::MarkedSelected : Look::Marked;
    }
    return selected ? Look::Selected : Look::Plain;
}

bool ListBoxLogic::gotoLine(int Index) {
    if (!valid(Index)) {
        return false;
    }
    // An item above the view becomes the first visible row; an item below it becomes the last
    // visible row.
    if (Index < first_) {
        first_ = Index;
    } else if (Index > first_ + qMax(1, visibleRows_) - 1) {
        // A surface too low for a whole row still shows the item at its top.
        first_ = qMax(0, Index - qMax(1, visibleRows_) + 1);
    }
    return true;
}

bool ListBoxLogic::press(int x, int y) {
    // The column is stored even on an empty list. A press below the last item clears the selection
    // through the −1 from itemAt.
    SelectNumColumn = columnAt(x);
    if (items_.isEmpty()) {
        return false;
    }
    listIndex_ = itemAt(y);
    return true;
}

ListBoxLogic::KeyResult ListBoxLogic::key(int qtKey) {
    // With no items or no selection, no event is raised at all.
    if (items_.isEmpty() || listIndex_ < 0) {
        return {};
    }
    const KeyResult stop{KeyFlow::FirstEventOnly, false};
    const KeyResult moved{KeyFlow::Complete, true};
    switch (qtKey) {
        case Qt::Key_Up:
            // At either end of the list the key raises only the first event and does not move.
            if (listIndex_ == 0) {
                return stop;
            }
            // The selection moves first, and then the view follows it.
            gotoLine(--listIndex_);
            return moved;
        case Qt::Key_Down:
            if (listIndex_ == count() - 1) {
                return stop;
            }
            gotoLine(++listIndex_);
            return moved;
        case Qt::Key_Left:
            // Narrowing stops once a width is under 10 pixels, and widening is refused for a
            // column whose width is 0.
            if (SelectNumColumn == -1 || lenColumn(SelectNumColumn) < 10) {
                return stop;
            }
            lenColumn_[SelectNumColumn] -= 2;
            return moved;
        case Qt::Key_Right:
            if (SelectNumColumn == -1 || lenColumn(SelectNumColumn) == 0) {
                return stop;
            }
            lenColumn_[SelectNumColumn] += 2;
            return moved;
        default:
            // Any other key raises the whole sequence without a repaint.
            return {KeyFlow::Complete, false};
    }
}
