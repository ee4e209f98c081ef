#pragma once

#include <QHash>

class QTableView;

// The widths of a grid's columns as the user left them. A column at the
// default width was never sized by the user: it fits its header and texts
// instead, and is stored with the default again, so it fits them next time.
class ColumnWidths {
  public:
    static constexpr int kTwipsPerPixel = 15;

    explicit ColumnWidths(int defaultTwips) : defaultTwips_(defaultTwips) {}

    // A stored width in twips: 0 hides the column, the default fits it.
    void apply(QTableView* grid, int column, int twips);
    void fit(QTableView* grid, int column);
    // Fits again the columns that kept their fitted width, after new texts.
    void refit(QTableView* grid);
    // The column's width in twips to store: the default while it keeps the
    // width it was fitted to.
    int stored(const QTableView* grid, int column) const;

  private:
    int defaultTwips_;
    QHash<int, int> fitted_;  // pixels, by column
};
