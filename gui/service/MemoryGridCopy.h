#pragma once

class QTableWidget;

// "Copy to clipboard" of the memory windows: the selected rectangle, or the
// current cell alone, as tab-separated rows.
void CopyGridSelection(const QTableWidget& grid);
