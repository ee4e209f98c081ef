#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>

// Everything of the column list control but the drawing: items, selection,
// column geometry, hit test, scrolling and the key rules. Pixels throughout.
class ListBoxLogic {
  public:
    static constexpr int kColumns = 11;
    static constexpr int maxColumn = 3;

    struct Item {
        std::array<QString, kColumns> columns;
        bool bookmark = false;
    };
    enum class Look { Plain, Selected, Marked, MarkedSelected };

    // What a key press leads to: no event at all, only the first OnKeyDown,
    // or the whole sequence (with a repaint when asked).
    enum class KeyFlow { NoEvent, FirstEventOnly, Complete };
    struct KeyResult {
        KeyFlow flow = KeyFlow::NoEvent;
        bool repaint = false;
    };

    bool addItem(const QString& Wartosc);
    bool InsertItem(int Index, const QString& Wartosc);
    bool insertSubItem(const QString& Wartosc, int nColumn, int indexItem);
    bool RemoveItem(int Index);
    void Clear();

    QString list(int Index, int numColumn) const;
    bool setList(int Index, int numColumn, const QString& sElement);
    QString Text(int numColumn) const;
    bool bookmark(int Index) const;
    bool setBookmark(int Index, bool isSelect);

    int count() const { return static_cast<int>(items_.size()); }
    int listIndex() const { return listIndex_; }
    // True when the index was taken (the caller then brings it into view).
    bool setListIndex(int Index);

    qint32 lenColumn(int numColumn) const;
    void setLenColumn(int numColumn, qint32 width);
    int SelectNumColumn = -1;

    // Vertical position: the first visible item.
    int ScrollVal() const { return first_; }
    void setScrollVal(int value) { first_ = qMax(0, value); }
    // Horizontal position in characters.
    int hScroll = 0;

    // Recomputes what depends on the font and the surface height.
    void setMetrics(int charWidth, int rowHeight, int surfaceHeight);
    int charWidth() const { return charWidth_; }
    int rowHeight() const { return rowHeight_; }
    int visibleRows() const { return visibleRows_; }
    int scrollMaximum() const { return qMax(0, count() - visibleRows_); }
    // Page step of the vertical bar; 0 when it keeps its own.
    int largeStep() const;

    // Left end of column k's text.
    int columnX(int k) const;
    // Right edge of column k − 1 for k ≥ 1; lenColumn(0) for k = 0.
    int edgeX(int k) const;
    // Column under x: −1 in the margin, maxColumn right of every column.
    int columnAt(int x) const;
    // Item under y, −1 below the last one.
    int itemAt(int y) const;
    Look look(int Index) const;

    // Brings an item into view; false when it does not exist.
    bool gotoLine(int Index);
    // A press or release: stores the hit column; selects the item under the
    // mouse unless the list is empty. True when the events are raised.
    bool press(int x, int y);
    KeyResult key(int qtKey);

  private:
    bool valid(int Index) const { return Index >= 0 && Index < count(); }
    int widthsUpTo(int k) const;

    QList<Item> items_;
    std::array<qint32, kColumns> lenColumn_{};
    int listIndex_ = -1;
    int first_ = 0;
    int charWidth_ = 1;
    int rowHeight_ = 1;
    int visibleRows_ = 0;
};
