#include "controls/ColumnWidths.h"

#include <QTableView>

namespace {
// A long comment does not take the whole grid; the user can widen it.
constexpr int kWidestFitted = 360;
}  // namespace

void ColumnWidths::apply(QTableView* grid, int column, int twips) {
    grid->setColumnHidden(column, twips <= 0);
    // Compared in pixels: a default that went through a grid comes back rounded.
    if (twips / kTwipsPerPixel == defaultTwips_ / kTwipsPerPixel) {
        fit(grid, column);
        return;
    }
    fitted_.remove(column);
    if (twips > 0) {
        grid->setColumnWidth(column, twips / kTwipsPerPixel);
    }
}

void ColumnWidths::fit(QTableView* grid, int column) {
    grid->resizeColumnToContents(column);
    if (grid->columnWidth(column) > kWidestFitted) {
        grid->setColumnWidth(column, kWidestFitted);
    }
    fitted_.insert(column, grid->columnWidth(column));
}

void ColumnWidths::refit(QTableView* grid) {
    const QList<int> columns = fitted_.keys();
    for (int column : columns) {
        if (!grid->isColumnHidden(column) && grid->columnWidth(column) == fitted_.value(column)) {
            fit(grid, column);
        }
    }
}

int ColumnWidths::stored(const QTableView* grid, int column) const {
    if (grid->isColumnHidden(column)) {
        return 0;
    }
    const int width = grid->columnWidth(column);
    return fitted_.value(column, -1) == width ? defaultTwips_ : width * kTwipsPerPixel;
}
