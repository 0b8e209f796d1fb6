#pragma once
// The export and print buttons of every list, manager and query window. A
// list still being read is read to its end first.
#include <QString>

class QWidget;
class TDBGrid;
class TDBGridToExcel;

// Export: an empty or closed list shows emptyText ("提示", 64); a question, when
// given, must be answered Yes; then the hourglass and the export.
void ExportGridToExcel(TDBGrid* grid, TDBGridToExcel* exporter, const QString& emptyText,
                       const QString& question = QString());
// Print: an empty list shows emptyText ("提示", 64); otherwise the grid printer's
// preview with title as page header.
void PrintGridWithPreview(TDBGrid* grid, const QString& title, const QString& emptyText, QWidget* parent);
