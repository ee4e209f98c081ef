#pragma once

#include <QRect>
#include <QSize>

class QApplication;
class QLayout;
class QObject;
class QScrollArea;
class QWidget;

// The room a window may take on a screen: its free area less the window
// frame, and less a task bar where the system reports none.
QSize WindowRoom(const QRect& screen, const QRect& available);

// Keeps a window within the room: a form that needs more is put into a
// scroll area, so every control stays reachable on a small laptop screen.
void FitToRoom(QWidget* window, const QSize& room);

// Fits every dialog to its screen when it is first shown, or to the given
// screen area with no space reserved on it. The returned filter lives as
// long as the application unless deleted.
QObject* FitWindowsOnShow(QApplication& app, const QRect& screen = {});

// Moves a window that grew past the edge of its screen back into sight.
void KeepOnScreen(QWidget* window);

// A column of panels beside a grid, as wide as its texts need, that scrolls
// up and down when the window is lower than the column.
QScrollArea* ScrollingColumn(QLayout* column, QWidget* parent);
