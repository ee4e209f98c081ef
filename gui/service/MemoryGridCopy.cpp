/*
 * Copies one rectangle of a QTableWidget to the clipboard as text built by SelectionText. The
 * rectangle is the first selected range, or just the current cell when nothing is selected. Cells
 * with no item count as empty.
 */
#include "service/MemoryGridCopy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTableWidget>

#include "service/MemoryViews.h"

void CopyGridSelection(const QTableWidget& grid) {
    int r1 = grid.currentRow();
    int c1 = grid.currentColumn();
    int r2 = r1;
    int c2 = c1;
    const auto ranges = grid.selectedRanges();
    if (!ranges.isEmpty()) {
        r1 = ranges.first().topRow();
        r2 = ranges.first().bottomRow();
        c1 = ranges.first().leftColumn();
        c2 = ranges.first().rightColumn();
    }
    const QString text = SelectionText(r1, c1, r2, c2, [&grid](int r, int c) {
        const QTableWidgetItem* item = grid.item(r, c);
        return item ? item->text() : QString();
    });
    QGuiApplication::clipboard()->clear();
    QGuiApplication::clipboard()->setText(text);
}
