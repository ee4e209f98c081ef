/*
 * Declares the list widget that wraps ListBoxLogic: public calls keep the names the rest of the
 * program uses and pass through to the logic, with a Refresh flag that lets a caller batch changes
 * and refresh once. The accessors to the logic, surface and bars allow inspection from outside.
 * The signals report mouse and key activity, with preDraw telling whether the repaint has happened
 * yet.
 */
#pragma once

#include <QWidget>

#include "controls/ListBoxLogic.h"

class QScrollBar;

// The program's drawn multi-column list with a line-number margin, marks,
// keyboard column widths and events that name the item and column under the
// mouse. The rules live in ListBoxLogic; this class draws and forwards.
class ctlListBox : public QWidget {
    Q_OBJECT

  public:
    explicit ctlListBox(QWidget* parent = nullptr);

    // Passing false for Refresh defers the redraw, so a batch of changes can end with a single
    // Refresh call.
    bool addItem(const QString& Wartosc, bool Refresh = true);
    void InsertItem(int Index, const QString& Wartosc, bool Refresh = true);
    bool insertSubItem(const QString& Wartosc, int nColumn, int indexItem, bool Refresh = true);
    void RemoveItem(int Index, bool Refresh = true);
    void Clear();

    QString list(int Index, int numColum) const { return logic_.list(Index, numColum); }
    void setList(int Index, int numColum, const QString& sElement, bool Refresh = true);
    QString Text(int numColumn) const { return logic_.Text(numColumn); }
    int listIndex() const { return logic_.listIndex(); }
    void setListIndex(int Index);
    void gotoLine(int Index);
    int ScrollVal() const { return logic_.ScrollVal(); }
    void setScrollVal(int val);
    bool bookmark(int Index) const { return logic_.bookmark(Index); }
    void setBookmark(int Index, bool isSelect, bool Refresh = true);
    qint32 lenColumn(int numColumn) const { return logic_.lenColumn(numColumn); }
    // Changes the width without a repaint.
    void setLenColumn(int numColumn, qint32 width) { logic_.setLenColumn(numColumn, width); }
    int maxColumn() const { return ListBoxLogic::maxColumn; }
    int count() const { return logic_.count(); }
    // Same value as count.
    int listCount() const { return logic_.count(); }
    bool ShowNumberLine() const { return showNumberLine_; }
    void setShowNumberLine(bool isShow);
    bool HexNumberLine() const { return hexNumberLine_; }
    void setHexNumberLine(bool isHex);
    int SelectNumColumn() const { return logic_.SelectNumColumn; }
    // Sets the column without a repaint.
    void setSelectNumColumn(int column) { logic_.SelectNumColumn = column; }
    void setHScroller(int maximum);
    void setListFont(const QFont& fnt);
    void Refresh();

    const ListBoxLogic& logic() const { return logic_; }
    QWidget* surface() const { return pic_; }
    QScrollBar* verticalBar() const { return VScroll_; }
    QScrollBar* horizontalBar() const { return HScroll_; }
    // Repaints asked for so far; what the "no repaint" rules are checked by.
    int repaintCount() const { return repaints_; }

  Q_SIGNALS:
    void OnClick();
    void OnDblClick();
    void OnMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y,
                     bool preDraw, int nLine, int nCol);
    void OnMouseMove(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y,
                     bool preDraw, int nLine, int nCol);
    void OnMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y, bool preDraw,
                   int nLine, int nCol);
    void OnKeyDown(int KeyCode, Qt::KeyboardModifiers Shift, bool preDraw);
    // Carries the first character of the typed text.
    void OnKeyPress(int KeyAscii);
    void OnKeyUp(int KeyCode, Qt::KeyboardModifiers Shift);
    void OnResize();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Lets the surface's paint handler call paintSurface.
    friend class ListSurface;
    void paintSurface(QPainter& painter);
    void paintRow(QPainter& painter, int position, int n);
    void renewMetrics();
    void repaintList();
    void mouseEvent(QEvent* event);
    void keyEvent(QKeyEvent* event);
    void syncVerticalBar();

    // Members are built in declaration order, so logic_ exists before the constructor's first
    // Refresh uses it.
    ListBoxLogic logic_;
    QWidget* pic_;
    QScrollBar* VScroll_;
    QScrollBar* HScroll_;
    bool showNumberLine_ = false;
    bool hexNumberLine_ = false;
    // Set while code moves the vertical bar, so the valueChanged handler does not repaint.
    bool syncing_ = false;
    int repaints_ = 0;
};
