/*
 * Tests the list box in two layers. ListBoxLogic holds the items, column widths, selection and
 * scroll position, and is driven here without a window. The ctlListBox widget's repaints and its
 * OnMouseDown, OnKeyDown and OnClick signals are checked with real mouse and key events. The logic
 * tests fix the metrics, so every pixel and row count below can be traced by hand.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "controls/ListBoxLogic.h"
#include "controls/ctlListBox.h"

namespace {

ListBoxLogic withItems(int count, int visibleRows = 4) {
    ListBoxLogic logic;
    for (int i = 0; i < count; ++i) {
        logic.addItem(QString::number(i));
    }
    // Characters are 8 pixels wide and rows 10 high; the height adds 5 pixels, less than a row, so
    // exactly visibleRows rows fit.
    logic.setMetrics(8, 10, visibleRows * 10 + 5);
    return logic;
}

}  // namespace

TEST(ListBoxLogic, ColumnPositionsAndHitTest) {
    ListBoxLogic logic = withItems(1);
    logic.setLenColumn(0, 1);
    logic.setLenColumn(1, 70);
    logic.setLenColumn(2, 230);
    // Positions start at 5 and add the widths from column 1 on: 5 + 70 = 75, 75 + 230 = 305, so
    // column 0's width does not move them.
    EXPECT_EQ(logic.columnX(0), 5);
    EXPECT_EQ(logic.columnX(1), 75);
    EXPECT_EQ(logic.columnX(2), 305);
    const struct {
        int x;
        int column;
    } hits[] = {{0, -1}, {1, -1}, {2, 0}, {70, 0}, {71, 1}, {100, 1}, {300, 1}, {301, 3}, {999, 3}};
    for (const auto& h : hits) {
        EXPECT_EQ(logic.columnAt(h.x), h.column) << "x = " << h.x;
    }
    logic.hScroll = 2;  // two characters of 8 pixels
    // Scrolling two characters moves positions left by 16: 75 - 16 = 59, so pixel 60 now falls in
    // column 1.
    EXPECT_EQ(logic.columnX(1), 59);
    EXPECT_EQ(logic.columnAt(100), 1);
    EXPECT_EQ(logic.columnAt(60), 1);
}

TEST(ListBoxLogic, KeyRules) {
    using Flow = ListBoxLogic::KeyFlow;
    const struct {
        const char* what;
        int selected;
        int hitColumn;
        qint32 width;
        int key;
        Flow flow;
        int selectedAfter;
        qint32 widthAfter;
    } cases[] = {
        {"down on the last", 2, 1, 20, Qt::Key_Down, Flow::FirstEventOnly, 2, 20},
        {"up on the first", 0, 1, 20, Qt::Key_Up, Flow::FirstEventOnly, 0, 20},
        {"down", 0, 1, 20, Qt::Key_Down, Flow::Complete, 1, 20},
        {"up", 2, 1, 20, Qt::Key_Up, Flow::Complete, 1, 20},
        {"left on 9", 1, 1, 9, Qt::Key_Left, Flow::FirstEventOnly, 1, 9},
        {"left on 10", 1, 1, 10, Qt::Key_Left, Flow::Complete, 1, 8},
        {"right on 0", 1, 1, 0, Qt::Key_Right, Flow::FirstEventOnly, 1, 0},
        {"right on 4", 1, 1, 4, Qt::Key_Right, Flow::Complete, 1, 6},
        {"left in the margin", 1, -1, 20, Qt::Key_Left, Flow::FirstEventOnly, 1, 20},
        {"other key", 1, 1, 20, Qt::Key_A, Flow::Complete, 1, 20},
        {"nothing selected", -1, 1, 20, Qt::Key_Down, Flow::NoEvent, -1, 20},
    };
    for (const auto& c : cases) {
        ListBoxLogic logic = withItems(3);
        logic.setListIndex(c.selected);
        logic.SelectNumColumn = c.hitColumn;
        logic.setLenColumn(1, c.width);
        // Left narrows the hit column by 2 only from a width of 10, and Right widens it by 2 only
        // from a non-zero width. A refused width change, a move past either end and a hit column
        // of -1 give FirstEventOnly, while no selection gives NoEvent.
        EXPECT_EQ(logic.key(c.key).flow, c.flow) << c.what;
        EXPECT_EQ(logic.listIndex(), c.selectedAfter) << c.what;
        EXPECT_EQ(logic.lenColumn(1), c.widthAfter) << c.what;
    }
    EXPECT_EQ(ListBoxLogic().key(Qt::Key_Down).flow, ListBoxLogic::KeyFlow::NoEvent);
}

TEST(ListBoxLogic, ItemsAndRanges) {
    ListBoxLogic logic = withItems(3);
    // Sub-items go in columns 1 to 3 of an existing row: column 0, column 4 and row 3 of three
    // rows are refused.
    EXPECT_FALSE(logic.insertSubItem("x", 0, 1));
    EXPECT_FALSE(logic.insertSubItem("x", 4, 1));
    EXPECT_FALSE(logic.insertSubItem("x", 1, 3));
    EXPECT_EQ(logic.list(1, 0), "1");
    EXPECT_TRUE(logic.insertSubItem("x", 3, 1));
    EXPECT_EQ(logic.list(1, 3), "x");
    EXPECT_EQ(logic.list(5, 0), "");
    // Inserting at the count is refused, while inserting at 0 shifts the old rows down and the new
    // row has no sub-items.
    EXPECT_FALSE(logic.InsertItem(3, "end"));
    EXPECT_TRUE(logic.InsertItem(0, "new"));
    EXPECT_EQ(logic.list(1, 0), "0");
    EXPECT_EQ(logic.list(0, 1), "");
    logic.setListIndex(2);
    // After the insert row 2 holds "1", so Text(0) reads the first column of the selected row.
    EXPECT_EQ(logic.Text(0), "1");
    EXPECT_TRUE(logic.RemoveItem(0));
    // Removing a row clears the selection.
    EXPECT_EQ(logic.listIndex(), -1);
    EXPECT_EQ(logic.Text(0), "");
    logic.setLenColumn(10, 5);
    EXPECT_EQ(logic.lenColumn(10), 0) << "only columns 0 to 3 read back";
}

TEST(ListBoxLogic, SelectingBelowTheViewScrollsItIntoTheLastRow) {
    ListBoxLogic logic = withItems(10);
    ASSERT_EQ(logic.visibleRows(), 4);
    // Ten rows with four visible allow a scroll of 10 - 4 = 6, and the large step is one row less
    // than the view.
    EXPECT_EQ(logic.scrollMaximum(), 6);
    EXPECT_EQ(logic.largeStep(), 3);
    ASSERT_TRUE(logic.setListIndex(9));
    logic.gotoLine(9);
    // A row below the view scrolls until it is the last visible row: 9 - 4 + 1 = 6; a row above
    // the view goes to the top.
    EXPECT_EQ(logic.ScrollVal(), 6);
    logic.gotoLine(2);
    EXPECT_EQ(logic.ScrollVal(), 2);
    logic.gotoLine(4);
    EXPECT_EQ(logic.ScrollVal(), 2) << "a visible item does not scroll";
    // With the view at 2, y 15 is the second visible row, item 3.
    EXPECT_EQ(logic.itemAt(15), 3);

    ListBoxLogic low = withItems(3, 0);  // lower than one row
    low.gotoLine(0);
    EXPECT_EQ(low.ScrollVal(), 0) << "the item stays at the top, not scrolled past";
    low.gotoLine(2);
    EXPECT_EQ(low.ScrollVal(), 2);
}

TEST(ctlListBox, InvalidListIndexDeselectsWithoutRepaint) {
    ctlListBox list;
    for (const char* text : {"a", "b", "c"}) {
        list.addItem(text);
    }
    list.setListIndex(1);
    const int repaints = list.repaintCount();
    list.setListIndex(5);
    EXPECT_EQ(list.listIndex(), -1);
    // An out-of-range index clears the selection without a repaint.
    EXPECT_EQ(list.repaintCount(), repaints);
}

TEST(ctlListBox, PressBelowTheLastItemDeselects) {
    ctlListBox list;
    list.resize(200, 300);
    list.show();
    list.addItem("a");
    list.addItem("b");
    list.setListIndex(0);
    QSignalSpy down(&list, &ctlListBox::OnMouseDown);
    // y 250 lies below both 10-pixel rows.
    QTest::mousePress(list.surface(), Qt::LeftButton, {}, QPoint(20, 250));
    EXPECT_EQ(list.listIndex(), -1);
    // One press raises OnMouseDown twice, the second carrying -1, the index after the press, in
    // argument 5.
    ASSERT_EQ(down.size(), 2);
    EXPECT_TRUE(down[0][4].toBool());
    EXPECT_FALSE(down[1][4].toBool());
    EXPECT_EQ(down[1][5].toInt(), -1);
}

TEST(ctlListBox, DownOnTheLastItemRaisesOneKeyEventOnly) {
    ctlListBox list;
    list.resize(200, 300);
    list.show();
    list.addItem("a");
    list.addItem("b");
    list.setListIndex(1);
    QSignalSpy keys(&list, &ctlListBox::OnKeyDown);
    QSignalSpy clicks(&list, &ctlListBox::OnClick);
    QTest::keyClick(list.surface(), Qt::Key_Down);
    ASSERT_EQ(keys.size(), 1);
    // FirstEventOnly shows as a single OnKeyDown with argument 2 true and no OnClick.
    EXPECT_TRUE(keys[0][2].toBool());
    EXPECT_EQ(clicks.size(), 0);
    QTest::keyClick(list.surface(), Qt::Key_Up);
    EXPECT_EQ(list.listIndex(), 0);
    // A completed move raises two more OnKeyDown signals and one OnClick.
    EXPECT_EQ(keys.size(), 3);
    EXPECT_EQ(clicks.size(), 1);
}
